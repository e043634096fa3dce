#pragma once

#include <QTimer>
#include <QWidget>

/// Shows its parent full screen and covers it with a colour that fades out. Then it closes and deletes itself.
class FaderWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor fadeColor MEMBER m_fadeColor)
    Q_PROPERTY(int fadeDuration MEMBER m_fadeDuration)

public:
    explicit FaderWidget(QWidget *parent);

    void start();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fadeColor;
    QTimer m_timer;
    int m_currentAlpha = 0;
    int m_fadeDuration = 100;
};
