// The road tool (id 38, "道路线"): vertices as the polyline tool takes them,
// a road along them whose inner corners are rounded to 8 drawing units (less
// where the segments beside a corner are short), shown with the same
// corners while it is drawn and opened in the property form once finished.
#pragma once

#include "commands/tools/CCreateDBline.h"

inline constexpr std::int32_t CmdDBLineArc = 38;

class CCreateDBLineArc : public CCreateDBline {
public:
    // The corner size of a new road, drawing units.
    static constexpr double CornerSize = 8.0;

    ~CCreateDBLineArc() override;
    std::int32_t GetCmdType() const override;
    // The road over the vertices; null below two.
    std::unique_ptr<CEntity> BuildEntity() override;
    void DrawPreview(const CVklPos& point, CVklDrawMode dm) override;
};
