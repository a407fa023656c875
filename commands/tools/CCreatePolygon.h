// The polygon tool (id 11, "多边形"): vertices as the polyline tool takes
// them; finishing closes them into a polygon. The preview is the open
// polyline through the vertices and the pointer.
#pragma once

#include "commands/tools/CCreateBreakLine.h"

class CCreatePolygon : public CCreateBreakLine {
public:
    ~CCreatePolygon() override;
    std::int32_t GetCmdType() const override;
};
