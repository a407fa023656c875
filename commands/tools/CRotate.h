// The rotate tool (id 45): turns the selected entities about a point.
//
// Installed from the main window it works by two clicks: the first fixes the
// centre (object-snapped while the pointer moves), after it the selection is
// shown turned to the direction from the centre to the pointer, and the
// second click asks "是否删除原对象?" and turns the selection itself (Yes)
// or turned copies of it (No). The angle is the direction of the line from
// the centre to the second point, measured from the positive x axis: a click
// straight above the centre turns by 90°. Without Shift or Ctrl that
// direction is pulled onto the nearest multiple of 45° when it is near one.
// The right button ends the tool without a change.
//
// The document window's popup item turns the selection by a typed angle
// instead (RotateByDialog), with a temporary tool that is never installed.
#pragma once

#include "commands/tools/CCommand.h"

inline constexpr std::int32_t CmdRotate = 45;

class CRotate : public CCommand {
public:
    // ---- CCommand operations, in their fixed order.
    ~CRotate() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonUp(CVklDrawMode dm) override;
    std::int32_t OnLButtonUp(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;

    // ---- The dialog rotation.
    // Asks for an angle and a number of copies (TfmRotateSet) and turns the
    // selection about the centre of its common box: without copies each
    // selected entity is turned; with n copies each gets a chain of n turned
    // copies, the k-th at k times the angle, and stays itself. An empty
    // selection is told "请先选中图元！"; Cancel changes nothing.
    void RotateByDialog(TVklGra& document, const CVklDrawMode& dm);

protected:
    // The centre (pt3) while the pointer moves before the first click.
    void TrackCentre(const CVklDrawMode& dm, TVklGra& document, const CVklPos& point);
    // The direction point (pt4) from the pointer: onto a 45° direction from
    // the centre unless a modifier is held.
    CVklPos DirectionPoint(int modifier, const CVklPos& point) const;
};
