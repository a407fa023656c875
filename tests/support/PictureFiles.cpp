/*
 * Encodes images in memory and makes one two-colour test picture both as pixels and as a metafile.
 * The raster picture goes through ImageFileBytes, which picks the encoder by format name, while
 * QuarteredEmf repeats the drawing with its own painter, so a change to the colours or the corner
 * must be made in both.
 */
#include "support/PictureFiles.h"

#include "foundation/image/GifWriter.h"
#include "foundation/metafile/EmfPaintDevice.h"

#include <QBuffer>
#include <QPainter>

#include <cstdlib>

namespace vkl::test {

QByteArray ImageFileBytes(const QImage& image, const char* format)
{
    if (QByteArray(format) == "GIF")
        return vkl::EncodeGif(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 100);
    return bytes;
}

QByteArray SolidPng(QColor colour, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    return ImageFileBytes(image, "PNG");
}

QImage QuarteredImage(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    QPainter p(&image);
    p.fillRect(QRect(0, 0, size / 2, size / 2), QColor(255, 0, 0));
    return image;
}

QByteArray QuarteredFile(const char* format)
{
    return ImageFileBytes(QuarteredImage(), format);
}

QByteArray QuarteredEmf()
{
    vkl::EmfPaintDevice device(QSize(100, 100));
    QPainter p(&device);
    p.fillRect(QRectF(0, 0, 100, 100), QColor(0, 0, 255));
    p.fillRect(QRectF(0, 0, 50, 50), QColor(255, 0, 0));
    // Painting has to end before the bytes are taken, while no painter is active on the device.
    p.end();
    return device.Bytes();
}

bool NearColour(QRgb pixel, QRgb expected, int tolerance)
{
    // The tolerance bounds the sum of the three channel differences: (235, 20, 20) against pure
    // red gives 20 + 20 + 20 = 60 and just passes at 60.
    return std::abs(qRed(pixel) - qRed(expected)) + std::abs(qGreen(pixel) - qGreen(expected)) +
               std::abs(qBlue(pixel) - qBlue(expected)) <=
           tolerance;
}

} // namespace vkl::test
