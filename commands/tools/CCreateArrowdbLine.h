// The arrow-band tool (id 14, "箭头线"): vertices as the polyline tool takes
// them, a wide arrow along them, shown as it will look while it is drawn
// and opened in the property form once finished.
#pragma once

#include "commands/tools/CCreateDBline.h"

class CCreateArrowdbLine : public CCreateDBline {
public:
    ~CCreateArrowdbLine() override;
    std::int32_t GetCmdType() const override;
};
