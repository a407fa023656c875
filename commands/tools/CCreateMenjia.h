// The portal-scaffold tool (id 34): a portal scaffold (门架) over a dragged box.
// The symbol is shown in the property form before it is added; after
// Cancel nothing is added and the tool stays, building nothing more, until
// the right button ends it.
#pragma once

#include "commands/tools/CCreateRect.h"

inline constexpr std::int32_t CmdMenjia = 34;

class CCreateMenjia : public CCreateRect {
public:
    ~CCreateMenjia() override;
    std::int32_t GetCmdType() const override;
    std::unique_ptr<CEntity> TakePoint(const CVklPos& point) override;
};
