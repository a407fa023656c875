/*
 * Holds an image in memory, lets a canvas draw on it and writes it out by extension. The
 * constructor makes the image and attaches the canvas only when the size is allowed and the
 * allocation succeeds; otherwise `bitmap` stays null and saving returns false. Saving detaches the
 * canvas, picks the giflib or the Qt writer, and attaches the canvas again.
 */
#include "foundation/image/TGdipImageFile.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdipShapes.h"
#include "foundation/draw/TCanvasProp.h"
#include "foundation/draw/TMemBitmap.h"
#include "foundation/draw/ZScrCanvas.h"
#include "foundation/image/GifWriter.h"
#include "foundation/image/ImageEncoders.h"

#include <QImageWriter>
#include <QSaveFile>

#include <cmath>

namespace {

// The background is painted this far beyond each edge of the picture.
constexpr double kBackgroundMarginMm = 5.0;

bool SizeAllowed(int width, int height)
{
    if (width <= 0 || height <= 0 || width > vkl::kMaxBitmapSide || height > vkl::kMaxBitmapSide)
        return false;
    // Widened before multiplying: 50000 × 50000 is 2500000000, more than a 32-bit int holds.
    return std::int64_t{width} * height <= vkl::kMaxBitmapPixels;
}

bool WriteWithQt(const QImage& image, const QString& path, const QByteArray& format)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, format);
    // JPEG has no alpha: write the picture as opaque RGB.
    const QImage toWrite = format == "jpeg" || format == "jpg" ? image.convertToFormat(QImage::Format_RGB32) : image;
    if (!writer.write(toWrite)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

TGdipImageFile::TGdipImageFile(int width, int height, const QString& name, const QString& ext)
    : fileName(name), extension(ext)
{
    dpi_ = ScreenDpiX > 0.0 ? ScreenDpiX : 96.0;
    if (!SizeAllowed(width, height))
        return;
    auto image = std::make_unique<QImage>(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image->isNull())
        return;
    // A new QImage has undefined pixels, so it is cleared before anything is drawn.
    image->fill(Qt::transparent);
    const int dotsPerMetre = vkl::DotsPerMeter(dpi_);
    image->setDotsPerMeterX(dotsPerMetre);
    image->setDotsPerMeterY(dotsPerMetre);
    bitmap = std::move(image);
    // The canvas works on the image through a raw pointer, so `bitmap` must not be replaced while
    // it is attached.
    canvas.Attach(bitmap.get(), dpi_, dpi_);
}

TGdipImageFile::~TGdipImageFile()
{
    // Lets go of the image while it still exists; this also runs when nothing was attached.
    canvas.Detach();
}

void TGdipImageFile::FillBackground(double widthMm, double heightMm, std::int32_t colour)
{
    // A rectangle without outline, 5 mm larger on every side than the picture.
    TCanvasProp prop;
    prop.penStyle = vkl::PenStyleNone;
    prop.brushStyle = vkl::FillStyleSolid;
    prop.brushColor = colour;
    // Takes the centre and the full size: a 100 × 50 mm picture gives centre (50, 25) and size 110
    // × 60, reaching from -5 to 105 across.
    DrawRectangle(&canvas, prop, widthMm / 2.0, heightMm / 2.0, widthMm + 2 * kBackgroundMarginMm,
                  heightMm + 2 * kBackgroundMarginMm, 0.0);
}

bool TGdipImageFile::SaveToFile()
{
    if (!bitmap)
        return false;
    // Hand everything drawn to the image, write it, then paint on again.
    canvas.Detach();
    bool written = false;
    QByteArray format;
    const QString mime = vkl::ImageMimeTypeForExtension(extension);
    if (FindImageEncoder(mime, format))
        written = format == "gif" ? vkl::WriteGifFile(*bitmap, fileName) : WriteWithQt(*bitmap, fileName, format);
    // Runs after a failed write too, so drawing can go on either way.
    canvas.Attach(bitmap.get(), dpi_, dpi_);
    return written;
}
