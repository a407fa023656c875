#include "foundation/geometry/Crossings.h"

#include "foundation/base/Numbers.h"
#include "foundation/base/Units.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/geometry/ShapeQueries.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vkl {
namespace {

// A foot of the perpendicular closer than this (mm) lies on the circle's centre.
constexpr double CentreTolerance = 1e-6;
// Line ends whose x differ by less than 10^-8 (mm) make a vertical line in the
// ellipse's frame.
constexpr int VerticalDecimals = 8;
// Direction angles that agree to this many decimals are parallel (Parallel).
constexpr int ParallelDecimals = 6;
// Window (radians) round a half turn in which a reversed direction is
// compared at all.
constexpr double HalfTurnWindow = 1e-3;

// The crossings of the line through d and e (not vertical) with the ellipse
// x²/a² + y²/b² = 1 centred on the origin, the one of larger x first. The
// line is followed along its own direction instead of its slope: for a steep
// line the slope form cancels terms of the order k⁴ and loses every digit.
bool SlopedLineCrossings(const TPos2D& d, const TPos2D& e, double a, double b, TPos2D (&found)[2])
{
    const double length = PointDistance(d, e);
    const TPos2D u((e.x - d.x) / length, (e.y - d.y) / length);
    // d + t u on the ellipse: A t² + 2 H t + C = 0, with the discriminant
    // H² − A C written as A − (d × u)² / (a² b²), which stays exact.
    const double aa = a * a;
    const double bb = b * b;
    const double quad = u.x * u.x / aa + u.y * u.y / bb;
    const double half = d.x * u.x / aa + d.y * u.y / bb;
    const double cross = d.x * u.y - d.y * u.x;
    const double disc = quad - cross * cross / (aa * bb);
    if (disc < 0)
        return false;
    const double root = std::sqrt(disc);
    const double t0 = (-half + root) / quad;
    const double t1 = (-half - root) / quad;
    found[0] = TPos2D(d.x + u.x * t0, d.y + u.y * t0);
    found[1] = TPos2D(d.x + u.x * t1, d.y + u.y * t1);
    if (found[0].x < found[1].x)
        std::swap(found[0], found[1]);
    return true;
}

// Where two unbounded lines cross, as fractions of each segment from its
// first point (Cramer's rule); none for parallel lines or a line without
// length.
struct LineParameters {
    double alongA;
    double alongB;
};

std::optional<LineParameters> CrossingParameters(const Segment& a, const Segment& b)
{
    const double rx = a.b.x - a.a.x;
    const double ry = a.b.y - a.a.y;
    const double sx = b.b.x - b.a.x;
    const double sy = b.b.y - b.a.y;
    const double denominator = rx * sy - ry * sx;
    if (denominator == 0.0 || !std::isfinite(denominator))
        return std::nullopt;
    const double qx = b.a.x - a.a.x;
    const double qy = b.a.y - a.a.y;
    return LineParameters{(qx * sy - qy * sx) / denominator, (qx * ry - qy * rx) / denominator};
}

} // namespace

bool Parallel(const Segment& a, const Segment& b)
{
    return SegmentsParallel(a.a, a.b, b.a, b.b);
}

std::optional<TPos2D> LineCrossing(const Segment& a, const Segment& b)
{
    const std::optional<LineParameters> at = CrossingParameters(a, b);
    if (!at)
        return std::nullopt;
    return TPos2D(a.a.x + (a.b.x - a.a.x) * at->alongA, a.a.y + (a.b.y - a.a.y) * at->alongA);
}

std::optional<TPos2D> SegmentCrossing(const Segment& a, const Segment& b)
{
    const std::optional<LineParameters> at = CrossingParameters(a, b);
    if (!at || at->alongA < 0.0 || at->alongA > 1.0 || at->alongB < 0.0 || at->alongB > 1.0)
        return std::nullopt;
    return TPos2D(a.a.x + (a.b.x - a.a.x) * at->alongA, a.a.y + (a.b.y - a.a.y) * at->alongA);
}

std::optional<TPos2D> SlopeFormCrossing(const Segment& a, const Segment& b)
{
    // Parallel(a, b), then LineIntersection, each direction angle computed
    // once. The reversed direction of b lies half a turn from b's (to far
    // below the tolerance): it can only meet a's when b's lies near the
    // opposite way.
    const double ab = VectorAngle(a.a, a.b);
    const double cd = VectorAngle(b.a, b.b);
    if (SameDouble(ab, cd, ParallelDecimals))
        return std::nullopt;
    if (std::fabs(std::fabs(ab - cd) - Pi) < HalfTurnWindow && SameDouble(ab, VectorAngle(b.b, b.a), ParallelDecimals))
        return std::nullopt;
    return LineIntersectionAtAngles(a.a, a.b, b.a, b.b, ab, cd);
}

std::optional<TPos2D> SlopeFormSegmentCrossing(const Segment& a, const Segment& b)
{
    const std::optional<TPos2D> x = SlopeFormCrossing(a, b);
    if (!x || !PointOnSegment(*x, b.a, b.b) || !PointOnSegment(*x, a.a, a.b))
        return std::nullopt;
    return x;
}

CrossingPoints CircleLineCrossings(const Circle& circle, const Segment& line)
{
    CrossingPoints out;
    const double radius = circle.radius;
    const TPos2D& centre = circle.centre;
    // A circle without extent meets nothing (no direction to measure from).
    if (!(radius > 0.0) || !(Length(line) > 0.0))
        return out;
    const double d = LineDistance(line, centre);
    if (d > radius)
        return out;
    const double theta = std::fabs(std::acos(std::min(d / radius, 1.0)));
    const TPos2D foot = LineFoot(line, centre);
    const TPos2D e = PointDistance(centre, foot) < CentreTolerance
                         ? PolarPoint(centre, radius, VectorAngle(line.a, line.b) + Pi * 0.5)
                         : PolarPoint(centre, radius, VectorAngle(centre, foot));
    out.Add(RotatedPoint(e, centre, theta));
    out.Add(RotatedPoint(e, centre, -theta));
    return out;
}

CrossingPoints ArcLineCrossings(const CircularArc& arc, const Segment& line)
{
    CrossingPoints out;
    for (const TPos2D& p : CircleLineCrossings(arc.circle, line)) {
        if (OnArc(arc, p))
            out.Add(p);
    }
    return out;
}

Ellipse EllipseInBox(const TPos2D& topLeft, const TPos2D& topRight, const TPos2D& bottomRight, const TPos2D& bottomLeft)
{
    Ellipse e;
    e.centre = Midpoint(topLeft, bottomRight);
    e.rotation = VectorAngle(e.centre, Midpoint(topRight, bottomRight));
    e.halfAxisX = 0.5 * PointDistance(topLeft, topRight);
    e.halfAxisY = 0.5 * PointDistance(topLeft, bottomLeft);
    return e;
}

CrossingPoints EllipseLineCrossings(const Ellipse& ellipse, const Segment& line)
{
    CrossingPoints out;
    const TPos2D& c = ellipse.centre;
    const double theta = ellipse.rotation;
    const double a = ellipse.halfAxisX;
    const double b = ellipse.halfAxisY;
    if (!(a > 0.0) || !(b > 0.0))
        return out;
    // Work in the ellipse's own frame: centre at the origin, axes along x, y.
    const TPos2D d = RotatedPoint(line.a, c, -theta) - c;
    const TPos2D e = RotatedPoint(line.b, c, -theta) - c;
    TPos2D found[2];
    if (SameDouble(d.x, e.x, VerticalDecimals)) {
        const double x = d.x;
        const double m = b * b - x * x * b * b / (a * a);
        if (m < 0)
            return out;
        found[0] = TPos2D(x, std::sqrt(m));
        found[1] = TPos2D(x, -std::sqrt(m));
    } else if (!SlopedLineCrossings(d, e, a, b, found)) {
        return out;
    }
    for (const TPos2D& p : found)
        out.Add(RotatedPoint(p + c, c, theta));
    return out;
}

CrossingPoints EllipticArcLineCrossings(const EllipticArc& arc, const Segment& line)
{
    CrossingPoints out;
    for (const TPos2D& p : EllipseLineCrossings(arc.ellipse, line)) {
        if (OnArcDegrees(arc, VectorAngleDown(arc.ellipse.centre, p) * kDegPerRad))
            out.Add(p);
    }
    return out;
}

} // namespace vkl
