#include "foundation/geometry/ArcAngles.h"
#include "foundation/base/Units.h"

#include <algorithm>
#include <cmath>

namespace vkl {

namespace {

constexpr double kFullTurnDeg = 360.0;

} // namespace

double PolarToParametricDeg(double a, double b, double polarDeg)
{
    if (!(std::abs(a) > 0.0) || !(std::abs(b) > 0.0) || !std::isfinite(polarDeg))
        return polarDeg;
    const double theta = polarDeg / kDegPerRad;
    const double t = std::atan2(std::abs(a) * std::sin(theta), std::abs(b) * std::cos(theta)) * kDegPerRad;
    // t lies in the same quadrant as the polar angle: bring it into its turn.
    return polarDeg + std::remainder(t - polarDeg, kFullTurnDeg);
}

QtArcAngles ClockwisePolarArcToQt(double width, double height, double startDeg, double sweepDeg)
{
    const double sweep = std::clamp(sweepDeg, -kFullTurnDeg, kFullTurnDeg);
    const double a = width * 0.5;
    const double b = height * 0.5;
    const double t0 = PolarToParametricDeg(a, b, startDeg);
    double t1 = PolarToParametricDeg(a, b, startDeg + sweep);
    if (std::abs(sweep) >= kFullTurnDeg)
        t1 = t0 + sweep;
    // Clockwise on the y-down device is Qt's negative sense.
    return QtArcAngles{-t0, -(t1 - t0)};
}

} // namespace vkl
