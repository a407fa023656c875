// TVklGra: the selection, picking under the cursor, the delete question, the
// internal clipboard copy and the tiles of a fill style as entities.
#include "document/TVklGra.h"

#include "entities/annotation/CAllEntity.h"
#include "entities/annotation/CZuhe.h"
#include "entities/core/CLine.h"
#include "entities/core/CZqCusBrush.h"
#include "entities/core/EntityListHelpers.h"
#include "entities/core/EntityTypes.h"

#include "foundation/base/Prompt.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"

#include <algorithm>

namespace {

// Results of the pick tests.
constexpr std::int32_t PickNothing = -1;
// Results from zero up mean that something was hit, which is what PickAt tests when it asks for a
// grip first.
constexpr std::int32_t PickEntity = 0;
constexpr std::int32_t PickShapeGrip = 1;
constexpr std::int32_t PickRotateGrip = 5;
constexpr std::int32_t PickTextGrip = 6;

constexpr std::int32_t AddToSelectionMode = 2;

} // namespace

// Stricter than the visibility test used for drawing: selecting and dragging need the layer state
// to be exactly LayerEditable.
bool TVklGra::IsPickable(const CEntity& entity) const
{
    return GetEntityLayerState(entity) == LayerEditable;
}

void TVklGra::ClearSelection()
{
    selection.clear();
}

// Turns the last pick into a selection, so PickAt must have set hotEntity first. Mode 2 adds to
// the selection and other modes replace it; with nothing hot, mode 2 keeps what was selected.
bool TVklGra::SelectHotEntity(std::int32_t mode)
{
    if (!hotEntity) {
        if (mode != AddToSelectionMode)
            selection.clear();
        return false;
    }
    // An entity already selected leaves the whole selection standing, even in a replacing mode.
    // With A and B selected, picking A keeps both, so they can be dragged together, while picking
    // C in mode 0 leaves C alone.
    if (std::find(selection.begin(), selection.end(), hotEntity) != selection.end())
        return true;
    if (mode != AddToSelectionMode)
        selection.clear();
    selection.push_back(hotEntity);
    return true;
}

// Adds to the current selection; a caller that wants a fresh one clears it beforehand. The result
// tells whether this call found anything.
bool TVklGra::SelectInRect(const CBoundRect& rect)
{
    bool added = false;
    for (const auto& entity : entities) {
        if (entity && IsPickable(*entity) && entity->IsInsideRect(rect.minX, rect.minY, rect.maxX, rect.maxY)) {
            selection.push_back(entity.get());
            added = true;
        }
    }
    return added;
}

std::int32_t TVklGra::ConfirmDeleteSelected()
{
    if (selection.empty())
        return 0;
    if (!vkl::AskYesNo(QStringLiteral("真的要删除吗?"), QStringLiteral("提示")))
        return 0;
    // DeleteEntity is called over a copy, so the loop stays valid even if the selection changes
    // during a deletion.
    const vkl::EntityPtrList doomed = selection;
    for (CEntity* entity : doomed)
        DeleteEntity(entity);
    // The selection and hotEntity are plain pointers that own nothing, so they are dropped once
    // the entities behind them are deleted.
    selection.clear();
    hotEntity = nullptr;
    modified = 1;
    return 1;
}

// An empty selection leaves the earlier clipboard content in place. Otherwise clones replace it,
// so later edits to the originals do not reach the clipboard.
void TVklGra::CopySelection(vkl::EntityList& clipboard) const
{
    if (selection.empty())
        return;
    clipboard = CloneEntities(selection);
}

// Grips of the selection are tried before entity bodies, so a grip lying over another entity can
// still be grabbed.
std::int32_t TVklGra::PickAt(const CVklDrawMode& dm, CVklPos& point)
{
    if (entities.empty())
        return PickNothing;
    const std::int32_t grip = PickSelectedGrip(dm, point);
    if (grip >= 0)
        return grip;
    // Drawing runs from front to back of the list, so the search runs backwards to meet the
    // topmost entity first.
    for (auto it = entities.rbegin(); it != entities.rend(); ++it) {
        CEntity* entity = it->get();
        if (entity && IsPickable(*entity) && entity->HitTest(dm, point, dm.PickTolerancePx)) {
            hotEntity = entity;
            DrawMoveMarkerAt(point, dm);
            return PickEntity;
        }
    }
    hotEntity = nullptr;
    return PickNothing;
}

std::int32_t TVklGra::PickSelectedGrip(const CVklDrawMode& dm, CVklPos& point)
{
    for (CEntity* entity : selection) {
        // A grip that is not shown, or whose entity may not be edited, cannot
        // be taken hold of.
        if (!entity || !IsPickable(*entity))
            continue;
        CVklPos gripPoint;
        const int kind = entity->GetGripAt(dm, point, gripPoint, dm.PickTolerancePx);
        if (kind <= GripNone)
            continue;
        hotEntity = entity;
        switch (kind) {
        case GripShape:
            // The marker is drawn at the cursor before the point is moved onto the exact grip, so
            // that a drag starts from the grip itself.
            DrawCrossMarkerAt(point, dm);
            point = gripPoint;
            return PickShapeGrip;
        case GripRotate:
            DrawRotateMarkerAt(point, dm);
            point = gripPoint;
            return PickRotateGrip;
        // Any other grip kind counts as a text grip and leaves the point where the cursor was.
        default:
            DrawTextMarkerAt(point, dm);
            return PickTextGrip;
        }
    }
    return PickNothing;
}

// Searches topmost first like PickAt, but asks for no layer state and leaves hotEntity, the
// selection and the point alone.
CEntity* TVklGra::FindEntityAt(const CVklDrawMode& dm, const CVklPos& point) const
{
    for (auto it = entities.rbegin(); it != entities.rend(); ++it) {
        if (*it && (*it)->HitTest(dm, point, dm.PickTolerancePx))
            return it->get();
    }
    return nullptr;
}

bool TVklGra::FindIntersectionNear(const CEntity& entity, const CVklPos& pick, CVklPos& out,
                                   const CVklDrawMode& dm) const
{
    CVklPos first;
    CVklPos second;
    // The hit segment is treated as an infinite line below, so a crossing slightly beyond its ends
    // can also be found.
    if (!entity.HitSegment(dm, pick, dm.PickTolerancePx, first, second))
        return false;
    const vkl::Segment segment{first, second};
    std::vector<CVklPos> crossings;
    for (const auto& other : entities) {
        // What is not drawn offers no point to land on.
        if (other && IsLayerVisible(other->layer))
            other->IntersectionsWithInfiniteLine(segment, crossings);
    }
    // Takes the first crossing within tolerance in the order of the entity list, which need not be
    // the nearest. Without one, the output point stays untouched.
    const auto near = std::find_if(crossings.begin(), crossings.end(), [&](const CVklPos& crossing) {
        return IsNearInPixels(crossing, dm, pick, dm.PickTolerancePx);
    });
    if (near == crossings.end())
        return false;
    out = *near;
    return true;
}

std::unique_ptr<CEntity> TVklGra::MakeGroup(const vkl::EntityPtrList& list)
{
    if (list.empty())
        return nullptr;
    // A lone group is cloned instead of being wrapped in a second group.
    if (list.size() == 1 && list.front() && list.front()->GetType() == vkl::TypeZuhe) {
        if (dynamic_cast<const CZuhe*>(list.front()))
            return list.front()->Clone();
    }
    return std::make_unique<CZuhe>(list);
}

CEntity* TVklGra::GroupSelection()
{
    std::unique_ptr<CEntity> group = MakeGroup(selection);
    if (!group)
        return nullptr;
    // The address is taken before ownership moves into AddEntity, because the unique pointer is
    // empty afterwards. The originals are deleted after the group has been built from them.
    CEntity* added = group.get();
    AddEntity(std::move(group));
    const vkl::EntityPtrList grouped = selection;
    for (CEntity* entity : grouped)
        DeleteEntity(entity);
    selection.clear();
    hotEntity = nullptr;
    selection.push_back(added);
    return added;
}

// Clones join the document and the selection together; the existing selection is kept, and the
// source stays unchanged.
void TVklGra::AppendAndSelectClones(const vkl::EntityList& source)
{
    for (auto& clone : CloneEntities(source)) {
        selection.push_back(clone.get());
        AppendEntity(std::move(clone));
    }
}

void TVklGra::AddGroupMembers(const CZuhe& group)
{
    AppendAndSelectClones(group.members);
}

void TVklGra::AddCompoundParts(const CAllEntity& compound)
{
    AppendAndSelectClones(compound.children);
}

std::int32_t TVklGra::AddBrushTileEntities(const CZqCusBrush* brush)
{
    // Without a brush the selection survives and the result is 0. With one, the tiles replace the
    // selection, and the result is 1 even if there are no tiles.
    if (!brush)
        return 0;
    selection.clear();
    AppendAndSelectClones(brush->tiles);
    return 1;
}
