// The mirror tool (id 46): reflects the selected entities about an axis
// given by two clicks.
//
// Before the first click the first axis point follows the pointer with
// object snap; after it the axis runs to the pointer (pulled onto the
// nearest multiple of 45° when it is near one, unless Shift or Ctrl is held)
// and the selection is shown reflected. The second click asks "是否删除原对
// 象?" and reflects the selection itself (Yes) or reflected copies of it
// (No). The right button ends the tool without a change.
#pragma once

#include "commands/tools/CCommand.h"

inline constexpr std::int32_t CmdMirror = 46;

class CMirror : public CCommand {
public:
    // ---- CCommand operations, in their fixed order.
    ~CMirror() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonUp(CVklDrawMode dm) override;
    std::int32_t OnLButtonUp(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
};
