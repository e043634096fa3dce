/*
 * Shows a cached label picture scaled to the widget, or a placeholder while it asks LabelPictures
 * for the file. The store's changed() signal leads back to show(), which then finds the file, or
 * requests it again if it was dropped.
 */
#include "httppixmap.h"

#include <QMouseEvent>

namespace {
constexpr char placeholderPath[] = ":/img/etiquette_none.png";
constexpr int padding = 8;
} // namespace

HttpPixmap::HttpPixmap(QWidget *parent, Qt::WindowFlags flags) : QLabel(parent, flags)
{
    // The signal reaches every label, so the key picks out the one concerned.
    connect(m_pictures.get(), &LabelPictures::changed, this, [this](LabelKey key) {
        if (key == m_key)
            show(key.first, key.second);
    });
}

void HttpPixmap::show(quint64 wineId, uint vintage)
{
    // Set first, because image() reads it.
    m_key = {wineId, vintage};
    if (m_companion)
        m_companion->show();

    const QImage picture = image();
    if (picture.isNull()) {
        showScaled(QPixmap(placeholderPath));
        m_pictures->request(m_key, this);
    } else {
        showScaled(QPixmap::fromImage(picture));
        emit pixReceived();
    }
}

void HttpPixmap::showScaled(const QPixmap &picture)
{
    if (picture.isNull())
        return;
    // Scaled in device pixels: 116 x 136 less 8 on each side is 100 x 120, or 200 x 240 at a ratio
    // of 2. The ratio set below brings it back to its logical size.
    const QSize room = size().shrunkBy({padding, padding, padding, padding}) * devicePixelRatio();
    QPixmap scaled = picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(devicePixelRatio());
    setPixmap(scaled);
}

void HttpPixmap::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit leftClicked(event->modifiers());
    else if (event->button() == Qt::RightButton)
        emit rightClicked(event->modifiers());
}
