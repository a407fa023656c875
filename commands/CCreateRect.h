// The rectangle tool, and the base of every tool that takes an axis-aligned
// box by two opposite corners (the box symbols, texts and flow-chart shapes,
// the symbol placement, tables, legends, pictures, road junctions).
//
// The first click fixes one corner; while the pointer moves a preview box and
// its size ("长：" / "宽：") follow it; the second click takes the opposite
// corner and the box becomes an entity, added to the drawing and made the
// only selection. A click takes the snapped position of the last pointer
// move, not the raw click. The right button cancels from any state.
#pragma once

#include "commands/CCommand.h"

#include <memory>

inline constexpr std::int32_t CmdRect = 2;

class CCreateRect : public CCommand {
public:
    CVklPos firstCorner;  // fixed by the first click
    CVklPos secondCorner; // the pointer while dragging, the second click at the end
    CVklPos curPoint;     // the last pointer position after object snap

    CCreateRect();

    // ---- CCommand operations, in their fixed order ----
    ~CCreateRect() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnLButtonUp(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;

    // ---- The box family ----
    // Takes one corner: null on the first, the new entity (a rectangle here;
    // the box symbol tools build their own) on the second, null after.
    virtual std::unique_ptr<CEntity> TakePoint(const CVklPos& point);

    // A rectangle from the four coordinates (left, top, right, bottom, y up).
    static std::unique_ptr<CEntity> MakeBox(double left, double top, double right, double bottom);
    // The box over two corners in any order: min x, max y, max x, min y.
    static std::unique_ptr<CEntity> MakeBoxOver(const CVklPos& a, const CVklPos& b);
};
