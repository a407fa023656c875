// Plane geometry shared by the entities and the drawing layer: distances,
// direction angles, arc sweeps, the circle through three points, line and
// segment intersections, and the world-to-device-millimetre view mapping.
//
// Angles are radians; a direction angle lies in [0, 2π) and is measured
// counter-clockwise from +x with y up. Tolerances are absolute, in the units
// of the inputs.
#pragma once

#include "foundation/geometry/TPos2D.h"

// The double nearest π; all angle code of the program uses it.
extern const double Pi;

// Maps world points to device millimetres (y down) for the drawing layer.
struct TViewMapping {
    double deviceOriginX = 0.0; // device x (mm) on which the world origin point lands
    double deviceOriginY = 0.0; // device y (mm), likewise
    double worldOriginX = 0.0;  // world x shown at the device origin point
    double worldOriginY = 0.0;  // world y shown at the device origin point
    double scaleX = 1.0;        // world units per device unit along x
    double scaleY = 1.0;        // world units per device unit along y

    TPos2D WorldToDevice(const TPos2D& world) const;
    // A length in device millimetres (a marker size, say) as a world length.
    double DeviceLengthToWorld(double length) const { return length * scaleX; }
};

namespace vkl {

// Below this length a vector has no direction (its angle is 0).
inline constexpr double kDirectionTolerance = 1e-6;
// Below this determinant three points count as collinear.
inline constexpr double kCollinearTolerance = 1e-9;
// Angle tolerance of the sweep and parallel tests (radians).
inline constexpr double kAngleTolerance = 1e-6;
// Tolerance of the "not farther than the segment's end" test (mm).
inline constexpr double kSegmentLengthTolerance = 1e-8;
// 2π as the arc code writes it.
inline constexpr double kTwoPi = 6.283185307179586;

} // namespace vkl

double PointDistance(const TPos2D& a, const TPos2D& b);

// Direction of p1→p2 in [0, 2π), counter-clockwise from +x with y up.
double VectorAngle(const TPos2D& p1, const TPos2D& p2);

// Direction of p1→p2 in [0, 2π), from +x towards −y (the screen's sense).
double VectorAngleDown(const TPos2D& p1, const TPos2D& p2);

// Signed sweep of the circular arc from start to end through middle:
// negative when it runs counter-clockwise, positive when clockwise.
double ArcSweepAngle(const TPos2D& centre, const TPos2D& start, const TPos2D& end, const TPos2D& middle);

// Centre of the circle through first, second and third, where first and
// second are the ends of an arc and third a point on it. Swaps first and
// second when needed so that the counter-clockwise arc from first to second
// passes through third. Collinear points give the centre (0, 0).
void CircleFrom3Points(TPos2D& centre, TPos2D& first, TPos2D& second, const TPos2D& third);

// Intersection of the line a1–a2 with the line b1–b2; the midpoint of a2 and
// b1 when the lines are parallel. The slope form: both direction angles are
// rounded to 7 decimals and the lines crossed as y = k x + q through a1 and
// b2, so the result lies up to some 1e-7 of the distances off the exact
// crossing. Every crossing the entities have ever stored comes from it.
TPos2D LineIntersection(const TPos2D& a1, const TPos2D& a2, const TPos2D& b1, const TPos2D& b2);
// The same with the direction angles VectorAngle(a1, a2) and
// VectorAngle(b1, b2) already known (the same result, bit for bit).
TPos2D LineIntersectionAtAngles(const TPos2D& a1, const TPos2D& a2, const TPos2D& b1, const TPos2D& b2, double angleA,
                                double angleB);

bool PointOnSegment(const TPos2D& p, const TPos2D& a, const TPos2D& b);
bool SegmentsIntersect(const TPos2D& a, const TPos2D& b, const TPos2D& c, const TPos2D& d);
bool SegmentsParallel(const TPos2D& a, const TPos2D& b, const TPos2D& c, const TPos2D& d);

// True when an end of a–b lies strictly inside the box (y up: left < right,
// bottom < top) or the segment crosses one of its edges.
bool SegmentTouchesRect(const TPos2D& a, const TPos2D& b, double left, double top, double right, double bottom);
