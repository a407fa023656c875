// The text-line tool (id 12, "字线"): vertices as the polyline tool takes
// them, a line with text along them, shown as it will look while it is
// drawn and opened in the property form once finished.
#pragma once

#include "commands/tools/CCreateBreakLine.h"

class CCreateZBreakLine : public CCreateBreakLine {
public:
    ~CCreateZBreakLine() override;
    std::int32_t GetCmdType() const override;
    void DrawPreview(const CVklPos& point, CVklDrawMode dm) override;
};
