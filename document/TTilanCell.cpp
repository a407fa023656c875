/*
 * Holds a cell's text and placement and answers which grid positions it covers. Covers and
 * SplitInto treat start and span as a half-open range.
 */
#include "document/TTilanCell.h"

namespace {

TFontRec DefaultCellFont()
{
    return TFontRec(QStringLiteral("宋体"), 12, 0);
}

} // namespace

TTilanCell::TTilanCell() : font(DefaultCellFont()) {}

TTilanCell::TTilanCell(int32_t c, int32_t r) : font(DefaultCellFont()), column(c), row(r) {}

void TTilanCell::Set(const std::vector<QString>& newLines, int32_t c, int32_t r, int32_t cSpan, int32_t rSpan)
{
    lines = newLines;
    column = c;
    row = r;
    columnSpan = cSpan;
    rowSpan = rSpan;
}

void TTilanCell::GetPosition(int32_t& c, int32_t& r) const
{
    c = column;
    r = row;
}

void TTilanCell::GetSpan(int32_t& cSpan, int32_t& rSpan) const
{
    cSpan = columnSpan;
    rSpan = rowSpan;
}

void TTilanCell::GetLastColumnRow(int32_t& lastColumn, int32_t& lastRow) const
{
    // A cell at column 2 with span 3 ends at 2 + 3 - 1 = 4.
    lastColumn = column + columnSpan - 1;
    lastRow = row + rowSpan - 1;
}

bool TTilanCell::Covers(int32_t c, int32_t r) const
{
    // Start 2 and span 3 cover 2, 3 and 4 but not 5; a span of 0 covers nothing.
    return column <= c && c < column + columnSpan && row <= r && r < row + rowSpan;
}

bool TTilanCell::SplitInto(std::vector<TTilanCell>& pieces) const
{
    if (columnSpan <= 1 && rowSpan <= 1)
        return false;
    // Pieces are appended, so one list can collect several cells. It must not be the list holding
    // this cell, as growth could move the cell during the loop.
    for (int32_t c = column; c < column + columnSpan; ++c)
        for (int32_t r = row; r < row + rowSpan; ++r)
            pieces.emplace_back(c, r);
    return true;
}
