/*
 * Answers distance, foot, nearest-point, hit and containment questions about segments, circles,
 * arcs, polylines and boxes, and builds turned, mirrored and offset shapes. Two routes to the foot
 * of a perpendicular stand side by side: FootParameter projects directly, while the slope form
 * goes through direction angles and LineIntersectionAtAngles, whose rounding shifts the result
 * slightly, so the two are not interchangeable. Polyline queries apply the segment queries to one
 * segment after another. The functions change none of their inputs.
 */
#include "foundation/geometry/ShapeQueries.h"

#include "foundation/geometry/Geometry.h"

#include <cmath>

namespace vkl {
namespace {

// The turn by a quarter (π/2) of the slope-form foot, with the cosine and
// sine the turn has always been computed with.
TPos2D QuarterTurned(const TPos2D& point, const TPos2D& centre)
{
    // The cosine of this angle comes out near 6e-17 rather than 0, so putting 0 and 1 here could
    // change the last digits of the foot.
    static const double c = std::cos(Pi * 0.5);
    static const double s = std::sin(Pi * 0.5);
    return {point.x * c - point.y * s + centre.x * (1.0 - c) + centre.y * s,
            point.y * c + point.x * s + centre.y * (1.0 - c) - centre.x * s};
}

// SlopeFormFoot with the line's direction angle already known.
TPos2D SlopeFormFootAtAngle(const Segment& line, const TPos2D& p, double angle)
{
    // q lies at the line's own length from p, so p to q has a usable direction whenever the line
    // has one.
    const TPos2D q = QuarterTurned(PolarPoint(p, PointDistance(line.a, line.b), angle), p);
    return LineIntersectionAtAngles(p, q, line.a, line.b, VectorAngle(p, q), angle);
}

// Where the foot of the perpendicular from p lies along the segment, as a
// fraction of it from its first point; 0 for a segment without length.
double FootParameter(const Segment& s, const TPos2D& p)
{
    const double dx = s.b.x - s.a.x;
    const double dy = s.b.y - s.a.y;
    const double squared = dx * dx + dy * dy;
    // The negated test also catches NaN. For (0, 0) to (10, 0) and p = (4, 3) the fraction is 40 /
    // 100 = 0.4; it falls outside 0 to 1 when the foot lies beyond an end.
    if (!(squared > 0.0))
        return 0.0;
    return (dx * (p.x - s.a.x) + dy * (p.y - s.a.y)) / squared;
}

} // namespace

double NormalizeDegrees(double degrees)
{
    if (!std::isfinite(degrees))
        return 0.0;
    double d = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input: −30 stays −30 and becomes 330 here.
    if (d < 0.0)
        d += 360.0;
    // A tiny negative remainder plus 360 rounds to exactly 360, which must fold back to 0 to keep
    // the result below 360.
    if (d >= 360.0)
        d -= 360.0;
    return d;
}

TPos2D PolarPoint(const TPos2D& base, double distance, double angle)
{
    return {base.x + distance * std::cos(angle), base.y + distance * std::sin(angle)};
}

TPos2D RotatedPoint(const TPos2D& point, const TPos2D& centre, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {point.x * c - point.y * s + centre.x * (1.0 - c) + centre.y * s,
            point.y * c + point.x * s + centre.y * (1.0 - c) - centre.x * s};
}

TPos2D MirroredPoint(const TPos2D& point, const TPos2D& axis1, const TPos2D& axis2)
{
    if (PointDistance(axis1, axis2) <= kDirectionTolerance)
        return point;
    const double theta = VectorAngle(axis1, axis2);
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    // Mirroring uses the double angle of the axis. For an axis at 45° through the origin cos2 is 0
    // and sin2 is 1, so (3, 1) becomes (1, 3).
    const double cos2 = c * c - s * s;
    const double sin2 = 2.0 * s * c;
    const double dx = point.x - axis1.x;
    const double dy = point.y - axis1.y;
    return {axis1.x + dx * cos2 + dy * sin2, axis1.y + dx * sin2 - dy * cos2};
}

// Tells whether c lies outside the counter-clockwise sweep from a to b, ends counted as inside.
// When a > b the sweep passes through 0: from 6 to 1, 3 is outside and 0.5 is not. Equal ends
// leave nothing outside.
bool AngleOutsideSweep(double a, double b, double c)
{
    if (a < b)
        return c > b || c < a;
    if (a > b)
        return b < c && c < a;
    return false;
}

double Length(const Segment& s)
{
    return PointDistance(s.a, s.b);
}

// Positive to the left of a→b with y up. A line without length gives 0 / 0, a NaN, so its length
// must be checked beforehand, as CircleLineCrossings does.
double SignedLineDistance(const Segment& line, const TPos2D& p)
{
    const double dx = line.b.x - line.a.x;
    const double dy = line.b.y - line.a.y;
    return (dx * (p.y - line.a.y) - dy * (p.x - line.a.x)) / std::hypot(dx, dy);
}

double LineDistance(const Segment& line, const TPos2D& p)
{
    return std::fabs(SignedLineDistance(line, p));
}

TPos2D LineFoot(const Segment& line, const TPos2D& p)
{
    const double t = FootParameter(line, p);
    return {line.a.x + (line.b.x - line.a.x) * t, line.a.y + (line.b.y - line.a.y) * t};
}

TPos2D NearestPoint(const Segment& s, const TPos2D& p)
{
    const double t = FootParameter(s, p);
    if (t <= 0.0)
        return s.a;
    if (t >= 1.0)
        return s.b;
    return {s.a.x + (s.b.x - s.a.x) * t, s.a.y + (s.b.y - s.a.y) * t};
}

double Distance(const Segment& s, const TPos2D& p)
{
    return PointDistance(p, NearestPoint(s, p));
}

bool InsideGrownBox(const Segment& s, const TPos2D& p, double growth)
{
    return std::min(s.a.x, s.b.x) - growth < p.x && p.x < std::max(s.a.x, s.b.x) + growth &&
           std::min(s.a.y, s.b.y) - growth < p.y && p.y < std::max(s.a.y, s.b.y) + growth;
}

bool Hit(const Segment& s, const TPos2D& p, HitTolerance tolerance)
{
    // The line test is unbounded, so the box is what stops hits far beyond the ends. Corners stay
    // generous: with tolerance 1, (10.9, 0.9) hits the segment (0, 0) to (10, 0) though it is
    // about 1.27 from its end.
    return InsideGrownBox(s, p, tolerance.distance) && WithinLineDistance(s, p, tolerance);
}

bool WithinLineDistance(const Segment& s, const TPos2D& p, HitTolerance tolerance)
{
    const double dx = s.b.x - s.a.x;
    const double dy = s.b.y - s.a.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Without a direction there is no line to measure from; in Hit the grown box then decides
    // alone.
    if (length < kDirectionTolerance)
        return true;
    return std::fabs(dx * (p.y - s.a.y) - dy * (p.x - s.a.x)) / length < std::fabs(tolerance.distance);
}

TPos2D SlopeFormFoot(const Segment& line, const TPos2D& p)
{
    return SlopeFormFootAtAngle(line, p, VectorAngle(line.a, line.b));
}

double SlopeFormSignedDistance(const Segment& line, const TPos2D& p)
{
    const double angle = VectorAngle(line.a, line.b);
    const double d = PointDistance(p, SlopeFormFootAtAngle(line, p, angle));
    // Turning p back by the line's angle lays the line along +x, so a direction between 0 and π
    // means p is on the left.
    const TPos2D turned = RotatedPoint(p, line.a, -angle);
    const double side = VectorAngle(line.a, turned);
    return (0.0 < side && side < Pi) ? d : -d;
}

Segment OffsetSegment(const Segment& s, double distance)
{
    // The normal points a quarter turn counter-clockwise from the segment, so a positive distance
    // moves it left: (0, 0) to (10, 0) by 2 gives (0, 2) to (10, 2).
    const double normal = VectorAngle(RotatedPoint(s.a, s.a, Pi * 0.5), RotatedPoint(s.b, s.a, Pi * 0.5));
    const TPos2D start = PolarPoint(s.a, distance, normal);
    const TPos2D delta = start - s.a;
    return {start, s.b + delta};
}

Segment SegmentThrough(const Segment& s, const TPos2D& target)
{
    // Works because both functions count the left side as positive; changing the sign in one alone
    // would move the segment away from the target.
    return OffsetSegment(s, SlopeFormSignedDistance(s, target));
}

double Distance(const Circle& c, const TPos2D& p)
{
    return std::fabs(PointDistance(p, c.centre) - c.radius);
}

TPos2D NearestPoint(const Circle& c, const TPos2D& p)
{
    const double dx = p.x - c.centre.x;
    const double dy = p.y - c.centre.y;
    const double d = std::hypot(dx, dy);
    // The centre has no nearest point of its own, so the one at angle 0 is chosen.
    if (!(d > 0.0))
        return {c.centre.x + c.radius, c.centre.y};
    const double k = c.radius / d;
    return {c.centre.x + dx * k, c.centre.y + dy * k};
}

TPos2D RadialPoint(const Circle& c, const TPos2D& p)
{
    return PolarPoint(c.centre, c.radius, VectorAngle(c.centre, p));
}

bool OnArc(const CircularArc& arc, double angle)
{
    // A clockwise arc covers what the counter-clockwise sweep between the same angles leaves out.
    return AngleOutsideSweep(arc.startAngle, arc.endAngle, angle) == arc.clockwise;
}

bool OnArc(const CircularArc& arc, const TPos2D& p)
{
    return OnArc(arc, VectorAngle(arc.circle.centre, p));
}

bool OnArcDegrees(const EllipticArc& arc, double angleDeg)
{
    constexpr double eps = 1e-6;
    double b = arc.rotationDeg + arc.startDeg;
    if (b > 360.0 + eps || b < -eps)
        b = NormalizeDegrees(b);
    double d = angleDeg - b;
    // Only one turn is added, so angleDeg should already lie in 0 to 360. With b = 350 and angle
    // 10, d goes from −340 to 20, which a sweep of 30 covers.
    if (d < -eps)
        d += 360.0;
    if (std::fabs(arc.sweepDeg) < eps)
        return false;
    if (arc.sweepDeg > 0)
        return d <= arc.sweepDeg + eps;
    // A negative sweep covers the last part of the turn before b: for −90, d must be at least 270.
    if (d < 360.0 + arc.sweepDeg - eps)
        return false;
    return d <= 360.0 + eps;
}

std::size_t FirstHitSegment(const PolylineView& polyline, const TPos2D& p, HitTolerance tolerance)
{
    const std::size_t count = polyline.SegmentCount();
    for (std::size_t i = 0; i < count; ++i) {
        if (Hit(polyline.SegmentAt(i), p, tolerance))
            return i;
    }
    // The segment count stands for no hit, and Hit relies on that.
    return count;
}

bool Hit(const PolylineView& polyline, const TPos2D& p, HitTolerance tolerance)
{
    return FirstHitSegment(polyline, p, tolerance) < polyline.SegmentCount();
}

TPos2D NearestPoint(const PolylineView& polyline, const TPos2D& p)
{
    // An empty polyline returns p itself, which makes its Distance 0.
    if (polyline.PointCount() == 0)
        return p;
    TPos2D best = polyline.Point(0);
    double bestDistance = PointDistance(p, best);
    const std::size_t count = polyline.SegmentCount();
    for (std::size_t i = 0; i < count; ++i) {
        const TPos2D candidate = NearestPoint(polyline.SegmentAt(i), p);
        const double d = PointDistance(p, candidate);
        // The strict comparison keeps the earliest candidate on a tie.
        if (d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    return best;
}

double Distance(const PolylineView& polyline, const TPos2D& p)
{
    return PointDistance(p, NearestPoint(polyline, p));
}

bool Contains(const Box& box, const TPos2D& p)
{
    // Points on the edge are outside, so a box without width or height contains nothing.
    return box.Min().x < p.x && p.x < box.Max().x && box.Min().y < p.y && p.y < box.Max().y;
}

} // namespace vkl
