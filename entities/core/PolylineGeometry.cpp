#include "entities/core/PolylineGeometry.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdipUnits.h"
#include "foundation/geometry/ShapeQueries.h"

#include <algorithm>
#include <cmath>

namespace vkl {
namespace {

// A cubic piece is halved at most this often (2^10 pieces per curve).
constexpr int MaxFlattenDepth = 10;

// Whole device pixels, rounded and held in int range whatever a damaged
// drawing's coordinates are.
QPoint PixelPoint(const QPointF& p)
{
    return {RoundPixels(p.x()), RoundPixels(p.y())};
}

struct Cubic {
    QPointF p0, p1, p2, p3;
};

double DistanceFromChord(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double length = std::hypot(dx, dy);
    if (length <= 0.0)
        return std::hypot(p.x() - a.x(), p.y() - a.y());
    return std::fabs(dx * (p.y() - a.y()) - dy * (p.x() - a.x())) / length;
}

bool IsFlat(const Cubic& c, double flatness)
{
    return DistanceFromChord(c.p1, c.p0, c.p3) <= flatness && DistanceFromChord(c.p2, c.p0, c.p3) <= flatness;
}

// De Casteljau halving at t = 0.5.
void Halve(const Cubic& c, Cubic& left, Cubic& right)
{
    const QPointF a = (c.p0 + c.p1) * 0.5;
    const QPointF b = (c.p1 + c.p2) * 0.5;
    const QPointF d = (c.p2 + c.p3) * 0.5;
    const QPointF ab = (a + b) * 0.5;
    const QPointF bd = (b + d) * 0.5;
    const QPointF mid = (ab + bd) * 0.5;
    left = {c.p0, a, ab, mid};
    right = {mid, bd, d, c.p3};
}

// Appends the end points of the straight pieces of the curve (not its start).
void FlattenCubic(const Cubic& c, double flatness, int depth, std::vector<QPoint>& out)
{
    if (depth >= MaxFlattenDepth || IsFlat(c, flatness)) {
        out.push_back(PixelPoint(c.p3));
        return;
    }
    Cubic left;
    Cubic right;
    Halve(c, left, right);
    FlattenCubic(left, flatness, depth + 1, out);
    FlattenCubic(right, flatness, depth + 1, out);
}

// Relative margin of the coordinate prefilter over the exact distance test,
// so that rounding in the distance can never make the prefilter stricter.
constexpr double PrefilterMargin = 1e-9;

} // namespace

SegmentPick::SegmentPick(const CVklDrawMode& dm, const CVklPos& point, double tolerancePx)
    : dm_(dm), point_(point), tolerancePx_(tolerancePx), boxGrowth_(tolerancePx * dm.WorldPerPixel()),
      prefilter_(boxGrowth_ + std::fabs(boxGrowth_) * PrefilterMargin)
{
}

bool SegmentPick::HitsInsideBox(const CVklPos& a, const CVklPos& b) const
{
    // An end point within the tolerance always lies inside the grown box.
    if (IsNearInPixels(a, dm_, point_, tolerancePx_) || IsNearInPixels(b, dm_, point_, tolerancePx_))
        return true;
    return vkl::Hit(vkl::Segment{a, b}, point_, vkl::HitTolerance{boxGrowth_});
}

bool SegmentHitTest(const CVklPos& a, const CVklPos& b, const CVklDrawMode& dm, const CVklPos& point,
                    double tolerancePx)
{
    return SegmentPick(dm, point, tolerancePx).Hits(a, b);
}

bool SegmentMidpointNear(const CVklPos& a, const CVklPos& b, const CVklDrawMode& dm, const CVklPos& point,
                         double tolerancePx, CVklPos& midpoint)
{
    return SegmentPick(dm, point, tolerancePx).MidpointNear(a, b, midpoint);
}

std::vector<QPoint> FlattenPathToPoints(const QPainterPath& path, double flatness)
{
    std::vector<QPoint> out;
    const int count = path.elementCount();
    out.reserve(static_cast<std::size_t>(count));
    QPointF current;
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isCurveTo() && i + 2 < count) {
            const Cubic c{current, QPointF(e), QPointF(path.elementAt(i + 1)), QPointF(path.elementAt(i + 2))};
            FlattenCubic(c, flatness, 0, out);
            current = c.p3;
            i += 2;
            continue;
        }
        current = QPointF(e);
        out.push_back(PixelPoint(current));
    }
    return out;
}

} // namespace vkl
