// The beam tool (id 33): a beam (梁) over a dragged box, filled black with
// hatch 37 unless the form changes it.
// The symbol is shown in the property form before it is added; after
// Cancel nothing is added and the tool stays, building nothing more, until
// the right button ends it.
#pragma once

#include "commands/tools/CCreateRect.h"

inline constexpr std::int32_t CmdLiang = 33;

class CCreateLiang : public CCreateRect {
public:
    ~CCreateLiang() override;
    std::int32_t GetCmdType() const override;
    std::unique_ptr<CEntity> TakePoint(const CVklPos& point) override;
};
