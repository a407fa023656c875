// Device millimetres as the pixels the drawing operations hand to the
// painter: the canvas's conversion rounded to 6 decimals.
#pragma once

#include "foundation/geometry/TPos2D.h"

#include <QPolygonF>

#include <vector>

class ZCanvas;

namespace vkl {

double GdipPixels(const ZCanvas* canvas, double mm);

// Whole pixels, toward zero (TruncPixels) or half away from zero
// (RoundPixels), held to ±2^29 so that sums and differences of two of them
// stay in int range whatever a damaged drawing holds; not-a-number gives 0.
inline constexpr int kPixelLimit = 1 << 29;
int TruncPixels(double pixels);
int RoundPixels(double pixels);

// A pixel value as the float the painter's calls take: values beyond the
// float range are held to it (not-a-number stays so).
float PixelFloat(double pixels);

// Each point's coordinates converted, as float values.
QPolygonF GdipPointsFromMm(const ZCanvas* canvas, const std::vector<TPos2D>& points);
// Points already in pixels, as float values.
QPolygonF GdipPointsFromPx(const std::vector<TPos2D>& points);

} // namespace vkl
