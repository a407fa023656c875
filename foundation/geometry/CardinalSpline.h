// The cardinal spline through a list of points, as a chain of cubic Bézier
// segments that a path or a painter can draw.
#pragma once

#include <QPointF>

#include <vector>

namespace vkl {

// The default tension of the program's curves.
inline constexpr double DefaultCurveTension = 0.5;

// Bézier points of the spline through `points`: the first point, then three
// points (two controls and the next point) per segment. An open spline of n
// points has n − 1 segments, 3(n − 1) + 1 points, starting at the first point
// and ending at the last; a closed spline has n segments and returns to the
// first point (3n + 1 points). The tangent at a point is the tension times the
// chord between its neighbours; the ends of an open spline take the end point
// itself as their missing neighbour. Fewer than two points give the points
// unchanged (nothing to join).
std::vector<QPointF> CardinalSplineToBeziers(const std::vector<QPointF>& points, bool closed,
                                             double tension = DefaultCurveTension);

} // namespace vkl
