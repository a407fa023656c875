// Questions about one value shape and a point: where a point goes under a
// turn, a mirror or a polar step; the distance of a point from a shape, the
// shape's nearest point, whether a pick hits it. No function allocates or
// keeps state; tolerances are passed in by name (HitTolerance).
//
// Two kinds of formula stand side by side. The plain names (LineFoot,
// NearestPoint, Distance, Hit) are the direct formulas, exact up to rounding:
// new code uses them. The entities that already stand keep the formulas their
// stored and snapped points were always computed with, under names that say
// which formula it is (SlopeFormFoot, RadialPoint): changing them would move
// points by more than a rounding step and change files.
#pragma once

#include "foundation/geometry/Shapes.h"

#include <cstddef>

namespace vkl {

// The angle brought into [0, 360) degrees by whole turns (0 for values that
// are not finite).
double NormalizeDegrees(double degrees);

// ---- Points ----

// The point `distance` from the base in direction `angle`.
TPos2D PolarPoint(const TPos2D& base, double distance, double angle);
// The point turned about the centre by `angle` (counter-clockwise).
TPos2D RotatedPoint(const TPos2D& point, const TPos2D& centre, double angle);
// The point mirrored in the line through the two axis points; unchanged when
// they lie closer than kDirectionTolerance.
TPos2D MirroredPoint(const TPos2D& point, const TPos2D& axis1, const TPos2D& axis2);
// (a + b) × 0.5.
constexpr TPos2D Midpoint(const TPos2D& a, const TPos2D& b)
{
    return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
}
// True when direction c lies outside the counter-clockwise way from a to b
// (both ends belong to the way); false for every c when a equals b.
bool AngleOutsideSweep(double a, double b, double c);

// ---- Segments and unbounded lines ----

double Length(const Segment& s);
// Distance from the unbounded line through the segment.
double LineDistance(const Segment& line, const TPos2D& p);
// The same, positive on the left of the line's direction.
double SignedLineDistance(const Segment& line, const TPos2D& p);
// Foot of the perpendicular from the point on the unbounded line (the
// segment's first point for a segment without length).
TPos2D LineFoot(const Segment& line, const TPos2D& p);
// The point of the segment (ends included) nearest to the point.
TPos2D NearestPoint(const Segment& s, const TPos2D& p);
double Distance(const Segment& s, const TPos2D& p);
// The point lies strictly inside the segment's box grown by `growth` on every
// side (a negative growth shrinks it).
bool InsideGrownBox(const Segment& s, const TPos2D& p, double growth);
// The pick rule of a straight line: inside the box grown by the tolerance,
// and closer than it to the unbounded line. A segment shorter than
// kDirectionTolerance has no direction and is hit anywhere in its grown box.
bool Hit(const Segment& s, const TPos2D& p, HitTolerance tolerance);
// The second half of Hit: closer than the tolerance to the unbounded line,
// or the segment has no direction.
bool WithinLineDistance(const Segment& s, const TPos2D& p, HitTolerance tolerance);

// The foot of the perpendicular as the line entity computes it: the
// perpendicular through the point is built from the line's direction angle
// and crossed with the line in the slope form of LineIntersection (which
// rounds both directions to 7 decimals). Up to some 1e-7 of the distances
// away from LineFoot; kept because the points it gave are stored.
TPos2D SlopeFormFoot(const Segment& line, const TPos2D& p);
// The signed distance to SlopeFormFoot, positive on the left: the distance
// by which the line entity moves lines and sides parallel.
double SlopeFormSignedDistance(const Segment& line, const TPos2D& p);
// The segment moved sideways by `distance` (positive to the left): its start
// steps along the direction of the segment turned a quarter about it, and the
// end follows by the same vector.
Segment OffsetSegment(const Segment& s, double distance);
// The segment moved sideways so that its line passes through the target (by
// SlopeFormSignedDistance): the drag of a side or segment by its midpoint.
Segment SegmentThrough(const Segment& s, const TPos2D& target);

// ---- Circles and arcs ----

// Distance from the circle's curve.
double Distance(const Circle& c, const TPos2D& p);
// The point of the curve nearest to the point (the rightmost point for the
// centre itself).
TPos2D NearestPoint(const Circle& c, const TPos2D& p);
// The point of the curve in the direction of the point, stepped out from the
// centre along the direction angle: the projection of the circle and arc
// entities (their stored points come from it).
TPos2D RadialPoint(const Circle& c, const TPos2D& p);
// The direction (an angle from the centre) lies on the arc.
bool OnArc(const CircularArc& arc, double angle);
// The point lies in a direction that is on the arc.
bool OnArc(const CircularArc& arc, const TPos2D& p);

// ---- Elliptic arcs ----

// The polar angle (degrees, clockwise on the screen) lies on the arc, with
// the arc's angle tolerance of 1e-6 degrees at both ends.
bool OnArcDegrees(const EllipticArc& arc, double angleDeg);

// ---- Polylines ----

// The first segment that Hit accepts; SegmentCount() when there is none.
std::size_t FirstHitSegment(const PolylineView& polyline, const TPos2D& p, HitTolerance tolerance);
bool Hit(const PolylineView& polyline, const TPos2D& p, HitTolerance tolerance);
// The point of the polyline nearest to the point (the first of equally near
// ones); the point itself for a polyline without points.
TPos2D NearestPoint(const PolylineView& polyline, const TPos2D& p);
double Distance(const PolylineView& polyline, const TPos2D& p);

// ---- Boxes ----

// Strictly inside (a point on an edge is outside).
bool Contains(const Box& box, const TPos2D& p);

} // namespace vkl
