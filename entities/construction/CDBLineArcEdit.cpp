// CDBLineArc: grip drags that keep the corners round, corner insertion into
// a straight span and corner deletion.
#include "entities/construction/CDBLineArc.h"

#include "entities/core/PolylineGeometry.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/ShapeQueries.h"

#include <algorithm>
#include <cmath>

namespace {

// The point lies on the segment from a to b, strictly between its ends.
bool StrictlyBetween(const CVklPos& a, const CVklPos& b, const CVklPos& p)
{
    const CVklPos ab = b - a;
    const double t = ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y);
    return t > 0.0 && t < 1.0 && !SamePos(p, a) && !SamePos(p, b);
}

} // namespace

void CDBLineArc::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode)
{
    if (mode >= MoveWhole) {
        CBreakLine::MoveOrStretch(dm, from, to, mode);
        return;
    }
    // A drag released on a point of the road changes nothing.
    CVklPos target = to;
    if (SnapToVertex(dm, target, dm.PickTolerancePx))
        return;
    const std::size_t n = vertices.size();
    if (n == 0)
        return;
    const double tol = dm.WorldPerPixel() * dm.PickTolerancePx;
    const auto last = static_cast<std::int32_t>(n) - 1;
    // An end: it moves and the neighbouring corner keeps its radius, or the
    // end goes back when the corner cannot.
    const auto dragEnd = [&](std::size_t end, std::int32_t corner) {
        const CVklPos old = vertices[end];
        vertices[end] = to;
        if (!AdjustCorner(corner, LegLength(corner)))
            vertices[end] = old;
    };
    if (IsNearPos(vertices.front(), from, tol)) {
        dragEnd(0, 2);
        return;
    }
    if (IsNearPos(vertices.back(), from, tol)) {
        dragEnd(n - 1, last - 2);
        return;
    }
    if (n < 4)
        return;
    for (const std::size_t c : CornerIndices()) {
        const auto corner = static_cast<std::int32_t>(c);
        // A tangent point changes the corner's radius to the distance of the
        // target's foot on its leg.
        for (const std::size_t t : {c - 1, c + 1}) {
            if (IsNearPos(vertices[t], from, tol)) {
                const CVklPos foot = vkl::LineFoot({vertices[c], vertices[t]}, to);
                AdjustCorner(corner, PosDistance(foot, vertices[c]));
                return;
            }
        }
        if (IsNearPos(vertices[c], from, tol)) {
            // The corner moves with its radius, and both neighbouring corners
            // turn their legs toward it; all or nothing.
            const std::vector<CVklPos> saved = vertices;
            const double r = LegLength(corner);
            vertices[c] = to;
            const bool fits = AdjustCorner(corner, r) && AdjustCorner(corner - 3, LegLength(corner - 3)) &&
                              AdjustCorner(corner + 3, LegLength(corner + 3));
            if (!fits)
                vertices = saved;
            return;
        }
    }
}

bool CDBLineArc::AddPoint(const CVklDrawMode& dm, CVklPos& point)
{
    const std::size_t n = vertices.size();
    if (n < 2)
        return false;
    // The spans between consecutive main vertices, each with the index at
    // which a new triple goes: before the end corner's tangent-in point, or
    // before the last point.
    struct Span {
        std::size_t start;
        std::size_t end;
        std::size_t insertAt;
    };
    std::vector<Span> spans;
    std::size_t start = 0;
    for (const std::size_t c : CornerIndices()) {
        spans.push_back({start, c, c - 1});
        start = c;
    }
    spans.push_back({start, n - 1, n - 1});
    for (const Span& span : spans) {
        const CVklPos& a = vertices[span.start];
        const CVklPos& b = vertices[span.end];
        if (!vkl::SegmentHitTest(a, b, dm, point, dm.PickTolerancePx))
            continue;
        const CVklPos foot = vkl::LineFoot({a, b}, point);
        // The new corner goes into the straight stretch between the points
        // around it, with the road width as its radius as far as that fits.
        const CVklPos& before = vertices[span.insertAt - 1];
        const CVklPos& after = vertices[span.insertAt];
        if (!StrictlyBetween(before, after, foot))
            return false;
        const double r = std::min({std::fabs(spacing), PosDistance(foot, before), PosDistance(foot, after)});
        const CVklPos in = PolarPos(foot, r, PosAngle(foot, a));
        const CVklPos out = PolarPos(foot, r, PosAngle(foot, b));
        const auto at = vertices.begin() + static_cast<std::ptrdiff_t>(span.insertAt);
        vertices.insert(at, {in, foot, out});
        point = foot;
        return true;
    }
    return false;
}

void CDBLineArc::DeletePoint(const CVklDrawMode& dm, const CVklPos& point)
{
    const std::size_t n = vertices.size();
    if (n < 3)
        return;
    const double tol = dm.WorldPerPixel() * dm.PickTolerancePx;
    const auto eraseTriple = [this](std::size_t corner) {
        const auto first = vertices.begin() + static_cast<std::ptrdiff_t>(corner - 1);
        vertices.erase(first, first + 3);
    };
    const std::vector<std::size_t> corners = CornerIndices();
    for (const std::size_t c : corners) {
        if (IsNearPos(vertices[c], point, tol)) {
            eraseTriple(c);
            return;
        }
    }
    if (corners.empty())
        return;
    // An end is pulled into the nearest corner, which becomes the new end.
    if (IsNearPos(vertices.front(), point, tol)) {
        vertices.front() = vertices[corners.front()];
        eraseTriple(corners.front());
        return;
    }
    if (IsNearPos(vertices.back(), point, tol) && corners.back() == n - 3) {
        vertices.back() = vertices[n - 3];
        eraseTriple(n - 3);
    }
}
