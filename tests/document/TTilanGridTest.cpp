// The table model: sizes and totals, adding, inserting and deleting rows and
// columns, merging and splitting, and the one-cell-per-position invariant.
#include "document/TTilanGrid.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Pos = std::pair<int32_t, int32_t>;

// Columns go in before rows, so each AddRow appends one cell per column and the list runs row by
// row: cells[r * columns + c] starts at (c, r). Tests that index the cells depend on this order.
TTilanGrid GridOf(int columns, int rows, double width = 20.0, double height = 6.0)
{
    TTilanGrid grid;
    for (int c = 0; c < columns; ++c)
        grid.AddColumn(width);
    for (int r = 0; r < rows; ++r)
        grid.AddRow(height);
    return grid;
}

// Gives the start of each cell as (column, row) in list order, unsorted, because the tests check
// the order as well as the set of positions.
std::vector<Pos> Positions(const TTilanGrid& grid)
{
    std::vector<Pos> list;
    for (const TTilanCell& cell : grid.cells)
        list.emplace_back(cell.column, cell.row);
    return list;
}

// How many cells cover each position, row by row: all ones when the grid is
// covered exactly once.
::testing::AssertionResult CoveredExactlyOnce(const TTilanGrid& grid)
{
    // Counts the covering cells for each position. A count of 0 is a gap and 2 or more an overlap;
    // both break the rule that a position belongs to exactly one cell.
    for (int32_t r = 0; r < grid.GetRowCount(); ++r) {
        for (int32_t c = 0; c < grid.GetColumnCount(); ++c) {
            int n = 0;
            for (const TTilanCell& cell : grid.cells)
                n += cell.Covers(c, r) ? 1 : 0;
            if (n != 1)
                return ::testing::AssertionFailure() << "(" << c << ", " << r << ") covered " << n << " times";
        }
    }
    // The first pass looks at positions inside the grid and can't notice a cell that reaches past
    // its edge, so the cells' own extents are checked here. The last column and row are inclusive,
    // hence the >= against the counts.
    for (const TTilanCell& cell : grid.cells) {
        int32_t lastC = 0, lastR = 0;
        cell.GetLastColumnRow(lastC, lastR);
        if (cell.column < 0 || cell.row < 0 || lastC >= grid.GetColumnCount() || lastR >= grid.GetRowCount())
            return ::testing::AssertionFailure()
                   << "cell at (" << cell.column << ", " << cell.row << ") leaves the grid";
    }
    return ::testing::AssertionSuccess();
}

TEST(TTilanGrid, NewModelAndCellDefaults)
{
    const TTilanGrid grid;
    EXPECT_TRUE(grid.show);
    // The model starts with hAlign 1, while a new TVklGrid starts with 0, so the two defaults must
    // not be taken for one another.
    EXPECT_EQ(grid.hAlign, 1);
    EXPECT_EQ(grid.vAlign, 2);
    EXPECT_EQ(grid.GetColumnCount(), 0);
    EXPECT_EQ(grid.GetRowCount(), 0);
    // With no cells the lookups return null, so callers have to test the pointer before using it.
    EXPECT_EQ(grid.GetFirstCellFont(), nullptr);
    EXPECT_EQ(grid.FindMergedCell(0, 0), nullptr);
    EXPECT_EQ(grid.GetFirstRowHeight(), 0.0);

    const TTilanCell cell;
    EXPECT_EQ(cell.font.faceName, QStringLiteral("宋体"));
    EXPECT_FLOAT_EQ(cell.font.pointSize, 12.0f);
    EXPECT_EQ(cell.font.color, 0);
    EXPECT_EQ(cell.columnSpan, 1);
    EXPECT_EQ(cell.rowSpan, 1);
    EXPECT_TRUE(cell.lines.empty());
}

TEST(TTilanGrid, TotalsCountOneGridLineMoreThanSizes)
{
    // Four columns of 20 and five lines of 0.5 give 82.5. An empty grid still counts one line. For
    // the heights, 3 * 6 + 4 * 0.25 = 19.
    EXPECT_DOUBLE_EQ(GridOf(4, 0).GetTotalWidth(0.5), 82.5);
    EXPECT_DOUBLE_EQ(TTilanGrid().GetTotalWidth(0.5), 0.5);
    EXPECT_DOUBLE_EQ(GridOf(0, 3, 20.0, 6.0).GetTotalHeight(0.25), 19.0);
    EXPECT_DOUBLE_EQ(TTilanGrid().GetTotalHeight(0.25), 0.25);
}

TEST(TTilanGrid, SizeAccessorsIgnoreIndicesOutsideTheLists)
{
    TTilanGrid grid = GridOf(2, 2);
    grid.SetColumnWidth(1, 33.0);
    // Index 2 equals the count and is the first one outside. Setters ignore such an index and
    // don't grow the list; getters return 0.
    grid.SetColumnWidth(2, 99.0);
    grid.SetColumnWidth(-1, 99.0);
    grid.SetRowHeight(0, 8.5);
    grid.SetRowHeight(5, 99.0);
    EXPECT_EQ(grid.columnWidths, (std::vector<double>{20.0, 33.0}));
    EXPECT_EQ(grid.rowHeights, (std::vector<double>{8.5, 6.0}));
    EXPECT_EQ(grid.GetColumnWidth(-1), 0.0);
    EXPECT_EQ(grid.GetColumnWidth(2), 0.0);
    EXPECT_EQ(grid.GetRowHeight(2), 0.0);
    EXPECT_EQ(grid.GetFirstRowHeight(), 8.5);
}

TEST(TTilanGrid, AddingOrderDecidesTheCellOrder)
{
    const TTilanGrid columnsFirst = GridOf(4, 4);
    ASSERT_EQ(columnsFirst.cells.size(), 16u);
    std::vector<Pos> rowMajor, columnMajor;
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 4; ++c)
            rowMajor.emplace_back(c, r);
    EXPECT_EQ(Positions(columnsFirst), rowMajor);

    // With rows first there are no columns to fill, so AddRow creates no cells; each AddColumn
    // then appends one cell per row, which makes the list run column by column.
    TTilanGrid rowsFirst;
    for (int i = 0; i < 4; ++i)
        rowsFirst.AddRow(6.0);
    EXPECT_TRUE(rowsFirst.cells.empty());
    for (int i = 0; i < 4; ++i)
        rowsFirst.AddColumn(20.0);
    for (int32_t c = 0; c < 4; ++c)
        for (int32_t r = 0; r < 4; ++r)
            columnMajor.emplace_back(c, r);
    EXPECT_EQ(Positions(rowsFirst), columnMajor);
    EXPECT_TRUE(CoveredExactlyOnce(rowsFirst));
}

TEST(TTilanGrid, InsertColumnWidensACellReachingOverIt)
{
    // The merge turns 6 cells into 6 - 3 + 1 = 4. MergeCells appends its cell, so back() on the
    // next line but one is the title.
    TTilanGrid grid = GridOf(3, 2);
    grid.MergeCells(0, 0, 2, 0);
    grid.cells.back().lines = {QStringLiteral("标题")};
    grid.InsertColumn(1, 25.0);

    EXPECT_EQ(grid.columnWidths, (std::vector<double>{20.0, 25.0, 20.0, 20.0}));
    const TTilanCell* title = grid.FindMergedCell(0, 0);
    ASSERT_NE(title, nullptr);
    // Column 1 lies inside the title's columns 0 to 2, so the insertion widens it from 3 to 4 and
    // gives row 0 no new cell.
    EXPECT_EQ(title->columnSpan, 4);
    EXPECT_EQ(title->lines, (std::vector<QString>{QStringLiteral("标题")}));
    // Row 1 got the one new cell; the cells right of it moved along.
    EXPECT_EQ(grid.cells.size(), 5u);
    // New cells go to the end of the list, not to the place their position would suggest.
    EXPECT_EQ(Positions(grid).back(), Pos(1, 1));
    EXPECT_TRUE(CoveredExactlyOnce(grid));
}

TEST(TTilanGrid, InsertBeforeAfterAndOutside)
{
    // A cell ending just before the insertion point is left alone.
    TTilanGrid grid = GridOf(3, 1);
    // The merged cell covers columns 0 and 1. Inserting at 2 touches its right edge without lying
    // inside it, so its span stays 2.
    grid.MergeCells(0, 0, 1, 0);
    grid.InsertColumn(2, 10.0);
    EXPECT_EQ(grid.FindMergedCell(0, 0)->columnSpan, 2);
    EXPECT_TRUE(CoveredExactlyOnce(grid));

    // At the count the line is appended; beyond it, too: the new cells stay
    // inside the grid.
    TTilanGrid far = GridOf(2, 2);
    // Index 7 is beyond the count of 2. The new column becomes column 2, and its cells must use
    // that index, not 7, or they would leave the grid.
    far.InsertColumn(7, 10.0);
    EXPECT_EQ(far.columnWidths, (std::vector<double>{20.0, 20.0, 10.0}));
    EXPECT_TRUE(CoveredExactlyOnce(far));
    far.InsertRow(2, 4.0);
    EXPECT_EQ(far.rowHeights.back(), 4.0);
    // Three columns by three rows after both insertions.
    EXPECT_EQ(far.cells.size(), 9u);
    EXPECT_TRUE(CoveredExactlyOnce(far));

    // Below 0 nothing happens.
    TTilanGrid before = GridOf(2, 2);
    before.InsertColumn(-1, 10.0);
    before.InsertRow(-1, 10.0);
    EXPECT_EQ(before.GetColumnCount(), 2);
    EXPECT_EQ(before.GetRowCount(), 2);
    EXPECT_EQ(before.cells.size(), 4u);
}

TEST(TTilanGrid, InsertRowWidensAndShifts)
{
    TTilanGrid grid = GridOf(2, 3);
    grid.MergeCells(1, 0, 1, 2);
    // Row 0 is where the merged cell starts. Inserting at a cell's first row moves the cell down
    // instead of widening it, so it now covers rows 1 to 3.
    grid.InsertRow(0, 5.0);
    EXPECT_EQ(grid.rowHeights.front(), 5.0);
    // The merged cell moved down whole; the new row has a cell in each column.
    const TTilanCell* tall = grid.FindMergedCell(1, 3);
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->row, 1);
    EXPECT_EQ(tall->rowSpan, 3);
    // Row 2 lies strictly inside rows 1 to 3, so this time the span grows to 4.
    grid.InsertRow(2, 5.0);
    EXPECT_EQ(grid.FindMergedCell(1, 2)->rowSpan, 4);
    EXPECT_TRUE(CoveredExactlyOnce(grid));
}

TEST(TTilanGrid, DeleteShrinksMovesAndRemoves)
{
    TTilanGrid grid = GridOf(5, 2);
    grid.MergeCells(1, 0, 3, 0); // row 0: (0) (1-3) (4)
    // Column 2 is the middle of the merged cell, which shrinks from 3 columns to 2. The cell at
    // column 4 moves to 3.
    grid.DeleteColumn(2);
    EXPECT_EQ(grid.GetColumnCount(), 4);
    EXPECT_EQ(grid.FindMergedCell(1, 0)->columnSpan, 2);
    EXPECT_EQ(grid.FindMergedCell(3, 0)->column, 3);
    // Row 0 keeps its three cells because the merged one only shrank; row 1 loses one of five.
    EXPECT_EQ(grid.cells.size(), 3u + 4u);
    EXPECT_TRUE(CoveredExactlyOnce(grid));

    // The order of the cells that stay is kept.
    const std::vector<Pos> before = Positions(grid);
    grid.DeleteColumn(0);
    std::vector<Pos> expected;
    // Both cells starting in column 0 are single, so they vanish, and the others move left by one
    // without changing places in the list.
    for (const Pos& p : before)
        if (p.first != 0)
            expected.emplace_back(p.first - 1, p.second);
    EXPECT_EQ(Positions(grid), expected);
    EXPECT_TRUE(CoveredExactlyOnce(grid));

    grid.DeleteRow(1);
    EXPECT_EQ(grid.GetRowCount(), 1);
    // Row 0 now holds the merged cell over columns 0 and 1 and the single cell at column 2.
    EXPECT_EQ(grid.cells.size(), 2u);
    EXPECT_TRUE(CoveredExactlyOnce(grid));
}

TEST(TTilanGrid, DeleteOutsideTheGridDoesNothing)
{
    TTilanGrid grid = GridOf(2, 2);
    // Index 2 equals both counts, the first index past the end; unlike an insertion, a deletion
    // there has no effect.
    for (int32_t index : {-1, 2, 100}) {
        grid.DeleteColumn(index);
        grid.DeleteRow(index);
    }
    EXPECT_EQ(grid.GetColumnCount(), 2);
    EXPECT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(grid.cells.size(), 4u);
}

TEST(TTilanGrid, MergeReplacesTheCellsStartingInTheRange)
{
    TTilanGrid grid = GridOf(4, 4);
    for (TTilanCell& cell : grid.cells)
        cell.lines = {QStringLiteral("x")};
    // cells[1] starts at (1, 0), inside the range merged next. Its 20 point font and its text must
    // not carry over to the merged cell.
    grid.cells[1].font.pointSize = 20.0f;
    // The arguments are the first column and row, then the last column and row, both inclusive.
    grid.MergeCells(1, 0, 3, 1);

    // The 3 x 2 range held 6 cells: 16 - 6 + 1 remain, and every position is
    // still covered once.
    ASSERT_EQ(grid.cells.size(), 11u);
    const TTilanCell& merged = grid.cells.back();
    EXPECT_EQ(Pos(merged.column, merged.row), Pos(1, 0));
    EXPECT_EQ(merged.columnSpan, 3);
    EXPECT_EQ(merged.rowSpan, 2);
    EXPECT_TRUE(merged.lines.empty());
    EXPECT_FLOAT_EQ(merged.font.pointSize, 12.0f);
    EXPECT_TRUE(CoveredExactlyOnce(grid));
}

TEST(TTilanGrid, SplitBreaksTouchedMergedCellsWhole)
{
    TTilanGrid grid = GridOf(4, 4);
    const std::vector<Pos> singles = Positions(grid);
    // With no merged cell in the range, a split must leave even the list order unchanged.
    grid.SplitCells(0, 0, 3, 3);
    EXPECT_EQ(Positions(grid), singles);

    grid.MergeCells(1, 1, 3, 2);
    grid.cells.back().lines = {QStringLiteral("合并")};
    // The range touches only the merged cell's corner (1, 1).
    grid.SplitCells(0, 0, 1, 1);
    // The merge left 16 - 6 + 1 = 11 cells; the split takes one out and adds six. The whole cell
    // is broken up, including the positions outside the range, since a remainder might not be a
    // rectangle.
    EXPECT_EQ(grid.cells.size(), 16u);
    EXPECT_TRUE(CoveredExactlyOnce(grid));
    // The pieces come last, columns outer, rows inner, empty.
    const std::vector<Pos> all = Positions(grid);
    const std::vector<Pos> tail(all.end() - 6, all.end());
    EXPECT_EQ(tail, (std::vector<Pos>{{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}}));
    for (auto it = grid.cells.end() - 6; it != grid.cells.end(); ++it)
        EXPECT_TRUE(it->lines.empty());
}

TEST(TTilanGrid, SplitIntoLeavesSingleCellsAlone)
{
    std::vector<TTilanCell> pieces;
    // A cell of span 1 by 1 returns false and adds nothing to the output, so the caller can tell
    // that it stays in the list.
    EXPECT_FALSE(TTilanCell(2, 3).SplitInto(pieces));
    EXPECT_TRUE(pieces.empty());
    TTilanCell wide;
    // Column 2, row 3, two columns wide and one row high, so the pieces start at (2, 3) and (3,
    // 3).
    wide.Set({QStringLiteral("a")}, 2, 3, 2, 1);
    EXPECT_TRUE(wide.SplitInto(pieces));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(Pos(pieces[1].column, pieces[1].row), Pos(3, 3));
}

TEST(TTilanGrid, FontsAndLookups)
{
    TTilanGrid grid = GridOf(2, 2);
    TFontRec font(QStringLiteral("黑体"), 9, 0x0000FF);
    font.bold = 1;
    grid.SetFontAll(font);
    for (const TTilanCell& cell : grid.cells)
        EXPECT_EQ(cell.font, font);
    ASSERT_NE(grid.GetFirstCellFont(), nullptr);
    EXPECT_EQ(*grid.GetFirstCellFont(), font);

    // This leaves (0, 1), (1, 1) and the merged cell at the end. The lookup at (1, 0) finds it by
    // coverage, since it starts at (0, 0).
    grid.MergeCells(0, 0, 1, 0);
    // The first cell in list order wins: the merged cell comes after (1, 1).
    EXPECT_EQ(grid.FindMergedCell(1, 0), &grid.cells.back());
    EXPECT_EQ(grid.FindMergedCell(2, 0), nullptr);
    EXPECT_EQ(grid.FindMergedCell(-1, 0), nullptr);

    int32_t c = 0, r = 0, cs = 0, rs = 0;
    grid.cells.back().GetPosition(c, r);
    grid.cells.back().GetSpan(cs, rs);
    EXPECT_EQ((std::vector<int32_t>{c, r, cs, rs}), (std::vector<int32_t>{0, 0, 2, 1}));
}

} // namespace
