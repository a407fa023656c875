/*
 * The pointer snap is a cascade: the first stage that finds an entity ends the search. It shares
 * the near-entity scan with the list query, so both move the point by the same rules. Both narrow
 * their list through SnapCandidates first, while the box-side guide walks the full list it is
 * given. No state is kept here between calls.
 */
#include "commands/snap/ObjectSnap.h"

#include "commands/snap/SnapIndex.h"
#include "entities/core/CLine.h"
#include "entities/core/CVklPos.h"
#include "entities/core/EntityTypes.h"
#include "entities/lists/EntityPicking.h"
#include "entities/shapes/CRectangle.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"

#include <vector>

namespace {

// Rectangles, polylines and polygons lead the list of near entities: their
// crossings are the ones asked for first.
bool LeadsNearList(const CEntity& entity)
{
    const std::int32_t type = entity.GetType();
    return type == vkl::TypeRectangle || type == vkl::TypeBreakLine || type == vkl::TypePolygon;
}

// Leading kinds are pushed to the front and the others to the back, so a list of line L, rectangle
// A, rectangle B yields B, A, L. Only the first two, B and A, are then intersected, even if L also
// crosses one of them near the pointer.
std::deque<CEntity*> CollectNear(CVklPos& point, const vkl::EntityPtrList& entities, const CVklDrawMode& dm)
{
    std::deque<CEntity*> found;
    CVklPos projection = point;
    for (CEntity* entity : entities) {
        if (!entity)
            continue;
        CVklPos nearest;
        if (!entity->NearestPoint(dm, point, nearest))
            continue;
        projection = nearest;
        if (LeadsNearList(*entity))
            found.push_front(entity);
        else
            found.push_back(entity);
    }
    if (found.size() >= 2) {
        std::vector<CVklPos> crossings;
        found[0]->IntersectionsWith(*found[1], crossings);
        // Distances are measured from this copy because the loop overwrites point; otherwise each
        // accepted crossing would shift the centre for the next test.
        const CVklPos pointer = point;
        for (const CVklPos& crossing : crossings) {
            if (IsNearInPixels(crossing, dm, pointer, PickTolerancePx)) {
                point = crossing;
                DrawWhiteSquareMarkerAt(crossing, dm);
            }
        }
    } else if (found.size() == 1) {
        // With a single entity found, projection can only hold that entity's nearest point.
        point = projection;
        DrawHourglassMarkerAt(point, dm);
    }
    return found;
}

} // namespace

CEntity* SnapPointToEntities(const vkl::EntityPtrList& entities, const CVklDrawMode& dm, const CLine& line,
                             CVklPos& snapped)
{
    const CVklPos base = line.GetStartPoint();
    const CVklPos pointer = line.GetEndPoint();
    // Has to outlive candidates, which may refer to it.
    vkl::EntityPtrList narrowed;
    const vkl::EntityPtrList& candidates = vkl::SnapCandidates(entities, dm, pointer, narrowed);

    CVklPos key = pointer;
    if (CEntity* entity = SnapKeyPointInList(candidates, dm, key)) {
        snapped = key;
        DrawWhiteSquareMarkerAt(key, dm);
        return entity;
    }
    CVklPos near = pointer;
    const std::deque<CEntity*> found = CollectNear(near, candidates, dm);
    // Any near entity ends the search, even when no crossing was within tolerance: snapped is then
    // the pointer itself and the perpendicular is not tried.
    if (!found.empty()) {
        snapped = near;
        return found.front();
    }
    CVklPos foot;
    if (CEntity* entity = SnapPerpendicularInList(base, pointer, candidates, dm, PickTolerancePx, foot)) {
        snapped = foot;
        DrawWhiteSquareMarkerAt(foot, dm);
        return entity;
    }
    return nullptr;
}

std::deque<CEntity*> CollectNearEntities(CVklPos& point, const vkl::EntityPtrList& entities, const CVklDrawMode& dm)
{
    vkl::EntityPtrList narrowed;
    return CollectNear(point, vkl::SnapCandidates(entities, dm, point, narrowed), dm);
}

bool SnapToBoxSide(const vkl::EntityPtrList& entities, const CVklDrawMode& dm, const CVklPos& point)
{
    for (CEntity* entity : entities) {
        if (!entity)
            continue;
        const std::int32_t type = entity->GetType();
        if (type != vkl::TypeRectangle && type != vkl::TypeFlowChart && type != vkl::TypeZuhe)
            continue;
        const auto* box = dynamic_cast<const CRectangle*>(entity);
        if (!box)
            continue;
        CVklPos probe = point;
        CVklPos first;
        CVklPos second;
        // The qualified call runs the plain rectangle test even where the shape's class overrides
        // it.
        if (!box->CRectangle::GetSideAt(dm, probe, first, second))
            continue;
        CVklDrawMode guide = dm;
        CLine(first, point).DrawGuideLine(guide);
        DrawHourglassMarkerAt(point, dm);
        return true;
    }
    return false;
}
