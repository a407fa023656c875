// The select-and-move tool (id 44): the tool that is current whenever no
// other is. Hovering shows what a press would take (the hot entity and a
// marker); a click selects (Ctrl adds), a drag over empty space selects the
// entities inside the window, a drag of the selection moves it, a drag of a
// grip of a selected entity stretches it, Delete deletes the selection after
// asking, and a double click opens the property form (the segment-label
// editor of a single arrow band or connector).
//
// Every completed action finishes the tool, so that the window takes an undo
// snapshot and installs a fresh one; a plain click does too. A click takes
// the point of the latest mouse move. With Shift held at the first release
// the drag goes on without the button, until the next click.
#pragma once

#include "commands/tools/CCommand.h"

#include <cstdint>

class CLine;

inline constexpr std::int32_t CmdMove = CmdSelect;

class CMove : public CCommand {
public:
    // The press landed on a grip of a selected entity: the drag stretches
    // that grip instead of moving the selection.
    bool gripMode = false;
    // What the pointer is over while hovering, as TVklGra::PickAt answers:
    // -1 nothing, 0 an entity, 1, 5 or 6 a grip of a selected entity.
    std::int32_t gripKind = -1;
    // A mouse move has reached the tool. A new tool has none yet: its first
    // press takes the pressed point as the current point.
    bool pointerSeen = false;

    CMove() = default;

    // ---- CCommand operations, in their fixed order.
    ~CMove() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    // Delete (46) deletes the selection once the user confirms.
    std::int32_t OnKeyDown(CVklDrawMode dm, TVklGra& document, std::uint16_t& key, int modifier) override;
    // The release of a right-button pan ends the tool.
    std::int32_t OnRButtonUp(CVklDrawMode dm) override;
    std::int32_t OnLButtonUp(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    void OnDblClick(CVklDrawMode dm, TVklGra& document) override;
    void ShowStatus() override;

    // ---- The tool's own operations.
    // The drag from the drag origin (pt3) to the current point (pt4) applied
    // to the selection: the grip under the origin stretched on every
    // selected entity that has it, or the whole selection moved. Connectors
    // attached to a moved shape or group follow it, unless they are selected
    // themselves.
    void ApplyDrag(TVklGra& document, const CVklDrawMode& dm);
    // Clones of the selection, dragged as ApplyDrag would drag them, drawn in
    // the preview colour. The document does not change.
    void DrawDragPreview(TVklGra& document, const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to);
    // The label editor of a double click on an arrow band or a connector:
    // the label under the point, else a new label on the segment under it.
    void EditSegmentLabel(CEntity& entity, const CVklDrawMode& dm, const CVklPos& point);
    // Pulls the current point of a drag onto what it should meet; true when
    // it snapped (it then drew its own markers). A dragged connector vertex
    // takes the connector tool's snap; a dragged polyline vertex the snaps
    // below; a single rectangle or flow-chart shape lines up with the other
    // boxes; anything else takes the general object snap.
    bool GripDragSnap(CVklPos& point, TVklGra& document, int modifier, const CVklDrawMode& dm);
    // A dragged vertex of the polyline: onto the extension of its end
    // segment (no modifier held), a key point, the foot of the perpendicular
    // or a tangent to a circle from the neighbouring vertex; alignments with
    // its other vertices are only marked.
    bool SnapPolylineVertexDrag(const CEntity& polyline, CVklPos& point, const vkl::EntityPtrList& entities,
                                int modifier, const CVklDrawMode& dm);
    // A dragged end vertex onto the line of its end segment; the guide runs
    // from the end vertex through the point.
    bool SnapEndSegmentLine(const CEntity& polyline, CVklPos& point, const CVklDrawMode& dm, CLine& guide);
    // A dragged end vertex onto the foot of the perpendicular from its
    // neighbouring vertex to a segment under the point.
    bool SnapPerpendicularFromNeighbour(const CEntity& polyline, CVklPos& point, const vkl::EntityPtrList& entities,
                                        const CVklDrawMode& dm);
    // A dragged end vertex onto a point of a circle under it where the new
    // end segment touches the circle (both tangent points are marked).
    bool SnapTangentFromNeighbour(const CEntity& polyline, CVklPos& point, const vkl::EntityPtrList& entities,
                                  const CVklDrawMode& dm);
    // A single rectangle or flow-chart shape: its dragged grip onto the line
    // of a side of another box, or its moved centre onto the vertical and
    // the horizontal through the centre of another box.
    bool SnapBoxAlignment(const CEntity& box, CVklPos& point, TVklGra& document, const CVklDrawMode& dm);
    // Where a double click happened, in drawing units.
    CVklPos DoubleClickPoint(const CVklDrawMode& dm) const;
};
