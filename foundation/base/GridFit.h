// Sizing a grid control to its columns or rows.
//
// Works on the grid's numbers only; the widget side copies them out of the
// control, calls these, and applies the new width or height.
#pragma once

#include <vector>

namespace vkl {

struct GridSizing {
    bool alignedToClient = false; // the grid fills its parent's client area
    std::vector<int> columnWidths;
    std::vector<int> rowHeights;
    int gridLineWidth = 1;
    int width = 0;
    int height = 0;
};

} // namespace vkl

// Unless the grid fills its parent's client area, sets its width to the sum
// of its column widths plus (columns + 3) grid lines.
void FitGridWidth(vkl::GridSizing& grid);
// The same for the height over the row heights.
void FitGridHeight(vkl::GridSizing& grid);
