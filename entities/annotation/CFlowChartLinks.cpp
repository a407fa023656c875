// CFlowChart: the connectors attached to the side midpoints of the shape box,
// and the class record.
#include "entities/annotation/CFlowChart.h"

#include "entities/core/CBreakLine.h"
#include "entities/core/EntityTypes.h"

#include "foundation/io/StreamIO.h"

namespace {

// Written ahead of each record and compared on reading, so writer and reader share this one value.
constexpr std::int32_t FlowChartMarker = -1;

// The values double as loop indices in DragConnectors, so they must stay contiguous from 0 and
// agree with SideCount.
enum BoxSide : int {
    SideTop = 0,
    SideLeft = 1,
    SideBottom = 2,
    SideRight = 3,
};

constexpr int SideCount = 4;

// Averages the two corners of the side, which also holds for a turned box. Corners (0, 10) and (4,
// 10) give the top midpoint (2, 10). SideRight and any value outside the enum share the default
// branch.
CVklPos SideMidpoint(const CRectangle& box, int side)
{
    switch (side) {
    case SideTop:
        return (box.topLeft + box.topRight) * 0.5;
    case SideLeft:
        return (box.topLeft + box.bottomLeft) * 0.5;
    case SideBottom:
        return (box.bottomLeft + box.bottomRight) * 0.5;
    default:
        return (box.bottomRight + box.topRight) * 0.5;
    }
}

} // namespace

// The point is written only when the result is true; on false the caller's value stays untouched.
bool CFlowChart::IsConnectedAtSide(const CEntity& entity, int side, CVklPos& point) const
{
    if (entity.GetType() != vkl::TypeFlowLine)
        return false;
    // The connector is a polyline: its first and last vertices are its ends.
    const auto* connector = dynamic_cast<const CBreakLine*>(&entity);
    // This check also guards front() and back() below, which are undefined on an empty vector.
    if (!connector || connector->vertices.size() < 2)
        return false;
    CRectangle box;
    GetShapeBox(box);
    const CVklPos midpoint = SideMidpoint(box, side);
    if (!SamePos(midpoint, connector->vertices.front()) && !SamePos(midpoint, connector->vertices.back()))
        return false;
    point = midpoint;
    return true;
}

bool CFlowChart::IsConnectedAtTop(const CEntity& entity, CVklPos& point) const
{
    return IsConnectedAtSide(entity, SideTop, point);
}

bool CFlowChart::IsConnectedAtLeft(const CEntity& entity, CVklPos& point) const
{
    return IsConnectedAtSide(entity, SideLeft, point);
}

bool CFlowChart::IsConnectedAtBottom(const CEntity& entity, CVklPos& point) const
{
    return IsConnectedAtSide(entity, SideBottom, point);
}

bool CFlowChart::IsConnectedAtRight(const CEntity& entity, CVklPos& point) const
{
    return IsConnectedAtSide(entity, SideRight, point);
}

// Leaves this shape unmoved, so callers can still compare connectors with its present midpoints
// while they already know the future ones.
CRectangle CFlowChart::MovedShapeBox(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode) const
{
    // The shape's own drag rules decide the new box (a circle keeps a square
    // box, a group scales or turns its members): a copy is moved and asked.
    const std::unique_ptr<CEntity> copy = Clone();
    CRectangle after;
    if (auto* shape = dynamic_cast<CFlowChart*>(copy.get())) {
        shape->MoveOrStretch(dm, from, to, mode);
        shape->GetShapeBox(after);
    }
    return after;
}

// The connector is matched against the box this shape has now and dragged to the box it will have.
// It must therefore run before the shape itself moves; afterwards the old ends would no longer lie
// on a midpoint.
void CFlowChart::DragConnectors(CEntity* entity, const CRectangle& after, const CVklDrawMode& dm) const
{
    if (!entity || entity->GetType() != vkl::TypeFlowLine)
        return;
    // The loop does not stop at the first match, because one connector may have its two ends on
    // different sides of the same shape.
    for (int side = 0; side < SideCount; ++side) {
        CVklPos midpoint;
        if (IsConnectedAtSide(*entity, side, midpoint))
            entity->MoveOrStretch(dm, midpoint, SideMidpoint(after, side), MoveGrip);
    }
}

void CFlowChart::UpdateConnectedFlowLines(const vkl::EntityList& entities, const CVklDrawMode& dm, const CVklPos& from,
                                          const CVklPos& to, int mode) const
{
    // Computed once, before any connector is touched, since the new box is the same for all of
    // them. Null entries and other entity types are dropped by DragConnectors.
    const CRectangle after = MovedShapeBox(dm, from, to, mode);
    for (const auto& entity : entities)
        DragConnectors(entity.get(), after, dm);
}

void CFlowChart::UpdateConnectedFlowLines(const vkl::EntityPtrList& entities, const CVklDrawMode& dm,
                                          const CVklPos& from, const CVklPos& to, int mode) const
{
    // Same sequence as the other overload, for a list of plain pointers.
    const CRectangle after = MovedShapeBox(dm, from, to, mode);
    for (CEntity* entity : entities)
        DragConnectors(entity, after, dm);
}

void CFlowChart::SaveToStream(vkl::FileStream* stream) const
{
    // The order of marker, text record and shape kind is the file layout; LoadFromStream must read
    // it back in the same order.
    vkl::WriteValue(stream, FlowChartMarker);
    CMText::SaveToStream(stream);
    vkl::WriteValue(stream, shapeKind);
}

void CFlowChart::LoadFromStream(vkl::FileStream* stream)
{
    std::int32_t marker = FlowChartMarker;
    vkl::ReadValue(stream, marker);
    // The shape has one layout: any other marker leaves the defaults.
    if (vkl::StreamFailed(stream) || marker != FlowChartMarker)
        return;
    CMText::LoadFromStream(stream);
    vkl::ReadValue(stream, shapeKind);
}
