// Off-screen images of a known size and resolution for drawing tests, and
// small pixel probes.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

namespace vkl::test {

// An ARGB32 premultiplied image filled with `background`, whose resolution
// reports `dpiX` × `dpiY` dots per inch.
QImage MakeImage(int width, int height, double dpiX = 96.0, double dpiY = 96.0, QColor background = Qt::white);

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
