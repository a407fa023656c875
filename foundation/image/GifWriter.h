// GIF files through giflib: Qt reads GIF but cannot write it.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vkl {

// The image as GIF bytes: reduced to an 8-bit palette by threshold (the
// default dithering speckles line art), one frame, no transparency. Empty on
// failure.
QByteArray EncodeGif(const QImage& image);

// Writes EncodeGif(image) to `path` through a temporary file renamed over it;
// false when nothing was written.
bool WriteGifFile(const QImage& image, const QString& path);

} // namespace vkl
