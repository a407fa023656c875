// The tower-crane tool (id 41, "塔吊"): the mast centre, then a point that
// gives the jib's direction and reach. The crane's boxes are sized by the
// drawing's scale denominator, so that the symbol keeps its size on paper.
//
// The points are the pointer's own, without any snap; a click takes the
// point of the last move. The right button does nothing: the tool ends with
// its second click or when another tool is chosen.
#pragma once

#include "commands/tools/CCommand.h"

inline constexpr std::int32_t CmdTadiao = 41;

class CCreateTadiao : public CCommand {
public:
    CVklPos mastCentre;
    CVklPos jibEnd;
    CVklPos curPoint; // the last pointer position

    // ---- CCommand operations, in their fixed order.
    ~CCreateTadiao() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnRButtonUp(CVklDrawMode dm) override;
    std::int32_t OnLButtonUp(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;

    // The size of the crane's parts in this drawing: N of its scale 1:N.
    static double CraneSize(const TVklGra& document);
};
