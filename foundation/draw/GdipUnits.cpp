/*
 * Turns millimetre and pixel values into the ints and floats the painter takes, clamping before
 * each narrowing cast because an out-of-range double would make the cast undefined.
 */
#include "foundation/draw/GdipUnits.h"

#include "foundation/base/Numbers.h"
#include "foundation/draw/GdiHelpers.h"

#include <cmath>
#include <limits>

namespace vkl {

double GdipPixels(const ZCanvas* canvas, double mm)
{
    return CanvasMmToPixels(canvas, mm);
}

namespace {

double HeldToPixelLimit(double pixels)
{
    // Not-a-number has to be caught first: fmin and fmax return their other operand for it, so it
    // would come out as the upper limit, 536870912.
    if (std::isnan(pixels))
        return 0.0;
    return std::fmax(-kPixelLimit, std::fmin(kPixelLimit, pixels));
}

} // namespace

// Drops the fraction, so −2.7 gives −2, where RoundPixels gives −3.
int TruncPixels(double pixels)
{
    return static_cast<int>(std::trunc(HeldToPixelLimit(pixels)));
}

int RoundPixels(double pixels)
{
    return static_cast<int>(RoundInt(HeldToPixelLimit(pixels)));
}

float PixelFloat(double pixels)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::isnan(pixels))
        return std::numeric_limits<float>::quiet_NaN();
    // Infinities end at the largest finite float of their sign.
    return static_cast<float>(std::fmax(-kMax, std::fmin(kMax, pixels)));
}

QPolygonF GdipPointsFromMm(const ZCanvas* canvas, const std::vector<TPos2D>& points)
{
    QPolygonF result;
    result.reserve(static_cast<qsizetype>(points.size()));
    for (const TPos2D& p : points)
        result.append(QPointF(PixelFloat(GdipPixels(canvas, p.x)), PixelFloat(GdipPixels(canvas, p.y))));
    return result;
}

QPolygonF GdipPointsFromPx(const std::vector<TPos2D>& points)
{
    QPolygonF result;
    result.reserve(static_cast<qsizetype>(points.size()));
    for (const TPos2D& p : points)
        result.append(QPointF(PixelFloat(p.x), PixelFloat(p.y)));
    return result;
}

} // namespace vkl
