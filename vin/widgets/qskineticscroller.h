#pragma once

#include <QPoint>
#include <QPointer>
#include <QTimer>

class QAbstractScrollArea;

/// Scrolls an area when its content is dragged, and lets it glide on after the release. It consumes no event.
class QsKineticScroller : public QObject
{
    Q_OBJECT

public:
    explicit QsKineticScroller(QObject *parent = nullptr);

    /// Watches this area instead of the previous one.
    void attachScrollArea(QAbstractScrollArea *area);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onKineticTimerElapsed();

private:
    void press(int y);
    void release();
    void drag(int y);
    void stopMotion();

    QPointer<QAbstractScrollArea> m_area;
    bool m_pressed = false;
    bool m_scrolling = false;
    int m_pressY = 0;
    int m_pointerY = 0;
    int m_sampleY = 0;
    int m_pressValue = 0;
    int m_speed = 0; ///< Pixels per tick, positive when the pointer moves down.
    int m_moveCount = 0;
    QTimer m_timer;
};
