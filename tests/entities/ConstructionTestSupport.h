// Shared fixtures and expectations of the construction-symbol tests.
#pragma once

#include "EntityTestContext.h"
#include "ShapeTestSupport.h"

#include "entities/core/CLine.h"
#include "entities/shapes/CArc.h"

#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <QImage>

#include <vector>

namespace vkl::test {

// Tolerance of the worked examples, given to four decimals.
inline constexpr double ExampleEps = 1e-4;

class ConstructionTest : public ::testing::Test {
protected:
    void SetUp() override { SetScreenGlobals(); }
};

// The part is an arc from start to end through the third point.
inline void ExpectArc(const CEntity* part, const CVklPos& start, const CVklPos& end, const CVklPos& third,
                      double eps = ExampleEps)
{
    const auto* arc = dynamic_cast<const CArc*>(part);
    ASSERT_NE(arc, nullptr);
    ExpectPos(arc->startPoint, start.x, start.y, eps);
    ExpectPos(arc->endPoint, end.x, end.y, eps);
    ExpectPos(arc->thirdPoint, third.x, third.y, eps);
}

// The part is a plain line (type 2) from a to b.
inline void ExpectLine(const CEntity* part, const CVklPos& a, const CVklPos& b, double eps = ExampleEps)
{
    const auto* line = dynamic_cast<const CLine*>(part);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetType(), 2);
    ExpectPos(line->startPoint, a.x, a.y, eps);
    ExpectPos(line->endPoint, b.x, b.y, eps);
}

// The points one by one.
inline void ExpectPoints(const std::vector<CVklPos>& actual, const std::vector<CVklPos>& expected, double eps = 1e-9)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectPos(actual[i], expected[i].x, expected[i].y, eps);
    }
}

// Some pixel of the 3 × 3 block around the world point differs from white.
inline bool Inked(const EntityTestContext& c, const QImage& image, double x, double y)
{
    const QPoint p = c.Pixel(x, y);
    return CountDifferent(image, QRect(p.x() - 1, p.y() - 1, 3, 3)) > 0;
}

} // namespace vkl::test
