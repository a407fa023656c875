#include "foundation/geometry/Geometry.h"

#include "foundation/base/Numbers.h"

#include <algorithm>
#include <cmath>
#include <utility>

const double Pi = 3.141592653589793;

TPos2D TViewMapping::WorldToDevice(const TPos2D& world) const
{
    return {world.x / scaleX - worldOriginX / scaleX + deviceOriginX,
            deviceOriginY - (world.y / scaleY - worldOriginY / scaleY)};
}

namespace {

using vkl::kAngleTolerance;
using vkl::kDirectionTolerance;

// arccos that gives 0 outside its domain, as the angle code expects.
double SafeAcos(double c)
{
    return std::fabs(c) >= 1.0 ? 0.0 : std::acos(c);
}

TPos2D RotateAbout(const TPos2D& p, const TPos2D& centre, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    return {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
}

// True when the angle points along the x axis (0, π or 2π).
bool IsHorizontalAngle(double angle)
{
    return std::fabs(angle) < kAngleTolerance || std::fabs(angle - Pi) < kAngleTolerance ||
           std::fabs(angle - 2.0 * Pi) < kAngleTolerance;
}

// Below this angle (radians) between two directions, taken modulo a half
// turn, their tangents may differ by less than kAngleTolerance.
constexpr double TangentCheckAngle = 1e-3;

bool LinesParallel(double t1, double t2)
{
    if (std::fabs(t1 - t2) < kAngleTolerance || std::fabs(t1 - (t2 - Pi)) < kAngleTolerance ||
        std::fabs(t2 - (t1 - Pi)) < kAngleTolerance)
        return true;
    // tan t1 − tan t2 = sin(t1 − t2) / (cos t1 cos t2) is at least sin of the
    // angle between the directions modulo a half turn: the tangents are only
    // worth computing when that angle is small.
    const double d = std::fabs(t1 - t2);
    bool near = false;
    if (d <= 2.0 * Pi) {
        // Direction angles in [0, 2π): near 0, a half or a whole turn apart.
        near = d < TangentCheckAngle || std::fabs(d - Pi) < TangentCheckAngle ||
               std::fabs(d - 2.0 * Pi) < TangentCheckAngle;
    } else {
        const double r = std::fmod(d, Pi);
        near = std::min(r, Pi - r) < TangentCheckAngle;
    }
    if (!near)
        return false;
    return std::fabs(std::tan(t1) - std::tan(t2)) < kAngleTolerance;
}

TPos2D Midpoint(const TPos2D& a, const TPos2D& b)
{
    return {0.5 * (a.x + b.x), 0.5 * (a.y + b.y)};
}

} // namespace

double PointDistance(const TPos2D& a, const TPos2D& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

double VectorAngle(const TPos2D& p1, const TPos2D& p2)
{
    const double d = PointDistance(p1, p2);
    if (d < kDirectionTolerance)
        return 0.0;
    const double c = (p2.x - p1.x) / d;
    const double s = (p2.y - p1.y) / d;
    if (std::fabs(c) < kDirectionTolerance)
        return s > 0.0 ? 0.5 * Pi : Pi * 3.0 * 0.5;
    if (std::fabs(s) < kDirectionTolerance)
        return c > 0.0 ? 0.0 : Pi;
    if (s > 0.0)
        return SafeAcos(c);
    return 2.0 * Pi - SafeAcos(c);
}

double VectorAngleDown(const TPos2D& p1, const TPos2D& p2)
{
    const double d = PointDistance(p1, p2);
    if (d < kDirectionTolerance)
        return 0.0;
    if (std::fabs(p1.y - p2.y) < kDirectionTolerance)
        return p1.x > p2.x ? Pi : 0.0;
    if (std::fabs(p1.x - p2.x) < kDirectionTolerance)
        return p1.y < p2.y ? Pi * 3.0 * 0.5 : 0.5 * Pi;
    const double c = (p2.x - p1.x) / d;
    if (p1.y - p2.y >= 0.0)
        return SafeAcos(c);
    return 2.0 * Pi - SafeAcos(c);
}

double ArcSweepAngle(const TPos2D& centre, const TPos2D& start, const TPos2D& end, const TPos2D& middle)
{
    const double s = VectorAngle(centre, start);
    const double e = VectorAngle(centre, end);
    const double m = VectorAngle(centre, middle);
    bool clockwise = false;
    if (e > s)
        clockwise = m < s || m > e;
    else if (e < s)
        clockwise = e < m && m < s;
    else
        return 0.0;
    if (clockwise)
        return Compare(s, e, kAngleTolerance) < 0 ? vkl::kTwoPi - (e - s) : s - e;
    return Compare(e, s, kAngleTolerance) < 0 ? -(vkl::kTwoPi - (s - e)) : -(e - s);
}

void CircleFrom3Points(TPos2D& centre, TPos2D& first, TPos2D& second, const TPos2D& third)
{
    const double x1 = first.x, y1 = first.y;
    const double x2 = second.x, y2 = second.y;
    const double x3 = third.x, y3 = third.y;
    centre = TPos2D();
    const double d = (x3 - x1) * (y2 - y1) - (x2 - x1) * (y3 - y1);
    const double a = x1 * x1 - x2 * x2 + y1 * y1 - y2 * y2;
    const double b = x1 * x1 - x3 * x3 + y1 * y1 - y3 * y3;
    if (std::fabs(d) >= vkl::kCollinearTolerance)
        centre.x = (a * (y3 - y1) - b * (y2 - y1)) / (2.0 * d);
    if (std::fabs(-d) >= vkl::kCollinearTolerance)
        centre.y = (a * (x3 - x1) - b * (x2 - x1)) / (2.0 * -d);

    // Turn the points so that the first lies on the +x axis of the centre;
    // the second must then come after the third going round clockwise on the
    // screen, else the two ends are exchanged.
    const double alpha = VectorAngle(centre, first);
    const TPos2D turnedThird = RotateAbout(third, centre, -alpha);
    const TPos2D turnedSecond = RotateAbout(second, centre, -alpha);
    if (VectorAngleDown(centre, turnedSecond) > VectorAngleDown(centre, turnedThird))
        std::swap(first, second);
}

TPos2D LineIntersection(const TPos2D& a1, const TPos2D& a2, const TPos2D& b1, const TPos2D& b2)
{
    return LineIntersectionAtAngles(a1, a2, b1, b2, VectorAngle(a1, a2), VectorAngle(b1, b2));
}

TPos2D LineIntersectionAtAngles(const TPos2D& a1, const TPos2D& a2, const TPos2D& b1, const TPos2D& b2, double angleA,
                                double angleB)
{
    double t1 = angleA;
    double t2 = angleB;
    if (LinesParallel(t1, t2))
        return Midpoint(a2, b1);
    t1 = RoundDecimals(t1, 7);
    t2 = RoundDecimals(t2, 7);
    const double k1 = std::tan(t1);
    const double k2 = std::tan(t2);
    TPos2D result;
    if (IsHorizontalAngle(t2)) {
        result.y = b1.y;
        result.x = (result.y - a1.y) / k1 + a1.x;
    } else if (IsHorizontalAngle(t1)) {
        result.y = a2.y;
        result.x = (result.y - b2.y) / k2 + b2.x;
    } else {
        result.y = (k1 * k2 * b2.x - k1 * b2.y - k1 * k2 * a1.x + k2 * a1.y) / (k2 - k1);
        result.x = (result.y - a1.y) / k1 + a1.x;
    }
    return result;
}

bool PointOnSegment(const TPos2D& p, const TPos2D& a, const TPos2D& b)
{
    return SameDouble(VectorAngle(a, b), VectorAngle(a, p), 6) &&
           Compare(PointDistance(p, a), PointDistance(b, a), vkl::kSegmentLengthTolerance) < 1;
}

bool SegmentsIntersect(const TPos2D& a, const TPos2D& b, const TPos2D& c, const TPos2D& d)
{
    if (SegmentsParallel(a, b, c, d))
        return false;
    const TPos2D x = LineIntersection(a, b, c, d);
    return PointOnSegment(x, a, b) && PointOnSegment(x, c, d);
}

bool SegmentsParallel(const TPos2D& a, const TPos2D& b, const TPos2D& c, const TPos2D& d)
{
    const double ab = VectorAngle(a, b);
    return SameDouble(ab, VectorAngle(c, d), 6) || SameDouble(ab, VectorAngle(d, c), 6);
}

bool SegmentTouchesRect(const TPos2D& a, const TPos2D& b, double left, double top, double right, double bottom)
{
    const auto inside = [&](const TPos2D& p) { return left < p.x && p.x < right && bottom < p.y && p.y < top; };
    if (inside(a) || inside(b))
        return true;
    // A crossing lies on both segments within their direction tolerance
    // (1e-6 rad, so off each by at most its length × 1e-6) and length
    // tolerance: a segment whose box stays clear of the rectangle by more
    // than that crosses no side. Most segments of a drawing lie outside the
    // visible area, and this answers them without the angle tests.
    const double reach =
        std::fabs(b.x - a.x) + std::fabs(b.y - a.y) + std::fabs(right - left) + std::fabs(top - bottom);
    const double margin = reach * 1e-5 + 1e-6;
    const double boxLeft = std::min(left, right) - margin;
    const double boxRight = std::max(left, right) + margin;
    const double boxBottom = std::min(top, bottom) - margin;
    const double boxTop = std::max(top, bottom) + margin;
    if (std::max(a.x, b.x) < boxLeft || std::min(a.x, b.x) > boxRight || std::max(a.y, b.y) < boxBottom ||
        std::min(a.y, b.y) > boxTop)
        return false;
    const TPos2D topLeft(left, top), topRight(right, top), bottomRight(right, bottom), bottomLeft(left, bottom);
    return SegmentsIntersect(a, b, topLeft, topRight) || SegmentsIntersect(a, b, topRight, bottomRight) ||
           SegmentsIntersect(a, b, bottomRight, bottomLeft) || SegmentsIntersect(a, b, bottomLeft, topLeft);
}
