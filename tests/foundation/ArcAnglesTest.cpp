// Polar arc angles turned into Qt's parametric, counter-clockwise ones.
#include "foundation/geometry/ArcAngles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vkl::ClockwisePolarArcToQt;
using vkl::PolarToParametricDeg;

// Checks the turn from clockwise polar angles to counter-clockwise parametric ones, first on a
// circle, where both angle kinds agree and just the signs flip, then on ellipses and a box without
// width. Angles are compared unreduced: a start of 360 must come back as -360, not 0.
TEST(ArcAngles, CircleKeepsItsAnglesAndOnlyTheSenseTurns)
{
    const auto q = ClockwisePolarArcToQt(100, 100, 90, 90);
    EXPECT_NEAR(q.start, -90, 1e-9);
    EXPECT_NEAR(q.sweep, -90, 1e-9);
    const auto back = ClockwisePolarArcToQt(100, 100, 360, -180);
    EXPECT_NEAR(back.start, -360, 1e-9);
    EXPECT_NEAR(back.sweep, 180, 1e-9);
}

TEST(ArcAngles, EllipseMeetsTheRayOfThePolarAngle)
{
    // On a 200 × 100 box the 45° ray meets the ellipse where tan t = 2.
    const double t = PolarToParametricDeg(100, 50, 45);
    EXPECT_NEAR(t, std::atan(2.0) * 180 / 3.141592653589793, 1e-9);
    // At t ≈ 63.43° both products are about 44.72, so x equals y and the point does lie on the 45°
    // ray.
    EXPECT_NEAR(100 * std::cos(t * 3.141592653589793 / 180), 50 * std::sin(t * 3.141592653589793 / 180), 1e-9);
    // The axes are fixed points, in every turn.
    EXPECT_NEAR(PolarToParametricDeg(100, 50, 90), 90, 1e-9);
    // 450 is one turn plus 90; an arctangent alone would fold it back to 90.
    EXPECT_NEAR(PolarToParametricDeg(100, 50, 450), 450, 1e-9);
    EXPECT_NEAR(PolarToParametricDeg(100, 50, -180), -180, 1e-9);
}

TEST(ArcAngles, FullTurnsStayFullAndLongerSweepsAreHeld)
{
    EXPECT_NEAR(ClockwisePolarArcToQt(200, 100, 30, 360).sweep, -360, 1e-9);
    // The sweep is limited to one turn with its sign reversed: 720 gives -360, and -500 gives 360.
    EXPECT_NEAR(ClockwisePolarArcToQt(200, 100, 30, 720).sweep, -360, 1e-9);
    EXPECT_NEAR(ClockwisePolarArcToQt(200, 100, 30, -500).sweep, 360, 1e-9);
}

TEST(ArcAngles, DegenerateBoxKeepsThePolarAngles)
{
    // With zero width there is no ellipse for the ray to meet, so 30 and 60 just change sign.
    const auto q = ClockwisePolarArcToQt(0, 100, 30, 60);
    EXPECT_NEAR(q.start, -30, 1e-9);
    EXPECT_NEAR(q.sweep, -60, 1e-9);
}

} // namespace
