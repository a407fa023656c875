// The geometry of the thumbnail grid of the symbol panel: cells of 15 × 16 mm
// laid out row by row across the paint box, with the paint box's height for a
// number of blocks and the cell under a point. Every value is a paint-box
// pixel (a double), converted once from millimetres with the screen's
// resolution.
#pragma once

class TShowPlace {
public:
    // The sizes of the table below at `ScreenDpiX`.
    TShowPlace();
    // The same at another resolution (pixels per inch).
    explicit TShowPlace(double dpi);

    double cellWidth;    // 15 mm
    double cellHeight;   // 16 mm: the thumbnail and its caption band
    double leftMargin;   // 2 mm: x of the first column
    double topMargin;    // 1 mm: y of the first row
    double bottomMargin; // 1 mm below the last row
    double columnGap;    // 1 mm between columns
    double rowGap;       // 1 mm between rows

    // Cells across a paint box `width` wide: the width over the pitch,
    // truncated, and at least 1 (the left margin is not counted, so the last
    // column may reach up to 1 mm past the width).
    int Columns(double width) const;
    // Top-left corner of block `index`'s cell; a negative index leaves x and
    // y as they are.
    void CellOrigin(double width, int index, double& x, double& y) const;
    // The paint box height the grid needs: one row more than the full rows
    // (an empty library has one row, a full last row gets an empty one).
    double TotalHeight(double width, int count) const;
    // The first cell holding the point strictly inside, or -1 (gaps, borders
    // and cells beyond the last block hit nothing).
    int CellAt(double width, int count, double x, double y) const;
    // The rows whose cells meet the band from `top` to `bottom` (pixels):
    // [first, last], empty (first > last) when none do.
    void RowsIn(double top, double bottom, int& first, int& last) const;
};
