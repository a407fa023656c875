// The rebar tool (id 27): a reinforcing bar (钢筋) between two points, taken
// like the line tool's ends. The new symbol is shown in the property form
// and added only after OK; either way the tool ends with the second click.
#pragma once

#include "commands/tools/CCreateLine.h"

inline constexpr std::int32_t CmdGangjin = 27;

class CCreateGangjin : public CCreateLine {
public:
    ~CCreateGangjin() override;
    std::int32_t GetCmdType() const override;
    std::unique_ptr<CEntity> TakePoint(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
};
