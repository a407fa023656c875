// The circular-stirrup tool (id 30): a circular stirrup (圆形箍筋) by its
// centre and a point on it, with the circle tool's clicks, preview and
// radius read-out. A second click on the centre still makes a stirrup, of
// radius 0.
#pragma once

#include "commands/tools/CCreateCircle.h"

inline constexpr std::int32_t CmdCircleGangjin = 30;

class CCreateCircleGangjin : public CCreateCircle {
public:
    ~CCreateCircleGangjin() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
};
