// The crossroads tool (id 39, "十字路"): a crossroads over a dragged box, its
// arms ending at the midpoints of the box's sides and its centre at the
// box's centre, shown in the property form before it is added. The pointer
// is snapped and the junction itself follows it as the preview (no size
// read-out); the corners are the clicked points themselves. The right
// button cancels.
//
// The three-way junction tool derives from it and replaces the point lists.
#pragma once

#include "commands/tools/CCreateRect.h"

#include <vector>

class CBoundRect;

inline constexpr std::int32_t CmdDBCross = 39;

class CCreateDBCross : public CCreateRect {
public:
    CCreateDBCross();

    // ---- CCommand operations, in their fixed order.
    ~CCreateDBCross() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
    std::int32_t OnMouseMove(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;

    // ---- Operations of the junction family.
    // The points of the preview and of the committed junction for a box.
    virtual std::vector<CVklPos> PreviewPoints(const CBoundRect& box) const;
    virtual std::vector<CVklPos> ResultPoints(const CBoundRect& box) const;
    virtual std::unique_ptr<CEntity> MakeJunction(const std::vector<CVklPos>& points) const;

    // The box over two corners.
    static CBoundRect BoxOf(const CVklPos& a, const CVklPos& b);
};
