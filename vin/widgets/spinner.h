#pragma once

#include <QObject>

#include <memory>

class QPainter;

/// The small turning "busy" picture. Its frames and timer are shared, and exist only while some spinner runs.
class Spinner : public QObject
{
    Q_OBJECT

public:
    static constexpr int side = 16;

    explicit Spinner(QObject *parent = nullptr);
    ~Spinner() override;

    bool isRunning() const { return m_animation != nullptr; }
    void setRunning(bool running);

    /// The current frame; a null picture when the spinner does not run.
    QPixmap frame() const;
    /// Draws the current frame centred in a rectangle.
    void paint(QPainter &painter, const QRect &rect) const;

signals:
    /// The frame changed, or the spinner started or stopped: time to repaint.
    void changed();

private:
    struct Animation;

    std::shared_ptr<Animation> m_animation;
    int m_frameIndex = 0;
};
