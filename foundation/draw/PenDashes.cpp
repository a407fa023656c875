/*
 * Derives dash lists from a pen's width and style code; the gap factor expects the width already
 * clamped.
 */
#include "foundation/draw/PenDashes.h"

namespace vkl {

double PenPixelWidth(double widthPx)
{
    return widthPx > 1.0 ? widthPx : 1.0;
}

double PenGapFactor(double penWidthPx)
{
    // A 1 px pen gets g = 2; from 2 px on g stays 1, so gaps grow with the pen.
    const double g = 2.0 / penWidthPx;
    return g > 1.0 ? g : 1.0;
}

QList<double> PenDashPattern(int penStyle, double g)
{
    switch (penStyle) {
    case PenStyleDash:
        return {5, g};
    case PenStyleDot:
        return {1, g};
    case PenStyleDashDot:
        return {5, g, 1, g};
    case PenStyleDashDotDot:
        return {5, g, 1, g, 1, g};
    case PenStyleLongDash:
        return {10, g};
    case PenStyleLongerDash:
        return {20, g};
    case PenStyleLongDashDot:
        return {20, g, 1, g};
    default:
        return {};
    }
}

} // namespace vkl
