// The break-mark tool (id 35): a break mark (折断线) between two points,
// taken like the line tool's ends and added at once, without a form.
#pragma once

#include "commands/tools/CCreateLine.h"

inline constexpr std::int32_t CmdZheDuanLine = 35;

class CCreateZheDuanLine : public CCreateLine {
public:
    ~CCreateZheDuanLine() override;
    std::int32_t GetCmdType() const override;
    std::unique_ptr<CEntity> TakePoint(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
};
