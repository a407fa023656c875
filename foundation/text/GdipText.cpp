/*
 * Draws text given in device millimetres by turning positions into pixels and handing them to the
 * layout functions, with the painter rotated about the text's corner. Each draw operation builds a
 * TextPainter, which saves and prepares the painter and restores it on leaving scope; without a
 * ready canvas it holds no painter and nothing is drawn. SetRotationAbout called alone saves
 * nothing, so its caller must put back the returned transform.
 */
#include "foundation/text/GdipText.h"

#include "foundation/base/Numbers.h"
#include "foundation/base/Units.h"
#include "foundation/draw/GdiHelpers.h"
#include "foundation/draw/GdipUnits.h"
#include "foundation/draw/ZCanvas.h"
#include "foundation/text/GdiText.h"
#include "foundation/text/GdiTextLayout.h"
#include "foundation/text/TFontRec.h"

#include <cmath>

namespace {

// Angles this small set no rotation.
constexpr double kNoRotation = 1e-9;

int Trunc(double v)
{
    return vkl::TruncPixels(v);
}

// The canvas's painter set up for one text: state saved, turned by −angle
// about (x, y), the record's font and colour, no background. Restores the
// painter when it goes.
class TextPainter {
public:
    TextPainter(const ZCanvas* canvas, const TFontRec& font, double angle, double x, double y)
    {
        if (!vkl::CanvasReady(canvas))
            return;
        painter_ = canvas->Painter();
        painter_->save();
        // Negated because callers give angles counter-clockwise, while a positive world rotation
        // turns clockwise on a y-down device.
        SetRotationAbout(canvas, -angle, x, y);
        painter_->setFont(vkl::FontFromRecord(canvas, font));
        painter_->setPen(vkl::ToQColor(font.color));
        painter_->setBrush(Qt::NoBrush);
        painter_->setBackgroundMode(Qt::TransparentMode);
        // Separate from the block's angle: the record's own turn is applied later to each line
        // about its own start.
        escapement_ = vkl::FontEscapement(font);
    }
    ~TextPainter()
    {
        if (painter_)
            painter_->restore();
    }
    // A copy would call restore twice for a single save.
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    QPainter* painter() const { return painter_; }
    int escapement() const { return escapement_; }

private:
    QPainter* painter_ = nullptr;
    int escapement_ = 0;
};

} // namespace

namespace vkl {

QTransform RotationAbout(double a, double x, double y)
{
    const double c = std::cos(a);
    const double s = std::sin(a);
    // The translation keeps (x, y) fixed. For a quarter turn about (10, 20), c = 0 and s = 1 give
    // the offset (30, 10), and (10, 20) maps to (−20 + 30, 10 + 10), itself again.
    return QTransform(c, s, -s, c, x - x * c + y * s, y - y * c - x * s);
}

bool TextBlockTop(int vAlign, int top, int bottom, int count, int lineHeight, int spacing, int& firstTop)
{
    // Spacing lies only between rows: 3 rows of 20 with spacing 5 make 70, so between 0 and 100
    // the block starts at 15 in the middle or 30 at the bottom. Doubles keep large products from
    // overflowing int.
    const double block = static_cast<double>(count) * lineHeight + static_cast<double>(count - 1) * spacing;
    switch (vAlign) {
    case 0:
        firstTop = top;
        return true;
    case 1:
        firstTop = Trunc((static_cast<double>(top) + bottom - block) * 0.5);
        return true;
    case 2:
        firstTop = Trunc(bottom - block);
        return true;
    default:
        return false;
    }
}

} // namespace vkl

QTransform SetRotationAbout(const ZCanvas* canvas, double angle, double x, double y)
{
    QPainter* painter = canvas ? canvas->Painter() : nullptr;
    if (!painter)
        return QTransform();
    const QTransform previous = painter->worldTransform();
    // Combined with the transform already set, not replacing it, so (x, y) is read in the
    // painter's present coordinates.
    if (std::abs(angle) > kNoRotation)
        painter->setWorldTransform(vkl::RotationAbout(angle, x, y), true);
    return previous;
}

void DrawRotatedText(const ZCanvas* canvas, const TFontRec& font, double x, double y, double w, double h, double angle,
                     int hAlign, int vAlign, bool singleLine, bool clip, const QString& text)
{
    vkl::DrawOperationScope scope;
    const int left = Trunc(vkl::GdipPixels(canvas, x));
    const int top = Trunc(vkl::GdipPixels(canvas, y));
    // Converted from x + w rather than from w alone, so a neighbour starting at that sum gets the
    // same pixel edge.
    const int right = Trunc(vkl::GdipPixels(canvas, x + w));
    const int bottom = Trunc(vkl::GdipPixels(canvas, y + h));
    TextPainter text_(canvas, font, angle, left, top);
    if (!text_.painter())
        return;
    const vkl::GdiTextFormat format{hAlign, vAlign, singleLine, clip, text_.escapement()};
    vkl::DrawGdiText(*text_.painter(), text, QRect(left, top, right - left, bottom - top), format);
}

void DrawTextLinesInRect(const ZCanvas* canvas, const TFontRec& font, double x, double y, double w, double h,
                         double angle, int hAlign, int vAlign, bool clip, double spacingPt,
                         const std::vector<QString>& lines)
{
    vkl::DrawOperationScope scope;
    const int left = vkl::RoundPixels(vkl::GdipPixels(canvas, x));
    const int top = vkl::RoundPixels(vkl::GdipPixels(canvas, y));
    const int right = vkl::RoundPixels(vkl::GdipPixels(canvas, x + w));
    const int bottom = vkl::RoundPixels(vkl::GdipPixels(canvas, y + h));
    const int spacing = Trunc(vkl::GdipPixels(canvas, vkl::RoundedPointsToMm(spacingPt)));
    TextPainter text_(canvas, font, angle, left, top);
    if (!text_.painter() || lines.empty())
        return;
    const int count = static_cast<int>(lines.size());
    // Reads the font selected in the painter, so it must follow the TextPainter that sets it.
    const int lineHeight = TextLineHeight(canvas);
    int rowTop = 0;
    if (!vkl::TextBlockTop(vAlign, top, bottom, count, lineHeight, spacing, rowTop))
        return;
    // TextBlockTop has already placed the block, so each row is drawn top-aligned and as a single
    // line; a line break inside an entry becomes a space and cannot add a row.
    const vkl::GdiTextFormat format{hAlign, 0, true, clip, text_.escapement()};
    double top_ = rowTop;
    for (const QString& line : lines) {
        if (std::abs(top_) > vkl::kPixelLimit)
            break; // the remaining rows lie far off any device
        rowTop = Trunc(top_);
        vkl::DrawGdiText(*text_.painter(), line, QRect(left, rowTop, right - left, bottom - rowTop), format);
        top_ += static_cast<double>(lineHeight) + spacing;
    }
}

void DrawRotatedTextAt(const ZCanvas* canvas, const TFontRec& font, double x, double y, double angle,
                       const QString& text)
{
    vkl::DrawOperationScope scope;
    const double px = vkl::GdipPixels(canvas, x);
    const double py = vkl::GdipPixels(canvas, y);
    TextPainter text_(canvas, font, angle, px, py);
    // With no rectangle there is no wrapping, alignment or clipping.
    if (text_.painter())
        vkl::DrawGdiTextAt(*text_.painter(), Trunc(px), Trunc(py), text, text_.escapement());
}
