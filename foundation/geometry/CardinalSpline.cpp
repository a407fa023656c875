/*
 * Converts points into a chain of cubic Béziers through each of them: the start point, then two
 * controls and an end point per segment. Neighbouring segments share a tangent, so joints are
 * smooth.
 */
#include "foundation/geometry/CardinalSpline.h"

#include <cstddef>

namespace vkl {

namespace {

// Tangent offset at point i: the chord between its neighbours scaled by the
// tension, over 3 for the Bézier control distance.
QPointF TangentOffset(const std::vector<QPointF>& points, std::size_t i, bool closed, double tension)
{
    const std::size_t n = points.size();
    std::size_t prev = i;
    std::size_t next = i;
    if (closed) {
        // Adding n first keeps the unsigned index from wrapping below zero at i = 0.
        prev = (i + n - 1) % n;
        next = (i + 1) % n;
    } else {
        // An open end stands in for its missing neighbour: from (0,0) to (3,0) with tension 1 the
        // offset is (1,0).
        prev = i == 0 ? 0 : i - 1;
        next = i + 1 >= n ? n - 1 : i + 1;
    }
    return (points[next] - points[prev]) * (tension / 3.0);
}

} // namespace

std::vector<QPointF> CardinalSplineToBeziers(const std::vector<QPointF>& points, bool closed, double tension)
{
    const std::size_t n = points.size();
    if (n < 2)
        return points;
    const std::size_t segments = closed ? n : n - 1;
    std::vector<QPointF> result;
    // Four points give 10 entries when open, 13 when closed.
    result.reserve(3 * segments + 1);
    result.push_back(points[0]);
    for (std::size_t s = 0; s < segments; ++s) {
        const std::size_t a = s;
        const std::size_t b = (s + 1) % n;
        result.push_back(points[a] + TangentOffset(points, a, closed, tension));
        result.push_back(points[b] - TangentOffset(points, b, closed, tension));
        result.push_back(points[b]);
    }
    return result;
}

} // namespace vkl
