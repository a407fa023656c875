// The elevation-mark tool (id 36): an elevation mark (标高线) between two
// points, taken like the line tool's ends. The new symbol is shown in the property form
// and added only after OK; either way the tool ends with the second click.
#pragma once

#include "commands/tools/CCreateLine.h"

inline constexpr std::int32_t CmdBiaoGaoLine = 36;

class CCreateBiaoGaoLine : public CCreateLine {
public:
    ~CCreateBiaoGaoLine() override;
    std::int32_t GetCmdType() const override;
    std::unique_ptr<CEntity> TakePoint(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
};
