// The legend tool (id 24, "图例"): a legend over two clicked corners. The
// points are the raw pointer positions (no snap, no read-out); between the
// clicks the legend itself follows the pointer. The second click adds it as
// the only selection without any form; the right button cancels. The
// document fills the legend's entries whenever it draws it.
#pragma once

#include "commands/tools/CCreateRect.h"

inline constexpr std::int32_t CmdTuli = 24;

class CCreatetuli : public CCreateRect {
public:
    CVklPos legendFirst;
    CVklPos legendSecond;

    CCreatetuli();

    // ---- CCommand operations, in their fixed order.
    ~CCreatetuli() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
};
