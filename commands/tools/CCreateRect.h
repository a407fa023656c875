// The rectangle tool (id 2) and the base of every tool that takes an
// axis-parallel box by two opposite corners: the box symbols (scissor
// brace, L-stirrup, beam, portal scaffold, rectangular stirrup), texts,
// flow-chart shapes, placed blocks, tables, legends, pictures and road
// junctions.
//
// The user clicks one corner and then the opposite one. In between a box
// follows the pointer with its width and height in the prompt panel. The
// pointer snaps onto the entities under it, and a side of a rectangle,
// group or flow-chart shape under it shows as a guide. A click takes the
// snapped point of the last move, not its own. The right button ends the
// tool without an entity.
//
// Deriving a tool: replace TakePoint, which sees each corner and answers
// the entity to add on the one that completes it (null: nothing is added
// and the tool stays).
#pragma once

#include "commands/tools/CCommand.h"

#include <memory>

inline constexpr std::int32_t CmdRect = 2;

class CCreateRect : public CCommand {
public:
    CVklPos firstCorner;
    CVklPos secondCorner;
    CVklPos curPoint; // the last pointer position after the snaps

    CCreateRect();

    // ---- CCommand operations, in their fixed order.
    ~CCreateRect() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnLButtonUp(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;

    // ---- Operation of the box family.
    // The first corner, then the second, which answers a new rectangle
    // over the two; null otherwise.
    virtual std::unique_ptr<CEntity> TakePoint(const CVklPos& point);

    // A new rectangle from its left, top, right and bottom (y up).
    static std::unique_ptr<CEntity> MakeBox(double left, double top, double right, double bottom);

protected:
    // The box over the first corner and the point.
    static std::unique_ptr<CEntity> MakeBoxOver(const CVklPos& a, const CVklPos& b);
};
