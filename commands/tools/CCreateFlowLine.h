// The flow-chart connector tool (id 22, "流程图连接线"): a connector between
// flow-chart shapes, routed orthogonally. It is a member of the polyline
// family (clicks add vertices, the right button opens the segment popup),
// but every segment is horizontal or vertical, the pointer snaps to the
// midpoints of the sides of shapes, groups and other connectors and to
// grips, and there is no read-out and no typed input. A connector end on a
// side midpoint is attached to that shape: it follows when the shape moves.
// A connector of one straight segment becomes horizontal-vertical-horizontal
// (or vertical-horizontal-vertical) before the popup, the middle part
// halfway between its ends.
//
// The select tool uses its SnapPoint for a dragged connector vertex.
#pragma once

#include "commands/tools/CCreateBreakLine.h"

inline constexpr std::int32_t CmdFlowLine = 22;

class CCreateFlowLine : public CCreateBreakLine {
public:
    CCreateFlowLine();

    // ---- CCommand operations, in their fixed order.
    ~CCreateFlowLine() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    // A connector through the vertices; null below two.
    std::unique_ptr<CEntity> BuildEntity() override;
    // A side midpoint near the point, else a grip under it (white square).
    bool SnapPoint(CVklDrawMode dm, TVklGra& document, CVklPos& point) override;
    // No read-out.
    void ShowStatus() override;

    // ---- Operations of the multi-point family.
    // No typed input: null.
    TfmKeyInput* ShowKeyInput() override;
    // A side midpoint, else a grip, else the horizontal or vertical from the
    // last vertex.
    std::int32_t TrackPoint(const CVklDrawMode& dm, const vkl::EntityPtrList& entities,
                            const std::vector<CVklPos>& points, int modifier, CVklPos& point) override;
    void DrawPreview(const CVklPos& point, CVklDrawMode dm) override;

    // ---- The tool's own operations.
    // Moves the point onto the midpoint of the segment under it of the
    // first group, flow-chart shape or connector of the list (a red cross
    // marks it); false when there is none.
    static bool SnapToSideMidpoint(CVklPos& point, const vkl::EntityPtrList& entities, const CVklDrawMode& dm);
    // Puts the point on the horizontal or vertical through the last vertex,
    // whichever is nearer its direction.
    bool SnapToAxis(CVklPos& point) const;
    // The side-midpoint snap when the midpoint lies within the pick
    // tolerance of the point (white square); true when it moved the point.
    static bool SnapToNearSideMidpoint(CVklPos& point, const vkl::EntityPtrList& entities, const CVklDrawMode& dm);
};
