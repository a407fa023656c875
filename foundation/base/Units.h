// Unit conversions of the whole program: points, pixels, millimetres, inches,
// degrees and radians.
//
// Each function is written in one fixed order of operations, and callers keep
// the order they have always had: the results become pen widths, pixel sizes
// and numbers stored in drawings, and a different order (x * 25.4 / 72 against
// x / 72 * 25.4) can change the last bit. Where a caller needs another order
// than the one a function gives, it writes the formula with the constants
// below instead of calling the function.
#pragma once

#include "foundation/base/Numbers.h"

#include <numbers>

namespace vkl {

// Millimetres in one inch.
inline constexpr double kMmPerInch = 25.4;
// Typographic points in one inch.
inline constexpr double kPointsPerInch = 72.0;
// Millimetres in one point, as one constant (25.4 / 72).
inline constexpr double kMmPerPoint = kMmPerInch / kPointsPerInch;
// The double nearest π (the same value as the geometry's `Pi`).
inline constexpr double kPi = std::numbers::pi;
// Degrees in one radian, as one constant factor (180 / π).
inline constexpr double kDegPerRad = 57.29577951308232;
static_assert(kDegPerRad == 180.0 / std::numbers::pi);

// points / 72 × 25.4.
constexpr double PointsToMm(double points)
{
    return points / kPointsPerInch * kMmPerInch;
}

// mm / 25.4 × 72.
constexpr double MmToPoints(double mm)
{
    return mm / kMmPerInch * kPointsPerInch;
}

// points / 72 × 25.4 rounded to 4 decimals: a pen width or a line spacing
// given in points, as the drawing layer takes it in millimetres.
inline double RoundedPointsToMm(double points)
{
    return RoundDecimals(PointsToMm(points), 4);
}

// pixels / dpi × 25.4: a length of a device of `dpi` dots per inch in mm.
constexpr double PixelsToMm(double pixels, double dpi)
{
    return pixels / dpi * kMmPerInch;
}

// mm / 25.4 × dpi: millimetres as the pixels of a device of `dpi` dots per inch.
constexpr double MmToPixels(double mm, double dpi)
{
    return mm / kMmPerInch * dpi;
}

// Dots per metre of a device of `dpi` dots per inch (unrounded).
constexpr double DotsPerMetre(double dpi)
{
    return dpi * (1000.0 / kMmPerInch);
}

// radians × 180 / π (multiplied first, then divided).
constexpr double RadiansToDegrees(double radians)
{
    return radians * 180.0 / kPi;
}

// degrees × π / 180 (multiplied first, then divided).
constexpr double DegreesToRadians(double degrees)
{
    return degrees * kPi / 180.0;
}

} // namespace vkl
