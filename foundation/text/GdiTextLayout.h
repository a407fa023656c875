// Text laid out in a rectangle the way the Windows text functions do it:
// single line or broken at word boundaries (and between CJK characters),
// lines stacked at the font's full height, aligned left, centred or right,
// placed at the top, the middle or the bottom of the rectangle, clipped to it
// or not.
#pragma once

#include <QFontMetrics>
#include <QRect>
#include <QString>

#include <vector>

class QPainter;

namespace vkl {

// Alignment codes of the text operations.
enum GdiTextHAlign { GdiTextLeft = 0, GdiTextCentre = 1, GdiTextRight = 2 };
enum GdiTextVAlign { GdiTextTop = 0, GdiTextMiddle = 1, GdiTextBottom = 2 };

struct GdiTextFormat {
    int hAlign = GdiTextLeft;
    int vAlign = GdiTextTop;
    bool singleLine = false; // one line, line breaks included; otherwise wrap at the rectangle's width
    bool clip = false;       // clip to the rectangle
    int escapement = 0;      // each line turned about its start, tenths of a degree counter-clockwise
};

// The lines of `text`: the whole text as one line (single-line, line-break
// characters shown as spaces), or broken at its line breaks and wherever the
// next word would pass `width` pixels. A word wider than the rectangle keeps
// a line of its own, unbroken. The spaces at a wrap are dropped.
std::vector<QString> GdiTextLines(const QString& text, const QFontMetrics& metrics, int width, bool singleLine);

// Draws `text` with the painter's font and pen in `rect` (device pixels) and
// returns the height of the laid-out block (lines × line height).
int DrawGdiText(QPainter& painter, const QString& text, const QRect& rect, const GdiTextFormat& format);

// Draws one line with its cell's top-left at (x, y): the baseline lies one
// ascent below y. A non-zero escapement (tenths of a degree, counter-clockwise
// on the screen) turns the line about that corner.
void DrawGdiTextAt(QPainter& painter, int x, int y, const QString& text, int escapement = 0);

// Draws `text` with the painter's font and pen, its baseline starting at
// `baseline`. Glyphs that the painter's transform makes larger than a
// screen (more than 4000 device pixels along any direction), or distorts
// (axes stretched unequally, a shear), never reach the font engine's glyph
// rasteriser, which needs memory by the square of their size: they are
// filled from their outlines, taken at a moderate size and scaled.
void DrawBoundedText(QPainter& painter, QPointF baseline, const QString& text);

// The horizontal start of a line `lineWidth` pixels wide in `rect`.
int GdiLineLeft(const QRect& rect, int lineWidth, int hAlign);

} // namespace vkl
