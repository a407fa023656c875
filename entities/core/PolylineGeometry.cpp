/*
 * Answers pick, snap and crossing queries on bare segments and vertex chains, inserts a vertex
 * where a point hits a chain, and flattens painter paths to pixel points. SegmentPick turns the
 * pixel tolerance of a hit into a world length; the single-segment functions build one per test,
 * while the chain loops over many segments mostly reuse one. Chain queries take the first match in
 * vertex order, not the nearest, and handle the closing edge apart from the open segments. Output
 * arguments are written only on success, except the point that ChainAddPoint may snap.
 */
#include "entities/core/PolylineGeometry.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdipUnits.h"
#include "foundation/geometry/Geometry.h"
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

// Distance from p to the endless line through a and b: the cross product divided by the chord's
// length. For a (0,0), b (4,0) and p (1,3) it is 12 / 4 = 3.
double DistanceFromChord(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double length = std::hypot(dx, dy);
    // A curve that ends where it starts has no chord direction; the distance to that point avoids
    // a division by zero.
    if (length <= 0.0)
        return std::hypot(p.x() - a.x(), p.y() - a.y());
    return std::fabs(dx * (p.y() - a.y()) - dy * (p.x() - a.x())) / length;
}

// Each point of the curve is a weighted mean of its four points, so it strays no further from the
// chord's line than the farther of p1 and p2.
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
    // Both halves share mid, so no gap opens between them. In one coordinate, 0, 0, 8, 8 splits
    // into 0, 0, 2, 4 and 4, 6, 8, 8.
    left = {c.p0, a, ab, mid};
    right = {mid, bd, d, c.p3};
}

// Appends the end points of the straight pieces of the curve (not its start).
void FlattenCubic(const Cubic& c, double flatness, int depth, std::vector<QPoint>& out)
{
    // The depth limit also ends the recursion for coordinates that are not numbers, for which the
    // flatness test never holds.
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

// Members are initialised in declared order, so boxGrowth_ must stay declared before prefilter_. A
// tolerance of 5 pixels at 2 world units per pixel gives 10, and a prefilter just above 10. The
// scale is read once: a pick kept across a zoom would use the old tolerance.
SegmentPick::SegmentPick(const CVklDrawMode& dm, const CVklPos& point, double tolerancePx)
    : point_(point), boxGrowth_(tolerancePx * dm.WorldPerPixel()),
      prefilter_(boxGrowth_ + std::fabs(boxGrowth_) * PrefilterMargin)
{
}

// Only for a point that passed the box test in Hits: the line distance alone would also accept
// points far beyond either end.
bool SegmentPick::HitsInsideBox(const CVklPos& a, const CVklPos& b) const
{
    // An end within the tolerance lies inside the grown box and at most as
    // far from the segment's line: the line distance decides for it too.
    return vkl::WithinLineDistance({a, b}, point_, vkl::HitTolerance{boxGrowth_});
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

bool SegmentNearestPoint(const CVklPos& a, const CVklPos& b, const CVklDrawMode& dm, const CVklPos& point,
                         CVklPos& nearest)
{
    if (!SegmentHitTest(a, b, dm, point, dm.PickTolerancePx))
        return false;
    nearest = SlopeFormFoot({a, b}, point);
    return true;
}

bool SegmentPerpendicularFoot(const CVklPos& a, const CVklPos& b, const CVklDrawMode& dm, const CVklPos& from,
                              const CVklPos& picked, CVklPos& foot)
{
    if (SamePos(from, picked) || !SegmentHitTest(a, b, dm, picked, dm.PickTolerancePx))
        return false;
    const CVklPos f = SlopeFormFoot({a, b}, from);
    // With the segment (0,0)–(10,0), from (4,5) and a tolerance of half a unit, picked (4.2,0)
    // gets the foot (4,0), while picked (8,0) is refused because the foot lies 4 units away.
    if (!IsNearInPixels(f, dm, picked, dm.PickTolerancePx))
        return false;
    foot = f;
    return true;
}

namespace {

std::size_t OpenSegmentCount(const VertexChain& chain)
{
    const std::size_t n = chain.vertices.size();
    // The check for n < 2 keeps n − 1 from wrapping on an empty chain, and the cap keeps each
    // segment index within int.
    return n < 2 ? 0 : std::min<std::size_t>(n - 1, INT32_MAX);
}

// The polygon's tests of its closing edge need this many vertices.
bool HasClosingEdge(const VertexChain& chain)
{
    return chain.closed && chain.vertices.size() >= 3;
}

} // namespace

bool ChainHitSegmentIndex(const VertexChain& chain, const CVklDrawMode& dm, const CVklPos& point, double tolerancePx,
                          int& index)
{
    const SegmentPick pick(dm, point, tolerancePx);
    const std::span<const CVklPos> v = chain.vertices;
    const std::size_t segments = OpenSegmentCount(chain);
    for (std::size_t i = 0; i < segments; ++i) {
        if (pick.Hits(v[i], v[i + 1])) {
            index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

bool ChainHitTest(const VertexChain& chain, const CVklDrawMode& dm, const CVklPos& point, double tolerancePx)
{
    int index = 0;
    if (!chain.closed)
        return ChainHitSegmentIndex(chain, dm, point, tolerancePx, index);
    // A polygon is always tested with the program's own pick tolerance, and
    // only along its edges.
    const std::span<const CVklPos> v = chain.vertices;
    if (v.size() < 2)
        return false;
    if (SegmentHitTest(v.front(), v.back(), dm, point, dm.PickTolerancePx))
        return true;
    return ChainHitSegmentIndex(chain, dm, point, dm.PickTolerancePx, index);
}

bool ChainHitSegment(const VertexChain& chain, const CVklDrawMode& dm, const CVklPos& point, double tolerancePx,
                     CVklPos& first, CVklPos& second)
{
    const std::span<const CVklPos> v = chain.vertices;
    int index = 0;
    // Open segments come first, so where the closing edge meets one at a corner, the open segment
    // is reported.
    if (ChainHitSegmentIndex(chain, dm, point, tolerancePx, index)) {
        first = v[static_cast<std::size_t>(index)];
        second = v[static_cast<std::size_t>(index) + 1];
        return true;
    }
    if (!chain.closed || v.size() < 2 || !SegmentHitTest(v.back(), v.front(), dm, point, tolerancePx))
        return false;
    // The closing edge is given from last to first, in the chain's direction: in a triangle,
    // vertices 2 and 0.
    first = v.back();
    second = v.front();
    return true;
}

bool ChainMidpointAt(const VertexChain& chain, const CVklDrawMode& dm, const CVklPos& point, CVklPos& midpoint,
                     double tolerancePx)
{
    const SegmentPick pick(dm, point, tolerancePx);
    const std::span<const CVklPos> v = chain.vertices;
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        if (pick.MidpointNear(v[i], v[i + 1], midpoint))
            return true;
    }
    return chain.closed && v.size() >= 2 && pick.MidpointNear(v.back(), v.front(), midpoint);
}

bool ChainVertexAt(const VertexChain& chain, const CVklDrawMode& dm, const CVklPos& point, CVklPos& vertex,
                   double tolerancePx)
{
    const SegmentPick pick(dm, point, tolerancePx);
    // A vertex anywhere in the chain wins over a midpoint, even one closer to the point.
    for (const CVklPos& v : chain.vertices) {
        if (pick.Near(v)) {
            vertex = v;
            return true;
        }
    }
    return ChainMidpointAt(chain, dm, point, vertex, tolerancePx);
}

bool ChainSegmentMidpointAt(const VertexChain& chain, const CVklDrawMode& dm, const CVklPos& point, CVklPos& midpoint)
{
    CVklPos first;
    CVklPos second;
    if (ChainHitSegment(chain, dm, point, dm.PickTolerancePx, first, second) &&
        SegmentMidpointNear(first, second, dm, point, dm.PickTolerancePx, midpoint))
        return true;
    const std::span<const CVklPos> v = chain.vertices;
    // Near a corner the first hit may be an open segment that hides the closing edge, so that edge
    // is tried on its own.
    return HasClosingEdge(chain) && SegmentMidpointNear(v.front(), v.back(), dm, point, dm.PickTolerancePx, midpoint);
}

bool ChainNearestPoint(const VertexChain& chain, const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest)
{
    CVklPos first;
    CVklPos second;
    if (ChainHitSegment(chain, dm, point, dm.PickTolerancePx, first, second)) {
        nearest = SlopeFormFoot({first, second}, point);
        return true;
    }
    const std::span<const CVklPos> v = chain.vertices;
    return HasClosingEdge(chain) && SegmentNearestPoint(v.front(), v.back(), dm, point, nearest);
}

bool ChainPerpendicularFoot(const VertexChain& chain, const CVklDrawMode& dm, const CVklPos& from,
                            const CVklPos& picked, CVklPos& foot)
{
    if (SamePos(from, picked))
        return false;
    CVklPos first;
    CVklPos second;
    if (ChainHitSegment(chain, dm, picked, dm.PickTolerancePx, first, second)) {
        const CVklPos f = SlopeFormFoot({first, second}, from);
        // A foot too far from the picked point does not end the search: at a corner the closing
        // edge may still give one, though the other open segments are not tried.
        if (IsNearInPixels(f, dm, picked, dm.PickTolerancePx)) {
            foot = f;
            return true;
        }
    }
    const std::span<const CVklPos> v = chain.vertices;
    return HasClosingEdge(chain) && SegmentPerpendicularFoot(v.front(), v.back(), dm, from, picked, foot);
}

bool ChainIntersectsRect(const VertexChain& chain, const CBoundRect& rect)
{
    const std::span<const CVklPos> v = chain.vertices;
    // Slack (relative to the sizes involved) by which a segment's box may
    // miss the rectangle and the segment still be reported as crossing an
    // edge by the tolerant segment test; beyond it the segment is skipped.
    constexpr double RectRejectSlack = 1e-5;
    const auto touches = [&rect](const CVklPos& a, const CVklPos& b) {
        // The 1.0 keeps the slack above zero for a zero-length segment and a rectangle without
        // size. A segment (0,0)–(3,4) against a 10 by 10 rectangle gets 28 × 1e-5 = 0.00028.
        const double slack =
            RectRejectSlack * (std::fabs(b.x - a.x) + std::fabs(b.y - a.y) + rect.Width() + rect.Height() + 1.0);
        if (std::max(a.x, b.x) < rect.minX - slack || std::min(a.x, b.x) > rect.maxX + slack ||
            std::max(a.y, b.y) < rect.minY - slack || std::min(a.y, b.y) > rect.maxY + slack)
            return false;
        return SegmentTouchesRect(a, b, rect.minX, rect.maxY, rect.maxX, rect.minY);
    };
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        if (touches(v[i], v[i + 1]))
            return true;
    }
    return HasClosingEdge(chain) && SegmentTouchesRect(v.front(), v.back(), rect.minX, rect.maxY, rect.maxX, rect.minY);
}

bool ChainAddPoint(std::vector<CVklPos>& vertices, bool closed, const CVklDrawMode& dm, CVklPos& point)
{
    if (vertices.empty())
        return false;
    const auto existing =
        std::find_if(vertices.begin(), vertices.end(), [&point](const CVklPos& v) { return SamePos(v, point); });
    if (closed) {
        if (existing != vertices.end())
            return false;
        if (vertices.size() >= 2 && SegmentHitTest(vertices.front(), vertices.back(), dm, point, dm.PickTolerancePx)) {
            // A vertex on the closing edge goes after the last one.
            const CVklPos foot = SlopeFormFoot({vertices.front(), vertices.back()}, point);
            vertices.push_back(foot);
            point = foot;
            return true;
        }
    } else if (existing != vertices.end()) {
        // An open chain hands back the stored vertex, so a false result can still come with a
        // changed point.
        point = *existing;
        return false;
    }
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        if (!SegmentHitTest(vertices[i], vertices[i + 1], dm, point, dm.PickTolerancePx))
            continue;
        const CVklPos foot = SlopeFormFoot({vertices[i], vertices[i + 1]}, point);
        // A hit on the segment from vertex 1 to vertex 2 puts the foot at index 2 and moves the
        // old vertex 2 to index 3.
        vertices.insert(vertices.begin() + static_cast<std::ptrdiff_t>(i) + 1, foot);
        point = foot;
        return true;
    }
    return false;
}

std::vector<QPoint> FlattenPathToPoints(const QPainterPath& path, double flatness)
{
    std::vector<QPoint> out;
    const int count = path.elementCount();
    out.reserve(static_cast<std::size_t>(count));
    QPointF current;
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // Qt stores a cubic as three elements: the first control point marked as the curve, then
        // the second control point and the end. Its start is the current point, already in the
        // output.
        if (e.isCurveTo() && i + 2 < count) {
            const Cubic c{current, QPointF(e), QPointF(path.elementAt(i + 1)), QPointF(path.elementAt(i + 2))};
            FlattenCubic(c, flatness, 0, out);
            current = c.p3;
            i += 2;
            continue;
        }
        // Starts of figures and line ends are added alike, so the result does not show where one
        // figure stops and the next begins.
        current = QPointF(e);
        out.push_back(PixelPoint(current));
    }
    return out;
}

} // namespace vkl
