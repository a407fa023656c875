// The editable model of a table: column widths and row heights in
// millimetres and a list of cells, each covering a rectangle of grid
// positions. The table editor works on it; table entities convert to and
// from it. Plain data: it neither draws nor is stored.
//
// Every grid position is covered by at most one cell; after the add, insert
// and merge operations every position is covered by exactly one. Cells are
// never sorted: lookups take the first match in list order.
#pragma once

#include "document/TTilanCell.h"

#include <cstdint>
#include <vector>

class TTilanGrid {
public:
    // Empty lists; the table shown, text centred across and at the bottom.
    TTilanGrid() = default;

    int32_t GetColumnCount() const { return static_cast<int32_t>(columnWidths.size()); }
    int32_t GetRowCount() const { return static_cast<int32_t>(rowHeights.size()); }
    // Sizes in mm; 0.0 for an index outside the list, where the setters do
    // nothing.
    double GetColumnWidth(int32_t i) const;
    double GetRowHeight(int32_t i) const;
    void SetColumnWidth(int32_t i, double mm);
    void SetRowHeight(int32_t i, double mm);
    double GetFirstRowHeight() const { return GetRowHeight(0); }

    // The sizes plus one grid line before, between and after them; a grid
    // without columns (rows) is one line wide (high).
    double GetTotalWidth(double lineWidth) const;
    double GetTotalHeight(double lineWidth) const;

    void SetCells(const std::vector<TTilanCell>& list) { cells = list; }
    void SetColumnWidths(const std::vector<double>& list) { columnWidths = list; }
    void SetRowHeights(const std::vector<double>& list) { rowHeights = list; }
    std::vector<TTilanCell> GetCells() const { return cells; }

    // The first cell's font, null without cells.
    const TFontRec* GetFirstCellFont() const;
    void SetFontAll(const TFontRec& font);

    // The first cell in list order covering (column, row), or null.
    TTilanCell* FindMergedCell(int32_t column, int32_t row);
    const TTilanCell* FindMergedCell(int32_t column, int32_t row) const;

    // Appends a column (row) and one new cell for it in every existing row
    // (column).
    void AddColumn(double width);
    void AddRow(double height);
    // Inserts before `index` (appends when it is not below the count; an
    // index below 0 does nothing). Merged cells reaching over the insertion
    // point grow; positions left uncovered get new cells.
    void InsertColumn(int32_t index, double width);
    void InsertRow(int32_t index, double height);
    // Removes one column (row): cells after it move back, merged cells over it
    // shrink, single cells on it go. An index outside the grid does nothing.
    void DeleteColumn(int32_t index);
    void DeleteRow(int32_t index);
    // Inclusive bounds, column1 <= column2 and row1 <= row2. Splitting breaks
    // every merged cell that touches the range into single empty cells (also
    // its part outside the range); merging removes the cells that start inside
    // the range and appends one empty cell spanning it.
    void SplitCells(int32_t column1, int32_t row1, int32_t column2, int32_t row2);
    void MergeCells(int32_t column1, int32_t row1, int32_t column2, int32_t row2);

    std::vector<TTilanCell> cells;
    std::vector<double> columnWidths;
    std::vector<double> rowHeights;
    bool show = true;
    int32_t hAlign = 1; // 0 left, 1 centre, 2 right
    int32_t vAlign = 2; // 0 top, 1 centre, 2 bottom
};
