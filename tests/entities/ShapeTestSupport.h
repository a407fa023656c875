// Shared expectations of the shape entity tests.
#pragma once

#include "entities/core/CVklPos.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace vkl::test {

inline void ExpectPos(const CVklPos& actual, double x, double y, double eps = 1e-6)
{
    EXPECT_NEAR(actual.x, x, eps) << "y " << actual.y;
    EXPECT_NEAR(actual.y, y, eps) << "x " << actual.x;
}

// Twice the signed area of the closed walk through the points: negative for
// a clockwise walk with the y axis up.
inline double WalkArea(const std::vector<CVklPos>& points)
{
    double area = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const CVklPos& a = points[i];
        const CVklPos& b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

// The globals the entities read, as a 96 dpi screen sets them.
inline void SetScreenGlobals()
{
    ScreenDpiX = 96.0;
    PickTolerancePx = 96.0 / 25.4;
}

} // namespace vkl::test
