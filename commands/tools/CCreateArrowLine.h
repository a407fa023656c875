// The dimension-line tool (id 13, "标注线"): three clicks, the two measured
// points and then the place of the dimension line.
//
// The measured points are taken like the line tool's ends (the clicked
// point snapped, the second one turned onto a 45° direction unless Shift or
// Ctrl is held, an object snap winning). While the line's place is sought,
// the pointer decides whether the dimension runs along the measured points,
// vertically or horizontally; the dimension as it would be built follows
// the pointer, with red dotted guides that mark the zones: the box of the
// two points and two copies of their line turned by 60° and 120° about
// their midpoint. The third click takes the place of the last move.
#pragma once

#include "commands/tools/CCreateLine.h"

inline constexpr std::int32_t CmdArrowLine = 13;

class CCreateArrowLine : public CCreateLine {
public:
    CVklPos secondPoint; // the second measured point
    // 0 along the measured points, 1 vertical, 2 horizontal (the
    // dimension line's own codes).
    std::int32_t placement = 1;

    // ---- CCommand operations, in their fixed order.
    ~CCreateArrowLine() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;

    // The placement for the pointer `current`, given the line's place at
    // the previous move `previous`: aligned when that lay at 60° to 120°
    // (or 240° to 300°) from the measured direction, seen from the
    // midpoint, and the pointer is out of the points' box; else, from inside
    // the box, horizontal when the pointer leaves it above or below and
    // vertical when it leaves it to a side.
    void ChoosePlacement(std::int32_t& mode, const CVklPos& previous, const CVklPos& current) const;
    // The red dotted guides of the placement zones.
    void DrawGuides(const CVklDrawMode& dm) const;
};
