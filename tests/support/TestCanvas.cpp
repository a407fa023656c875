/*
 * Draws into in-memory images and reads the pixels back, so a test can assert on what was painted.
 * MakeImage builds the filled surface, and Paint lends it to a canvas for the length of one
 * callback. The probes compare colours through PixelRgb with alpha masked off, and IsBlank is
 * CountDifferent compared with zero.
 */
#include "support/TestCanvas.h"

#include "foundation/draw/ZCanvas.h"

#include <algorithm>
#include <cmath>

namespace vkl::test {

namespace {

int DotsPerMeter(double dpi)
{
    // Rounded, since QImage stores whole dots per metre: 96 dpi gives 3779.53, kept as 3780, which
    // reads back as 96.
    return static_cast<int>(std::lround(dpi / 0.0254));
}

} // namespace

QImage MakeImage(int width, int height, double dpiX, double dpiY, QColor background)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(DotsPerMeter(dpiX));
    image.setDotsPerMeterY(DotsPerMeter(dpiY));
    image.fill(background);
    return image;
}

QImage Paint(int width, int height, const std::function<void(ZCanvas*)>& draw)
{
    QImage image = MakeImage(width, height);
    ZCanvas canvas(&image);
    draw(&canvas);
    canvas.Detach();
    return image;
}

double ImageDpiX(const QImage& image)
{
    return image.logicalDpiX();
}

double ImageDpiY(const QImage& image)
{
    return image.logicalDpiY();
}

QRgb PixelRgb(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0x00FFFFFFu;
}

int CountDifferent(const QImage& image, QRect area, QColor background)
{
    // An area wholly outside the image clips to an empty rectangle, so the count is 0 and IsBlank
    // is true.
    const QRect r = area.intersected(image.rect());
    const QRgb bg = background.rgb() & 0x00FFFFFFu;
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (PixelRgb(image, x, y) != bg)
                ++count;
    return count;
}

QRect InkBounds(const QImage& image, QColor background)
{
    const QRgb bg = background.rgb() & 0x00FFFFFFu;
    // The box starts inside out, so the first differing pixel sets all four edges; right still at
    // -1 means none was found.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (PixelRgb(image, x, y) == bg)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

bool IsBlank(const QImage& image, QRect area, QColor background)
{
    return CountDifferent(image, area, background) == 0;
}

} // namespace vkl::test
