// The add-vertex tool (id 47): one click inserts a vertex into the segment
// under the pointer of the first selected entity that takes it.
//
// While the pointer moves, the point lands on a crossing of that segment's
// line with another entity when one is near (a white square shows it), else
// it stays at the pointer (a circle with a cross shows it); the click inserts
// the point of the latest move. With nothing selected the click says
// "请先选中一个要加点的图元!". What a vertex means for each kind is the
// entity's own AddPoint. The tool ends after its click; the right button
// ends it without a change.
#pragma once

#include "commands/tools/CCommand.h"

inline constexpr std::int32_t CmdAddpoint = 47;

class CAddpoint : public CCommand {
public:
    // Where the vertex goes: the pointer of the latest move, or the crossing
    // it landed on.
    CVklPos insertPoint;

    // ---- CCommand operations, in their fixed order.
    ~CAddpoint() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonUp(CVklDrawMode dm) override;
    std::int32_t OnLButtonUp(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
};
