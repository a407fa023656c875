// The pick queries of the line and polyline family as free functions over
// vertex pairs and vertex chains, so that shapes answer them on their own
// points without building a line or polygon entity: a segment answers as the
// line entity from a to b, an open chain as a polyline of its vertices, a
// closed chain as a polygon of them (the box family walks its corners so).
#pragma once

#include "entities/core/CBoundRect.h"
#include "entities/core/CVklPos.h"

#include <QPainterPath>
#include <QPoint>

#include <cstdint>
#include <span>
#include <vector>

class CVklDrawMode;

namespace vkl {

// The pick tests of one point against many vertices and segments, with the
// tolerance turned into world lengths once: the line entity's rule (inside
// the grown box, closer than the tolerance to the line; an end within the
// tolerance always passes both) with vkl::Hit. Cheap coordinate comparisons
// reject the far vertices and segments before any distance is computed, so
// that a long list is scanned in a few nanoseconds per vertex.
class SegmentPick {
public:
    SegmentPick(const CVklDrawMode& dm, const CVklPos& point, double tolerancePx);

    // SegmentHitTest of a–b.
    bool Hits(const CVklPos& a, const CVklPos& b) const
    {
        const double t = boxGrowth_;
        if (!(std::min(a.x, b.x) - t < point_.x && point_.x < std::max(a.x, b.x) + t &&
              std::min(a.y, b.y) - t < point_.y && point_.y < std::max(a.y, b.y) + t))
            return false;
        return HitsInsideBox(a, b);
    }
    // IsNearPos(v, point, tolerance in world units).
    bool Near(const CVklPos& v) const
    {
        if (std::fabs(v.x - point_.x) > prefilter_ || std::fabs(v.y - point_.y) > prefilter_)
            return false;
        return IsNearPos(v, point_, boxGrowth_);
    }
    // SegmentMidpointNear of a–b.
    bool MidpointNear(const CVklPos& a, const CVklPos& b, CVklPos& midpoint) const
    {
        // (a + b) × 0.5, computed in place.
        const CVklPos mid((a.x + b.x) * 0.5, (a.y + b.y) * 0.5);
        if (!Near(mid))
            return false;
        midpoint = mid;
        return true;
    }

private:
    bool HitsInsideBox(const CVklPos& a, const CVklPos& b) const;

    CVklPos point_;
    // The tolerance in world units: growth of a segment's box, and the
    // distance of a near vertex or midpoint.
    double boxGrowth_;
    // Slightly above it: beyond this in x or y a point cannot be near.
    double prefilter_;
};

// CLine::HitTest of the segment a–b: an end point within `tolerancePx`
// screen pixels, or the point inside the segment's box grown by that
// length and closer than it to the segment's line.
bool SegmentHitTest(const CVklPos& a, const CVklPos& b, const CVklDrawMode& dm, const CVklPos& point,
                    double tolerancePx);

// CLine::GetMidpointAt of the segment a–b: its midpoint when it lies closer
// than `tolerancePx` screen pixels to the point.
bool SegmentMidpointNear(const CVklPos& a, const CVklPos& b, const CVklDrawMode& dm, const CVklPos& point,
                         double tolerancePx, CVklPos& midpoint);

// CLine::NearestPoint of a–b: the slope-form foot of the point, when the
// segment is hit within the program's pick tolerance.
bool SegmentNearestPoint(const CVklPos& a, const CVklPos& b, const CVklDrawMode& dm, const CVklPos& point,
                         CVklPos& nearest);
// CLine::PerpendicularFoot of a–b: the foot of `from`, when the segment is
// hit at `picked` and the foot lies within the pick tolerance of it.
bool SegmentPerpendicularFoot(const CVklPos& a, const CVklPos& b, const CVklDrawMode& dm, const CVklPos& from,
                              const CVklPos& picked, CVklPos& foot);

// Vertices joined in order; a closed chain also joins the last vertex back
// to the first (the polygon's implied closing edge). The chain does not own
// its vertices.
struct VertexChain {
    std::span<const CVklPos> vertices;
    bool closed = false;
};

// The queries of a polyline (open) or polygon (closed) of the chain's
// vertices, with the answers of those entities' operations of the same name.
bool ChainHitTest(const VertexChain& chain, const CVklDrawMode& dm, const CVklPos& point, double tolerancePx);
bool ChainHitSegment(const VertexChain& chain, const CVklDrawMode& dm, const CVklPos& point, double tolerancePx,
                     CVklPos& first, CVklPos& second);
// The index of the first open segment hit (the closing edge has none).
bool ChainHitSegmentIndex(const VertexChain& chain, const CVklDrawMode& dm, const CVklPos& point, double tolerancePx,
                          int& index);
bool ChainMidpointAt(const VertexChain& chain, const CVklDrawMode& dm, const CVklPos& point, CVklPos& midpoint,
                     double tolerancePx);
bool ChainVertexAt(const VertexChain& chain, const CVklDrawMode& dm, const CVklPos& point, CVklPos& vertex,
                   double tolerancePx);
bool ChainSegmentMidpointAt(const VertexChain& chain, const CVklDrawMode& dm, const CVklPos& point, CVklPos& midpoint);
bool ChainNearestPoint(const VertexChain& chain, const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest);
bool ChainPerpendicularFoot(const VertexChain& chain, const CVklDrawMode& dm, const CVklPos& from,
                            const CVklPos& picked, CVklPos& foot);
bool ChainIntersectsRect(const VertexChain& chain, const CBoundRect& rect);
// The vertex insertion of AddPoint on a list of vertices: the slope-form foot
// on the first segment hit goes in after that segment's first vertex (for a
// closed chain the closing edge is tried first and its foot goes last).
bool ChainAddPoint(std::vector<CVklPos>& vertices, bool closed, const CVklDrawMode& dm, CVklPos& point);

// Curves of a path replaced by straight pieces that stay within `flatness`
// (path units) of them; the points of every figure in order, rounded to
// integers. Cubic pieces are halved at most a fixed number of times.
std::vector<QPoint> FlattenPathToPoints(const QPainterPath& path, double flatness);

} // namespace vkl
