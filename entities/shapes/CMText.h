// The multi-line text, type code 14, display name "多行文本": text lines in
// one font, anchored at the top-left corner of a box and turned with the box.
//
// The stored corners only give the anchor (topLeft) and the direction of the
// text (topLeft → topRight). What is drawn, hit and framed is the laid-out
// text, computed afresh for every drawing context: the line height comes from
// the screen, the line widths from the context's device, both divided by the
// scale that `scaleMode` selects (0: the view's paper scale, so the text keeps
// its point size on the sheet; otherwise the drawing scale, so the point size
// is a size in drawing units).
//
// Base of the slanted text and of the flow-chart shape, and the label of the
// dimension and arrow lines.
#pragma once

#include "entities/shapes/CRectangle.h"

#include "foundation/text/TFontRec.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// Horizontal alignment codes of the layout word's bits 0-1.
constexpr std::int32_t MTextAlignLeft = 0;
constexpr std::int32_t MTextAlignCentre = 1;
constexpr std::int32_t MTextAlignRight = 2;
// Bits 2-3 of the layout word: 1 draws each line from the bottom-left corner
// of its box (a text mirrored about a vertical axis).
constexpr std::int32_t MTextFlipped = 1;

class CMText : public CRectangle {
public:
    std::vector<QString> lines;
    TFontRec font;
    // Bits 0-1 alignment, bits 2-3 flip flag, bits 4-7 kept for whatever a
    // record brings.
    std::int32_t layoutFlags = 0;
    std::uint8_t singleLine = 0;
    // Copied, compared and stored (its low byte), never interpreted here; the
    // flow-chart shape sets 1.
    std::int32_t optionValue = 0;
    std::uint8_t scaleMode = 0;

    CMText();
    CMText(const CMText& other);
    // The corners of the box entity, widened by 10 mm where the top or the
    // left side has no length.
    CMText(const CRectangle& box, const std::vector<QString>& textLines, const TFontRec& textFont);
    CMText& operator=(const CMText& other);

    // Style, corners, lines, font and the layout fields of another text.
    CMText& Assign(const CMText& other);
    void SetText(const QString& text);
    QString GetJoinedText() const;
    void SetLines(const std::vector<QString>& textLines) { lines = textLines; }
    std::vector<QString> GetLines() const { return lines; }
    void SetTopLeft(const CVklPos& point) { topLeft = point; }
    void SetTopRight(const CVklPos& point) { topRight = point; }
    // 0, 1 and 2 are stored as given, anything else as 3 (laid out as left).
    void SetAlignment(std::int32_t alignment);
    std::int32_t GetAlignment() const { return layoutFlags & 0x3; }
    std::int32_t GetFlipFlag() const { return (layoutFlags >> 2) & 0x3; }

    // The scale that sizes the text in this context.
    double SelectedScale(const CVklDrawMode& dm) const;
    // Width of the string on the context's device and the line height on the
    // screen, in the context's device millimetres (× scale: world lengths).
    double TextWidthDevice(const CVklDrawMode& dm, const QString& text) const;
    double LineHeightDevice(const CVklDrawMode& dm) const;
    double GetLayoutWidth(const CVklDrawMode& dm) const;
    double GetLayoutHeight(const CVklDrawMode& dm) const;

    // One box per laid-out line, top to bottom, turned with the text. A text
    // without lines lays out the one line "工".
    void LayoutLines(std::vector<CRectangle>& boxes, const CVklDrawMode& dm) const;
    // The box of all lines: as wide as the widest, as high as all together.
    CRectangle GetLayoutBox(const CVklDrawMode& dm) const;
    // The line boxes in a context at scale 1 on the screen.
    void LayoutLinesOnScreen(std::vector<CRectangle>& boxes) const;
    // Where a line of width w starts when the widest is W (unturned).
    CVklPos GetLineOrigin(double blockWidth, double lineWidth) const;
    // The string with its top-left at the world point, turned by the angle.
    void DrawTextLine(const CVklDrawMode& dm, const QString& text, const CVklPos& point, double angle) const;
    // Turns the text about its layout box's centre so that the rotation grip
    // points at the point (snapped near the axis directions).
    void RotateToPoint(const CVklDrawMode& dm, const CVklPos& point);

    // ---- CEntity operations, in their fixed order ----
    ~CMText() override;
    std::unique_ptr<CEntity> Clone() const override;
    bool IsEqual(const CEntity& other) const override;
    void InitDefaults() override;
    TFontRec GetFont() const override;
    void SetFont(const TFontRec& value) override;
    void Draw(const CVklDrawMode& dm) override;
    void DrawGrips(const CVklDrawMode& dm) override;
    void DrawPickFrame(const CVklDrawMode& dm) override;
    bool HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const override;
    int GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const override;
    bool IsInsideRect(double minX, double minY, double maxX, double maxY) const override;
    void GetBoundRect(CBoundRect& box) const override;
    bool IntersectsRect(const CBoundRect& rect, const CVklDrawMode& dm) const override;
    void MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode) override;
    void Mirror(const CVklPos& axis1, const CVklPos& axis2) override;
    void Scale(const CVklPos& centre, double factorX, double factorY) override;
    void SaveToStream(vkl::FileStream* stream) const override;
    void LoadFromStream(vkl::FileStream* stream) override;

protected:
    // The lines that are laid out and drawn: the joined line in single-line
    // mode, else the lines.
    std::vector<QString> EffectiveLines() const;
};
