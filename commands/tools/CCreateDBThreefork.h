// The three-way junction tool (id 40, "三岔口"): a through road across a
// dragged box and a branch down to the middle of its bottom side, shown in
// the property form before it is added. The preview runs the through road
// across the middle of the box; the committed junction has it 8 drawing
// units below the box's top edge (below the bottom edge for a box lower
// than that).
#pragma once

#include "commands/tools/CCreateDBCross.h"

inline constexpr std::int32_t CmdDBThreefork = 40;

class CCreateDBThreefork : public CCreateDBCross {
public:
    // How far below the box's top the committed through road runs.
    static constexpr double ThroughRoadDrop = 8.0;

    CCreateDBThreefork();

    // ---- CCommand operations, in their fixed order.
    ~CCreateDBThreefork() override;
    std::int32_t GetCmdType() const override;

    // ---- Operations of the junction family.
    std::vector<CVklPos> PreviewPoints(const CBoundRect& box) const override;
    std::vector<CVklPos> ResultPoints(const CBoundRect& box) const override;
    std::unique_ptr<CEntity> MakeJunction(const std::vector<CVklPos>& points) const override;
};
