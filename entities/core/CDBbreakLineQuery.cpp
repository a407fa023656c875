// CDBbreakLine: grips, hit tests and queries over the two side outlines and
// the centre line, each tested as a polygon when the double line is closed
// and as a polyline when it is open.
#include "entities/core/CDBbreakLine.h"

#include "entities/core/CPolygon.h"
#include "entities/core/EntityListHelpers.h"
#include "entities/core/PolylineGeometry.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Crossings.h"

#include <algorithm>
#include <limits>

// A closed line borrows the grips of a temporary polygon built from the centre vertices, while an
// open one uses the polyline's own. The polygon receives only the points, not this entity's style.
void CDBbreakLine::DrawGrips(const CVklDrawMode& dm)
{
    if (closed) {
        CPolygon ring(vertices);
        ring.DrawGrips(dm);
        return;
    }
    CBreakLine::DrawGrips(dm);
}

bool CDBbreakLine::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    std::vector<CVklPos> a;
    std::vector<CVklPos> b;
    GetSideOutlines(a, b);
    // The two sides are tried before the centre line, and the first hit ends the test. Below two
    // vertices both sides are empty, which leaves the centre line to decide.
    return vkl::ChainHitTest(Ring(a), dm, point, tolerance) || vkl::ChainHitTest(Ring(b), dm, point, tolerance) ||
           vkl::ChainHitTest(Ring(vertices), dm, point, tolerance);
}

int CDBbreakLine::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    // A vertex of a side outline counts as a shape grip just like a centre vertex, and grip then
    // receives the outline's point.
    return GetVertexAt(dm, point, grip, tolerance) ? GripShape : GripNone;
}

bool CDBbreakLine::GetVertexAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& vertex, double tolerance) const
{
    // The centre line has priority where tolerances overlap. A vertex found on a side afterwards
    // is a computed point that need not occur in the vertex list.
    if (CBreakLine::GetVertexAt(dm, point, vertex, tolerance))
        return true;
    std::vector<CVklPos> a;
    std::vector<CVklPos> b;
    GetSideOutlines(a, b);
    return vkl::ChainVertexAt(Ring(a), dm, point, vertex, tolerance) ||
           vkl::ChainVertexAt(Ring(b), dm, point, vertex, tolerance);
}

bool CDBbreakLine::HitSegmentIndex(const CVklDrawMode& dm, const CVklPos& point, double tolerance, int& index) const
{
    const std::size_t n = vertices.size();
    if (n < 2)
        return false;
    // The limit keeps the later cast to int in range. Four vertices give the segments 0, 1 and 2.
    const std::size_t segments = std::min<std::size_t>(n - 1, std::numeric_limits<int>::max());
    for (std::size_t i = 0; i < segments; ++i) {
        const std::vector<CVklPos> segment{vertices[i], vertices[i + 1]};
        std::vector<CVklPos> a;
        std::vector<CVklPos> b;
        // Each segment is offset on its own, without its neighbours, so a hit on either side can
        // be traced back to index i. Near a corner these sides can differ from the joined outlines
        // that are drawn.
        OffsetPointList(segment, a, b, spacing, closed);
        // Each chain tested here is a single segment, so its inner index says nothing; the loop
        // counter is the result.
        int unused = 0;
        if (vkl::ChainHitSegmentIndex({a}, dm, point, tolerance, unused) ||
            vkl::ChainHitSegmentIndex({b}, dm, point, tolerance, unused) ||
            vkl::ChainHitSegmentIndex({segment}, dm, point, tolerance, unused)) {
            index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

bool CDBbreakLine::NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const
{
    std::vector<CVklPos> a;
    std::vector<CVklPos> b;
    GetSideOutlines(a, b);
    // The first chain that gives an answer wins, in the order side, centre, other side. Distances
    // are not compared between chains, so changing this order changes the result.
    return vkl::ChainNearestPoint(Ring(a), dm, point, nearest) ||
           vkl::ChainNearestPoint(Ring(vertices), dm, point, nearest) ||
           vkl::ChainNearestPoint(Ring(b), dm, point, nearest);
}

bool CDBbreakLine::PerpendicularFoot(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& picked,
                                     CVklPos& foot) const
{
    // Equal points are turned down before any outline is computed, and foot stays as the caller
    // left it.
    if (SamePos(from, picked))
        return false;
    std::vector<CVklPos> a;
    std::vector<CVklPos> b;
    GetSideOutlines(a, b);
    return vkl::ChainPerpendicularFoot(Ring(a), dm, from, picked, foot) ||
           vkl::ChainPerpendicularFoot(Ring(vertices), dm, from, picked, foot) ||
           vkl::ChainPerpendicularFoot(Ring(b), dm, from, picked, foot);
}

void CDBbreakLine::DescribeOutline(vkl::OutlineSink& sink) const
{
    // The centre line, closed by the edge from its first vertex to its last.
    sink.AddChain(vertices);
    // With two vertices the closing edge would repeat the only segment, so it is added from three
    // upwards.
    if (closed && vertices.size() >= 3)
        sink.AddEdge({vertices.front(), vertices.back()});
}

void CDBbreakLine::GetBoundRect(CBoundRect& box) const
{
    std::vector<CVklPos> a;
    std::vector<CVklPos> b;
    GetSideOutlines(a, b);
    // Without outlines the caller's box is left unchanged.
    if (a.size() < 2 || b.size() < 2)
        return;
    CBoundRect result;
    // Starting from a real outline point keeps the initial corners of an empty box out of the
    // result. Closing edges need no extra step, since they lie within the box of their end points.
    result.SetCorners(a[0].x, a[0].y, a[0].x, a[0].y);
    for (const std::vector<CVklPos>* side : {&a, &b}) {
        for (const CVklPos& p : *side)
            result.ExtendByPoint(p.x, p.y);
    }
    box = result;
}

bool CDBbreakLine::IntersectsRect(const CBoundRect& rect, const CVklDrawMode&) const
{
    std::vector<CVklPos> a;
    std::vector<CVklPos> b;
    GetSideOutlines(a, b);
    // Only the sides are tested here; unlike in HitTest, the centre line takes no part.
    return vkl::ChainIntersectsRect({a}, rect) || vkl::ChainIntersectsRect({b}, rect);
}
