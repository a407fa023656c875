// The railway tool (id 37, "铁路线"): vertices as the polyline tool takes
// them, a railway along them, shown as it will look while it is drawn and
// opened in the property form once finished.
#pragma once

#include "commands/tools/CCreateDBline.h"

class CCreateTielu : public CCreateDBline {
public:
    ~CCreateTielu() override;
    std::int32_t GetCmdType() const override;
    void DrawPreview(const CVklPos& point, CVklDrawMode dm) override;
};
