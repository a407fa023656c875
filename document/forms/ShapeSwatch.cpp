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
    penWidth_ = std::clamp(width, 1, MaxPenWidth);
    update();
}

QSize ShapeSwatch::sizeHint() const
{
    return {HintWidth, HintHeight};
}

void ShapeSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(brushColor_));
    if (penStyle_ == PenStyleNone)
        return;
    QPen pen(Qt::black);
    pen.setWidth(penWidth_);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    const QList<double> dashes = PenDashPattern(penStyle_, PenGapFactor(PenPixelWidth(penWidth_)));
    if (!dashes.isEmpty())
        pen.setDashPattern(dashes);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The outline lies just inside the widget, whatever the pen's width.
    const double inset = penWidth_ / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

} // namespace vkl
