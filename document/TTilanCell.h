// One cell of the editable table model: its text lines, its font and the
// rectangle of grid positions it covers (more than one when merged).
#pragma once

#include "foundation/text/TFontRec.h"

#include <QString>

#include <cstdint>
#include <vector>

class TTilanCell {
public:
    // No text, spans 1 at (0, 0), the font "宋体" of 12 points in black.
    TTilanCell();
    TTilanCell(int32_t column, int32_t row);

    // Replaces the lines and the placement; the font stays.
    void Set(const std::vector<QString>& lines, int32_t column, int32_t row, int32_t columnSpan, int32_t rowSpan);
    void GetPosition(int32_t& column, int32_t& row) const;
    void GetSpan(int32_t& columnSpan, int32_t& rowSpan) const;
    // The last column and row covered, inclusive.
    void GetLastColumnRow(int32_t& lastColumn, int32_t& lastRow) const;
    std::vector<QString> GetLines() const { return lines; }
    void SetLines(const std::vector<QString>& newLines) { lines = newLines; }

    // True when the cell covers grid position (c, r).
    bool Covers(int32_t c, int32_t r) const;

    // A merged cell appends one new default cell for each position it covers
    // (columns outer, rows inner) and returns true; the text and font are not
    // carried over. A single cell adds nothing and returns false.
    bool SplitInto(std::vector<TTilanCell>& pieces) const;

    std::vector<QString> lines;
    TFontRec font;
    int32_t column = 0;
    int32_t row = 0;
    int32_t columnSpan = 1;
    int32_t rowSpan = 1;
};
