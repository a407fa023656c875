// Plane geometry: direction angles, arc sweeps, the circle through three
// points, intersections and the segment tests, with their degenerate cases.
#include "foundation/geometry/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

constexpr double kEps = 1e-9;

struct AngleCase {
    TPos2D from;
    TPos2D to;
    double up;   // VectorAngle, in multiples of π
    double down; // VectorAngleDown, in multiples of π
};

void PrintTo(const AngleCase& c, std::ostream* os)
{
    *os << "(" << c.from.x << "," << c.from.y << ")->(" << c.to.x << "," << c.to.y << ")";
}

class DirectionAngles : public ::testing::TestWithParam<AngleCase> {};

TEST_P(DirectionAngles, MeasureFromPlusX)
{
    const AngleCase& c = GetParam();
    EXPECT_NEAR(VectorAngle(c.from, c.to), c.up * Pi, kEps);
    EXPECT_NEAR(VectorAngleDown(c.from, c.to), c.down * Pi, kEps);
}

INSTANTIATE_TEST_SUITE_P(Geometry, DirectionAngles,
                         ::testing::Values(AngleCase{{0, 0}, {1, 0}, 0.0, 0.0},     //
                                           AngleCase{{0, 0}, {0, 1}, 0.5, 1.5},     //
                                           AngleCase{{0, 0}, {0, -1}, 1.5, 0.5},    //
                                           AngleCase{{0, 0}, {-1, 0}, 1.0, 1.0},    //
                                           AngleCase{{0, 0}, {1, 1}, 0.25, 1.75},   //
                                           AngleCase{{0, 0}, {-1, -1}, 1.25, 0.75}, //
                                           AngleCase{{2, 3}, {2, 3}, 0.0, 0.0},     // no length
                                           AngleCase{{0, 0}, {1e-7, 0}, 0.0, 0.0},  // shorter than 1e-6
                                           AngleCase{{0, 0}, {0, -1e-7}, 0.0, 0.0}));

TEST(Geometry, PointDistanceIsEuclidean)
{
    EXPECT_DOUBLE_EQ(PointDistance({1, 1}, {4, 5}), 5.0);
    EXPECT_DOUBLE_EQ(PointDistance({-2, 0}, {-2, 0}), 0.0);
}

TEST(Geometry, PointArithmetic)
{
    const TPos2D sum = TPos2D(1, 2) + TPos2D(3, -5);
    const TPos2D diff = TPos2D(1, 2) - TPos2D(3, -5);
    EXPECT_DOUBLE_EQ(sum.x, 4);
    EXPECT_DOUBLE_EQ(sum.y, -3);
    EXPECT_DOUBLE_EQ(diff.x, -2);
    EXPECT_DOUBLE_EQ(diff.y, 7);
    EXPECT_DOUBLE_EQ(TPos2D().x, 0.0);
}

TEST(Geometry, ArcSweepSignFollowsTheMiddlePoint)
{
    const TPos2D centre(0, 0), start(1, 0), end(0, 1);
    // Through the first quadrant: a quarter turn counter-clockwise.
    EXPECT_NEAR(ArcSweepAngle(centre, start, end, {0.7071, 0.7071}), -0.5 * Pi, kEps);
    // Through (0, −1): three quarters clockwise.
    EXPECT_NEAR(ArcSweepAngle(centre, start, end, {0, -1}), 1.5 * Pi, kEps);
    // The same arcs walked the other way round.
    EXPECT_NEAR(ArcSweepAngle(centre, end, start, {0.7071, 0.7071}), 0.5 * Pi, kEps);
    EXPECT_NEAR(ArcSweepAngle(centre, end, start, {0, -1}), -1.5 * Pi, kEps);
    // Equal start and end angles.
    EXPECT_EQ(ArcSweepAngle(centre, start, {2, 0}, {0, 1}), 0.0);
}

TEST(Geometry, CircleFrom3PointsKeepsOrderedEnds)
{
    TPos2D centre(5, 5), first(1, 0), second(0, 1);
    CircleFrom3Points(centre, first, second, {0.7071, 0.7071});
    EXPECT_NEAR(centre.x, 0.0, 1e-3);
    EXPECT_NEAR(centre.y, 0.0, 1e-3);
    EXPECT_DOUBLE_EQ(first.x, 1.0);
    EXPECT_DOUBLE_EQ(second.y, 1.0);
}

TEST(Geometry, CircleFrom3PointsSwapsEndsSoTheArcRunsCounterClockwise)
{
    TPos2D centre, first(0, 1), second(1, 0);
    CircleFrom3Points(centre, first, second, {0.7071, 0.7071});
    EXPECT_NEAR(centre.x, 0.0, 1e-3);
    EXPECT_NEAR(centre.y, 0.0, 1e-3);
    EXPECT_DOUBLE_EQ(first.x, 1.0);
    EXPECT_DOUBLE_EQ(first.y, 0.0);
    EXPECT_DOUBLE_EQ(second.x, 0.0);
    EXPECT_DOUBLE_EQ(second.y, 1.0);
}

TEST(Geometry, CircleFrom3PointsFindsAnOffCentreCircle)
{
    // Circle about (10, −4) with radius 5.
    TPos2D centre, first(15, -4), second(10, 1);
    CircleFrom3Points(centre, first, second, {10 + 5 * std::cos(0.3), -4 + 5 * std::sin(0.3)});
    EXPECT_NEAR(centre.x, 10.0, 1e-9);
    EXPECT_NEAR(centre.y, -4.0, 1e-9);
}

TEST(Geometry, CircleFrom3PointsOfCollinearPointsIsTheOrigin)
{
    TPos2D centre(7, 7), first(0, 0), second(2, 2);
    CircleFrom3Points(centre, first, second, {1, 1});
    EXPECT_EQ(centre.x, 0.0);
    EXPECT_EQ(centre.y, 0.0);
}

struct IntersectionCase {
    TPos2D a1, a2, b1, b2;
    TPos2D expected;
};

void PrintTo(const IntersectionCase& c, std::ostream* os)
{
    *os << "(" << c.a1.x << "," << c.a1.y << ")-(" << c.a2.x << "," << c.a2.y << ") x (" << c.b1.x << "," << c.b1.y
        << ")-(" << c.b2.x << "," << c.b2.y << ")";
}

class LineIntersections : public ::testing::TestWithParam<IntersectionCase> {};

TEST_P(LineIntersections, MeetWhereExpected)
{
    const IntersectionCase& c = GetParam();
    const TPos2D p = LineIntersection(c.a1, c.a2, c.b1, c.b2);
    EXPECT_NEAR(p.x, c.expected.x, 1e-5);
    EXPECT_NEAR(p.y, c.expected.y, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, LineIntersections,
    ::testing::Values(IntersectionCase{{0, 0}, {2, 2}, {0, 2}, {2, 0}, {1, 1}},     // two diagonals
                      IntersectionCase{{0, 0}, {4, 2}, {-5, 1}, {5, 1}, {2, 1}},    // second line horizontal
                      IntersectionCase{{-5, 3}, {5, 3}, {0, 0}, {1, 1}, {3, 3}},    // first line horizontal
                      IntersectionCase{{2, -1}, {2, 5}, {0, 0}, {4, 4}, {2, 2}},    // first line vertical
                      IntersectionCase{{0, 0}, {1, 1}, {2, 0}, {2, 10}, {2, 2}},    // second line vertical
                      IntersectionCase{{0, 0}, {4, 0}, {0, 2}, {4, 2}, {2, 1}},     // parallel: mid of a2, b1
                      IntersectionCase{{0, 0}, {4, 0}, {4, 2}, {0, 2}, {4, 1}},     // opposite directions
                      IntersectionCase{{0, 0}, {1, 1}, {3, 0}, {4, 1}, {2, 0.5}})); // parallel diagonals

TEST(Geometry, PointOnSegment)
{
    EXPECT_TRUE(PointOnSegment({1, 1}, {0, 0}, {2, 2}));
    EXPECT_TRUE(PointOnSegment({2, 2}, {0, 0}, {2, 2}));  // the far end
    EXPECT_FALSE(PointOnSegment({3, 3}, {0, 0}, {2, 2})); // beyond the far end
    EXPECT_FALSE(PointOnSegment({-1, -1}, {0, 0}, {2, 2}));
    EXPECT_FALSE(PointOnSegment({1, 1.1}, {0, 0}, {2, 2}));
    // The start point counts only when the segment's direction is 0.
    EXPECT_TRUE(PointOnSegment({0, 0}, {0, 0}, {5, 0}));
    EXPECT_FALSE(PointOnSegment({0, 0}, {0, 0}, {0, 5}));
}

TEST(Geometry, SegmentsIntersectAndParallel)
{
    EXPECT_TRUE(SegmentsIntersect({0, 0}, {2, 2}, {0, 2}, {2, 0}));
    EXPECT_FALSE(SegmentsIntersect({0, 0}, {1, 1}, {3, 0}, {2, 1})); // lines cross outside both
    EXPECT_FALSE(SegmentsIntersect({0, 0}, {2, 0}, {0, 1}, {2, 1})); // parallel
    EXPECT_FALSE(SegmentsIntersect({0, 0}, {2, 0}, {2, 1}, {0, 1})); // antiparallel
    EXPECT_TRUE(SegmentsParallel({0, 0}, {2, 1}, {5, 5}, {9, 7}));
    EXPECT_TRUE(SegmentsParallel({0, 0}, {2, 1}, {9, 7}, {5, 5}));
    EXPECT_FALSE(SegmentsParallel({0, 0}, {2, 1}, {0, 0}, {1, 2}));
}

TEST(Geometry, SegmentTouchesRect)
{
    // Box left 0, top 1, right 1, bottom 0.
    EXPECT_TRUE(SegmentTouchesRect({-1, 0.5}, {2, 0.5}, 0, 1, 1, 0)); // crosses both sides
    EXPECT_TRUE(SegmentTouchesRect({0.5, 0.5}, {5, 5}, 0, 1, 1, 0));  // one end inside
    EXPECT_TRUE(SegmentTouchesRect({5, 5}, {0.5, 0.5}, 0, 1, 1, 0));  // the other end inside
    EXPECT_TRUE(SegmentTouchesRect({0.5, 3}, {0.5, -3}, 0, 1, 1, 0)); // crosses top and bottom
    EXPECT_FALSE(SegmentTouchesRect({2, 2}, {3, 5}, 0, 1, 1, 0));     // wholly outside
    EXPECT_FALSE(SegmentTouchesRect({-1, 2}, {2, 2}, 0, 1, 1, 0));    // passes above
}

TEST(Geometry, SegmentTouchesRectAgreesWithTheSideCrossingsEverywhere)
{
    // Segments around, across and just beside the box, at every scale: the
    // quick answer for segments clear of the box must be the one the four
    // side crossings give.
    const double left = -3, top = 2, right = 5, bottom = -1;
    const auto bySides = [&](const TPos2D& a, const TPos2D& b) {
        const auto inside = [&](const TPos2D& p) { return left < p.x && p.x < right && bottom < p.y && p.y < top; };
        const TPos2D tl(left, top), tr(right, top), br(right, bottom), bl(left, bottom);
        return inside(a) || inside(b) || SegmentsIntersect(a, b, tl, tr) || SegmentsIntersect(a, b, tr, br) ||
               SegmentsIntersect(a, b, br, bl) || SegmentsIntersect(a, b, bl, tl);
    };
    int touching = 0;
    for (int i = 0; i < 4000; ++i) {
        // A deterministic spread of points from 10 box sizes away to the
        // box's edges themselves.
        const double t = i * 0.7548776662466927;
        const double spread = std::pow(10.0, (i % 7) - 3);
        TPos2D a(1 + spread * 8 * std::sin(t * 3.1), 0.5 + spread * 6 * std::cos(t * 1.7));
        TPos2D b(right + spread * std::sin(t * 5.3), (i % 3 == 0 ? top : 0.5) + spread * std::cos(t * 2.9));
        if (i % 4 == 0) {
            // Ending on a side or a corner, coming from outside.
            const double along = std::fmod(std::fabs(t), 1.0);
            b = i % 8 == 0 ? TPos2D(right, bottom + along * (top - bottom))
                           : TPos2D(left + along * (right - left), top);
            a = TPos2D(b.x + spread * (1 + std::fabs(std::sin(t))), b.y + spread * std::cos(t * 7.0));
        }
        const bool expected = bySides(a, b);
        touching += expected ? 1 : 0;
        ASSERT_EQ(SegmentTouchesRect(a, b, left, top, right, bottom), expected) << i;
    }
    EXPECT_GT(touching, 400);
    EXPECT_LT(touching, 3600);
}

TEST(Geometry, ViewMappingFlipsYAndScales)
{
    TViewMapping mapping;
    TPos2D p = mapping.WorldToDevice({3, 4});
    EXPECT_DOUBLE_EQ(p.x, 3);
    EXPECT_DOUBLE_EQ(p.y, -4);

    mapping.deviceOriginX = 100;
    mapping.deviceOriginY = 50;
    mapping.worldOriginX = 10;
    mapping.worldOriginY = 20;
    mapping.scaleX = mapping.scaleY = 2;
    p = mapping.WorldToDevice({30, 40});
    EXPECT_DOUBLE_EQ(p.x, 30 / 2.0 - 10 / 2.0 + 100);
    EXPECT_DOUBLE_EQ(p.y, 50 - (40 / 2.0 - 20 / 2.0));
    EXPECT_DOUBLE_EQ(mapping.DeviceLengthToWorld(1.5), 3.0);
}

TEST(Geometry, PiIsTheNearestDouble)
{
    EXPECT_EQ(Pi, 3.141592653589793);
    EXPECT_EQ(Pi, std::acos(-1.0));
}

} // namespace
