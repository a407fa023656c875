// Shared set-up of the polyline and polygon tests: a drawing context at
// scale 1 on which the pick tolerance is exactly one world millimetre, and
// short ways to write vertex lists and compare them.
#pragma once

#include "EntityTestContext.h"
#include "support/PosExpectations.h"

#include "entities/core/CVklPos.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace vkl::test {

class PolylineTest : public ::testing::Test {
protected:
    void SetUp() override { SetScreenGlobals(); }
    EntityTestContext ctx;
    const CVklDrawMode& dm() const { return ctx.dm; }
};

using Points = std::vector<CVklPos>;

// The list as "(x y) (x y) …" with coordinates rounded to 1e-6, so that a
// failed comparison shows both lists.
inline std::string Describe(const Points& points)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(6);
    for (const CVklPos& p : points) {
        const auto round = [](double v) { return std::round(v * 1e6) / 1e6 + 0.0; };
        text << '(' << round(p.x) << ' ' << round(p.y) << ") ";
    }
    return text.str();
}

// Equal lists: the same count and every point within `eps` of its partner.
inline void ExpectPoints(const Points& actual, const Points& expected, double eps = 1e-5)
{
    bool same = actual.size() == expected.size();
    for (std::size_t i = 0; same && i < actual.size(); ++i)
        same = std::fabs(actual[i].x - expected[i].x) < eps && std::fabs(actual[i].y - expected[i].y) < eps;
    EXPECT_TRUE(same) << "actual   " << Describe(actual) << "\nexpected " << Describe(expected);
}

} // namespace vkl::test
