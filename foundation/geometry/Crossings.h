// Where value shapes cross: two unbounded lines, two segments, and an
// unbounded line with a circle, a circular arc, an ellipse or an elliptic
// arc. No function allocates: a curve gives at most two points, returned in
// a CrossingPoints value in the order the entities list them.
//
// As in ShapeQueries.h, the exact formulas (LineCrossing, SegmentCrossing)
// stand beside the slope form of the line entity (SlopeFormCrossing,
// SlopeFormSegmentCrossing), whose points are stored in drawings and must
// not move.
#pragma once

#include "foundation/geometry/Shapes.h"

#include <optional>

namespace vkl {

// Up to two crossing points, in order.
struct CrossingPoints {
    TPos2D points[2];
    int count = 0;

    constexpr void Add(const TPos2D& p) { points[count++] = p; }
    constexpr const TPos2D* begin() const { return points; }
    constexpr const TPos2D* end() const { return points + count; }
};

// The two unbounded lines are parallel: their direction angles agree to 6
// decimals, either way round.
bool Parallel(const Segment& a, const Segment& b);

// The crossing of the two unbounded lines (Cramer's rule); none for parallel
// lines or a line without length.
std::optional<TPos2D> LineCrossing(const Segment& a, const Segment& b);
// The crossing of the two segments, ends included; none when they miss or
// are parallel.
std::optional<TPos2D> SegmentCrossing(const Segment& a, const Segment& b);

// The line entity's crossing of the two unbounded lines: none when Parallel,
// else LineIntersection(a.a, a.b, b.a, b.b) in its slope form.
std::optional<TPos2D> SlopeFormCrossing(const Segment& a, const Segment& b);
// SlopeFormCrossing kept only when it lies on both segments (PointOnSegment).
std::optional<TPos2D> SlopeFormSegmentCrossing(const Segment& a, const Segment& b);

// The unbounded line through line.a and line.b with the circle: the two
// points of the chord, turned from the foot of the perpendicular by the half
// angle of the chord either way (a tangent gives its point twice). None for a
// circle without radius, a line without length, or a line that passes by.
CrossingPoints CircleLineCrossings(const Circle& circle, const Segment& line);
// The circle's crossings that lie on the arc, in the same order.
CrossingPoints ArcLineCrossings(const CircularArc& arc, const Segment& line);

// The ellipse inscribed in a turned box given by its corners in outline order
// (the x half axis along the top side): centre, half axes and the direction of
// the x axis as the box entities derive them.
Ellipse EllipseInBox(const TPos2D& topLeft, const TPos2D& topRight, const TPos2D& bottomRight,
                     const TPos2D& bottomLeft);
// The unbounded line with the ellipse, worked in the ellipse's own frame: for
// a line that is vertical there the upper point first, otherwise the point of
// larger x first. None for an ellipse without extent or a line that passes by.
CrossingPoints EllipseLineCrossings(const Ellipse& ellipse, const Segment& line);
// The ellipse's crossings whose polar angle from the centre is on the arc.
CrossingPoints EllipticArcLineCrossings(const EllipticArc& arc, const Segment& line);

} // namespace vkl
