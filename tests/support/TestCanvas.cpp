#include "support/TestCanvas.h"

#include <cmath>

namespace vkl::test {

namespace {

int DotsPerMeter(double dpi)
{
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
    const QRect r = area.intersected(image.rect());
    const QRgb bg = background.rgb() & 0x00FFFFFFu;
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (PixelRgb(image, x, y) != bg)
                ++count;
    return count;
}

bool IsBlank(const QImage& image, QRect area, QColor background)
{
    return CountDifferent(image, area, background) == 0;
}

} // namespace vkl::test
