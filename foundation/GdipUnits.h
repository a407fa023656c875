// Device millimetres as the pixels the drawing operations hand to the
// painter: the canvas's conversion rounded to 6 decimals.
#pragma once

#include "foundation/TPos2D.h"

#include <QPolygonF>

#include <vector>

class ZCanvas;

namespace vkl {

double GdipPixels(const ZCanvas* canvas, double mm);

// Each point's coordinates converted, as float values.
QPolygonF GdipPointsFromMm(const ZCanvas* canvas, const std::vector<TPos2D>& points);
// Points already in pixels, as float values.
QPolygonF GdipPointsFromPx(const std::vector<TPos2D>& points);

} // namespace vkl
