// The break tool (id 50): cuts the one selected entity.
//
// With Shift held one click breaks the entity at the point into two
// entities. Without Shift two clicks give two points on the entity and the
// part between them is removed: a circle, an ellipse or a rounded rectangle
// leaves two pieces (the first selected), a chord or a pie a compound
// polyline of what is left of its outline, a rectangle or a polygon an open
// polyline, a compound polyline up to two pieces; any other kind keeps one
// part itself and gives the other as a new entity.
//
// While the pointer moves over the entity the break point lands on a grip,
// else on a crossing of the segment under it with another entity (a white
// square shows either), else stays at the pointer (an hourglass shows it);
// the clicks take the points of the latest moves. A rubber line joins the
// first point to the pointer. With no entity or several selected the first
// click says "请先选中一个要打断的图元!". The tool ends after the break; the
// right button ends it without a change.
#pragma once

#include "commands/tools/CCommand.h"

inline constexpr std::int32_t CmdBreakpoint = 50;

class CBreakpoint : public CCommand {
public:
    CVklPos firstPoint;
    CVklPos secondPoint; // follows the pointer after the first click

    // ---- CCommand operations, in their fixed order.
    ~CBreakpoint() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonUp(CVklDrawMode dm) override;
    std::int32_t OnLButtonUp(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;

    // ---- The break tool's own operations.
    // Lands the pointer on the entity: a grip, else a crossing near it, else
    // the pointer itself; nothing (and no marker) when the pointer is off the
    // entity.
    void SnapBreakPoint(const CEntity& entity, const CVklPos& point, CVklPos& snapped, const TVklGra& document,
                        const CVklDrawMode& dm) const;
    // Removes the part of the entity between A and B, replacing it in the
    // drawing by what is left.
    void BreakBetween(CEntity& entity, const CVklPos& a, const CVklPos& b, TVklGra& document,
                      const CVklDrawMode& dm) const;
};
