#include "noticebox.h"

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
