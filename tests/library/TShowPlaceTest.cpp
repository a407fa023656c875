// The thumbnail grid at 96 dpi: cell sizes, columns, the paint box height and
// the cell under a point.
#include "library/TShowPlace.h"

#include <gtest/gtest.h>

namespace {

// Pins the arithmetic of the thumbnail grid without drawing anything. The sizes derived from the
// resolution come first; columns, total height, cell origins, hit testing and row bands are then
// checked against them. The later tests build their points from the object's own margins and gaps,
// so they hold for its unrounded values.
TEST(ShowPlace, CellsAreFifteenBySixteenMillimetres)
{
    const TShowPlace place(96.0);
    // 15 mm at 96 dpi is 15 × 96 / 25.4 = 56.69 pixels and 16 mm is 60.47; the 1 mm column gap
    // adds 3.78 to the width.
    EXPECT_NEAR(place.cellWidth, 56.69, 0.005);
    EXPECT_NEAR(place.cellHeight, 60.47, 0.005);
    EXPECT_NEAR(place.cellWidth + place.columnGap, 60.47, 0.005);
    EXPECT_NEAR(place.leftMargin, 7.559, 0.001);
    // The default resolution is the screen's.
    EXPECT_DOUBLE_EQ(TShowPlace().cellWidth, place.cellWidth);
}

TEST(ShowPlace, ColumnsAndHeights)
{
    const TShowPlace place(96.0);
    // The row count is count / columns + 1, so there is room after the last block. Ten blocks in
    // three columns give 10 / 3 + 1 = 4 rows: 4 × 60.47 + 3 × 3.78 + 7.559 = 260.79.
    const struct {
        double width;
        int count;
        int columns;
        double height;
    } cases[] = {
        {234.0, 0, 3, 60.47 + 7.559},             // one empty row
        {234.0, 3, 3, 2 * 60.47 + 3.780 + 7.559}, // a full row gets an empty one
        {234.0, 4, 3, 2 * 60.47 + 3.780 + 7.559},
        {232.0, 10, 3, 260.79},
        {40.0, 2, 1, 3 * 60.47 + 2 * 3.780 + 7.559}, // narrower than a cell: one column
        {-5.0, 1, 1, 2 * 60.47 + 3.780 + 7.559},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(place.Columns(c.width), c.columns) << c.width;
        EXPECT_NEAR(place.TotalHeight(c.width, c.count), c.height, 0.01) << c.width << " " << c.count;
    }
}

TEST(ShowPlace, CellOriginsFillRowsLeftToRight)
{
    const TShowPlace place(96.0);
    double x = -1.0;
    double y = -1.0;
    // With three columns, index 4 is row 1, column 1.
    place.CellOrigin(234.0, 4, x, y);
    EXPECT_NEAR(x, place.leftMargin + place.cellWidth + place.columnGap, 1e-9);
    EXPECT_NEAR(y, place.topMargin + place.cellHeight + place.rowGap, 1e-9);
    // A negative index leaves the outputs alone, so x still has the value of the previous call.
    place.CellOrigin(234.0, -1, x, y);
    EXPECT_NEAR(x, place.leftMargin + place.cellWidth + place.columnGap, 1e-9);
}

TEST(ShowPlace, OnlyPointsStrictlyInsideACellHitIt)
{
    const TShowPlace place(96.0);
    const double x0 = place.leftMargin;
    const double y0 = place.topMargin;
    const struct {
        double x;
        double y;
        int cell;
    } cases[] = {
        {x0 + 0.01, y0 + 0.01, 0},
        {x0, y0 + 10.0, -1},                                         // on the left edge
        {x0 + place.cellWidth + place.columnGap / 2, y0 + 10.0, -1}, // in the gap
        {x0 + place.cellWidth + place.columnGap + 1.0, y0 + 10.0, 1},
        {x0 + 2 * (place.cellWidth + place.columnGap) + 1.0, y0 + 10.0, -1}, // beyond the last block
    };
    for (const auto& c : cases)
        EXPECT_EQ(place.CellAt(234.0, 2, c.x, c.y), c.cell) << c.x << " " << c.y;
    // With no blocks, even a point inside the first cell hits nothing.
    EXPECT_EQ(place.CellAt(234.0, 0, x0 + 1.0, y0 + 1.0), -1);
}

TEST(ShowPlace, RowsInABandIncludeEveryRowItMeets)
{
    const TShowPlace place(96.0);
    const double pitch = place.cellHeight + place.rowGap;
    int first = 0;
    int last = 0;
    place.RowsIn(0.0, 10.0, first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
    // The band starts inside row 3. Row 5 begins topMargin below 5 × pitch, so row 4 is the last
    // one met; one extra row above is tolerated.
    place.RowsIn(3 * pitch + place.topMargin + 1.0, 5 * pitch, first, last);
    EXPECT_LE(first, 3);
    EXPECT_GE(first, 2);
    EXPECT_EQ(last, 4);
}

} // namespace
