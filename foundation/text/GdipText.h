// Text of the drawing layer: a text in a rectangle, a list of lines stacked
// in a rectangle and a text at a point, each turned about a corner.
//
// Lengths are device millimetres from the canvas's top-left corner, angles
// radians counter-clockwise on the screen. Texts are drawn in the record's
// font and colour on a transparent background. Each operation leaves the
// canvas's painter as it found it.
#pragma once

#include <QString>
#include <QTransform>

#include <vector>

class TFontRec;
class ZCanvas;

// The text in the rectangle with top-left (x, y) and size w × h, turned
// about that corner: one line (singleLine) or broken at word boundaries to
// the rectangle's width; aligned by the horizontal (0 left, 1 centre,
// 2 right) and vertical (0 top, 1 middle, 2 bottom) codes; kept inside the
// rectangle when `clip` is set.
void DrawRotatedText(const ZCanvas* canvas, const TFontRec& font, double x, double y, double w, double h, double angle,
                     int hAlign, int vAlign, bool singleLine, bool clip, const QString& text);

// Each line on its own row, rows one line height plus `spacingPt` points
// apart; the block placed at the top, middle or bottom of the rectangle
// (any other vertical code draws nothing) and turned about its top-left
// corner.
void DrawTextLinesInRect(const ZCanvas* canvas, const TFontRec& font, double x, double y, double w, double h,
                         double angle, int hAlign, int vAlign, bool clip, double spacingPt,
                         const std::vector<QString>& lines);

// The text with its top-left at (x, y), turned about that point.
void DrawRotatedTextAt(const ZCanvas* canvas, const TFontRec& font, double x, double y, double angle,
                       const QString& text);

// Turns the canvas's painter by `angle` radians about (x, y) device pixels
// (positive clockwise on the y-down device, as the world transform takes
// it); for |angle| ≤ 1e-9 nothing is set. Returns the painter's previous
// world transform, which the caller restores; the identity without a device.
QTransform SetRotationAbout(const ZCanvas* canvas, double angle, double x, double y);

namespace vkl {

// The rotation about (x, y) that SetRotationAbout sets.
QTransform RotationAbout(double angle, double x, double y);

// Top of the first row of a block of `count` rows `lineHeight` apart with
// `spacing` between them, in the rows' rectangle from `top` to `bottom`:
// vertical code 0 top, 1 middle, 2 bottom; false for any other code.
bool TextBlockTop(int vAlign, int top, int bottom, int count, int lineHeight, int spacing, int& firstTop);

} // namespace vkl
