/*
 * Tries two ways of joining a pair of picked chains and returns the first that works.
 * FilletTwoEntities clones both entities and offers the clones to the vertex join by reference; if
 * that returns an empty list, the same clones move on to the segment join, which asks
 * CornerOfPickedSegments for a corner and trims both chains towards it. Failure at any stage is an
 * empty list, so callers must test for that before using the result.
 */
#include "entities/EntityFillet.h"

#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CArc.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Crossings.h"
#include "foundation/geometry/Geometry.h"

namespace {

bool TakesPartInFillet(const CEntity& entity)
{
    const std::int32_t type = entity.GetType();
    // Both tests are needed: the code admits just these two kinds, and the cast ensures the object
    // really is a CBreakLine, as the segment join needs.
    return (type == vkl::TypeBreakLine || type == vkl::TypeCurveline) &&
           dynamic_cast<const CBreakLine*>(&entity) != nullptr;
}

} // namespace

vkl::EntityList FilletTwoEntities(const void*, const CEntity& entity1, const CVklPos& pick1, const CEntity& entity2,
                                  const CVklPos& pick2, const CVklPos& third, const CVklDrawMode& dm)
{
    if (!TakesPartInFillet(entity1) || !TakesPartInFillet(entity2))
        return {};
    std::unique_ptr<CEntity> clone1 = entity1.Clone();
    std::unique_ptr<CEntity> clone2 = entity2.Clone();
    // An empty result leaves both clones owned here, because the vertex join moves from them only
    // once it is certain to succeed.
    vkl::EntityList joined = FilletAtVertices(clone1, pick1, clone2, pick2, third, dm);
    if (!joined.empty())
        return joined;
    return FilletAtSegments(nullptr, std::move(clone1), pick1, std::move(clone2), pick2, third, dm);
}

vkl::EntityList FilletAtVertices(std::unique_ptr<CEntity>& clone1, const CVklPos& pick1,
                                 std::unique_ptr<CEntity>& clone2, const CVklPos& pick2, const CVklPos& third,
                                 const CVklDrawMode& dm)
{
    if (!clone1 || !clone2)
        return {};
    CVklPos a = pick1;
    CVklPos b = pick2;
    // Both lookups run before either result is tested, so the second end still snaps when the
    // first already has. With only pick 1 on a grip, the arc runs from that grip to pick 2 itself.
    const bool onFirst = clone1->GetVertexAt(dm, pick1, a, dm.PickTolerancePx);
    const bool onSecond = clone2->GetVertexAt(dm, pick2, b, dm.PickTolerancePx);
    if (!onFirst && !onSecond)
        return {};
    vkl::EntityList result;
    result.push_back(std::make_unique<CArc>(a, b, third));
    result.push_back(std::move(clone1));
    result.push_back(std::move(clone2));
    return result;
}

vkl::EntityList FilletAtSegments(const void*, std::unique_ptr<CEntity> clone1, const CVklPos& pick1,
                                 std::unique_ptr<CEntity> clone2, const CVklPos& pick2, const CVklPos& third,
                                 const CVklDrawMode& dm)
{
    auto* chain1 = dynamic_cast<CBreakLine*>(clone1.get());
    auto* chain2 = dynamic_cast<CBreakLine*>(clone2.get());
    CVklPos corner;
    if (!chain1 || !chain2 || !CornerOfPickedSegments(pick1, *chain1, pick2, *chain2, corner, dm))
        return {};
    CVklPos a = pick1;
    std::unique_ptr<CEntity> rest1 = chain1->TrimToward(a, corner, dm);
    CVklPos b = pick2;
    std::unique_ptr<CEntity> rest2 = chain2->TrimToward(b, corner, dm);
    vkl::EntityList result;
    if (rest1)
        result.push_back(std::move(rest1));
    result.push_back(std::move(clone1));
    if (rest2)
        result.push_back(std::move(rest2));
    result.push_back(std::move(clone2));
    result.push_back(std::make_unique<CArc>(a, b, third));
    return result;
}

bool CornerOfPickedSegments(const CVklPos& pick1, const CEntity& entity1, const CVklPos& pick2, const CEntity& entity2,
                            CVklPos& corner, const CVklDrawMode& dm)
{
    CVklPos a1;
    CVklPos a2;
    CVklPos b1;
    CVklPos b2;
    if (!entity1.HitSegment(dm, pick1, dm.PickTolerancePx, a1, a2))
        return false;
    if (!entity2.HitSegment(dm, pick2, dm.PickTolerancePx, b1, b2))
        return false;
    if (vkl::Parallel({a1, a2}, {b1, b2}))
        return false;
    // The lines are extended, so the corner may lie off both segments: (0,0)-(4,0) and (6,2)-(6,5)
    // meet at (6,0).
    corner = PosLineIntersection(a1, a2, b1, b2);
    return true;
}
