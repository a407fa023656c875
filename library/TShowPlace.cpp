/*
 * Computes the thumbnail grid from sizes fixed at construction. Columns decides how many cells fit
 * a width, and CellOrigin, TotalHeight and CellAt all build on it, so they agree only when given
 * the same width. RowsIn needs no width, as rows depend on height alone.
 */
#include "library/TShowPlace.h"

#include "foundation/base/Units.h"
#include "foundation/draw/CVklDrawMode.h"

#include <algorithm>
#include <cmath>

TShowPlace::TShowPlace() : TShowPlace(ScreenDpiX) {}

TShowPlace::TShowPlace(double dpi)
    : cellWidth(vkl::MmToPixels(15.0, dpi)), cellHeight(vkl::MmToPixels(16.0, dpi)),
      leftMargin(vkl::MmToPixels(2.0, dpi)), topMargin(vkl::MmToPixels(1.0, dpi)),
      bottomMargin(vkl::MmToPixels(1.0, dpi)), columnGap(vkl::MmToPixels(1.0, dpi)), rowGap(vkl::MmToPixels(1.0, dpi))
{
}

int TShowPlace::Columns(double width) const
{
    const double columns = std::trunc(width / (cellWidth + columnGap));
    // A width that is no number, or a huge one, still gives a usable count.
    if (!(columns >= 1.0))
        return 1;
    // The cap comes before the cast because converting a double beyond int's range is undefined.
    return columns > 1e6 ? 1000000 : static_cast<int>(columns);
}

void TShowPlace::CellOrigin(double width, int index, double& x, double& y) const
{
    if (index < 0)
        return;
    // With 3 columns, index 7 falls in column 1, row 2, whose corner is at 18 mm, 35 mm.
    const int columns = Columns(width);
    const int column = index % columns;
    const int row = index / columns;
    x = leftMargin + column * (cellWidth + columnGap);
    y = topMargin + row * (cellHeight + rowGap);
}

double TShowPlace::TotalHeight(double width, int count) const
{
    // With 3 columns, 6 and 7 blocks both give 3 rows.
    const int rows = (count > 0 ? count : 0) / Columns(width) + 1;
    return rows * cellHeight + (rows - 1) * rowGap + topMargin + bottomMargin;
}

int TShowPlace::CellAt(double width, int count, double x, double y) const
{
    for (int i = 0; i < count; ++i) {
        double cx = 0.0;
        double cy = 0.0;
        CellOrigin(width, i, cx, cy);
        if (cx < x && x < cx + cellWidth && cy < y && y < cy + cellHeight)
            return i;
    }
    return -1;
}

void TShowPlace::RowsIn(double top, double bottom, int& first, int& last) const
{
    const double pitch = cellHeight + rowGap;
    // In millimetres, a band from 20 to 40 gives ceil(3/17) = 1 and floor(39/17) = 2. Clamping
    // before the cast lets callers pass the largest doubles as an open band; `last` is not limited
    // to the rows that hold blocks.
    first = static_cast<int>(std::clamp(std::ceil((top - topMargin - cellHeight) / pitch), 0.0, 1e9));
    const double lastRow = std::floor((bottom - topMargin) / pitch);
    last = lastRow < 0.0 ? -1 : static_cast<int>(std::min(lastRow, 1e9));
}
