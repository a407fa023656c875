// Off-screen images of a known size and resolution for drawing tests,
// painting onto one through the drawing layer, and small pixel probes.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>

class ZCanvas;

namespace vkl::test {

// Millimetres per pixel at 96 dpi, and the millimetres of `px` such pixels.
inline constexpr double kMmPerPx = 25.4 / 96.0;
constexpr double Mm(double px)
{
    return px * kMmPerPx;
}

// An ARGB32 premultiplied image filled with `background`, whose resolution
// reports `dpiX` × `dpiY` dots per inch.
QImage MakeImage(int width, int height, double dpiX = 96.0, double dpiY = 96.0, QColor background = Qt::white);

// A white `width` × `height` image at 96 dpi with what `draw` paints on a
// canvas over it.
QImage Paint(int width, int height, const std::function<void(ZCanvas*)>& draw);

// The image's resolution in dots per inch, as a paint device reports it.
double ImageDpiX(const QImage& image);
double ImageDpiY(const QImage& image);

// RGB of one pixel, alpha dropped.
QRgb PixelRgb(const QImage& image, int x, int y);

// Number of pixels in `area` (clipped to the image) whose colour differs from
// `background`.
int CountDifferent(const QImage& image, QRect area, QColor background = Qt::white);

// The box of the pixels that differ from `background`; an empty rectangle
// when none do.
QRect InkBounds(const QImage& image, QColor background = Qt::white);

// True when every pixel of `area` has the colour `background`.
bool IsBlank(const QImage& image, QRect area, QColor background = Qt::white);

} // namespace vkl::test
