/*
 * Lays out lines of text in a box that may be turned, and draws the chosen edges around it. Draw
 * first tests the box against the visible area, then draws the text and finally the borders. Font
 * size and line spacing are stored for drawing scale 1 and converted to device units on each draw,
 * so the cell itself does not change. Copying by constructor, assignment or Clone runs through
 * Assign.
 */
#include "entities/annotation/CTextCell.h"

#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/PainterClip.h"
#include "foundation/draw/ZCanvas.h"
#include "foundation/text/GdipText.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// A scaled font never gets smaller than this (points).
constexpr float MinScaledPointSize = 1.0f;

} // namespace

CTextCell::CTextCell()
{
    CTextCell::InitDefaults();
}

CTextCell::CTextCell(const CRectangle& box, const std::vector<QString>& textLines, const TFontRec& textFont)
    : CTextCell()
{
    CRectangle::Assign(box);
    lines = textLines;
    font = textFont;
    // Type and name are set again after the rectangle's part is taken over, so the result is a
    // text cell whatever the box was.
    typeCode = vkl::TypeTextCell;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeTextCell);
}

// The default constructor supplies the type code and name; Assign then brings in the content.
CTextCell::CTextCell(const CTextCell& other) : CTextCell()
{
    Assign(other);
}

CTextCell& CTextCell::operator=(const CTextCell& other)
{
    return Assign(other);
}

CTextCell::~CTextCell() = default;

// A new field must be added here and in IsEqual, or copies lose it and comparisons overlook it.
CTextCell& CTextCell::Assign(const CTextCell& other)
{
    CRectangle::Assign(other);
    lines = other.lines;
    font = other.font;
    hAlign = other.hAlign;
    vAlign = other.vAlign;
    lineSpacing = other.lineSpacing;
    borderLeft = other.borderLeft;
    borderTop = other.borderTop;
    borderRight = other.borderRight;
    borderBottom = other.borderBottom;
    return *this;
}

void CTextCell::SetBorders(bool left, bool top, bool right, bool bottom)
{
    // Stored strictly as 0 or 1, because IsEqual compares the bytes themselves and would tell 1
    // from 2.
    borderLeft = left ? 1 : 0;
    borderTop = top ? 1 : 0;
    borderRight = right ? 1 : 0;
    borderBottom = bottom ? 1 : 0;
}

std::unique_ptr<CEntity> CTextCell::Clone() const
{
    auto copy = std::make_unique<CTextCell>();
    copy->Assign(*this);
    return copy;
}

bool CTextCell::IsEqual(const CEntity& other) const
{
    if (!CRectangle::IsEqual(other))
        return false;
    const auto* box = dynamic_cast<const CTextCell*>(&other);
    // The spacing is compared exactly: a NaN never equals.
    return box && font == box->font && lines == box->lines && hAlign == box->hAlign && vAlign == box->vAlign &&
           lineSpacing == box->lineSpacing && borderLeft == box->borderLeft && borderTop == box->borderTop &&
           borderRight == box->borderRight && borderBottom == box->borderBottom;
}

void CTextCell::InitDefaults()
{
    // Resets the rectangle, placement, spacing and borders; the lines and the font keep their
    // values.
    CRectangle::InitDefaults();
    typeCode = vkl::TypeTextCell;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeTextCell);
    hAlign = 0;
    vAlign = 0;
    lineSpacing = 0.0;
    SetBorders(true, true, true, true);
}

void CTextCell::Draw(const CVklDrawMode& dm)
{
    CBoundRect visible;
    dm.GetWorldClipRect(visible);
    if (!IntersectsRect(visible, dm))
        return;
    // The text goes first, so that the edges end up on top of it.
    DrawLines(dm);
    DrawBorders(dm);
}

void CTextCell::DrawLines(const CVklDrawMode& dm) const
{
    QPainter* painter = dm.canvas ? dm.canvas->Painter() : nullptr;
    if (!painter || lines.empty())
        return;
    // The clip is a named local that lives until the function returns, and so covers the text call
    // below.
    const vkl::PainterClip clip(painter, CreateRegion(dm));
    // Only this copy is resized; writing the device size into the member would enlarge or shrink
    // the text again on each draw.
    TFontRec deviceFont = font;
    deviceFont.pointSize = static_cast<float>(dm.WidthToDevice(font.pointSize));
    const TPos2D origin = dm.WorldToDeviceMm(topLeft);
    DrawTextLinesInRect(dm.canvas, deviceFont, origin.x, origin.y, dm.WidthToDevice(GetWidth()),
                        dm.HeightToDevice(GetHeight()), GetAngle(), hAlign, vAlign, false,
                        dm.HeightToDevice(lineSpacing), lines);
}

void CTextCell::DrawBorders(const CVklDrawMode& dm) const
{
    // The entries refer to the corners rather than copy them, which is fine for a table that lives
    // only during this call.
    const struct {
        std::uint8_t on;
        const CVklPos& from;
        const CVklPos& to;
    } edges[] = {{borderLeft, topLeft, bottomLeft},
                 {borderTop, topLeft, topRight},
                 {borderRight, topRight, bottomRight},
                 {borderBottom, bottomLeft, bottomRight}};
    for (const auto& edge : edges) {
        if (edge.on == 0)
            continue;
        CLine line(edge.from, edge.to);
        // The edge takes the cell's own style, so all drawn borders look alike.
        line.AssignStyle(*this);
        line.Draw(dm);
    }
}

void CTextCell::Scale(const CVklPos& centre, double factorX, double factorY)
{
    CRectangle::Scale(centre, factorX, factorY);
    // The smaller factor decides, so the text does not outgrow the box in its tighter direction.
    // Factors 2 and 0.5 turn 10 points into 5; a factor of 0.05 would give 0.5 and is raised to 1.
    const float scaled = static_cast<float>(font.pointSize * std::min(factorX, factorY));
    font.pointSize = scaled < MinScaledPointSize ? MinScaledPointSize : scaled;
}
