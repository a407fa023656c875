/*
 * Edits a table held as two lists of sizes and one flat list of cells, whose starts and spans are
 * indexes into those sizes. Inserting or deleting a line changes the size list and the cells in
 * one step; an insertion then adds cells where no widened cell covers the new line. The plain list
 * setters replace one list each, so their caller has to keep the three in agreement.
 */
#include "document/TTilanGrid.h"

#include <algorithm>

namespace {

// One direction of the grid: the cells' start and span along it. Columns and
// rows are inserted and deleted by the same steps over their own fields.
struct Axis {
    // Pointers to members: cell.*axis.start is the cell's column for ColumnAxis and its row for
    // RowAxis.
    int32_t TTilanCell::*start;
    int32_t TTilanCell::*span;
};

constexpr Axis ColumnAxis{&TTilanCell::column, &TTilanCell::columnSpan};
constexpr Axis RowAxis{&TTilanCell::row, &TTilanCell::rowSpan};

double SizeAt(const std::vector<double>& sizes, int32_t i)
{
    // The negative test comes before the cast, which would turn -1 into a huge unsigned index.
    if (i < 0 || static_cast<size_t>(i) >= sizes.size())
        return 0.0;
    return sizes[static_cast<size_t>(i)];
}

void SetSizeAt(std::vector<double>& sizes, int32_t i, double value)
{
    if (i < 0 || static_cast<size_t>(i) >= sizes.size())
        return;
    sizes[static_cast<size_t>(i)] = value;
}

double TotalSize(const std::vector<double>& sizes, double lineWidth)
{
    // Starts with the line before the first size, and each size then brings the line after it.
    // Sizes 10 and 20 with a line of 0.5 give 0.5 + 10.5 + 20.5 = 31.5.
    double total = lineWidth;
    for (double s : sizes)
        total += s + lineWidth;
    return total;
}

// Inserts `size` before `index` (clamped to the count, so a new line never
// lies beyond the grid) and shifts or widens the cells along the axis.
// Returns the index at which the line now stands.
int32_t InsertLine(std::vector<TTilanCell>& cells, std::vector<double>& sizes, const Axis& axis, int32_t index,
                   double size)
{
    const auto count = static_cast<int32_t>(sizes.size());
    // Only the upper end is clamped; the callers turn negative indexes away first.
    index = std::min(index, count);
    sizes.insert(sizes.begin() + index, size);
    for (TTilanCell& cell : cells) {
        // For an insertion at 2, a cell starting at 2 moves to 3, a cell over 1 and 2 grows to
        // span 3, and a cell over 0 and 1 ends before the new line and stays. The starts must
        // still be the old ones when the second test runs, hence the else.
        if (cell.*axis.start >= index)
            cell.*axis.start += 1;
        else if (index < cell.*axis.start + cell.*axis.span)
            cell.*axis.span += 1;
    }
    return index;
}

void DeleteLine(std::vector<TTilanCell>& cells, std::vector<double>& sizes, const Axis& axis, int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= sizes.size())
        return;
    sizes.erase(sizes.begin() + index);
    std::vector<TTilanCell> kept;
    kept.reserve(cells.size());
    for (TTilanCell& cell : cells) {
        // For a removal at 2, a cell starting at 3 moves to 2 and a cell over 1 to 3 shrinks to
        // span 2. A merged cell starting at 2 keeps its start, because the line after the removed
        // one takes that index.
        if (cell.*axis.start + cell.*axis.span <= index) {
            // Wholly before the removed line.
        } else if (index < cell.*axis.start) {
            cell.*axis.start -= 1;
        } else {
            // Covers the removed line.
            if (cell.*axis.span == 1)
                continue;
            cell.*axis.span -= 1;
        }
        // The cell is moved out, so the old list holds emptied cells until it is replaced below.
        kept.push_back(std::move(cell));
    }
    cells = std::move(kept);
}

} // namespace

double TTilanGrid::GetColumnWidth(int32_t i) const
{
    return SizeAt(columnWidths, i);
}

double TTilanGrid::GetRowHeight(int32_t i) const
{
    return SizeAt(rowHeights, i);
}

void TTilanGrid::SetColumnWidth(int32_t i, double mm)
{
    SetSizeAt(columnWidths, i, mm);
}

void TTilanGrid::SetRowHeight(int32_t i, double mm)
{
    SetSizeAt(rowHeights, i, mm);
}

double TTilanGrid::GetTotalWidth(double lineWidth) const
{
    return TotalSize(columnWidths, lineWidth);
}

double TTilanGrid::GetTotalHeight(double lineWidth) const
{
    return TotalSize(rowHeights, lineWidth);
}

const TFontRec* TTilanGrid::GetFirstCellFont() const
{
    // The pointer leads into the cell list and holds only until cells are added or removed.
    return cells.empty() ? nullptr : &cells.front().font;
}

void TTilanGrid::SetFontAll(const TFontRec& font)
{
    for (TTilanCell& cell : cells)
        cell.font = font;
}

// A linear search for the cell covering the position, whether merged or single. The pointer is
// valid only until the cell list changes.
TTilanCell* TTilanGrid::FindMergedCell(int32_t column, int32_t row)
{
    for (TTilanCell& cell : cells)
        if (cell.Covers(column, row))
            return &cell;
    return nullptr;
}

const TTilanCell* TTilanGrid::FindMergedCell(int32_t column, int32_t row) const
{
    // The shared search changes nothing itself, and its result becomes const again on return.
    return const_cast<TTilanGrid*>(this)->FindMergedCell(column, row);
}

void TTilanGrid::AddColumn(double width)
{
    columnWidths.push_back(width);
    // The width is already in the list, so the new column's index is the count less one. With 3
    // columns before the call it is 3. No cover test is made: this relies on no span running past
    // the grid.
    const int32_t c = GetColumnCount() - 1;
    for (int32_t r = 0; r < GetRowCount(); ++r)
        cells.emplace_back(c, r);
}

void TTilanGrid::AddRow(double height)
{
    rowHeights.push_back(height);
    const int32_t r = GetRowCount() - 1;
    for (int32_t c = 0; c < GetColumnCount(); ++c)
        cells.emplace_back(c, r);
}

void TTilanGrid::InsertColumn(int32_t index, double width)
{
    if (index < 0)
        return;
    const int32_t c = InsertLine(cells, columnWidths, ColumnAxis, index, width);
    // A merged cell widened by the insertion already covers the new column in its rows, so only
    // uncovered rows get a cell. The column is the one InsertLine returned, as an index past the
    // end was clamped.
    for (int32_t r = 0; r < GetRowCount(); ++r)
        if (!FindMergedCell(c, r))
            cells.emplace_back(c, r);
}

void TTilanGrid::InsertRow(int32_t index, double height)
{
    if (index < 0)
        return;
    const int32_t r = InsertLine(cells, rowHeights, RowAxis, index, height);
    for (int32_t c = 0; c < GetColumnCount(); ++c)
        if (!FindMergedCell(c, r))
            cells.emplace_back(c, r);
}

void TTilanGrid::DeleteColumn(int32_t index)
{
    DeleteLine(cells, columnWidths, ColumnAxis, index);
}

void TTilanGrid::DeleteRow(int32_t index)
{
    DeleteLine(cells, rowHeights, RowAxis, index);
}

void TTilanGrid::SplitCells(int32_t column1, int32_t row1, int32_t column2, int32_t row2)
{
    std::vector<TTilanCell> pieces;
    for (int32_t c = column1; c <= column2; ++c) {
        for (int32_t r = row1; r <= row2; ++r) {
            // The search is repeated for each position, because an erase invalidates iterators.
            // Once a merged cell is gone its other positions find nothing, as its pieces wait in
            // their own list, so it is split only once.
            auto it =
                std::find_if(cells.begin(), cells.end(), [&](const TTilanCell& cell) { return cell.Covers(c, r); });
            // SplitInto has to run before the erase, since it reads the cell. It refuses single
            // cells, which therefore stay with their text and font.
            if (it != cells.end() && it->SplitInto(pieces))
                cells.erase(it);
        }
    }
    cells.insert(cells.end(), pieces.begin(), pieces.end());
}

void TTilanGrid::MergeCells(int32_t column1, int32_t row1, int32_t column2, int32_t row2)
{
    std::erase_if(cells, [&](const TTilanCell& cell) {
        return column1 <= cell.column && cell.column <= column2 && row1 <= cell.row && cell.row <= row2;
    });
    TTilanCell merged(column1, row1);
    // Both bounds are included: columns 1 to 3 give a span of 3 - 1 + 1 = 3. The new cell has the
    // default font, not that of the cells it replaces.
    merged.columnSpan = column2 - column1 + 1;
    merged.rowSpan = row2 - row1 + 1;
    cells.push_back(std::move(merged));
}
