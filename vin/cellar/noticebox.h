#pragma once

#include "message.h"

/// The application-modal box in which a cellar tab says that it is busy, or how an action ended.
class NoticeBox : public Message
{
public:
    NoticeBox();

    /// With a time, the notice outlives the WaitBox in whose scope it is shown.
    void notify(const QPixmap &icon, const QString &text, int msecs);
    void dismiss();

private:
    friend class WaitBox;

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
