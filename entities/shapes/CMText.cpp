// CMText: construction, the plain members, the line layout, drawing and the
// hit and box queries that work on the laid-out text.
#include "entities/shapes/CMText.h"

#include "entities/core/EntityTypes.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/ZScrCanvas.h"
#include "foundation/text/GdiText.h"
#include "foundation/text/GdipText.h"

#include <algorithm>
#include <cmath>

namespace {

// A degenerate side of the creating box is widened to this length (mm).
constexpr double DegenerateSideWidening = 10.0;
constexpr float DefaultPointSize = 12.0f;
// Layout bits that the defaults keep: 4-7.
constexpr std::int32_t KeptLayoutBits = 0xF0;
// Laid out in place of a text without lines, so that it keeps a box.
const QString PlaceholderLine = QStringLiteral("工");
// Point sizes beyond this (a view zoomed past any use, or a damaged record)
// are not drawn.
constexpr double MaxDrawnPointSize = 100000.0;

} // namespace

// A virtual call made in a constructor stops at this class, so a derived class has to run its own
// defaults. The new text holds exactly one default line.
CMText::CMText()
{
    InitDefaults();
}

// Copies the lines without running this class's InitDefaults, which would append a default line to
// them. The type code is set to the multi-line text's own even when the source is a derived
// object.
CMText::CMText(const CMText& other)
    : CRectangle(other), lines(other.lines), font(other.font), layoutFlags(other.layoutFlags),
      singleLine(other.singleLine), optionValue(other.optionValue), scaleMode(other.scaleMode)
{
    typeCode = vkl::TypeMText;
}

CMText::CMText(const CRectangle& box, const std::vector<QString>& textLines, const TFontRec& textFont) : CMText()
{
    // Assigned, not appended, so the default line left by the delegated constructor disappears.
    lines = textLines;
    font = textFont;
    SetCorners(box.GetTopLeft(), box.GetBottomRight(), box.GetBottomLeft(), box.GetTopRight());
    // The side from topLeft to topRight gives the text its direction, so it must not collapse to a
    // point. y grows upwards here: a box with all corners at (5, 5) becomes one with x from 5 to
    // 15 and y from 5 down to -5.
    if (SamePos(topLeft, topRight)) {
        topRight.x = topLeft.x + DegenerateSideWidening;
        bottomRight.x = topLeft.x + DegenerateSideWidening;
    }
    if (SamePos(topLeft, bottomLeft)) {
        bottomLeft.y = topLeft.y - DegenerateSideWidening;
        bottomRight.y = topLeft.y - DegenerateSideWidening;
    }
}

CMText& CMText::operator=(const CMText& other)
{
    return Assign(other);
}

CMText::~CMText() = default;

CMText& CMText::Assign(const CMText& other)
{
    CRectangle::Assign(other);
    lines = other.lines;
    font = other.font;
    layoutFlags = other.layoutFlags;
    singleLine = other.singleLine;
    scaleMode = other.scaleMode;
    optionValue = other.optionValue;
    return *this;
}

// The string becomes one line as it stands; it is not split at line breaks.
void CMText::SetText(const QString& text)
{
    lines = {text};
}

// Nothing is put between the lines: "ab" and "cd" give "abcd".
QString CMText::GetJoinedText() const
{
    QString joined;
    for (const QString& line : lines)
        joined += line;
    return joined;
}

void CMText::SetAlignment(std::int32_t alignment)
{
    const std::int32_t code = (alignment >= 0 && alignment <= 2) ? alignment : 3;
    // Only bits 0-1 change, so the flip flag and the higher bits survive: 0x14 with alignment 2
    // becomes 0x16.
    layoutFlags = (layoutFlags & ~0x3) | code;
}

std::vector<QString> CMText::EffectiveLines() const
{
    // In single-line mode the result has one element even when there are no lines (an empty
    // string), so LayoutLines then lays out that empty string and not the placeholder.
    if (singleLine != 0)
        return {GetJoinedText()};
    return lines;
}

// ---- Measuring and layout ----

double CMText::SelectedScale(const CVklDrawMode& dm) const
{
    return scaleMode == 0 ? dm.paperScale : dm.scale;
}

double CMText::TextWidthDevice(const CVklDrawMode& dm, const QString& text) const
{
    return TextWidthMm(text, dm.canvas, font) / SelectedScale(dm);
}

double CMText::LineHeightDevice(const CVklDrawMode& dm) const
{
    return CanvasTextHeightMm(DrawModeScreenCanvas, font) / SelectedScale(dm);
}

double CMText::GetLayoutWidth(const CVklDrawMode& dm) const
{
    return GetLayoutBox(dm).GetWidth();
}

double CMText::GetLayoutHeight(const CVklDrawMode& dm) const
{
    return GetLayoutBox(dm).GetHeight();
}

CVklPos CMText::GetLineOrigin(double blockWidth, double lineWidth) const
{
    CVklPos origin = topLeft;
    const std::int32_t alignment = GetAlignment();
    if (alignment == MTextAlignCentre)
        origin.x += (blockWidth - lineWidth) * 0.5;
    else if (alignment == MTextAlignRight)
        origin.x += blockWidth - lineWidth;
    return origin;
}

// Appends to the vector without clearing it, so callers pass an empty one to keep box i matched to
// line i.
void CMText::LayoutLines(std::vector<CRectangle>& boxes, const CVklDrawMode& dm) const
{
    std::vector<QString> laidOut = EffectiveLines();
    if (laidOut.empty())
        laidOut.push_back(PlaceholderLine);
    const double s = dm.scale;
    const double a = PosAngle(topLeft, topRight);
    // Multiplying by the drawing scale turns the device measure into a world length. A measured 30
    // mm at scale 4 and paper scale 2 gives 30 / 2 * 4 = 60 when scaleMode is 0, and 30 / 4 * 4 =
    // 30 otherwise.
    const double h = LineHeightDevice(dm) * s;
    std::vector<double> widths;
    widths.reserve(laidOut.size());
    for (const QString& line : laidOut)
        widths.push_back(TextWidthDevice(dm, line) * s);
    // The placeholder guarantees at least one width, so the iterator can be dereferenced.
    const double widest = *std::max_element(widths.begin(), widths.end());
    for (std::size_t i = 0; i < laidOut.size(); ++i) {
        const CVklPos o = GetLineOrigin(widest, widths[i]);
        // Lines stack downwards, towards smaller y: with h = 5 the second line runs from 5 to 10
        // below the anchor.
        const double top = o.y - h * static_cast<double>(i);
        const double bottom = o.y - h * static_cast<double>(i + 1);
        const double right = o.x + widths[i];
        CRectangle box(CVklPos(o.x, top), CVklPos(right, bottom), CVklPos(o.x, bottom), CVklPos(right, top));
        // All boxes turn about the same anchor, not about their own corners; this keeps the lines
        // stacked and aligned after turning.
        box.Rotate(topLeft, a);
        boxes.push_back(box);
    }
}

CRectangle CMText::GetLayoutBox(const CVklDrawMode& dm) const
{
    std::vector<CRectangle> boxes;
    LayoutLines(boxes, dm);
    double width = 0.0;
    double height = 0.0;
    // The widest line has no alignment shift and starts at topLeft, so a box of that width from
    // topLeft covers the shorter lines under any alignment.
    for (const CRectangle& box : boxes) {
        width = std::max(width, box.GetWidth());
        height += box.GetHeight();
    }
    const CVklPos tl = topLeft;
    CRectangle layout(tl, CVklPos(tl.x + width, tl.y - height), CVklPos(tl.x, tl.y - height),
                      CVklPos(tl.x + width, tl.y));
    layout.Rotate(tl, GetAngle());
    return layout;
}

// Serves queries that get no drawing context, such as GetBoundRect, so their result does not
// depend on the current view.
void CMText::LayoutLinesOnScreen(std::vector<CRectangle>& boxes) const
{
    ZScrCanvas screen;
    CVklDrawMode dm;
    dm.Set(&screen, DrawModeOrdinary, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0);
    LayoutLines(boxes, dm);
}

// ---- Drawing ----

void CMText::DrawTextLine(const CVklDrawMode& dm, const QString& text, const CVklPos& point, double angle) const
{
    if (text.isEmpty())
        return;
    TFontRec scaled = font;
    // Uses the same scale as the line boxes, so that the glyphs and their boxes change size
    // together.
    const double size = dm.DivX(font.pointSize, SelectedScale(dm));
    // Checked before narrowing to float. A rejected size skips the string without reporting
    // anything.
    if (!std::isfinite(size) || size <= 0.0 || size > MaxDrawnPointSize)
        return;
    scaled.pointSize = static_cast<float>(size);
    const TPos2D device = dm.WorldToDeviceMm(point);
    DrawRotatedTextAt(dm.canvas, scaled, device.x, device.y, angle, text);
}

void CMText::Draw(const CVklDrawMode& dm)
{
    std::vector<CRectangle> boxes;
    LayoutLines(boxes, dm);
    const std::vector<QString> drawn = EffectiveLines();
    const double a = PosAngle(topLeft, topRight);
    const bool fromBottom = GetFlipFlag() == MTextFlipped;
    // The strings come from EffectiveLines, without the placeholder: a text without lines has a
    // box to frame and pick, but nothing is drawn in it.
    for (std::size_t i = 0; i < drawn.size() && i < boxes.size(); ++i) {
        const CVklPos point = fromBottom ? boxes[i].GetBottomLeft() : boxes[i].GetTopLeft();
        DrawTextLine(dm, drawn[i], point, a);
    }
}

void CMText::DrawGrips(const CVklDrawMode& dm)
{
    // Frames the laid-out text, since the stored corners need not match its size.
    CRectangle layout = GetLayoutBox(dm);
    layout.CRectangle::DrawPickFrame(dm);
    layout.DrawRotateGrip(dm);
}

void CMText::DrawPickFrame(const CVklDrawMode& dm)
{
    CRectangle layout = GetLayoutBox(dm);
    layout.CRectangle::DrawPickFrame(dm);
}

// ---- Hits and boxes ----

bool CMText::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    std::vector<CRectangle> boxes;
    LayoutLines(boxes, dm);
    for (const CRectangle& box : boxes) {
        if (box.ContainsPoint(point))
            return true;
    }
    CVklPos grip;
    return GetLayoutBox(dm).HitRotateGrip(dm, point, grip, tolerance);
}

// The corners are never reported as grips. MoveOrStretch relies on this: a drag from the rotation
// grip turns the text, any other moves it whole.
int CMText::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    return GetLayoutBox(dm).HitRotateGrip(dm, point, grip, tolerance) ? GripRotate : GripNone;
}

bool CMText::IsInsideRect(double minX, double minY, double maxX, double maxY) const
{
    CBoundRect box;
    GetBoundRect(box);
    // The frame of the extent is inside when its lower left and upper right
    // corners are (ordered as a rectangle from two corners orders them).
    const double rect[4] = {minX, minY, maxX, maxY};
    const CVklPos lowerLeft(std::min(box.minX, box.maxX), std::min(box.minY, box.maxY));
    const CVklPos upperRight(std::max(box.minX, box.maxX), std::max(box.minY, box.maxY));
    return IsPosInRect(lowerLeft, rect) && IsPosInRect(upperRight, rect);
}

void CMText::GetBoundRect(CBoundRect& box) const
{
    std::vector<CRectangle> boxes;
    LayoutLinesOnScreen(boxes);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        CBoundRect one;
        boxes[i].CRectangle::GetBoundRect(one);
        // The first box replaces whatever the caller passed in; a union from the start would mix
        // old values into the extent. Layout yields at least one box, so the result is always set.
        if (i == 0)
            box = one;
        else
            box.UnionRect(one);
    }
}

bool CMText::IntersectsRect(const CBoundRect& rect, const CVklDrawMode& dm) const
{
    const CRectangle layout = GetLayoutBox(dm);
    // Runs the general test on the layout box as a plain rectangle, so virtual calls inside it
    // reach CRectangle's versions and not this class's.
    return layout.CEntity::IntersectsRect(rect, dm);
}

// ---- Style ----

std::unique_ptr<CEntity> CMText::Clone() const
{
    return std::make_unique<CMText>(*this);
}

bool CMText::IsEqual(const CEntity& other) const
{
    if (!CRectangle::IsEqual(other))
        return false;
    const auto* text = dynamic_cast<const CMText*>(&other);
    // Lines must agree in number, order and content; the same joined text split differently is
    // unequal, even in single-line mode.
    if (text == nullptr || text->lines != lines)
        return false;
    return font == text->font && layoutFlags == text->layoutFlags && optionValue == text->optionValue &&
           singleLine == text->singleLine && scaleMode == text->scaleMode;
}

void CMText::InitDefaults()
{
    CRectangle::InitDefaults();
    typeCode = vkl::TypeMText;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeMText);
    // Set after the base defaults so that these values win: the box itself has neither fill nor
    // outline.
    SetFillStyle(vkl::FillStyleNone);
    SetPenStyle(vkl::PenStyleNone);
    // Appended, not replacing: a class that runs these defaults again after
    // construction (the slanted text) holds the line twice.
    lines.push_back(QStringLiteral("文本"));
    font.color = 0;
    font.faceName = QStringLiteral("宋体");
    font.pointSize = DefaultPointSize;
    // Clears alignment and flip but not bits 4-7: 0x56 becomes 0x50.
    layoutFlags &= KeptLayoutBits;
    optionValue = 0;
    singleLine = 0;
    scaleMode = 0;
}

TFontRec CMText::GetFont() const
{
    return font;
}

void CMText::SetFont(const TFontRec& value)
{
    font = value;
}
