#pragma once

#include "message.h"

#include <QPointer>

/// The application-modal box in which a cellar tab says that it is busy, or how an action ended.
class NoticeBox : public Message
{
public:
    NoticeBox();

    /// The widget over whose window the box shows, and to which it gives the keyboard back once hidden.
    void setOwner(QWidget *owner) { m_owner = owner; }

    /// With a time, the notice outlives the WaitBox in whose scope it is shown.
    void notify(const QPixmap &icon, const QString &text, int msecs);
    void dismiss();

protected:
    bool event(QEvent *event) override;

private:
    friend class WaitBox;

    /// Hands the keyboard to the window that is to have it now that the box is gone.
    void giveBackKeyboard() const;

    QPointer<QWidget> m_owner;
    int m_waits = 0;
    bool m_closesItself = false;
};

/// Shows a wait text for as long as it lives. When waits nest, the outermost one closes the box.
class WaitBox
{
public:
    WaitBox(NoticeBox &box, const QString &text);
    ~WaitBox();
    Q_DISABLE_COPY_MOVE(WaitBox)

    /// Shows the next stage of the work, and turns the event loop once.
    void setText(const QString &text);

private:
    NoticeBox &m_box;
};
