/*
 * Animates a turning circle from one timer and one set of frames shared by the running spinners.
 * setRunning(true) takes hold of the shared animation and follows its timer; setRunning(false)
 * lets go, and the last holder frees it. The owner repaints on changed() and calls paint(), which
 * draws nothing while the spinner is stopped.
 */
#include "spinner.h"

#include <QPainter>
#include <QPixmap>
#include <QTimer>

namespace {

constexpr int frameCount = 16;
constexpr int frameMs = 62;

QPixmap turnedFrame(const QPixmap &picture, int index)
{
    // Turning enlarges the picture, so its centre is cut out at the old size: 100 pixels square
    // turned by 45 degrees is about 141 wide, and the copy starts near 20.
    const QPixmap turned = picture.transformed(QTransform().rotate(int(-22.5 * index)), Qt::SmoothTransformation);
    return turned
        .copy((turned.width() - picture.width()) / 2, (turned.height() - picture.height()) / 2, picture.width(),
              picture.height())
        .scaled(Spinner::side, Spinner::side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

struct Spinner::Animation
{
    Animation()
    {
        const QPixmap picture(":/img/circle-loading.png");
        for (int index = 0; index < frameCount && !picture.isNull(); ++index)
            frames.append(turnedFrame(picture, index));
        timer.start(frameMs);
    }

    static std::shared_ptr<Animation> shared()
    {
        // Weak, so that the timer does not go on ticking once no spinner runs.
        static std::weak_ptr<Animation> current;
        std::shared_ptr<Animation> animation = current.lock();
        if (!animation)
            current = animation = std::make_shared<Animation>();
        return animation;
    }

    QList<QPixmap> frames;
    QTimer timer;
};

Spinner::Spinner(QObject *parent) : QObject(parent) {}

Spinner::~Spinner() = default;

void Spinner::setRunning(bool running)
{
    if (running == isRunning())
        return;
    if (running) {
        m_animation = Animation::shared();
        connect(&m_animation->timer, &QTimer::timeout, this, [this] {
            m_frameIndex = (m_frameIndex + 1) % frameCount;
            emit changed();
        });
    } else {
        // Other spinners may keep the animation alive, and its ticks would still reach this one.
        m_animation->timer.disconnect(this);
        m_animation.reset();
    }
    emit changed();
}

QPixmap Spinner::frame() const
{
    return m_animation ? m_animation->frames.value(m_frameIndex) : QPixmap();
}

void Spinner::paint(QPainter &painter, const QRect &rect) const
{
    painter.drawPixmap(rect.left() + (rect.width() - side) / 2, rect.top() + (rect.height() - side) / 2, frame());
}
