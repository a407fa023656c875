// Image files made in the test for the picture entities: a small picture
// whose top-left quarter is red and the rest blue, so that its place and its
// orientation show, in each format a picture may hold.
#pragma once

#include "foundation/image/GifWriter.h"
#include "foundation/metafile/EmfPaintDevice.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <cstdlib>

namespace vkl::test {

inline QImage QuarteredImage(int size = 16)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    QPainter p(&image);
    p.fillRect(QRect(0, 0, size / 2, size / 2), QColor(255, 0, 0));
    return image;
}

// The quartered picture as a file of the given Qt format ("PNG", "JPEG",
// "BMP", "ICO"), or "GIF" through the program's own writer.
inline QByteArray QuarteredFile(const char* format)
{
    const QImage image = QuarteredImage();
    if (QByteArray(format) == "GIF")
        return vkl::EncodeGif(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 100);
    return bytes;
}

// The quartered picture as an enhanced metafile of 100 × 100 pixels.
inline QByteArray QuarteredEmf()
{
    vkl::EmfPaintDevice device(QSize(100, 100));
    QPainter p(&device);
    p.fillRect(QRectF(0, 0, 100, 100), QColor(0, 0, 255));
    p.fillRect(QRectF(0, 0, 50, 50), QColor(255, 0, 0));
    p.end();
    return device.Bytes();
}

// Near a colour within what JPEG leaves of a flat area.
inline bool NearColour(QRgb pixel, QRgb expected, int tolerance = 60)
{
    return std::abs(qRed(pixel) - qRed(expected)) + std::abs(qGreen(pixel) - qGreen(expected)) +
               std::abs(qBlue(pixel) - qBlue(expected)) <=
           tolerance;
}

} // namespace vkl::test
