/*
 * Computes a grid's outer size in 64 bits and stores it only when the grid is not aligned to its
 * client area.
 */
#include "foundation/base/GridFit.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// The sum of the cells plus (cells + 3) grid lines, kept within int.
int FittedExtent(const std::vector<int>& cells, int gridLineWidth)
{
    // Widths 50 and 60 with lines of 1 give 5 + 110 = 115; no cells still give 3 lines.
    std::int64_t extent = static_cast<std::int64_t>(cells.size() + 3) * gridLineWidth;
    for (int cell : cells) {
        extent += cell;
    }
    return static_cast<int>(std::clamp<std::int64_t>(extent, INT_MIN, INT_MAX));
}

} // namespace

void FitGridWidth(vkl::GridSizing& grid)
{
    if (!grid.alignedToClient) {
        grid.width = FittedExtent(grid.columnWidths, grid.gridLineWidth);
    }
}

void FitGridHeight(vkl::GridSizing& grid)
{
    if (!grid.alignedToClient) {
        grid.height = FittedExtent(grid.rowHeights, grid.gridLineWidth);
    }
}
