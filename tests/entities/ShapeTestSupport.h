// Shared expectations of the shape entity tests (the point expectations and
// the screen globals come from support/PosExpectations.h).
#pragma once

#include "support/PosExpectations.h"

#include "entities/core/CVklPos.h"

#include <vector>

namespace vkl::test {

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

} // namespace vkl::test
