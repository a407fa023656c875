// The entity point helpers and the entity box.
#include "entities/core/CVklPos.h"
#include "entities/core/CBoundRect.h"

#include "foundation/geometry/Geometry.h"

#include "support/PosExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vkl::test::ExpectPos;
// Far below the 0.0001 that == allows, so ExpectPos catches differences that == would accept.
constexpr double kEps = 1e-9;

TEST(CVklPos, SamePosIsStrictlyCloserThanOneTenThousandth)
{
    EXPECT_TRUE(SamePos(CVklPos(0, 0), CVklPos(0.00009, 0)));
    EXPECT_FALSE(SamePos(CVklPos(0, 0), CVklPos(0.0001, 0)));
    // Both operators use the same distance as SamePos, so equality doesn't carry over: 0 equals
    // 0.00009 and that equals 0.00018, but 0 and 0.00018 differ.
    EXPECT_TRUE(CVklPos(0, 0) == CVklPos(0.00009, 0));
    EXPECT_TRUE(CVklPos(0, 0) != CVklPos(0.0001, 0));
}

TEST(CVklPos, ArithmeticAndMidpoint)
{
    const CVklPos a(1, 2);
    const CVklPos b(3, 6);
    ExpectPos(a + b, 4, 8, kEps);
    ExpectPos(b - a, 2, 4, kEps);
    ExpectPos((a + b) * 0.5, 2, 4, kEps);
    ExpectPos(OffsetPos(a, CVklPos(-1, -2)), 0, 0, kEps);
    CVklPos c = b;
    c.Clear();
    ExpectPos(c, 0, 0, kEps);
}

TEST(CVklPos, PosAngleDirections)
{
    struct Case {
        CVklPos to;
        double angle;
    };
    // Angles run counter-clockwise from the x axis and don't go negative: straight down gives
    // 3π/2, not -π/2. Two equal points have no direction and give 0.
    const Case cases[] = {
        {{0, 1}, Pi / 2}, {{0, -1}, 3 * Pi / 2}, {{-1, 0}, Pi}, {{1, -1}, 7 * Pi / 4}, {{0, 0}, 0.0}, {{1, 0}, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PosAngle(CVklPos(0, 0), c.to), c.angle, 1e-12) << c.to.x << "," << c.to.y;
}

TEST(CVklPos, RotateAndPolar)
{
    ExpectPos(RotatePos(CVklPos(1, 0), CVklPos(0, 0), Pi / 2), 0, 1, 1e-12);
    ExpectPos(RotatePos(CVklPos(2, 1), CVklPos(1, 1), Pi), 0, 1, 1e-12);
    ExpectPos(PolarPos(CVklPos(1, 1), 2, Pi / 2), 1, 3, 1e-12);
}

TEST(CVklPos, MirrorInAxis)
{
    ExpectPos(MirrorPos(CVklPos(1, 1), CVklPos(0, 0), CVklPos(1, 0)), 1, -1, 1e-12);
    ExpectPos(MirrorPos(CVklPos(2, 0), CVklPos(0, 0), CVklPos(1, 1)), 0, 2, 1e-12);
    // No axis direction: the point comes back unchanged.
    ExpectPos(MirrorPos(CVklPos(1, 1), CVklPos(3, 3), CVklPos(3, 3)), 1, 1, kEps);
}

TEST(CVklPos, SweepAngles)
{
    const CVklPos o(0, 0);
    // Positive sweeps run clockwise. The quarter turn from (1, 0) up to (0, 1) is
    // counter-clockwise, hence -π/2; the flag asks for the other way round, 2π - π/2 = 3π/2.
    EXPECT_NEAR(GetSweepAngle(o, CVklPos(1, 0), CVklPos(0, 1), false), -Pi / 2, 1e-12);
    EXPECT_NEAR(GetSweepAngle(o, CVklPos(1, 0), CVklPos(0, 1), true), 3 * Pi / 2, 1e-12);
    // The last point picks the half circle: through (0, 1) it runs counter-clockwise, through (0,
    // -1) clockwise.
    EXPECT_NEAR(GetArcSweep(o, CVklPos(1, 0), CVklPos(-1, 0), CVklPos(0, 1)), -Pi, 1e-12);
    EXPECT_NEAR(GetArcSweep(o, CVklPos(1, 0), CVklPos(-1, 0), CVklPos(0, -1)), Pi, 1e-12);
}

TEST(CVklPos, AngleOutsideSweep)
{
    EXPECT_FALSE(IsAngleOutsideSweep(1.0, 2.0, 1.5));
    EXPECT_FALSE(IsAngleOutsideSweep(1.0, 2.0, 2.0));
    EXPECT_TRUE(IsAngleOutsideSweep(1.0, 2.0, 2.5));
    // A start above the end means that the sweep wraps through 0: from 2.0 up to 2π and on to 1.0,
    // which leaves out 1.5 and takes in 0.5. Equal ends count as the full circle.
    EXPECT_TRUE(IsAngleOutsideSweep(2.0, 1.0, 1.5));
    EXPECT_FALSE(IsAngleOutsideSweep(2.0, 1.0, 0.5));
    EXPECT_FALSE(IsAngleOutsideSweep(1.0, 1.0, 3.0));
}

TEST(CVklPos, CircleFromThreePointsKeepsCounterClockwiseOrder)
{
    CVklPos start(0, 1);
    CVklPos end(1, 0);
    // start and end are passed by reference and may be changed. Counter-clockwise from (0, 1) to
    // (1, 0) is the 270° way round the left, which misses the third point at 45°.
    const CVklPos centre = PosCircleFrom3Points(start, end, CVklPos(std::sqrt(0.5), std::sqrt(0.5)));
    ExpectPos(centre, 0, 0, 1e-9);
    // Exchanged so that the counter-clockwise arc from start to end passes the third point.
    ExpectPos(start, 1, 0, kEps);
    ExpectPos(end, 0, 1, kEps);
}

TEST(CVklPos, LineIntersection)
{
    ExpectPos(PosLineIntersection(CVklPos(0, 0), CVklPos(10, 0), CVklPos(5, -5), CVklPos(5, 5)), 5, 0, 1e-6);
}

TEST(CVklPos, PointInRectExcludesEdges)
{
    const double rect[4] = {0, 0, 10, 5};
    EXPECT_TRUE(IsPosInRect(CVklPos(5, 2), rect));
    EXPECT_FALSE(IsPosInRect(CVklPos(0, 2), rect));
    EXPECT_FALSE(IsPosInRect(CVklPos(5, 5), rect));
}

TEST(CVklPos, NearnessInWorldAndInPixels)
{
    EXPECT_TRUE(IsNearPos(CVklPos(0, 0), CVklPos(0.9, 0), 1.0));
    // A distance equal to the limit doesn't count as near.
    EXPECT_FALSE(IsNearPos(CVklPos(0, 0), CVklPos(1.0, 0), 1.0));
}

TEST(CVklPos, RemoveDuplicatePosComparesWithThePredecessor)
{
    const auto a = RemoveDuplicatePos({{0, 0}, {1, 0}, {1.00005, 0}, {2, 0}});
    ASSERT_EQ(a.size(), 3u);
    ExpectPos(a[0], 0, 0, kEps);
    ExpectPos(a[1], 1, 0, kEps);
    ExpectPos(a[2], 2, 0, kEps);

    // The third point is 0.00012 from the first but just 0.00006 from its neighbour, so it goes
    // too: a chain of tiny steps shrinks to its first point.
    const auto b = RemoveDuplicatePos({{0, 0}, {0.00006, 0}, {0.00012, 0}});
    ASSERT_EQ(b.size(), 1u);
    ExpectPos(b[0], 0, 0, kEps);

    EXPECT_TRUE(RemoveDuplicatePos({}).empty());
}

TEST(CBoundRect, SetCornersInAnyOrder)
{
    CBoundRect box;
    box.SetCorners(5, 1, 2, 4);
    EXPECT_EQ(box.minX, 2);
    EXPECT_EQ(box.minY, 1);
    EXPECT_EQ(box.maxX, 5);
    EXPECT_EQ(box.maxY, 4);
}

TEST(CBoundRect, UnionExtendAndContains)
{
    CBoundRect box;
    box.SetCorners(0, 0, 2, 2);
    // The union gives (0, -1)-(3, 2), and the point (-2, 5) then widens it to (-2, -1)-(3, 5).
    box.UnionRect(1, -1, 3, 1);
    box.ExtendByPoint(-2, 5);
    double minX, minY, maxX, maxY;
    box.GetCorners(minX, minY, maxX, maxY);
    EXPECT_EQ(minX, -2);
    EXPECT_EQ(minY, -1);
    EXPECT_EQ(maxX, 3);
    EXPECT_EQ(maxY, 5);
    EXPECT_EQ(box.ContainsPoint(0, 0), 1);
    // Points on the right or the lower edge are outside.
    EXPECT_EQ(box.ContainsPoint(3, 0), 0);
    EXPECT_EQ(box.ContainsPoint(0, -1), 0);
}

} // namespace
