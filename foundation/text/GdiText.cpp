#include "foundation/text/GdiText.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdiHelpers.h"
#include "foundation/draw/ZCanvas.h"
#include "foundation/text/GdiTextLayout.h"
#include "foundation/text/TFontRec.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr int kMaxFaceNameLength = 31;
constexpr int kPointTenthsPerInch = 720;
constexpr double kEscapementPi = 3.1415926;
// Largest resolution a font height is computed for.
constexpr double kMaxDpi = 100000.0;
// Largest character height a font is given, in pixels.
constexpr int kMaxFontPixels = 32767;
// Characters looked at beyond one per pixel when a word is broken.
constexpr int kGraphemeLookahead = 64;

// Quality codes of the font record.
constexpr std::uint8_t kQualityNonAntialiased = 3;
constexpr std::uint8_t kQualityAntialiased = 4;

int VerticalDpi(const ZCanvas* canvas)
{
    double dpiX = ScreenDpiX;
    double dpiY = ScreenDpiX;
    vkl::CanvasResolution(canvas, dpiX, dpiY);
    return static_cast<int>(std::lround(std::clamp(dpiY, 0.0, kMaxDpi)));
}

QFontMetrics MetricsOn(const ZCanvas* canvas, const QFont& font)
{
    QPaintDevice* device = canvas != nullptr ? canvas->GetHdc() : nullptr;
    return device != nullptr ? QFontMetrics(font, device) : QFontMetrics(font);
}

int LineHeight(const QFontMetrics& metrics)
{
    return metrics.ascent() + metrics.descent();
}

// trunc toward zero, clamped to the int range (NaN gives 0), so that values
// from damaged records cannot overflow.
int TruncToInt(double v)
{
    if (std::isnan(v))
        return 0;
    const double t = std::trunc(v);
    if (t >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (t <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

QString TrimRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

std::vector<QString> SplitHardBreaks(const QString& line)
{
    QString unified = line;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::vector<QString> parts;
    for (const QString& part : unified.split(QLatin1Char('\n')))
        parts.push_back(part);
    return parts;
}

// Index of the last of `ends` from `first` on for which `fits` holds, or
// `first` - 1 when it fails already there. Rows widen with each end, so the
// last fitting one is found by doubling the step and then halving it: a row
// of n ends costs about 2 log n measurements of at most twice its length,
// not n of them.
template <typename Fits> std::ptrdiff_t LastFitting(std::size_t count, std::size_t first, Fits fits)
{
    const auto before = static_cast<std::ptrdiff_t>(first) - 1;
    if (first >= count || !fits(first))
        return before;
    std::size_t good = first;
    std::size_t bad = count;
    for (std::size_t step = 1; good + step < count; step *= 2) {
        if (!fits(good + step)) {
            bad = good + step;
            break;
        }
        good += step;
    }
    while (bad - good > 1) {
        const std::size_t middle = good + (bad - good) / 2;
        if (fits(middle))
            good = middle;
        else
            bad = middle;
    }
    return static_cast<std::ptrdiff_t>(good);
}

// Longest prefix of `text` (whole graphemes, at least one) whose width fits.
// Only the first characters can fit, so only they are looked at.
qsizetype FittingGraphemes(const QFontMetrics& metrics, const QString& text, int width)
{
    const QString head = text.left(std::max(0, width) + kGraphemeLookahead);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, head);
    std::vector<qsizetype> ends;
    for (qsizetype p = finder.toNextBoundary(); p > 0; p = finder.toNextBoundary())
        ends.push_back(p);
    const std::ptrdiff_t last = LastFitting(ends.size(), 0, [&](std::size_t k) {
        return metrics.horizontalAdvance(TrimRight(head.left(ends[k]))) <= width;
    });
    if (last >= 0)
        return ends[static_cast<std::size_t>(last)];
    return ends.empty() ? 1 : std::max<qsizetype>(1, ends.front());
}

// The positions before which the paragraph may break, in order, ending with
// its length.
std::vector<qsizetype> LineBreaks(const QString& text)
{
    std::vector<qsizetype> breaks;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    for (qsizetype p = finder.toNextBoundary(); p > 0; p = finder.toNextBoundary())
        breaks.push_back(p);
    if (breaks.empty() || breaks.back() != text.size())
        breaks.push_back(text.size());
    return breaks;
}

// Length of the longest row from `rowStart` that ends at one of the breaks
// from `first` on and fits the width; 0 when not even the first does.
qsizetype FittingBreaks(const QFontMetrics& metrics, const QString& text, const std::vector<qsizetype>& breaks,
                        std::size_t first, qsizetype rowStart, int width)
{
    const std::ptrdiff_t last = LastFitting(breaks.size(), first, [&](std::size_t k) {
        return metrics.horizontalAdvance(TrimRight(text.mid(rowStart, breaks[k] - rowStart))) <= width;
    });
    return last < static_cast<std::ptrdiff_t>(first) ? 0 : breaks[static_cast<std::size_t>(last)] - rowStart;
}

// Rows of one paragraph wrapped greedily at line-break opportunities; a word
// wider than the rectangle is broken between characters.
void WrapParagraph(const QFontMetrics& metrics, const QString& text, int width, std::vector<QString>& rows)
{
    if (text.isEmpty()) {
        rows.emplace_back();
        return;
    }
    const std::vector<qsizetype> breaks = LineBreaks(text);
    std::size_t next = 0; // first break after the row's start
    qsizetype rowStart = 0;
    while (rowStart < text.size()) {
        while (next < breaks.size() && breaks[next] <= rowStart)
            ++next;
        qsizetype fit = FittingBreaks(metrics, text, breaks, next, rowStart, width);
        if (fit == 0)
            fit = FittingGraphemes(metrics, text.mid(rowStart, breaks[next] - rowStart), width);
        rows.push_back(TrimRight(text.mid(rowStart, fit)));
        rowStart += fit;
    }
}

std::vector<QString> RowsOfLine(const QFontMetrics& metrics, const QString& line, int width, bool singleLine)
{
    std::vector<QString> rows;
    if (singleLine) {
        rows.push_back(line);
        return rows;
    }
    for (const QString& paragraph : SplitHardBreaks(line))
        WrapParagraph(metrics, paragraph, width, rows);
    return rows;
}

int RowLeft(const QFontMetrics& metrics, const QString& text, const vkl::TextRect& rect, int horizontal)
{
    const std::int64_t width = metrics.horizontalAdvance(text);
    if (horizontal == vkl::kAlignRight)
        return TruncToInt(static_cast<double>(rect.right - width));
    if (horizontal == vkl::kAlignCentre) {
        // Centred in whole pixels, the half pixel dropped as integer division does.
        const std::int64_t centred = (std::int64_t{rect.left} + rect.right - width) / 2;
        return TruncToInt(static_cast<double>(centred));
    }
    return rect.left;
}

// Places the rows of one line with their first row's cell top at `top`.
void EmitRows(const QFontMetrics& metrics, const std::vector<QString>& rows, int top, const vkl::TextRect& rect,
              int horizontal, std::vector<vkl::TextRow>& out)
{
    const int lh = LineHeight(metrics);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].isEmpty())
            continue;
        out.push_back({rows[i], RowLeft(metrics, rows[i], rect, horizontal),
                       TruncToInt(top + static_cast<double>(i) * lh), rect});
    }
}

} // namespace

namespace vkl {

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    std::int64_t quotient = product / c;
    const std::int64_t remainder = product % c;
    if (2 * std::llabs(remainder) >= std::llabs(static_cast<std::int64_t>(c)))
        quotient += ((product < 0) != (c < 0)) ? -1 : 1;
    if (quotient > std::numeric_limits<int>::max() || quotient < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(quotient);
}

int FontHeightFromRecord(const ZCanvas* canvas, const TFontRec& font)
{
    const int tenths = TruncToInt(static_cast<double>(font.pointSize) * 10.0);
    const int pixels = MulDiv(tenths, VerticalDpi(canvas), kPointTenthsPerInch);
    return pixels == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -pixels;
}

int FontEscapement(const TFontRec& font)
{
    return TruncToInt(font.angle * 180.0 / kEscapementPi * 10.0);
}

QFont FontFromRecord(const ZCanvas* canvas, const TFontRec& font)
{
    QFont result(font.faceName.left(kMaxFaceNameLength));
    const int height = FontHeightFromRecord(canvas, font);
    result.setPixelSize(
        std::clamp(height == std::numeric_limits<int>::min() ? kMaxFontPixels : std::abs(height), 1, kMaxFontPixels));
    result.setWeight(font.bold == 1 ? QFont::Bold : QFont::Normal);
    result.setItalic(font.italic == 1);
    result.setUnderline(font.underline == 1);
    result.setStrikeOut(font.strikeOut == 1);
    if (font.quality == kQualityNonAntialiased)
        result.setStyleStrategy(QFont::NoAntialias);
    else if (font.quality >= kQualityAntialiased)
        result.setStyleStrategy(QFont::PreferAntialias);
    return result;
}

std::vector<TextRow> LayoutTextInRect(const QFontMetrics& metrics, const std::vector<QString>& lines,
                                      const TextRect& rect, double gap, int horizontal, int vertical, bool singleLine)
{
    std::vector<TextRow> rows;
    if (lines.empty())
        return rows;
    const int lh = LineHeight(metrics);
    const int width = TruncToInt(static_cast<double>(std::int64_t{rect.right} - rect.left));
    TextRect work = rect;
    if (vertical == kAlignBottom) {
        // Stacked upwards: the last line lowest, each block's bottom on the
        // working rectangle's bottom.
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            const std::vector<QString> lineRows = RowsOfLine(metrics, *it, width, singleLine);
            const double block = static_cast<double>(lineRows.size()) * lh;
            EmitRows(metrics, lineRows, TruncToInt(work.bottom - block), work, horizontal, rows);
            work.bottom = TruncToInt(work.bottom - block - gap);
        }
        return rows;
    }
    if (vertical == kAlignMiddle)
        work.top =
            TruncToInt((static_cast<double>(rect.top) + rect.bottom - static_cast<double>(lines.size()) * lh) * 0.5);
    for (const QString& line : lines) {
        double step = lh;
        if (!line.isEmpty()) {
            const std::vector<QString> lineRows = RowsOfLine(metrics, line, width, singleLine);
            EmitRows(metrics, lineRows, work.top, work, horizontal, rows);
            step = static_cast<double>(lineRows.size()) * lh;
        }
        work.top = TruncToInt(step + work.top + gap);
    }
    return rows;
}

} // namespace vkl

QFont CreateFontFromRecord(ZCanvas* canvas, const TFontRec& font)
{
    QPainter* painter = canvas != nullptr ? canvas->Painter() : nullptr;
    if (painter == nullptr)
        return QFont();
    const QFont previous = painter->font();
    painter->setFont(vkl::FontFromRecord(canvas, font));
    return previous;
}

namespace {

// What a measurement of a text depends on: the font as the device gets it,
// the kind and resolution of the device, and the text (empty for a line
// height).
struct MeasureKey {
    QString face;
    int pixelSize = 0;
    int weight = 0;
    int flags = 0; // italic, underline, strike-out, style strategy
    int deviceType = 0;
    int dpiX = 0;
    int dpiY = 0;
    QString text;

    bool operator==(const MeasureKey&) const = default;
};

size_t qHash(const MeasureKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.face, key.pixelSize, key.weight, key.flags, key.deviceType, key.dpiX, key.dpiY,
                      key.text);
}

// The key of a measurement, from the record the same way FontFromRecord
// reads it, so that a remembered value is found without building a font.
MeasureKey KeyOf(const ZCanvas* canvas, const TFontRec& record, const QString& text)
{
    MeasureKey key;
    key.face = record.faceName.left(kMaxFaceNameLength);
    key.pixelSize = vkl::FontHeightFromRecord(canvas, record);
    key.weight = record.bold == 1 ? 1 : 0;
    const int strategy = record.quality == kQualityNonAntialiased ? 1 : record.quality >= kQualityAntialiased ? 2 : 0;
    key.flags = (record.italic == 1 ? 1 : 0) | (record.underline == 1 ? 2 : 0) | (record.strikeOut == 1 ? 4 : 0) |
                (strategy << 3);
    const QPaintDevice* device = canvas->GetHdc();
    key.deviceType = device->devType();
    key.dpiX = device->logicalDpiX();
    key.dpiY = device->logicalDpiY();
    key.text = text;
    return key;
}

// Text widths and line heights in device pixels, remembered: every redraw
// measures the same labels again, and shaping a text costs far more than
// drawing a line. The font substitutions are set at start-up, before
// anything is measured. Bounded: the whole cache is dropped when it is full.
constexpr qsizetype kMeasureCacheLimit = 16384;

int CachedMeasure(const ZCanvas* canvas, const TFontRec& record, const QString& text, bool width)
{
    thread_local QHash<MeasureKey, int> cache;
    MeasureKey key = KeyOf(canvas, record, text);
    if (!width)
        key.flags |= 1 << 30; // a line height, not the width of an empty text
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    const QFontMetrics metrics = MetricsOn(canvas, vkl::FontFromRecord(canvas, record));
    const int value = width ? metrics.horizontalAdvance(text) : LineHeight(metrics);
    if (cache.size() >= kMeasureCacheLimit)
        cache.clear();
    cache.insert(key, value);
    return value;
}

} // namespace

double TextWidthMm(const QString& text, const ZCanvas* canvas, const TFontRec& font)
{
    int width = 0;
    if (!text.isEmpty() && canvas != nullptr && canvas->GetHdc() != nullptr)
        width = CachedMeasure(canvas, font, text, true);
    return PixelsToMm(canvas, width);
}

double TextHeightMm(const ZCanvas* canvas, const TFontRec& font)
{
    int height = 0;
    if (canvas != nullptr && canvas->GetHdc() != nullptr)
        height = CachedMeasure(canvas, font, QString(), false);
    return PixelsToMm(canvas, height);
}

int TextLineHeight(const ZCanvas* canvas)
{
    if (canvas == nullptr || canvas->Painter() == nullptr)
        return 0;
    return LineHeight(MetricsOn(canvas, canvas->Painter()->font()));
}

double CanvasTextWidthMm(const ZCanvas* canvas, const TFontRec& font, const QString& text)
{
    return TextWidthMm(text, canvas, font);
}

double CanvasTextHeightMm(const ZCanvas* canvas, const TFontRec& font)
{
    return TextHeightMm(canvas, font);
}

void DrawTextInRect(ZCanvas* canvas, const TFontRec& font, const std::vector<QString>& lines, const vkl::TextRect& rect,
                    double gap, int horizontal, int vertical, bool singleLine, bool clip)
{
    QPainter* painter = canvas != nullptr ? canvas->Painter() : nullptr;
    if (painter == nullptr || lines.empty())
        return;
    const QFont qfont = vkl::FontFromRecord(canvas, font);
    const QFontMetrics metrics = MetricsOn(canvas, qfont);
    const std::vector<vkl::TextRow> rows =
        vkl::LayoutTextInRect(metrics, lines, rect, gap, horizontal, vertical, singleLine);
    painter->save();
    painter->setFont(qfont);
    painter->setPen(vkl::ToQColor(font.color));
    for (const vkl::TextRow& row : rows) {
        painter->save();
        if (clip)
            painter->setClipRect(QRectF(row.clip.left, row.clip.top,
                                        static_cast<double>(row.clip.right) - row.clip.left,
                                        static_cast<double>(row.clip.bottom) - row.clip.top),
                                 Qt::IntersectClip);
        vkl::DrawBoundedText(*painter, QPointF(row.x, static_cast<double>(row.top) + metrics.ascent()), row.text);
        painter->restore();
    }
    painter->restore();
}
