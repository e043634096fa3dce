/*
 * Turns mouse events seen through an event filter into scrolling. press() records where the
 * pointer and the scroll bar stand, drag() moves the bar once enough moves have come, and
 * release() leaves the timer running. The timer measures the speed while the button is down and
 * spends it as the glide afterwards, until stopMotion().
 */
#include "qskineticscroller.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

constexpr int tickMs = 10;
constexpr int movesBeforeDrag = 3;
constexpr int maximumSpeed = 100;

} // namespace

QsKineticScroller::QsKineticScroller(QObject *parent) : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &QsKineticScroller::onKineticTimerElapsed);
}

void QsKineticScroller::attachScrollArea(QAbstractScrollArea *area)
{
    if (!area)
        return;
    if (m_area) {
        m_area->viewport()->removeEventFilter(this);
        m_area->removeEventFilter(this);
    }
    m_area = area;
    area->installEventFilter(this);
    area->viewport()->installEventFilter(this);
}

bool QsKineticScroller::eventFilter(QObject *, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The type first: the area sends other events while it is being destroyed, when it is no longer a scroll area.
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        || !m_area)
        return false;

    const auto *mouse = static_cast<QMouseEvent *>(event);
    // On the screen, since the event may reach the viewport and then the area, whose origins differ.
    const int y = mouse->globalPosition().toPoint().y();
    // A move with no button down means that the release went elsewhere, so it counts as one.
    if (type == QEvent::MouseButtonRelease || (type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton))
        release();
    else if (type == QEvent::MouseButtonPress || !m_pressed) // a child may have kept the press for itself
        press(y);
    else
        drag(y);
    return false;
}

void QsKineticScroller::onKineticTimerElapsed()
{
    if (!m_area || !m_scrolling) {
        stopMotion();
    } else if (m_pressed) {
        // The travel since the last tick is the speed, so a pointer held still before the release
        // leaves no glide.
        m_speed = m_pointerY - m_sampleY;
        m_sampleY = m_pointerY;
    } else {
        // A speed of 12 at the release scrolls by 11, 10, 9 and so on down to 0; one of 150 is
        // first cut to 100.
        m_speed = qBound(-maximumSpeed, m_speed, maximumSpeed);
        if (m_speed != 0)
            m_speed += m_speed > 0 ? -1 : 1;
        if (m_speed == 0)
            stopMotion();
        m_area->verticalScrollBar()->setValue(m_area->verticalScrollBar()->value() - m_speed);
    }
}

void QsKineticScroller::press(int y)
{
    stopMotion();
    m_pressed = true;
    m_pressY = y;
    m_pressValue = m_area->verticalScrollBar()->value();
}

void QsKineticScroller::release()
{
    // m_scrolling stays set, which is what lets the timer carry on with the glide.
    m_pressed = false;
    m_moveCount = 0;
}

void QsKineticScroller::drag(int y)
{
    m_pointerY = y;
    if (m_scrolling) {
        // Counted from the press, so skipped moves lose nothing: pressed at 300 with the bar at
        // 50, a pointer at 280 gives 70.
        m_area->verticalScrollBar()->setValue(m_pressValue + m_pressY - y);
    } else if (++m_moveCount > movesBeforeDrag) {
        m_moveCount = 0;
        m_scrolling = true;
        // Without this the first tick would measure from a sample of an earlier drag.
        m_sampleY = y;
        m_timer.start(tickMs);
    }
}

void QsKineticScroller::stopMotion()
{
    m_scrolling = false;
    m_speed = 0;
    m_timer.stop();
}
