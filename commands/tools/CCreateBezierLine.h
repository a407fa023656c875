// The Bézier curve tool (id 15, "贝塞尔曲线"): a smooth curve through the
// clicked points. It is a member of the polyline family: the pointer is
// tracked as the polyline tool's is (against the curve's anchors), and the
// right button opens the segment popup to finish, continue, undo the last
// point or cancel. There is no typed input. After every release the clicked
// points are turned into the curve's control points; between clicks the
// curve through the points and the pointer is previewed with its handle
// lines. Finishing adds the curve as built at the last release.
//
// The compound polyline tool uses it for its curve segments, and reopens a
// finished curve segment with the constructor from a curve.
#pragma once

#include "commands/tools/CCreateBreakLine.h"
#include "entities/core/CBezierLine.h"

inline constexpr std::int32_t CmdBezierLine = 15;

class CCreateBezierLine : public CCreateBreakLine {
public:
    // The curve built from the clicked points at the last release.
    CBezierLine curve;

    CCreateBezierLine();
    // Reopens a curve: its anchors but the last are the clicked points, the
    // last to be placed again.
    explicit CCreateBezierLine(const CBezierLine& bezier);

    // ---- CCommand operations, in their fixed order.
    ~CCreateBezierLine() override;
    std::int32_t GetCmdType() const override;
    // Takes the point of the latest move.
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    // Rebuilds the curve from the clicked points.
    std::int32_t OnLButtonUp(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    // A copy of the curve; null until it has a whole segment.
    std::unique_ptr<CEntity> BuildEntity() override;

    // ---- Operations of the multi-point family.
    // Drops the last clicked point (1); 0 when there is none.
    std::int32_t UndoLastVertex() override;

    // ---- The tool's own operations.
    // The curve through the clicked points and the point, with its handles.
    void DrawCurvePreview(const CVklPos& point, CVklDrawMode dm) const;
    // The control points of the smooth curve through the points.
    static std::vector<CVklPos> CurveThrough(const std::vector<CVklPos>& points, const CVklDrawMode& dm);
};
