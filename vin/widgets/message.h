#pragma once

#include <QDialog>
#include <QTimer>

#include <memory>

namespace Ui {
class message;
}

/// The notification box: a picture, a text that may hold links, and optionally details and a progress bar.
/// It never blocks its caller. The text may be rich text, so pass outside values through literalRichText().
/// Shown without modality, it hands the keys typed into it, but Escape, on to the window it belongs to.
class Message : public QDialog
{
    Q_OBJECT

public:
    explicit Message(QWidget *parent = nullptr);
    Message(const QPixmap &icon, const QString &text, QWidget *parent);
    Message(const QPixmap &icon, const QString &text, const QString &details, QWidget *parent);
    ~Message() override;

    /// Shows the box centred on the active window, for msecs or, with 0, until it is hidden.
    /// Turns the event loop once so that the box is painted.
    void popup(int msecs);
    void popup(const QString &text, int msecs);
    void popup(const QPixmap &icon, const QString &text, int msecs);
    void popup(const QPixmap &icon, const QString &text, const QString &details, int msecs);

    QString text() const;
    void setText(const QString &text);
    void setPixmap(const QPixmap &icon);
    void setDetails(const QString &details);

    void setProgressRange(int minimum, int maximum);
    void setProgressValue(int value);
    void stepProgress();
    void hideProgress();

signals:
    void linkActivated();

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private slots:
    void linkActivated_slot(const QString &link);

private:
    void setContent(const QPixmap &icon, const QString &text, const QString &details);
    void fitHeight();
    /// Whether the key went to the focused widget of the owner's window.
    bool handOn(QKeyEvent *event);

    std::unique_ptr<Ui::message> m_ui;
    QTimer m_hideTimer;
};
