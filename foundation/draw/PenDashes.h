// Pen widths and dash patterns of the pen style codes: 0 solid, 1 dash,
// 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 no line, 6 long dash, 7 longer dash,
// 8 long dash-dot. Dash and gap lengths are multiples of the pen width.
#pragma once

#include "foundation/draw/StyleCodes.h"

#include <QList>

namespace vkl {

// Every pen is at least one device pixel wide.
double PenPixelWidth(double widthPx);

// The gap factor g of a pen `penWidthPx` wide (already at least 1): gaps of
// g pen widths are max(2, pen width) pixels long.
double PenGapFactor(double penWidthPx);

// The dash pattern of a pen style in pen widths (dash, gap, dash, gap, ...);
// empty for solid, for no line and for unknown codes.
QList<double> PenDashPattern(int penStyle, double gapFactor);

} // namespace vkl
