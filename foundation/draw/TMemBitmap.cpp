/*
 * Keeps an image and the canvas painting on it in step. Both constructors go through Create, which
 * drops the old pair, checks the size, builds and fills a new image, and only then attaches the
 * canvas. DrawTo and Clear do nothing while the bitmap is empty.
 */
#include "foundation/draw/TMemBitmap.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdiHelpers.h"
#include "foundation/draw/ZScrCanvas.h"

namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;

bool SizeAllowed(int width, int height)
{
    if (width <= 0 || height <= 0 || width > vkl::kMaxBitmapSide || height > vkl::kMaxBitmapSide)
        return false;
    // The side limit alone is not enough: 32767 × 32767 is about 1.07 billion pixels, over the
    // limit of 2^28, while 16384 × 16384 just fits.
    return std::int64_t{width} * height <= vkl::kMaxBitmapPixels;
}

} // namespace

TMemBitmap::TMemBitmap()
{
    const QSize size = vkl::ScreenPixelSize();
    Create(nullptr, size.width(), size.height(), kWhite);
}

TMemBitmap::TMemBitmap(int width, int height)
{
    Create(nullptr, width, height, kWhite);
}

TMemBitmap::~TMemBitmap()
{
    canvas.Detach();
}

bool TMemBitmap::Create(const ZCanvas* reference, int width, int height, std::int32_t colour)
{
    double dpiX = ScreenDpiX;
    double dpiY = ScreenDpiX;
    // Both axes must be usable, otherwise both fall back to the screen's value.
    if (reference != nullptr && reference->GetHdc() != nullptr && reference->DpiX() > 0.0 && reference->DpiY() > 0.0) {
        dpiX = reference->DpiX();
        dpiY = reference->DpiY();
    }
    return Create(dpiX, dpiY, width, height, colour);
}

bool TMemBitmap::Create(double dpiX, double dpiY, int width, int height, std::int32_t colour)
{
    // Painting has to end before the image is freed, because a QPainter must not outlive its
    // device.
    canvas.Detach();
    bitmap.reset();
    if (!SizeAllowed(width, height))
        return false;
    auto image = std::make_unique<QImage>(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image->isNull())
        return false;
    image->setDotsPerMeterX(vkl::DotsPerMeter(dpiX));
    image->setDotsPerMeterY(vkl::DotsPerMeter(dpiY));
    image->fill(vkl::ToQColor(colour));
    bitmap = std::move(image);
    canvas.Attach(bitmap.get(), dpiX, dpiY);
    return true;
}

int TMemBitmap::GetWidth() const
{
    return bitmap ? bitmap->width() : 0;
}

int TMemBitmap::GetHeight() const
{
    return bitmap ? bitmap->height() : 0;
}

void TMemBitmap::DrawTo(int x, int y, ZCanvas* target) const
{
    if (!bitmap || target == nullptr || target->Painter() == nullptr)
        return;
    QPainter* painter = target->Painter();
    // Copying a bitmap onto itself reads from a snapshot of it.
    const QImage source = target->GetHdc() == bitmap.get() ? bitmap->copy() : *bitmap;
    painter->save();
    // Source mode replaces the target's pixels, alpha included, instead of blending over them.
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(QPoint(x, y), source);
    painter->restore();
}

void TMemBitmap::Clear(std::int32_t colour)
{
    QPainter* painter = canvas.Painter();
    if (!bitmap || painter == nullptr)
        return;
    painter->save();
    // Transform and clip left on the canvas would otherwise shift or limit the fill; restore
    // brings them back.
    painter->resetTransform();
    painter->setClipping(false);
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->fillRect(bitmap->rect(), vkl::ToQColor(colour));
    painter->restore();
}
