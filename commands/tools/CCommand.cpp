/*
 * Supplies the neutral answers a tool inherits when it does not override an operation, and the
 * snap and alignment helpers that tools share. The helpers change the caller's point in place and
 * tell through their result whether they did; a point that finds nothing keeps its coordinates.
 */
#include "commands/tools/CCommand.h"

#include "commands/snap/ObjectSnap.h"
#include "document/TVklGra.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityListHelpers.h"

std::unique_ptr<CCommand> CurrentCommand;

CCommand::~CCommand() = default;

std::int32_t CCommand::GetStep() const
{
    return step;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the tool interface passes the context by value
std::int32_t CCommand::OnKeyDown(CVklDrawMode, TVklGra&, std::uint16_t&, int)
{
    return 0;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the tool interface passes the context by value
std::int32_t CCommand::OnRButtonUp(CVklDrawMode)
{
    return 0;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the tool interface passes the context by value
void CCommand::OnDblClick(CVklDrawMode, TVklGra&)
{
    dblClicked = true;
}

std::unique_ptr<CEntity> CCommand::BuildEntity()
{
    // Callers test for null: the compound polyline tool adds no segment when its inner tool
    // answers this.
    return nullptr;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the tool interface passes the context by value
bool CCommand::SnapPoint(CVklDrawMode dm, TVklGra& document, CVklPos& point)
{
    const vkl::EntityPtrList entities = vkl::EntityPointers(document);
    CVklPos snapped = point;
    // The line has zero length because there is no previous vertex here; SnapPointFrom passes a
    // real base. Working on a copy keeps the caller's point intact on a miss.
    if (!SnapPointToEntities(entities, dm, CLine(point, point), snapped))
        return false;
    point = snapped;
    return true;
}

void CCommand::ShowStatus() {}

CEntity* CCommand::SnapPointFrom(const CVklPos& base, CVklPos& point, const CVklDrawMode& dm,
                                 const vkl::EntityPtrList& entities)
{
    CVklPos snapped = point;
    CEntity* entity = SnapPointToEntities(entities, dm, CLine(base, point), snapped);
    if (entity)
        point = snapped;
    return entity;
}

std::int32_t CCommand::AlignToVertices(const CVklDrawMode& dm, const std::vector<CVklPos>& vertices, CVklPos& point,
                                       double tolerance)
{
    // Both searches start from this copy, so the y set by the first cannot influence the second.
    // With vertices (0,10) and (50,0) and a pointer at (49,11) within tolerance of both, the point
    // becomes (50,10) and the result is 0.
    const CVklPos asked = point;
    const CVklPos* horizontal = FindVertexOnHorizontal(dm, vertices, asked, tolerance);
    if (horizontal) {
        DrawRedXMarkerAt(*horizontal, dm);
        point.y = horizontal->y;
    }
    const CVklPos* vertical = FindVertexOnVertical(dm, vertices, asked, tolerance);
    if (vertical) {
        DrawRedXMarkerAt(*vertical, dm);
        point.x = vertical->x;
    }
    if (horizontal && vertical)
        return 0;
    if (horizontal)
        return 1;
    if (vertical)
        return 2;
    return -1;
}

namespace vkl {

int ModifierCode(Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ControlModifier)
        return ModifierCtrl;
    if (modifiers & Qt::ShiftModifier)
        return ModifierShift;
    return ModifierNone;
}

EntityPtrList EntityPointers(const TVklGra& document)
{
    // The pointers own nothing and go stale once the document deletes an entity, so do not keep
    // the list.
    EntityPtrList list;
    list.reserve(document.entities.size());
    for (const auto& entity : document.entities)
        list.push_back(entity.get());
    return list;
}

} // namespace vkl
