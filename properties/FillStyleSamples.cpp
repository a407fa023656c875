/*
 * Paints one sample at a time: hatch styles fill the cell with a brush, other styles get the word
 * from FillStyleWord, and the frame is drawn last so that it lies on top. PaintFillSample saves
 * and restores the painter, which leaves DrawCentredWord free to change font and pen.
 */
#include "properties/FillStyleSamples.h"

#include "foundation/draw/HatchPatterns.h"
#include "foundation/draw/StyleCodes.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vkl {

namespace {

constexpr int WordPointSize = 10;

void DrawCentredWord(QPainter& painter, const QRect& cell, const QString& word)
{
    QFont font = painter.font();
    font.setPointSize(WordPointSize);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    // In a cell with left edge 10 and width 60, a word 26 wide starts at 0.5 * 34 + 10 = 27.
    const int x = static_cast<int>(std::trunc(0.5 * (cell.width() - metrics.horizontalAdvance(word)) + cell.left()));
    const int y = static_cast<int>(std::trunc(0.5 * (cell.height() - metrics.height()) + cell.top()));
    painter.setPen(Qt::black);
    painter.drawText(QRect(x, y, metrics.horizontalAdvance(word), metrics.height()), Qt::AlignLeft | Qt::AlignTop,
                     word);
}

} // namespace

QString FillStyleWord(std::int32_t style)
{
    if (style == FillStyleSolid)
        return QStringLiteral("实心");
    if (style == FillStyleNone)
        return QStringLiteral("空心");
    // For a style that is neither hatch nor named, the empty word leaves just the frame.
    return {};
}

void PaintFillSample(QPainter& painter, const QRect& cell, std::int32_t style, const FillSampleLook& look)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (style >= FillStyleFirstHatch && style <= FillStyleLastHatch) {
        // With a common origin the hatch lines of neighbouring cells continue each other.
        painter.setBrushOrigin(0, 0);
        // HatchBrush counts from 0, so style 2 takes pattern 0.
        painter.fillRect(cell, HatchBrush(style - FillStyleFirstHatch, qRgb(0, 0, 0), look.hatchBackground.rgb()));
    } else {
        if (style == FillStyleSolid && look.whiteSolid)
            painter.fillRect(cell, Qt::white);
        DrawCentredWord(painter, cell, FillStyleWord(style));
    }
    // The frame lies along the inside of the cell's edge, whatever its width,
    // so that cells at the edge of the paint box show it whole.
    QPen frame = look.frame;
    frame.setJoinStyle(Qt::MiterJoin);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its line, so half its width is the inset: 1.5 for width 3. Width 0 still
    // draws one pixel and counts as 1.
    const double inset = std::max(1.0, frame.widthF()) / 2.0;
    painter.drawRect(QRectF(cell).adjusted(inset, inset, -inset, -inset));
    painter.restore();
}

} // namespace vkl
