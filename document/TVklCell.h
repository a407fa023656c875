// One cell of a table (type code 27, no display name): text lines in a font,
// covering a rectangle of the table's grid positions (more than one when
// merged). A cell lives in its table's cell list and is drawn only by the
// table, in the table's style; its own style is stored but never drawn.
#pragma once

#include "entities/core/CEntity.h"

#include "foundation/text/TFontRec.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class CRectangle;
class TTilanCell;

namespace vkl {

// Where the columns and rows of a table lie: running sums of each size plus
// the width of one grid line, so that a cell's place costs no walk over the
// sizes. Positions outside the lists count the sizes that exist.
class TableAxes {
public:
    TableAxes(const std::vector<double>& columnWidths, const std::vector<double>& rowHeights, double lineWidth);

    // Distance from the table's left (top) edge to the start of column (row) i.
    double ColumnStart(std::int64_t i) const { return Start(columns_, i); }
    double RowStart(std::int64_t i) const { return Start(rows_, i); }
    // Length of `span` columns (rows) from i on, not beyond the last one.
    double ColumnLength(std::int64_t i, std::int64_t span) const { return Length(columns_, i, span); }
    double RowLength(std::int64_t i, std::int64_t span) const { return Length(rows_, i, span); }

private:
    static double Start(const std::vector<double>& sums, std::int64_t i);
    static double Length(const std::vector<double>& sums, std::int64_t i, std::int64_t span);

    std::vector<double> columns_; // columns_[i]: start of column i; the last entry is the total
    std::vector<double> rows_;
};

// The grid line width of a table in millimetres: its pen width in points
// converted and rounded to 4 decimals (0.1764 for 0.5 pt).
double TableLineWidthMm(float penWidthPoints);

} // namespace vkl

class TVklCell : public CEntity {
public:
    std::vector<QString> lines;
    TFontRec font;
    std::int32_t column = 0; // first column covered, 0-based
    std::int32_t row = 0;
    std::int32_t columnSpan = 1;
    std::int32_t rowSpan = 1;

    TVklCell();
    TVklCell(const TVklCell& other);
    TVklCell& operator=(const TVklCell& other);

    // A model cell with the lines (each cut at its first zero character),
    // position, spans and font.
    void ToTilanCell(TTilanCell& modelCell) const;
    void AssignFromTilanCell(const TTilanCell& modelCell);

    // The cell's box in the table's own axes (y up) from the table's
    // top-left corner `origin`, with the cell's style; `w` is the grid line
    // width in mm.
    void GetCellRect(CRectangle& rect, const CVklPos& origin, const std::vector<double>& columnWidths,
                     const std::vector<double>& rowHeights, double w) const;
    void GetCellRect(CRectangle& rect, const CVklPos& origin, const vkl::TableAxes& axes) const;
    // Draws the cell as a text box turned by `angle` about the origin: the
    // right and bottom edges always, the left one in the first column and the
    // top one in the first row, so that shared edges are drawn once.
    void DrawInTable(const CVklPos& origin, double angle, const std::vector<double>& columnWidths,
                     const std::vector<double>& rowHeights, std::int32_t hAlign, std::int32_t vAlign,
                     const CVklDrawMode& view) const;
    void DrawInTable(const CVklPos& origin, double angle, const vkl::TableAxes& axes, std::int32_t hAlign,
                     std::int32_t vAlign, const CVklDrawMode& view) const;

    // ---- CEntity operations, in their fixed order ----
    ~TVklCell() override;
    std::unique_ptr<CEntity> Clone() const override;
    // The style defaults, type 27 and no name, the font "宋体" of 12 points
    // in black, position (0, 0) and spans 1; the lines stay.
    void InitDefaults() override;
    void SetFont(const TFontRec& value) override;
    // A cell is never drawn alone.
    void Draw(const CVklDrawMode& dm) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;

private:
    // The type code, text, font and placement of another cell.
    void CopyCell(const TVklCell& other);
};
