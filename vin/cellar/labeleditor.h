#pragma once

#include <QImage>

#include <optional>

class QWidget;

/// The largest picture that the editor shows and that is sent to the portal.
inline constexpr QSize labelPictureSize(550, 430);

/// Lets the user turn and mirror a label picture in a modal window over the owner's. Nothing comes back after Cancel.
/// The owner may be gone when it returns.
std::optional<QImage> editLabelPicture(const QImage &picture, const QWidget &owner);

/// Empty when the picture cannot be encoded.
QByteArray encodeJpeg(const QImage &picture);
