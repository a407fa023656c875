// The chord (弧型), through the three
// points of the arc tool: start, end and a point on the arc. The preview is
// the arc's; the closed figure appears with the third click.
#pragma once

#include "commands/tools/CCreateArc.h"

inline constexpr std::int32_t CmdChord = 6;

class CCreateChord : public CCreateArc {
public:
    ~CCreateChord() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
};
