// Pens and fill brushes made from a drawing attribute record.
#pragma once

#include "foundation/draw/StyleCodes.h"

#include <QBrush>
#include <QPen>

#include <memory>

class ZCanvas;
class TCanvasProp;

// Sets colour, width and dash pattern of `pen` from the record, the width
// measured in the canvas's device pixels. Every pen is at least one pixel
// wide; gaps are max(2, pen width) pixels; pen style 5 (no line) strokes
// nothing; unknown styles stay solid. Caps are flat, joins mitred.
void SetupPen(QPen& pen, const ZCanvas* canvas, const TCanvasProp& prop);

// The fill brush of the record: solid for fill style 0, none for 1, hatch
// style code − 2 for codes 2 to 54 (foreground the fill colour, opaque
// background the hatch background colour); none for codes beyond 54. Hatch
// tiles lie in the brush's own coordinates; the painter aligns them to the
// device origin. The hatch cell is scaled for the canvas's resolution (none:
// a 96 dpi screen), so it keeps its spacing in millimetres.
std::unique_ptr<QBrush> CreateFillBrush(const TCanvasProp& prop, const ZCanvas* canvas = nullptr);
