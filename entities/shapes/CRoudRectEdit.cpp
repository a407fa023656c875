// CRoudRect: hit tests, grips, snapping and intersections through the eight
// outline pieces, the drags (the rounding grip, and box drags that scale
// the rounding with the box) and breaking the outline between two points.
#include "entities/shapes/CRoudRect.h"

#include "entities/core/EntityContainers.h"
#include "entities/core/EntityListHelpers.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/geometry/ShapeQueries.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this width or height (world mm) a box has no size to relate the
// corner sizes to: a drag then keeps them as they are.
constexpr double DegenerateBoxSize = 1e-9;

// The first piece that accepts the point with its own hit test; the list's
// size when none does.
std::size_t FirstPieceHit(const vkl::EntityList& pieces, const CVklDrawMode& dm, const CVklPos& point)
{
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i] && pieces[i]->HitTest(dm, point, dm.PickTolerancePx))
            return i;
    }
    return pieces.size();
}

// Moves pieces [from, to) of `source` to the end of `target`.
void MoveRange(vkl::EntityList& source, std::size_t from, std::size_t to, vkl::EntityList& target)
{
    for (std::size_t i = from; i < to; ++i)
        target.push_back(std::move(source[i]));
}

// Cuts the run at the piece under the point: `before` ends at the point and
// `after` starts there. False when no piece accepts the point.
bool CutRunAt(vkl::EntityList& run, const CVklDrawMode& dm, const CVklPos& point, vkl::EntityList& before,
              vkl::EntityList& after)
{
    const std::size_t i = FirstPieceHit(run, dm, point);
    if (i == run.size())
        return false;
    std::unique_ptr<CEntity> rest;
    if (!IsNearInPixels(run[i]->GetEndPoint(), dm, point, dm.PickTolerancePx))
        rest = run[i]->BreakAt(dm, point);
    MoveRange(run, 0, i + 1, before);
    if (rest)
        after.push_back(std::move(rest));
    MoveRange(run, i + 1, run.size(), after);
    return true;
}

// A run of pieces as one entity in the rounded rectangle's style: the piece
// itself, or a compound polyline of two or more. The pieces of a compound
// take the style as well, since it draws each with the piece's own pen.
std::unique_ptr<CEntity> JoinRun(vkl::EntityList& run, const CEntity& style)
{
    for (auto& piece : run)
        piece->AssignStyle(style);
    std::unique_ptr<CEntity> joined = run.size() == 1 ? std::move(run.front()) : CreateCompoundPolyline(std::move(run));
    run.clear();
    if (joined)
        joined->AssignStyle(style);
    return joined;
}

} // namespace

bool CRoudRect::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    return HitTestInList(BuildOutlinePieces(), dm, point, tolerance);
}

int CRoudRect::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    const CVklPos rounding = GetRoundingGripPoint();
    if (IsNearPos(rounding, point, tolerance * dm.WorldPerPixel())) {
        grip = rounding;
        return GripShape;
    }
    for (const auto& piece : BuildOutlinePieces()) {
        if (piece->GetGripAt(dm, point, grip, tolerance) != GripNone)
            return GripShape;
    }
    return CRectangle::GetGripAt(dm, point, grip, tolerance);
}

bool CRoudRect::HitSegment(const CVklDrawMode& dm, const CVklPos& point, double tolerance, CVklPos& first,
                           CVklPos& second) const
{
    for (const auto& piece : BuildOutlinePieces()) {
        if (piece->HitSegment(dm, point, tolerance, first, second))
            return true;
    }
    return false;
}

bool CRoudRect::NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const
{
    for (const auto& piece : BuildOutlinePieces()) {
        if (piece->NearestPoint(dm, point, nearest))
            return true;
    }
    return false;
}

void CRoudRect::DragRoundingTo(const CVklPos& to)
{
    cornerHeight = std::min(GetHeight(), 2.0 * std::fabs(vkl::SlopeFormSignedDistance({topLeft, topRight}, to)));
    cornerWidth = std::min(GetWidth(), 2.0 * std::fabs(vkl::SlopeFormSignedDistance({topLeft, bottomLeft}, to)));
}

void CRoudRect::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode)
{
    if (SamePos(from, to))
        return;
    if (mode >= MoveWhole) {
        CRectangle::MoveOrStretch(dm, from, to, mode);
        return;
    }
    if (IsNearPos(GetRoundingGripPoint(), from, dm.WorldPerPixel() * dm.PickTolerancePx)) {
        DragRoundingTo(to);
        return;
    }
    // The rounding scales with the box. A box without width or height gives
    // no ratio: the corner size along it stays.
    const double width = GetWidth();
    const double height = GetHeight();
    const bool hasWidth = width > DegenerateBoxSize;
    const bool hasHeight = height > DegenerateBoxSize;
    const double widthRatio = hasWidth ? cornerWidth / width : 0.0;
    const double heightRatio = hasHeight ? cornerHeight / height : 0.0;
    CRectangle::MoveOrStretch(dm, from, to, mode);
    if (hasWidth)
        cornerWidth = GetWidth() * widthRatio;
    if (hasHeight)
        cornerHeight = GetHeight() * heightRatio;
}

std::pair<vkl::EntityList, vkl::EntityList> CRoudRect::SplitOutlineBetween(const CVklDrawMode& dm, const CVklPos& a,
                                                                           const CVklPos& b) const
{
    vkl::EntityList outline = BuildOutlinePieces();
    // M: once round the outline, starting at A.
    vkl::EntityList upToA;
    vkl::EntityList fromA;
    if (!CutRunAt(outline, dm, a, upToA, fromA))
        return {};
    MoveRange(upToA, 0, upToA.size(), fromA);
    vkl::EntityList first;
    vkl::EntityList second;
    if (!CutRunAt(fromA, dm, b, first, second) || first.empty() || second.empty())
        return {};
    return {std::move(first), std::move(second)};
}

std::pair<std::unique_ptr<CEntity>, std::unique_ptr<CEntity>>
CRoudRect::BreakClosedBetween(const CVklDrawMode& dm, const CVklPos& a, const CVklPos& b)
{
    auto [first, second] = SplitOutlineBetween(dm, a, b);
    if (first.empty() || second.empty())
        return {};
    std::unique_ptr<CEntity> p = JoinRun(first, *this);
    std::unique_ptr<CEntity> q = JoinRun(second, *this);
    if (!p || !q)
        return {};
    return {std::move(p), std::move(q)};
}
