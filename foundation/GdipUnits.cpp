/*
 * Turns millimetre or pixel points into painter polygons, keeping their order and count;
 * millimetres pass through GdipPixels first, and both builders narrow the coordinates to float.
 */
#include "foundation/GdipUnits.h"

#include "foundation/GdiHelpers.h"
#include "foundation/Numbers.h"

namespace vkl {

double GdipPixels(const ZCanvas* canvas, double mm)
{
    return RoundDecimals(MmToPixels(canvas, mm), 6);
}

QPolygonF GdipPointsFromMm(const ZCanvas* canvas, const std::vector<TPos2D>& points)
{
    QPolygonF result;
    result.reserve(static_cast<qsizetype>(points.size()));
    // The cast follows the 6-decimal rounding, so the values have float precision although QPointF
    // stores qreal.
    for (const TPos2D& p : points)
        result.append(
            QPointF(static_cast<float>(GdipPixels(canvas, p.x)), static_cast<float>(GdipPixels(canvas, p.y))));
    return result;
}

QPolygonF GdipPointsFromPx(const std::vector<TPos2D>& points)
{
    QPolygonF result;
    result.reserve(static_cast<qsizetype>(points.size()));
    for (const TPos2D& p : points)
        result.append(QPointF(static_cast<float>(p.x), static_cast<float>(p.y)));
    return result;
}

} // namespace vkl
