/*
 * Draws a sample from a stored brush colour, pen style, width, colour and corner shape. Each
 * setter stores its value and asks for a repaint; paintEvent later reads them and takes the square
 * or the rounded way. Both ways get their outline from OutlinePen.
 */
#include "document/forms/ShapeSwatch.h"

#include "foundation/draw/GdiHelpers.h"
#include "foundation/draw/PenDashes.h"

#include <QPainter>

#include <algorithm>

namespace vkl {

namespace {

constexpr int HintWidth = 41;
constexpr int HintHeight = 21;
constexpr int MaxPenWidth = 8;

} // namespace

ShapeSwatch::ShapeSwatch(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ShapeSwatch::SetBrushColor(std::int32_t colour)
{
    brushColor_ = colour;
    update();
}

void ShapeSwatch::SetPenStyle(std::int32_t style)
{
    penStyle_ = style;
    update();
}

void ShapeSwatch::SetPenWidth(int width)
{
    // The width stays within 1 to 8: 0 becomes 1 and 20 becomes 8.
    penWidth_ = std::clamp(width, 1, MaxPenWidth);
    update();
}

void ShapeSwatch::SetPenColor(std::int32_t colour)
{
    penColor_ = colour;
    update();
}

void ShapeSwatch::SetRounded(bool rounded)
{
    rounded_ = rounded;
    update();
}

QSize ShapeSwatch::sizeHint() const
{
    return {HintWidth, HintHeight};
}

void ShapeSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (rounded_) {
        PaintRounded(painter);
        return;
    }
    // The fill covers the whole widget and comes first, so the gaps of a dashed outline show the
    // brush colour.
    painter.fillRect(rect(), ToQColor(brushColor_));
    if (penStyle_ == PenStyleNone)
        return;
    painter.setPen(OutlinePen());
    painter.setBrush(Qt::NoBrush);
    // The outline lies just inside the widget, whatever the pen's width.
    const double inset = penWidth_ / 2.0;
    // Half the stroke lies on either side of the path: at width 3 the inset is 1.5, and the stroke
    // covers the outer 3 pixels.
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

QPen ShapeSwatch::OutlinePen() const
{
    QPen pen(ToQColor(penColor_));
    pen.setWidth(penWidth_);
    // Qt's default square caps would lengthen each dash and eat into the gaps.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    const QList<double> dashes = PenDashPattern(penStyle_, PenGapFactor(PenPixelWidth(penWidth_)));
    // Setting a pattern also turns the pen into a custom dashed one; with an empty pattern it
    // stays solid.
    if (!dashes.isEmpty())
        pen.setDashPattern(dashes);
    return pen;
}

void ShapeSwatch::PaintRounded(QPainter& painter) const
{
    // The corners' radius follows the smaller side, as a rounded shape of
    // the form designer draws it: an eighth of the side, at least 2 pixels.
    const double inset = penWidth_ / 2.0;
    const QRectF outline = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // At the hinted size of 41 by 21 the radius is 21 / 8 = 2.625; a smaller side under 16 pixels
    // gets 2.
    const double radius = std::max(2.0, std::min(width(), height()) / 8.0);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The call that draws the outline also fills the shape, so a style without a line takes an
    // empty pen here instead of returning early.
    painter.setPen(penStyle_ == PenStyleNone ? QPen(Qt::NoPen) : OutlinePen());
    painter.setBrush(ToQColor(brushColor_));
    painter.drawRoundedRect(outline, radius, radius);
}

} // namespace vkl
