#include "foundation/text/GdiTextLayout.h"

#include "foundation/draw/GdipUnits.h"

#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace vkl {

namespace {

// The largest glyphs, in device pixels along the most stretched direction,
// that go to the font engine (as the metafile player bounds its texts).
constexpr double kMaxGlyphPixels = 4000.0;
// The largest ratio of the most to the least stretched direction under
// which glyphs keep their shape well enough to be rasterised as such.
constexpr double kMaxGlyphAnisotropy = 1.5;
// The size at which the outlines of larger or distorted glyphs are taken.
constexpr int kOutlinePixels = 256;

// The largest and the smallest factor by which the transform stretches a
// direction (its singular values).
void Stretches(const QTransform& t, double& largest, double& smallest)
{
    const double sum = t.m11() * t.m11() + t.m12() * t.m12() + t.m21() * t.m21() + t.m22() * t.m22();
    const double det = std::abs(t.m11() * t.m22() - t.m12() * t.m21());
    largest = std::sqrt((sum + std::sqrt(std::max(0.0, sum * sum - 4.0 * det * det))) / 2.0);
    smallest = largest > 0.0 ? det / largest : 0.0;
}

bool IsLineBreakChar(QChar c)
{
    return c == u'\n' || c == u'\r';
}

QString WithoutLineBreaks(QString text)
{
    for (QChar& c : text) {
        if (IsLineBreakChar(c))
            c = u' ';
    }
    return text;
}

QString TrimmedRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

QString TrimmedLeft(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    return text.mid(start);
}

// Splits at CR LF, CR or LF.
std::vector<QString> Paragraphs(const QString& text)
{
    std::vector<QString> result;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!IsLineBreakChar(c)) {
            current.append(c);
            continue;
        }
        result.push_back(current);
        current.clear();
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
    }
    result.push_back(current);
    return result;
}

// Pieces of a paragraph between line-break opportunities, each with the
// spaces that follow it.
std::vector<QString> BreakPieces(const QString& paragraph)
{
    std::vector<QString> pieces;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, paragraph);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        if (end > start)
            pieces.push_back(paragraph.mid(start, end - start));
        start = end;
    }
    if (start < paragraph.size())
        pieces.push_back(paragraph.mid(start));
    return pieces;
}

// Greedy wrapping: pieces join the line while the line, without its trailing
// spaces, fits the width. Widths are summed piece by piece and the whole line
// is measured only where a piece seems to pass the edge, so a long paragraph
// costs time in proportion to its length.
void WrapParagraph(const QString& paragraph, const QFontMetrics& metrics, int width, std::vector<QString>& lines)
{
    QString line;
    qint64 lineWidth = 0; // with trailing spaces
    for (const QString& piece : BreakPieces(paragraph)) {
        qint64 inkWidth = lineWidth + metrics.horizontalAdvance(TrimmedRight(piece));
        if (!line.isEmpty() && inkWidth > width) // near the edge: measure the line as a whole
            inkWidth = metrics.horizontalAdvance(TrimmedRight(line + piece));
        if (!line.isEmpty() && inkWidth > width) {
            lines.push_back(TrimmedRight(line));
            line = TrimmedLeft(piece);
            lineWidth = metrics.horizontalAdvance(line);
        } else {
            line += piece;
            lineWidth += metrics.horizontalAdvance(piece);
        }
    }
    lines.push_back(TrimmedRight(line));
}

} // namespace

std::vector<QString> GdiTextLines(const QString& text, const QFontMetrics& metrics, int width, bool singleLine)
{
    if (singleLine)
        return {WithoutLineBreaks(text)};
    std::vector<QString> lines;
    for (const QString& paragraph : Paragraphs(text))
        WrapParagraph(paragraph, metrics, width, lines);
    return lines;
}

int GdiLineLeft(const QRect& rect, int lineWidth, int hAlign)
{
    const int left = rect.left();
    const int right = rect.left() + rect.width();
    if (hAlign == GdiTextCentre)
        return (left + right - lineWidth) / 2;
    if (hAlign == GdiTextRight)
        return right - lineWidth;
    return left;
}

void DrawBoundedText(QPainter& painter, QPointF baseline, const QString& text)
{
    const QFont& font = painter.font();
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    double largest = 0.0;
    double smallest = 0.0;
    Stretches(painter.combinedTransform(), largest, smallest);
    if (pixels * largest <= kMaxGlyphPixels && smallest * kMaxGlyphAnisotropy >= largest) {
        painter.drawText(baseline, text);
        return;
    }
    if (!std::isfinite(pixels * largest) || pixels <= 0.0)
        return;
    QFont outlineFont = font;
    outlineFont.setPixelSize(kOutlinePixels);
    QPainterPath outlines;
    outlines.addText(QPointF(0.0, 0.0), outlineFont, text);
    const double factor = pixels / kOutlinePixels;
    painter.save();
    painter.translate(baseline);
    painter.scale(factor, factor);
    painter.fillPath(outlines, painter.pen().brush());
    painter.restore();
}

void DrawGdiTextAt(QPainter& painter, int x, int y, const QString& text, int escapement)
{
    const QFontMetrics metrics(painter.font(), painter.device());
    if (escapement == 0) {
        DrawBoundedText(painter, QPointF(x, static_cast<double>(y) + metrics.ascent()), text);
        return;
    }
    painter.save();
    painter.translate(x, y);
    // The turn in whole turns' remainder first: an escapement read from a
    // damaged record may be the smallest int, which has no negation.
    painter.rotate(-static_cast<double>(escapement % 3600) / 10.0);
    DrawBoundedText(painter, QPointF(0, metrics.ascent()), text);
    painter.restore();
}

int DrawGdiText(QPainter& painter, const QString& text, const QRect& rect, const GdiTextFormat& format)
{
    const QFontMetrics metrics(painter.font(), painter.device());
    const std::vector<QString> lines = GdiTextLines(text, metrics, rect.width(), format.singleLine);
    // Positions in 64 bits: many lines of a huge font pass the int range;
    // rows that lie that far off are not drawn.
    const int64_t lineHeight = metrics.height();
    const int64_t block = static_cast<int64_t>(lines.size()) * lineHeight;
    const int64_t bottom = static_cast<int64_t>(rect.top()) + rect.height();
    int64_t top = rect.top();
    if (format.vAlign == GdiTextMiddle)
        top = (rect.top() + bottom - block) / 2;
    else if (format.vAlign == GdiTextBottom)
        top = bottom - block;

    painter.save();
    if (format.clip)
        painter.setClipRect(rect, Qt::IntersectClip);
    for (const QString& line : lines) {
        if (!line.isEmpty() && std::abs(top) <= kPixelLimit)
            DrawGdiTextAt(painter, GdiLineLeft(rect, metrics.horizontalAdvance(line), format.hAlign),
                          static_cast<int>(top), line, format.escapement);
        top += lineHeight;
    }
    painter.restore();
    return static_cast<int>(
        std::clamp<int64_t>(block, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace vkl
