// The table, type code 28, display name "表格": a grid of columns and rows
// (sizes in millimetres) filled with text cells, laid out from its top-left
// corner along the direction of its top edge. Besides the tables the user
// draws, every document holds two: the title block and the countersign block.
//
// The four stored corners are only the anchor: the top-left corner is the
// origin of the cells and the top edge gives the angle. What is drawn, hit,
// gripped and bounded is the cells box, the rectangle all cells cover.
// Every column takes its width plus the grid line width w (the pen width in
// millimetres, rounded to 4 decimals), every row its height plus w.
//
// The table has no defaults of its own: InitDefaults is the rectangle's (type
// 3, "矩形"); the constructors set type 28 and "表格" after it.
#pragma once

#include "document/TVklCell.h"

#include "entities/shapes/CRectangle.h"

#include <cstdint>
#include <memory>
#include <vector>

class TTilanGrid;

class TVklGrid : public CRectangle {
public:
    std::vector<TVklCell> cells;
    std::vector<double> columnWidths;
    std::vector<double> rowHeights;
    bool show = true; // the table is drawn
    // Placement of the cell texts: horizontal 0 left, 1 centre, 2 right;
    // vertical 0 top, 1 centre, 2 bottom.
    std::int32_t hAlign = 0;
    std::int32_t vAlign = 2;

    TVklGrid();
    // The corners and style of a drawn rectangle, no cells yet.
    explicit TVklGrid(const CRectangle& box);
    TVklGrid(const TVklGrid& other);
    TVklGrid& operator=(const TVklGrid& other);

    // Corners and style, then copies of the cells, sizes, `show` and placement.
    void Assign(const TVklGrid& other);

    // Appends a column; each existing row gets a new cell in it holding the
    // row's number as its text ("0", "1", ...).
    void AddColumn(double width);
    // Appends a row; each existing column gets a new cell in it with one
    // empty line.
    void AddRow(double height);
    // Removes every cell that starts inside the inclusive range and appends
    // one cell with one empty line spanning it.
    void MergeCells(std::int32_t column1, std::int32_t row1, std::int32_t column2, std::int32_t row2);

    // The grid line width w in mm.
    double GetLineWidth() const;
    // Sum of the column widths (row heights) plus w each; 0 without any.
    double GetTotalWidth() const;
    double GetTotalHeight() const;

    // Draws the cells laid out from `origin` and turned by `angle` (radians)
    // about it, in the table's style; nothing when the table is hidden.
    void DrawCells(const CVklPos& origin, double angle, const CVklDrawMode& view) const;
    // The rectangle every cell covers, turned with the table; left as it is
    // when there are no cells.
    void GetCellsBox(CRectangle& box) const;

    // The grid model of the table editor, and back. Taking a model back
    // replaces the cells, sizes, `show` and placement; corners and style stay.
    void ToTilanGrid(TTilanGrid& model) const;
    void FromTilanGrid(const TTilanGrid& model);

    // ---- CEntity operations, in their fixed order ----
    ~TVklGrid() override;
    std::unique_ptr<CEntity> Clone() const override;
    // The first cell's font; the default font record without cells.
    TFontRec GetFont() const override;
    void SetFont(const TFontRec& value) override;
    void Draw(const CVklDrawMode& dm) override;
    void DrawGrips(const CVklDrawMode& dm) override;
    void DrawPickFrame(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    int GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const override;
    bool IsInsideRect(double minX, double minY, double maxX, double maxY) const override;
    // The cells box's bounds; the point (0, 0) for a table without cells.
    void GetBoundRect(CBoundRect& box) const override;
    // The cells box's rotation grip turns the table about the box's centre
    // (snapped near the axis directions); anything else is the rectangle's.
    void MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;

private:
    // The table's origin (the stored top-left corner) and angle (its top edge).
    double TableAngle() const;
    vkl::TableAxes Axes() const;
};
