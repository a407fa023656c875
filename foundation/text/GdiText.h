// Fonts from font records, text measured in millimetres, and lists of text
// lines laid out and drawn in a rectangle.
//
// A record's font gets the character height of the platform rule,
// height = −MulDiv(trunc(points × 10), vertical dpi, 720) pixels of the
// canvas, used as the font's pixel size; so the same record gives more
// pixels on a printer than on the screen.
#pragma once

#include <QFont>
#include <QString>

#include <cstdint>
#include <vector>

class QFontMetrics;
class TFontRec;
class ZCanvas;

namespace vkl {

// a × b / c rounded half away from zero, in 64-bit intermediate arithmetic;
// −1 when c is 0.
int MulDiv(int a, int b, int c);

// −MulDiv(trunc(points × 10), canvas's vertical dpi, 720): negative for a
// character height. Measured with the screen's resolution without a canvas.
int FontHeightFromRecord(const ZCanvas* canvas, const TFontRec& font);

// The record's angle in tenths of a degree: trunc(angle × 180 / 3.1415926 ×
// 10).
int FontEscapement(const TFontRec& font);

// The Qt font of the record on this canvas (face cut to 31 characters, pixel
// size from FontHeightFromRecord, weight, style flags and quality). Rotation is
// not part of a Qt font: text drawing turns the painter by FontEscapement.
QFont FontFromRecord(const ZCanvas* canvas, const TFontRec& font);

// A rectangle in device pixels, right and bottom exclusive, as the text
// layout takes it.
struct TextRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// Alignment codes of the text operations.
inline constexpr int kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2;
inline constexpr int kAlignTop = 0, kAlignMiddle = 1, kAlignBottom = 2;

// One row of laid-out text: its text, the left end of its ink box and the top
// of its line cell (the baseline lies `ascent` below), and the rectangle that
// clips it.
struct TextRow {
    QString text;
    int x = 0;
    int top = 0;
    TextRect clip;
};

// Lays out `lines` in `rect` as DrawTextInRect draws them: each line wraps at
// line-break opportunities to the rectangle's width unless `singleLine`;
// lines follow one another by their height plus `gap`; a middle-aligned list
// starts at trunc((top + bottom − n × line height) / 2); a bottom-aligned list
// stacks upwards from the bottom, the last line lowest.
std::vector<TextRow> LayoutTextInRect(const QFontMetrics& metrics, const std::vector<QString>& lines,
                                      const TextRect& rect, double gap, int horizontal, int vertical, bool singleLine);

} // namespace vkl

// Selects the record's font into the canvas's painter and returns the font
// that was selected before (restore it when done). Nothing happens without a
// painter; the returned font is then a default one.
QFont CreateFontFromRecord(ZCanvas* canvas, const TFontRec& font);

// Width of the whole text, and height of one line, in the record's font, in
// millimetres of the canvas.
double TextWidthMm(const QString& text, const ZCanvas* canvas, const TFontRec& font);
double TextHeightMm(const ZCanvas* canvas, const TFontRec& font);
// Height in pixels of the font currently selected into the canvas's painter
// (ascent + descent); 0 without a painter.
int TextLineHeight(const ZCanvas* canvas);
double CanvasTextWidthMm(const ZCanvas* canvas, const TFontRec& font, const QString& text);
double CanvasTextHeightMm(const ZCanvas* canvas, const TFontRec& font);

// Draws a list of lines in the rectangle (device pixels) in the record's font
// and colour, on a transparent background; `clip` keeps the text inside.
void DrawTextInRect(ZCanvas* canvas, const TFontRec& font, const std::vector<QString>& lines, const vkl::TextRect& rect,
                    double gap, int horizontal, int vertical, bool singleLine, bool clip);
