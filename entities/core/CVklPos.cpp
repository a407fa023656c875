/*
 * Gives entity code its point arithmetic, tolerant comparison, sweep angles and stream form,
 * mostly by forwarding to the foundation's plane geometry. The comparisons all measure with
 * PosDistance and differ only in the tolerance they apply. Arc direction is worked out in steps:
 * PosAngle turns points into directions, IsAngleOutsideSweep chooses the sense, and GetSweepAngle
 * measures the signed sweep. Coordinates are checked on reading, not on writing.
 */
#include "entities/core/CVklPos.h"

#include "foundation/base/Numbers.h"
#include "foundation/base/Units.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/geometry/ShapeQueries.h"
#include "foundation/io/StreamIO.h"

#include <cmath>

CVklPos operator+(const CVklPos& a, const CVklPos& b)
{
    return {a.x + b.x, a.y + b.y};
}

CVklPos operator-(const CVklPos& a, const CVklPos& b)
{
    return {a.x - b.x, a.y - b.y};
}

CVklPos operator*(const CVklPos& p, const double& k)
{
    return {p.x * k, p.y * k};
}

bool operator==(const CVklPos& a, const CVklPos& b)
{
    return SamePos(a, b);
}

bool operator!=(const CVklPos& a, const CVklPos& b)
{
    return !SamePos(a, b);
}

CVklPos OffsetPos(const CVklPos& point, const CVklPos& vector)
{
    return point + vector;
}

double PosDistance(const CVklPos& a, const CVklPos& b)
{
    return PointDistance(a, b);
}

// Tolerant equality is not transitive: with x at 0, 0.00006 and 0.00012, neighbours are the same
// but the outer two are not. Do not use it as a key for sorting or hashing.
bool SamePos(const CVklPos& a, const CVklPos& b)
{
    return PosDistance(a, b) < SamePosTolerance;
}

// The comparison is strict, so a tolerance of 0 rejects even identical points.
bool IsNearPos(const CVklPos& a, const CVklPos& b, double tolerance)
{
    return PosDistance(a, b) < tolerance;
}

bool IsNearInPixels(const CVklPos& point, const CVklDrawMode& dm, const CVklPos& other, double tolerancePx)
{
    // The horizontal resolution serves both axes, so the tolerance is a circle in world units.
    return PosDistance(point, other) < vkl::PixelsToMm(tolerancePx, dm.ScreenDpiX) * dm.scale;
}

bool IsPosInRect(const CVklPos& point, const double rect[4])
{
    return rect[0] < point.x && point.x < rect[2] && rect[1] < point.y && point.y < rect[3];
}

CVklPos PolarPos(const CVklPos& base, double distance, double angle)
{
    return vkl::PolarPoint(base, distance, angle);
}

CVklPos RotatePos(const CVklPos& point, const CVklPos& centre, double angle)
{
    return vkl::RotatedPoint(point, centre, angle);
}

CVklPos MirrorPos(const CVklPos& point, const CVklPos& axis1, const CVklPos& axis2)
{
    return vkl::MirroredPoint(point, axis1, axis2);
}

double PosAngle(const CVklPos& a, const CVklPos& b)
{
    return VectorAngle(a, b);
}

std::vector<CVklPos> RemoveDuplicatePos(const std::vector<CVklPos>& points)
{
    std::vector<CVklPos> result;
    if (points.empty())
        return result;
    result.push_back(points.front());
    // Each point is compared with its input neighbour, not with the last one kept, so a run of
    // tiny steps collapses to its first point. A last point equal to the first stays, since the
    // two are not neighbours.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        if (PosDistance(points[i], points[i + 1]) >= SamePosTolerance)
            result.push_back(points[i + 1]);
    }
    return result;
}

CVklPos PosLineIntersection(const CVklPos& a1, const CVklPos& a2, const CVklPos& b1, const CVklPos& b2)
{
    return LineIntersection(a1, a2, b1, b2);
}

CVklPos PosCircleFrom3Points(CVklPos& start, CVklPos& end, const CVklPos& third)
{
    TPos2D centre;
    TPos2D p1 = start;
    TPos2D p2 = end;
    TPos2D p3 = third;
    CircleFrom3Points(centre, p1, p2, p3);
    // The exchange of start and end happens on the local copies, so both must be written back for
    // the caller to see it.
    start = p1;
    end = p2;
    return centre;
}

bool IsAngleOutsideSweep(double a, double b, double c)
{
    return vkl::AngleOutsideSweep(a, b, c);
}

double GetSweepAngle(const CVklPos& centre, const CVklPos& start, const CVklPos& end, bool clockwise)
{
    const double s = PosAngle(centre, start);
    const double e = PosAngle(centre, end);
    // Both angles lie in [0, 2π), so a sweep that passes direction 0 needs a full turn added. From
    // 0 to π/2 the clockwise sweep is 2π − π/2 = 3π/2, the counter-clockwise one −π/2. Equal
    // angles give 0, not a full turn.
    const double twoPi = 2.0 * Pi;
    if (clockwise)
        return Compare(s, e, 1e-6) >= 0 ? s - e : twoPi - (e - s);
    return Compare(e, s, 1e-6) >= 0 ? -(e - s) : -(twoPi - (s - e));
}

double GetArcSweep(const CVklPos& centre, const CVklPos& start, const CVklPos& end, const CVklPos& third)
{
    const double s = PosAngle(centre, start);
    const double e = PosAngle(centre, end);
    const double t = PosAngle(centre, third);
    // A third point outside the counter-clockwise sweep means the arc runs clockwise, so the
    // result serves directly as the sense. With start 0, end π/2 and third π, the sweep is 3π/2.
    return GetSweepAngle(centre, start, end, IsAngleOutsideSweep(s, e, t));
}

namespace {

// A stored coordinate as the program accepts it: magnitudes beyond the limit
// and values that are not finite (damaged files) become 0.
double SanitizedCoordinate(double value)
{
    // The finite test must stay: NaN compares false with the limit and would otherwise pass.
    if (!std::isfinite(value) || std::fabs(value) > StoredCoordinateLimit)
        return 0.0;
    return value;
}

} // namespace

void WritePos(const CVklPos& point, vkl::FileStream* stream)
{
    vkl::WriteValue(stream, point.x);
    vkl::WriteValue(stream, point.y);
}

void ReadPos(CVklPos& point, vkl::FileStream* stream)
{
    double value = point.x;
    vkl::ReadValue(stream, value);
    point.x = SanitizedCoordinate(value);
    value = point.y;
    vkl::ReadValue(stream, value);
    point.y = SanitizedCoordinate(value);
}
