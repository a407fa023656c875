// Index rules of a Bézier chain stored as a list of control points, and the
// conversion of integer device points into the Bézier points of the cardinal
// spline through them.
//
// A chain of k cubic segments has 3k + 1 control points: the anchors at the
// indices 0, 3, 6, ... lie on the curve; P[3k + 1] is the outgoing handle of
// anchor P[3k] and P[3k + 2] the incoming handle of anchor P[3k + 3]. Lists of
// another length (damaged files) have an incomplete trailing group, which the
// functions below leave out: no group ever reaches past the end of the list.
#pragma once

#include <QPainterPath>
#include <QPointF>

#include <cstddef>
#include <vector>

namespace vkl {

// Control points per segment beyond the first anchor.
inline constexpr std::size_t BezierGroupStep = 3;

constexpr bool IsBezierAnchorIndex(std::size_t index)
{
    return index % BezierGroupStep == 0;
}

// Number of complete four-point segments in a list of `count` points.
constexpr std::size_t BezierSegmentCount(std::size_t count)
{
    return count < 4 ? 0 : (count - 1) / BezierGroupStep;
}

// Number of points that the complete segments use: 3k + 1, or 0 without any.
constexpr std::size_t BezierUsedPointCount(std::size_t count)
{
    const std::size_t segments = BezierSegmentCount(count);
    return segments == 0 ? 0 : segments * BezierGroupStep + 1;
}

// Index of the last anchor of a list of `count` points (0 for an empty one).
constexpr std::size_t BezierLastAnchorIndex(std::size_t count)
{
    return count == 0 ? 0 : (count - 1) / BezierGroupStep * BezierGroupStep;
}

// The handle lines of a chain that the editing tools show: pairs of indices
// (handle to anchor at the two ends, incoming to outgoing handle through
// every inner anchor), in the order in which they are drawn.
struct HandleLine {
    std::size_t from;
    std::size_t to;
};
std::vector<HandleLine> BezierHandleLines(std::size_t count);

// Adds the complete segments of the chain to the path as one figure; adds
// nothing when the chain has no complete segment.
void AddBezierChainToPath(QPainterPath& path, const std::vector<QPointF>& points);

// The cardinal spline with the default tension through the points, added to
// the path as a chain of cubic segments; a closed figure is closed by the
// straight edge from the last point back to the first. Nothing for fewer
// than two points.
void AddCardinalSplineToPath(QPainterPath& path, const std::vector<QPointF>& points, bool closed);

} // namespace vkl
