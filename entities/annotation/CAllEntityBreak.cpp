// CAllEntity: breaking at one point and between two points, and the
// splitting helpers behind both.
//
// Only polylines, Bezier curves and arcs among the children are cut; a pick
// on any other child, or on no child, changes nothing.
#include "entities/annotation/CAllEntity.h"

#include "entities/core/CBreakLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CArc.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"

#include <algorithm>

namespace {

// Decides by type code, while BreakInChild picks its method by dynamic_cast; a type added here
// also needs a branch there, or breaks between two points on such a child return nothing.
bool IsCuttable(const CEntity& child)
{
    const std::int32_t type = child.GetType();
    return type == vkl::TypeBreakLine || type == vkl::TypeBezierLine || type == vkl::TypeArc;
}

// True for either end of the child, so a caller learns that the point is an end but not which one.
bool IsEndOf(const CEntity& child, const CVklPos& point)
{
    return SamePos(point, child.GetStartPoint()) || SamePos(point, child.GetEndPoint());
}

} // namespace

vkl::EntityList CAllEntity::CloneRange(std::size_t from, std::size_t to) const
{
    // Clones rather than moves, so the compound keeps its children while the parts are being
    // built. A range starting past the last child gives an empty list, which is what i + 1 amounts
    // to when i is the last child.
    vkl::EntityList copies;
    for (std::size_t i = from; i < to && i < children.size(); ++i)
        copies.push_back(children[i]->Clone());
    return copies;
}

std::unique_ptr<CEntity> CAllEntity::Assemble(vkl::EntityList pieces) const
{
    // Nulls go first so that the count below is of real pieces: a null and one arc count as one
    // piece, and the arc comes back itself with its own style, not wrapped in a compound.
    pieces.erase(std::remove(pieces.begin(), pieces.end(), nullptr), pieces.end());
    if (pieces.empty())
        return nullptr;
    if (pieces.size() == 1)
        return std::move(pieces.front());
    // The constructor takes the pieces over without cloning and gives them default style, so this
    // compound's style has to be copied on afterwards.
    auto compound = std::make_unique<CAllEntity>(std::move(pieces));
    compound->AssignStyle(*this);
    return compound;
}

void CAllEntity::SnapToGrip(const CVklDrawMode& dm, CVklPos& point) const
{
    // GetGripAt writes to a local, so the picked point stays exactly as it was when no grip is
    // within tolerance.
    CVklPos grip;
    if (GetGripAt(dm, point, grip, dm.PickTolerancePx) != GripNone)
        point = grip;
}

std::vector<std::size_t> CAllEntity::ChildrenHitAt(const CVklDrawMode& dm, const CVklPos& point) const
{
    // Indices come out ascending, so front() is the earliest child in path order. A point on the
    // joint of two children can hit both.
    std::vector<std::size_t> hit;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i]->HitTest(dm, point, dm.PickTolerancePx))
            hit.push_back(i);
    }
    return hit;
}

std::pair<std::unique_ptr<CEntity>, std::unique_ptr<CEntity>> CAllEntity::SplitAtChild(std::size_t i) const
{
    if (i >= children.size())
        return {};
    // Either side may be null. With four children and i = 1, the first part is a clone of child 0
    // alone and the second a compound of clones of children 2 and 3; with i = 0 the first part is
    // null.
    return {Assemble(CloneRange(0, i)), Assemble(CloneRange(i + 1, children.size()))};
}

std::unique_ptr<CEntity> CAllEntity::PartBefore(std::size_t i, const CVklPos& point, const CVklDrawMode& dm)
{
    if (i >= children.size() || !IsCuttable(*children[i]))
        return nullptr;
    // The child keeps its part before the point; the rest goes.
    children[i]->BreakAt(dm, point);
    // Cloning has to follow the cut, because the range includes child i and must pick up its
    // shortened form. The tail returned by the cut is destroyed at once, as nothing holds it.
    return Assemble(CloneRange(0, i + 1));
}

std::unique_ptr<CEntity> CAllEntity::PartAfter(std::size_t i, const CVklPos& point, const CVklDrawMode& dm)
{
    if (i >= children.size() || !IsCuttable(*children[i]))
        return nullptr;
    vkl::EntityList pieces;
    // The tail leads the list because it continues the path before child i + 1. If the cut yields
    // no tail, Assemble drops the null and only the later children remain.
    pieces.push_back(children[i]->BreakAt(dm, point));
    vkl::EntityList after = CloneRange(i + 1, children.size());
    std::move(after.begin(), after.end(), std::back_inserter(pieces));
    return Assemble(std::move(pieces));
}

std::unique_ptr<CEntity> CAllEntity::JoinBefore(std::size_t i, std::unique_ptr<CEntity> piece) const
{
    // Child i itself is left out, since the piece stands in its place at the end of the list.
    vkl::EntityList pieces = CloneRange(0, i);
    pieces.push_back(std::move(piece));
    return Assemble(std::move(pieces));
}

std::unique_ptr<CEntity> CAllEntity::JoinAfter(std::size_t i, std::unique_ptr<CEntity> piece) const
{
    vkl::EntityList pieces;
    pieces.push_back(std::move(piece));
    vkl::EntityList after = CloneRange(i + 1, children.size());
    std::move(after.begin(), after.end(), std::back_inserter(pieces));
    return Assemble(std::move(pieces));
}

std::unique_ptr<CEntity> CAllEntity::BreakAt(const CVklDrawMode& dm, const CVklPos& point)
{
    // Snapping works on a copy and runs before the hit test, so that the child is chosen and cut
    // at the same, final position.
    CVklPos at = point;
    SnapToGrip(dm, at);
    const std::vector<std::size_t> hit = ChildrenHitAt(dm, at);
    // Only the first child hit is considered: on a joint between children 1 and 2 the cut goes to
    // child 1, and if that one can't be cut the break is refused.
    if (hit.empty() || !IsCuttable(*children[hit.front()]))
        return nullptr;
    const std::size_t i = hit.front();
    // Must run before the list is shortened, because it clones the children after i that the
    // resize then deletes.
    std::unique_ptr<CEntity> second = PartAfter(i, at, dm);
    if (!second)
        return nullptr;
    // This compound keeps the children up to the cut one, which now ends at
    // the point; the figure is open.
    children.resize(i + 1);
    closed = 0;
    return second;
}

std::pair<std::unique_ptr<CEntity>, std::unique_ptr<CEntity>>
CAllEntity::BreakAtPoints(const CVklDrawMode& dm, const CVklPos& p1, const CVklPos& p2)
{
    CVklPos a = p1;
    CVklPos b = p2;
    SnapToGrip(dm, a);
    SnapToGrip(dm, b);
    const std::vector<std::size_t> onA = ChildrenHitAt(dm, a);
    const std::vector<std::size_t> onB = ChildrenHitAt(dm, b);
    if (onA.empty() || onB.empty())
        return {};
    // A child under both points wins over the first hit of each. If a lies on the joint of
    // children 1 and 2 and b inside child 2, onA is {1, 2} and onB is {2}, so the break stays
    // within child 2.
    for (const std::size_t k : onB) {
        if (std::find(onA.begin(), onA.end(), k) != onA.end())
            return BreakInChild(k, a, b, dm);
    }
    // Reached only when the two hit lists share no index, so the two front indices differ.
    return BreakBetweenChildren(onA.front(), onB.front(), a, b, dm);
}

std::pair<std::unique_ptr<CEntity>, std::unique_ptr<CEntity>>
CAllEntity::BreakInChild(std::size_t k, CVklPos p1, CVklPos p2, const CVklDrawMode& dm)
{
    CEntity& child = *children[k];
    if (!IsCuttable(child))
        return {};
    // Between the child's two ends: the child goes as a whole.
    if (IsEndOf(child, p1) && IsEndOf(child, p2))
        return SplitAtChild(k);
    std::pair<std::unique_ptr<CEntity>, std::unique_ptr<CEntity>> pieces;
    if (auto* polyline = dynamic_cast<CBreakLine*>(&child)) {
        // Both points become vertices; the stretch between them goes.
        polyline->AddPoint(dm, p1);
        // AddPoint takes its point by non-const reference and may adjust it; the method therefore
        // works on its own copies, and SubPointList gets the points as AddPoint left them.
        polyline->AddPoint(dm, p2);
        pieces = polyline->SubPointList(dm, p1, p2);
    } else if (const auto* arc = dynamic_cast<const CArc*>(&child)) {
        auto [before, after] = arc->SplitBetween(dm, p1, p2);
        pieces = {std::move(before), std::move(after)};
    } else {
        return {};
    }
    if (!pieces.first && !pieces.second)
        return {};
    // Each remaining piece of child k is joined with the clones on its side. A null piece just
    // leaves the neighbours: with k = 0 and no first piece, the first result is null.
    return {JoinBefore(k, std::move(pieces.first)), JoinAfter(k, std::move(pieces.second))};
}

std::pair<std::unique_ptr<CEntity>, std::unique_ptr<CEntity>>
CAllEntity::BreakBetweenChildren(std::size_t a, std::size_t b, CVklPos p1, CVklPos p2, const CVklDrawMode& dm)
{
    if (a == b)
        return {};
    // The points must swap along with the indices, so that p1 still lies on the earlier child.
    // Picks on child 3 and then child 1 become a = 1, b = 3, and child 2 ends up in neither part.
    if (a > b) {
        std::swap(a, b);
        std::swap(p1, p2);
    }
    std::unique_ptr<CEntity> first = PartBefore(a, p1, dm);
    std::unique_ptr<CEntity> second = PartAfter(b, p2, dm);
    return {std::move(first), std::move(second)};
}
