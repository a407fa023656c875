// The table tool (id 43, "表格"): a table of 4 columns of 25 mm and 4 rows of
// 6 mm placed at a dragged box, opened in the table editor at once. The
// corners are the clicked points themselves; the preview and the read-out
// are the rectangle tool's. OK adds the table as the only selection, Cancel
// adds nothing; either way the tool ends.
#pragma once

#include "commands/tools/CCreateRect.h"

inline constexpr std::int32_t CmdGrid = 43;

class CCreateGrid : public CCreateRect {
public:
    static constexpr int NewColumns = 4;
    static constexpr int NewRows = 4;
    static constexpr double NewColumnWidth = 25.0;
    static constexpr double NewRowHeight = 6.0;

    CCreateGrid();

    // ---- CCommand operations, in their fixed order.
    ~CCreateGrid() override;
    std::int32_t GetCmdType() const override;
    std::int32_t OnLButtonDown(CVklDrawMode dm, TVklGra& document, int modifier, const CVklPos& point) override;
};
