// The snapping of the select tool's drags. The current point is pulled onto
// what the dragged thing should meet, and guides and markers explain the
// pull; the release applies the drag from the point as it was snapped, so
// what the preview shows is what happens.
#include "commands/tools/CMove.h"

#include "commands/snap/SnapIndex.h"
#include "commands/tools/CCreateFlowLine.h"
#include "document/TVklGra.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityListHelpers.h"
#include "entities/core/EntityTypes.h"
#include "entities/lists/EntityPicking.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CRectangle.h"

#include <optional>

namespace {

// How far the direction point of an alignment line lies from its base.
constexpr double AlignmentDirectionLength = 10.0;

bool IsBox(std::int32_t type)
{
    return type == vkl::TypeRectangle || type == vkl::TypeFlowChart;
}

std::vector<CVklPos> VerticesOf(const CEntity& polyline)
{
    const auto* line = dynamic_cast<const CBreakLine*>(&polyline);
    return line ? line->GetPointList() : std::vector<CVklPos>();
}

// The vertex next to the dragged end: the second one for the start, the one
// before the last for the end; none for an inner vertex.
std::optional<CVklPos> NeighbourOfDraggedEnd(const CEntity& polyline, const CVklPos& origin)
{
    const std::vector<CVklPos> v = VerticesOf(polyline);
    if (v.size() < 2)
        return std::nullopt;
    if (SamePos(origin, polyline.GetStartPoint()))
        return v[1];
    if (SamePos(origin, polyline.GetEndPoint()))
        return v[v.size() - 2];
    return std::nullopt;
}

} // namespace

bool CMove::GripDragSnap(CVklPos& point, TVklGra& document, int modifier, const CVklDrawMode& dm)
{
    const vkl::EntityPtrList all = vkl::EntityPointers(document);
    if (const CEntity* polyline = FindPolylineWithVertex(document.selection, pt3)) {
        if (polyline->GetType() == vkl::TypeFlowLine) {
            // A connector end goes where the connector tool would put it; the
            // other snaps may still refine it.
            CCreateFlowLine connectorTool;
            connectorTool.SnapPoint(dm, document, point);
        } else if (SnapPolylineVertexDrag(*polyline, point, all, modifier, dm)) {
            DrawWhiteSquareMarkerAt(point, dm);
            return true;
        }
    }
    if (document.selection.size() == 1 && document.selection.front() &&
        SnapBoxAlignment(*document.selection.front(), point, document, dm))
        return true;
    return SnapPointFrom(pt3, point, dm, all) != nullptr;
}

bool CMove::SnapPolylineVertexDrag(const CEntity& polyline, CVklPos& point, const vkl::EntityPtrList& entities,
                                   int modifier, const CVklDrawMode& dm)
{
    if (modifier == ModifierNone) {
        CVklPos onLine = point;
        CLine guide;
        if (SnapEndSegmentLine(polyline, onLine, dm, guide)) {
            CVklDrawMode guideContext = dm;
            guide.DrawGuideLine(guideContext);
            point = onLine;
        }
    }
    vkl::EntityPtrList narrowed;
    const vkl::EntityPtrList& near = vkl::SnapCandidates(entities, dm, point, narrowed);
    std::vector<CVklPos> candidates;
    CVklPos keyPoint = point;
    if (SnapKeyPointInList(near, dm, keyPoint))
        candidates.push_back(keyPoint);
    CVklPos foot = point;
    if (SnapPerpendicularFromNeighbour(polyline, foot, near, dm)) {
        DrawRedXMarkerAt(foot, dm);
        candidates.push_back(foot);
    }
    CVklPos tangent = point;
    if (SnapTangentFromNeighbour(polyline, tangent, entities, dm)) {
        point = tangent;
        return true;
    }
    // Lining up with the polyline's other vertices is shown, not applied.
    CVklPos aligned = point;
    AlignToVertices(dm, VerticesOf(polyline), aligned, PickTolerancePx);
    for (const CVklPos& candidate : candidates) {
        if (IsNearInPixels(candidate, dm, point, PickTolerancePx)) {
            point = candidate;
            return true;
        }
    }
    return false;
}

bool CMove::SnapEndSegmentLine(const CEntity& polyline, CVklPos& point, const CVklDrawMode& dm, CLine& guide)
{
    const std::vector<CVklPos> v = VerticesOf(polyline);
    if (v.size() < 2)
        return false;
    const std::size_t n = v.size();
    if (SamePos(pt3, polyline.GetStartPoint()) && !SamePos(v[0], v[1]) && SnapToLineThrough(v[0], v[1], point, dm)) {
        guide = CLine(v[0], point);
        return true;
    }
    if (SamePos(pt3, polyline.GetEndPoint()) && !SamePos(v[n - 1], v[n - 2]) &&
        SnapToLineThrough(v[n - 1], v[n - 2], point, dm)) {
        guide = CLine(v[n - 1], point);
        return true;
    }
    return false;
}

bool CMove::SnapPerpendicularFromNeighbour(const CEntity& polyline, CVklPos& point, const vkl::EntityPtrList& entities,
                                           const CVklDrawMode& dm)
{
    const std::optional<CVklPos> neighbour = NeighbourOfDraggedEnd(polyline, pt3);
    if (!neighbour)
        return false;
    CVklPos foot;
    if (!SnapPerpendicularInList(*neighbour, point, entities, dm, PickTolerancePx, foot))
        return false;
    point = foot;
    return true;
}

bool CMove::SnapTangentFromNeighbour(const CEntity& polyline, CVklPos& point, const vkl::EntityPtrList& entities,
                                     const CVklDrawMode& dm)
{
    const std::optional<CVklPos> neighbour = NeighbourOfDraggedEnd(polyline, pt3);
    if (!neighbour)
        return false;
    CVklPos probe = point;
    const CEntity* under = SnapPointFrom(*neighbour, probe, dm, entities);
    const auto* circle = under && under->GetType() == vkl::TypeCircle ? dynamic_cast<const CCircle*>(under) : nullptr;
    CVklPos t1;
    CVklPos t2;
    if (!circle || !circle->TangentPoints(*neighbour, t1, t2))
        return false;
    DrawRedXMarkerAt(t1, dm);
    DrawRedXMarkerAt(t2, dm);
    for (const CVklPos& t : {t1, t2}) {
        if (IsNearInPixels(t, dm, point, PickTolerancePx)) {
            point = t;
            DrawWhiteSquareMarkerAt(point, dm);
            return true;
        }
    }
    return false;
}

bool CMove::SnapBoxAlignment(const CEntity& box, CVklPos& point, TVklGra& document, const CVklDrawMode& dm)
{
    if (!IsBox(box.GetType()))
        return false;
    const auto* shape = dynamic_cast<const CRectangle*>(&box);
    if (!shape)
        return false;
    std::vector<const CRectangle*> others;
    for (const auto& entity : document.entities) {
        if (entity && entity.get() != &box && IsBox(entity->GetType()))
            if (const auto* other = dynamic_cast<const CRectangle*>(entity.get()))
                others.push_back(other);
    }
    if (gripMode) {
        // A grip of the box lines up with a side of another box. Nothing
        // else pulls it, whether or not a side was near.
        for (const CRectangle* other : others) {
            CVklPos a;
            CVklPos b;
            if (!other->GetSideAt(dm, point, a, b))
                continue;
            SnapToLineThrough(a, b, point, dm);
            CVklDrawMode guide = dm;
            CLine(a, point).DrawGuideLine(guide);
            DrawHourglassMarkerAt(point, dm);
            break;
        }
        return true;
    }
    const CVklPos c0 = shape->GetCentre();
    std::unique_ptr<CEntity> moved = box.Clone();
    moved->MoveOrStretch(dm, pt3, point, MoveWhole);
    const CVklPos c1 = static_cast<const CRectangle&>(*moved).GetCentre();
    // The first other box whose centre line (vertical or horizontal) passes
    // the moved centre: the point moves so that the centres line up exactly.
    const auto alignAlong = [&](bool vertical) {
        for (const CRectangle* other : others) {
            const CVklPos c = other->GetCentre();
            const CVklPos direction =
                vertical ? CVklPos(c.x, c.y + AlignmentDirectionLength) : CVklPos(c.x + AlignmentDirectionLength, c.y);
            CVklPos probe = c1;
            if (!SnapToLineThrough(c, direction, probe, dm))
                continue;
            CVklDrawMode guide = dm;
            CLine(c, probe).DrawGuideLine(guide);
            if (vertical)
                point.x = pt3.x + (c.x - c0.x);
            else
                point.y = pt3.y + (c.y - c0.y);
            DrawHourglassMarkerAt(point, dm);
            return true;
        }
        return false;
    };
    const bool alignedX = alignAlong(true);
    const bool alignedY = alignAlong(false);
    return alignedX || alignedY;
}
