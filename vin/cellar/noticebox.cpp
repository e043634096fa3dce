#include "noticebox.h"

#include <QApplication>
#include <QWindow>

NoticeBox::NoticeBox()
{
    setWindowFlags(Qt::SplashScreen);
    setWindowModality(Qt::ApplicationModal);
}

void NoticeBox::notify(const QPixmap &icon, const QString &text, int msecs)
{
    m_closesItself = msecs != 0;
    if (m_closesItself)
        hideProgress();
    popup(icon, text, msecs);
}

void NoticeBox::dismiss()
{
    hideProgress();
    hide();
}

bool NoticeBox::event(QEvent *event)
{
    // A modal box asks for the keyboard as it shows. One that shows and hides within a moment may be given it only
    // once it has gone, by a window system that answers late, or may keep it, where no window manager takes it back.
    // Either way the tab's keys would reach nobody until the user clicked in the window.
    const bool hiddenWithKeyboard = (event->type() == QEvent::Hide && QGuiApplication::focusWindow() == windowHandle())
                                    || (event->type() == QEvent::WindowActivate && !isVisible());
    const bool handled = Message::event(event);
    if (hiddenWithKeyboard)
        giveBackKeyboard();
    return handled;
}

void NoticeBox::giveBackKeyboard() const
{
    QWidget *heir = QApplication::activeModalWidget();
    if (!heir && m_owner)
        heir = m_owner->window();
    if (heir && heir != this && heir->isVisible())
        heir->activateWindow();
}

WaitBox::WaitBox(NoticeBox &box, const QString &text) : m_box(box)
{
    setText(text);
    ++m_box.m_waits;
}

WaitBox::~WaitBox()
{
    if (--m_box.m_waits == 0 && !m_box.m_closesItself)
        m_box.dismiss();
}

void WaitBox::setText(const QString &text)
{
    m_box.notify(QPixmap(":/img/wait.png"), text, 0);
}
