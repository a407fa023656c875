#include "commands/tools/CMove.h"

#include "commands/tools/ShowEntityProperties.h"
#include "commands/tools/ToolReadouts.h"
#include "commands/tools/ToolView.h"
#include "document/TVklGra.h"
#include "entities/annotation/CFlowChart.h"
#include "entities/core/CBoundRect.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CRectangle.h"
#include "foundation/draw/StyleCodes.h"
#include "foundation/geometry/Geometry.h"

#include <unordered_set>

namespace {

constexpr std::uint16_t KeyDelete = 46;
// The pen colour of dragged clones (0x00BBGGRR).
constexpr std::int32_t DragPreviewColor = 0x808000;

// Hover results of TVklGra::PickAt.
constexpr std::int32_t OverEntity = 0;
constexpr std::int32_t OverShapeGrip = 1;
constexpr std::int32_t OverRotateGrip = 5;
constexpr std::int32_t OverTextGrip = 6;

void DrawHoverMarker(std::int32_t kind, const CVklPos& point, const CVklDrawMode& dm)
{
    switch (kind) {
    case OverEntity:
        DrawMoveMarkerAt(point, dm);
        break;
    case OverShapeGrip:
        DrawCrossMarkerAt(point, dm);
        break;
    case OverRotateGrip:
        DrawRotateMarkerAt(point, dm);
        break;
    case OverTextGrip:
        DrawTextMarkerAt(point, dm);
        break;
    default:
        break;
    }
}

// A flow-chart shape or a group: the connectors attached to the side
// midpoints of its box follow it.
const CFlowChart* ShapeWithConnectors(const CEntity& entity)
{
    const std::int32_t type = entity.GetType();
    if (type != vkl::TypeFlowChart && type != vkl::TypeZuhe)
        return nullptr;
    return dynamic_cast<const CFlowChart*>(&entity);
}

bool HasGripAt(const CEntity& entity, const CVklDrawMode& dm, const CVklPos& point)
{
    CVklPos grip;
    return entity.GetGripAt(dm, point, grip, PickTolerancePx) > GripNone;
}

} // namespace

CMove::~CMove() = default;

std::int32_t CMove::GetCmdType() const
{
    return CmdMove;
}

std::int32_t CMove::OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point)
{
    if (finished || !pointerSeen) {
        // A tool installed after the click before (a second click on the
        // same spot, slower than a double click) has no move to go by.
        pt3 = point;
        pt4 = point;
    }
    if (dblClicked) {
        // The press that comes with a double click.
        step = 0;
        state = 0;
    } else {
        finished = false;
        const bool first = step == 0;
        ++step;
        state = 1;
        if (first) {
            pt1 = pt4;
            pt3 = pt4;
            for (CEntity* entity : document.selection) {
                CVklPos grip;
                if (entity && entity->GetGripAt(dm, pt4, grip, PickTolerancePx) > GripNone) {
                    gripMode = true;
                    pt3 = grip;
                    pt4 = grip;
                    break;
                }
            }
            document.SelectHotEntity(modifier);
        }
    }
    dragging = true;
    return 0;
}

std::int32_t CMove::OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point)
{
    if (dblClicked) {
        // The first move after a double click ends the tool, so that what the
        // double click changed gets its snapshot.
        dblClicked = false;
        step = 0;
        state = 0;
        finished = true;
        return 0;
    }
    pt4 = point;
    pointerSeen = true;
    if (step == 0) {
        gripKind = document.PickAt(dm, pt4);
        ShowPrompt(QString());
    } else if (step == 1) {
        if (document.selection.empty()) {
            CVklDrawMode guide = dm;
            guide.mode = DrawModeGuide;
            CRectangle band(pt1, point);
            band.SetPenStyle(vkl::PenStyleDot);
            band.Draw(guide);
        } else {
            if (!GripDragSnap(pt4, document, modifier, dm))
                DrawHoverMarker(gripKind, point, dm);
            // The clones as the entities will look, fills, pictures and
            // texts included.
            DrawDragPreview(document, dm, pt3, pt4);
            ShowStatus();
        }
    }
    dragging = !finished;
    return 0;
}

std::int32_t CMove::OnRButtonDown(CVklDrawMode, TVklGra&, int, const CVklPos&)
{
    return 0;
}

std::int32_t CMove::OnKeyDown(CVklDrawMode, TVklGra& document, std::uint16_t& key, int)
{
    if (key == KeyDelete && document.ConfirmDeleteSelected())
        finished = true;
    return 0;
}

std::int32_t CMove::OnRButtonUp(CVklDrawMode)
{
    step = 0;
    finished = true;
    return 0;
}

std::int32_t CMove::OnLButtonUp(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point)
{
    dm.name = document.GetDisplayUnit();
    if (finished)
        return 0;
    if (modifier == ModifierShift && step == 1) {
        // Click, move, click: the drag goes on without the button.
        return 0;
    }
    if (dblClicked || state == 0) {
        pt4 = pt3;
        step = 0;
        return 0;
    }
    if (PosDistance(pt3, point) < dm.WorldPerPixel() * PickTolerancePx) {
        // A click: the press has set the selection; nothing moves.
        step = 0;
        state = 0;
        finished = true;
        dragging = false;
        HideInputBox();
        return 0;
    }
    pt2 = point;
    ApplyDrag(document, dm);
    if (document.selection.empty()) {
        CBoundRect window;
        window.SetCorners(pt1.x, pt1.y, pt2.x, pt2.y);
        document.SelectInRect(window);
    }
    document.SetModified(1);
    step = 0;
    state = 0;
    finished = true;
    dragging = false;
    return 0;
}

void CMove::OnDblClick(CVklDrawMode dm, TVklGra& document)
{
    dblClicked = true;
    finished = false;
    if (document.selection.empty())
        return;
    const vkl::EntityPtrList& selection = document.selection;
    const std::int32_t type = selection.front() ? selection.front()->GetType() : 0;
    if (selection.size() == 1 && (type == vkl::TypeArrowDBLine || type == vkl::TypeFlowLine))
        EditSegmentLabel(*selection.front(), dm, DoubleClickPoint(dm));
    else
        ShowEntityProperties(selection);
}

CVklPos CMove::DoubleClickPoint(const CVklDrawMode& dm) const
{
    // The tool may be new since the click before (that click finished the
    // previous one) and has seen no move: the pointer of the event counts.
    if (!vkl::ToolView())
        return pt4;
    const QPoint pointer = vkl::ToolViewPointer();
    double x = pointer.x();
    double y = pointer.y();
    dm.DeviceToWorld(x, y);
    return {x, y};
}

void CMove::ShowStatus()
{
    ShowPrompt(QStringLiteral("按下Shift键以任意角度移动"));
}

void CMove::ApplyDrag(TVklGra& document, const CVklDrawMode& dm)
{
    const vkl::EntityPtrList selected = document.selection;
    const std::unordered_set<const CEntity*> inSelection(selected.begin(), selected.end());
    vkl::EntityPtrList unselected;
    for (const auto& entity : document.entities) {
        if (entity && !inSelection.count(entity.get()))
            unselected.push_back(entity.get());
    }
    for (CEntity* entity : selected) {
        if (!entity || (gripMode && !HasGripAt(*entity, dm, pt3)))
            continue;
        const int mode = gripMode ? MoveGrip : MoveWhole;
        // The connectors first, while their ends still lie on the shape's
        // sides; selected connectors move with the selection instead.
        if (const CFlowChart* shape = ShapeWithConnectors(*entity))
            shape->UpdateConnectedFlowLines(unselected, dm, pt3, pt4, mode);
        entity->MoveOrStretch(dm, pt3, pt4, mode);
    }
}

void CMove::DrawDragPreview(TVklGra& document, const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to)
{
    for (CEntity* entity : document.selection) {
        if (!entity || (gripMode && !HasGripAt(*entity, dm, from)))
            continue;
        std::unique_ptr<CEntity> clone = entity->Clone();
        clone->MoveOrStretch(dm, from, to, gripMode ? MoveGrip : MoveWhole);
        clone->SetPenColor(DragPreviewColor);
        clone->Draw(dm);
    }
}
