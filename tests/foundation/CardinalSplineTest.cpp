// Cardinal splines as Bézier chains: counts, end points and the tangents of
// the default tension.
#include "foundation/geometry/CardinalSpline.h"

#include <gtest/gtest.h>

namespace {

using vkl::CardinalSplineToBeziers;

constexpr double kEps = 1e-9;

void ExpectPoint(QPointF actual, QPointF expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), kEps);
    EXPECT_NEAR(actual.y(), expected.y(), kEps);
}

TEST(CardinalSpline, OpenSplinePassesEveryPointWithThreePointsPerSegment)
{
    const std::vector<QPointF> points{{0, 0}, {10, 10}, {20, 0}};
    const auto bez = CardinalSplineToBeziers(points, false);
    ASSERT_EQ(bez.size(), 7u);
    ExpectPoint(bez[0], points[0]);
    ExpectPoint(bez[3], points[1]);
    ExpectPoint(bez[6], points[2]);
    // Middle tangent: (P2 − P0) × 0.5 / 3 on either side.
    ExpectPoint(bez[2], QPointF(10 - 20 / 6.0, 10));
    ExpectPoint(bez[4], QPointF(10 + 20 / 6.0, 10));
    // The ends take the end point as their missing neighbour.
    ExpectPoint(bez[1], QPointF(10 / 6.0, 10 / 6.0));
    ExpectPoint(bez[5], QPointF(20 - 10 / 6.0, 10 / 6.0));
}

TEST(CardinalSpline, ClosedSplineReturnsToItsStart)
{
    const std::vector<QPointF> points{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const auto bez = CardinalSplineToBeziers(points, true);
    ASSERT_EQ(bez.size(), 13u);
    ExpectPoint(bez.front(), points[0]);
    ExpectPoint(bez.back(), points[0]);
    // At the start the neighbours wrap round: (P1 − P3) / 6.
    ExpectPoint(bez[1], QPointF(10 / 6.0, -10 / 6.0));
    ExpectPoint(bez[11], QPointF(-10 / 6.0, 10 / 6.0));
}

TEST(CardinalSpline, TwoPointsGiveAStraightSegmentAndFewerAreLeftAlone)
{
    const auto bez = CardinalSplineToBeziers({{0, 0}, {6, 0}}, false);
    ASSERT_EQ(bez.size(), 4u);
    ExpectPoint(bez[1], QPointF(1, 0));
    ExpectPoint(bez[2], QPointF(5, 0));
    EXPECT_EQ(CardinalSplineToBeziers({{3, 4}}, false).size(), 1u);
    EXPECT_TRUE(CardinalSplineToBeziers({}, true).empty());
}

TEST(CardinalSpline, ZeroTensionGivesTheStraightPolygon)
{
    const auto bez = CardinalSplineToBeziers({{0, 0}, {10, 10}, {20, 0}}, false, 0.0);
    ExpectPoint(bez[1], QPointF(0, 0));
    ExpectPoint(bez[2], QPointF(10, 10));
}

} // namespace
