// The edge-line tool (id 17, "围墙、边缘线"): vertices as the polyline tool
// takes them, an edge line (enclosing wall) along them, shown as it will
// look while it is drawn and opened in the property form once finished.
#pragma once

#include "commands/tools/CCreateBreakLine.h"

class CCreateBYBreakLine : public CCreateBreakLine {
public:
    ~CCreateBYBreakLine() override;
    std::int32_t GetCmdType() const override;
    void DrawPreview(const CVklPos& point, CVklDrawMode dm) override;
};
