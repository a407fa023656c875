// The text box, type code 26, display name "文本框": lines of text laid out
// inside a box that may lie at any angle, with up to four drawn border edges.
//
// Mostly built for a moment to draw a text in a box: a table draws each of its
// cells through one, the flow-chart shape its label and the axis line its
// number. It is a complete entity of its own as well, but its record is the
// rectangle's: a text box read from a file has no text and all four borders.
#pragma once

#include "entities/shapes/CRectangle.h"

#include "foundation/text/TFontRec.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class CTextCell : public CRectangle {
public:
    std::vector<QString> lines;
    TFontRec font; // size in points at drawing scale 1
    // Placement codes: horizontal 0 left, 1 centred, 2 right (each line);
    // vertical 0 top, 1 middle, 2 bottom (the block of lines).
    std::int32_t hAlign = 0;
    std::int32_t vAlign = 0;
    // Extra space between two lines, points at drawing scale 1.
    double lineSpacing = 0.0;
    // The edges drawn: left (top-left to bottom-left), top (top-left to
    // top-right), right (top-right to bottom-right), bottom (bottom-left to
    // bottom-right).
    std::uint8_t borderLeft = 1;
    std::uint8_t borderTop = 1;
    std::uint8_t borderRight = 1;
    std::uint8_t borderBottom = 1;

    CTextCell();
    // The style and corners of the box, the lines and the font; placement,
    // spacing and borders keep their defaults.
    CTextCell(const CRectangle& box, const std::vector<QString>& textLines, const TFontRec& textFont);
    CTextCell(const CTextCell& other);
    CTextCell& operator=(const CTextCell& other);

    // Style, corners, lines, font, placement, spacing and borders of another box.
    CTextCell& Assign(const CTextCell& other);
    // All four borders at once.
    void SetBorders(bool left, bool top, bool right, bool bottom);

    // ---- CEntity operations, in their fixed order ----
    ~CTextCell() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    void Draw(const CVklDrawMode& dm) override;
    void Scale(const CVklPos& centre, double factorX, double factorY) override;

private:
    // The lines, clipped to the box.
    void DrawLines(const CVklDrawMode& dm) const;
    void DrawBorders(const CVklDrawMode& dm) const;
};
