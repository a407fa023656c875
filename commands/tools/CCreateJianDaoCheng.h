// The scissor-brace tool (id 31): a scissor brace (剪刀撑) over a dragged box.
// The symbol is shown in the property form before it is added; after
// Cancel nothing is added and the tool stays, building nothing more, until
// the right button ends it.
#pragma once

#include "commands/tools/CCreateRect.h"

inline constexpr std::int32_t CmdJianDaoCheng = 31;

class CCreateJianDaoCheng : public CCreateRect {
public:
    ~CCreateJianDaoCheng() override;
    std::int32_t GetCmdType() const override;
    std::unique_ptr<CEntity> TakePoint(const CVklPos& point) override;
};
