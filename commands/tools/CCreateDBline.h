// The double-line tool (id 9, "平行线、墙"): vertices as the polyline tool
// takes them, a double line (wall) along them, shown as it will look while
// it is drawn and opened in the property form once finished. The base of
// the arrow band, railway and road tools, whose previews it draws by their
// tool ids.
#pragma once

#include "commands/tools/CCreateBreakLine.h"

class CCreateDBline : public CCreateBreakLine {
public:
    ~CCreateDBline() override;
    std::int32_t GetCmdType() const override;
    void DrawPreview(const CVklPos& point, CVklDrawMode dm) override;
};
