#include "entities/core/PolylineGeometry.h"

#include "entities/core/CLine.h"

#include "foundation/CVklDrawMode.h"

#include <algorithm>
#include <cmath>

namespace vkl {
namespace {

// A cubic piece is halved at most this often (2^10 pieces per curve).
constexpr int MaxFlattenDepth = 10;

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
        out.push_back(c.p3.toPoint());
        return;
    }
    Cubic left;
    Cubic right;
    Halve(c, left, right);
    FlattenCubic(left, flatness, depth + 1, out);
    FlattenCubic(right, flatness, depth + 1, out);
}

} // namespace

bool SegmentHitTest(const CVklPos& a, const CVklPos& b, const CVklDrawMode& dm, const CVklPos& point,
                    double tolerancePx)
{
    const double t = tolerancePx * dm.WorldPerPixel();
    // The grown box first: it rejects almost every segment of a long list,
    // and an end point within t always lies inside it.
    if (!(std::min(a.x, b.x) - t < point.x && point.x < std::max(a.x, b.x) + t && std::min(a.y, b.y) - t < point.y &&
          point.y < std::max(a.y, b.y) + t))
        return false;
    if (IsNearInPixels(a, dm, point, tolerancePx) || IsNearInPixels(b, dm, point, tolerancePx))
        return true;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (length < DirectionTolerance)
        return CLine(a, b).HitTest(dm, point, tolerancePx);
    const double distance = std::fabs(dx * (point.y - a.y) - dy * (point.x - a.x)) / length;
    return distance < std::fabs(t);
}

bool SegmentMidpointNear(const CVklPos& a, const CVklPos& b, const CVklDrawMode& dm, const CVklPos& point,
                         double tolerancePx, CVklPos& midpoint)
{
    const CVklPos mid = (a + b) * 0.5;
    if (!IsNearPos(mid, point, tolerancePx * dm.WorldPerPixel()))
        return false;
    midpoint = mid;
    return true;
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
        out.push_back(current.toPoint());
    }
    return out;
}

} // namespace vkl
