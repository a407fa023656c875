// Expectations on points and the drawing globals the geometry tests assume.
#pragma once

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/geometry/TPos2D.h"

#include <gtest/gtest.h>

namespace vkl::test {

// The tolerance of ExpectPos when a test names none.
inline constexpr double kPosTolerance = 1e-6;

// Each coordinate within `eps` of the expected one; a failure shows the
// other coordinate too.
inline void ExpectPos(const TPos2D& actual, double x, double y, double eps = kPosTolerance)
{
    EXPECT_NEAR(actual.x, x, eps) << "y " << actual.y;
    EXPECT_NEAR(actual.y, y, eps) << "x " << actual.x;
}

inline void ExpectPos(const TPos2D& actual, const TPos2D& expected, double eps = kPosTolerance)
{
    ExpectPos(actual, expected.x, expected.y, eps);
}

// The screen resolution the entities read, as a 96 dpi screen sets it (the
// pick tolerance comes with the drawing context).
inline void SetScreenGlobals()
{
    ScreenDpiX = 96.0;
}

} // namespace vkl::test
