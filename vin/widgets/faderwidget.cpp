/*
 * Each timer tick asks for a repaint, and paintEvent() both draws the cover and lowers its alpha,
 * so the painting itself moves the fade on and ends it.
 */
#include "faderwidget.h"

#include <QPainter>

namespace {

constexpr int opaque = 255;
constexpr int frameMs = 33;

} // namespace

FaderWidget::FaderWidget(QWidget *parent) : QWidget(parent)
{
    connect(&m_timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    setAttribute(Qt::WA_DeleteOnClose);
    parent->setFocusPolicy(Qt::NoFocus);
    parent->setWindowModality(Qt::ApplicationModal);
    parent->showFullScreen();
    resize(parent->size());
}

void FaderWidget::start()
{
    m_currentAlpha = opaque;
    m_timer.start(frameMs);
    show();
}

void FaderWidget::paintEvent(QPaintEvent *)
{
    if (!m_timer.isActive())
        return;
    QColor cover = m_fadeColor;
    cover.setAlpha(m_currentAlpha);
    QPainter(this).fillRect(rect(), cover);

    // At a duration of 100 the step is 33 * 255 / 100 = 84: alpha runs 255, 171, 87, 3, and the
    // fourth painting closes. The outer qMax keeps a long fade from a step of zero.
    m_currentAlpha -= qMax(1, frameMs * opaque / qMax(1, m_fadeDuration));
    if (m_currentAlpha <= 0) {
        m_timer.stop();
        close();
    }
}
