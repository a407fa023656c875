/*
 * Derives handle line index pairs and cubic path figures from lists of control points. A spline is
 * first converted to a Bézier chain and then enters the path the same way as a stored chain.
 */
#include "entities/core/BezierGeometry.h"

#include "foundation/geometry/CardinalSpline.h"

namespace vkl {

std::vector<HandleLine> BezierHandleLines(std::size_t count)
{
    std::vector<HandleLine> lines;
    for (std::size_t i = 0; i < count; ++i) {
        if (i == 1)
            lines.push_back({0, 1});
        // Seven points give the pairs 0-1, 2-4 and 5-6; the last comes from here, since index 5
        // has no outgoing handle beyond it.
        if (count >= 2 && i == count - 2)
            lines.push_back({count - 2, count - 1});
        if ((i + 1) % BezierGroupStep == 0 && i + 2 < count)
            lines.push_back({i, i + 2});
    }
    return lines;
}

void AddBezierChainToPath(QPainterPath& path, const std::vector<QPointF>& points)
{
    const std::size_t used = BezierUsedPointCount(points.size());
    if (used == 0)
        return;
    path.moveTo(points[0]);
    for (std::size_t i = 1; i + 2 < used; i += BezierGroupStep)
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
}

void AddCardinalSplineToPath(QPainterPath& path, const std::vector<QPointF>& points, bool closed)
{
    if (points.size() < 2)
        return;
    // The outline is the open spline; closing it adds the straight edge.
    AddBezierChainToPath(path, CardinalSplineToBeziers(points, false));
    if (closed)
        path.closeSubpath();
}

} // namespace vkl
