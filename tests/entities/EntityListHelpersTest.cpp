// Helpers over entity lists and point lists: boxes, picks, comparisons,
// pointer snaps, side outlines and alignment searches.
#include "EntityTestContext.h"
#include "PickTolerance.h"
#include "TestEntity.h"

#include "entities/core/CLine.h"
#include "entities/core/EntityListHelpers.h"

#include "foundation/geometry/Geometry.h"

#include "support/PosExpectations.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPos;
using vkl::test::TestEntity;

void ExpectPoints(const std::vector<CVklPos>& actual, const std::vector<CVklPos>& expected)
{
    // A fatal failure leaves only this helper, not the calling test, but it keeps the loop from
    // indexing past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectPos(actual[i], expected[i].x, expected[i].y);
    }
}

class ListHelpers : public ::testing::Test {
protected:
    // Runs before each test body, but after ctx has been constructed as a member of the fixture.
    void SetUp() override { vkl::test::SetScreenGlobals(); }
    EntityTestContext ctx;
};

TEST(AngleSnap, ToleranceIsFourDegrees)
{
    // π / 45 is 180° / 45 = 4°; the angles in the cases below are chosen around this limit.
    EXPECT_DOUBLE_EQ(AngleSnapTolerance, Pi / 45.0);
}

TEST(AngleSnap, SnapDirection45)
{
    struct Case {
        CVklPos point;
        bool snaps;
        CVklPos result;
    };
    // A snapped point is projected onto the direction, not turned at its old distance: (10, 10.5)
    // lands at (10 + 10.5) / 2 = 10.25 on both axes.
    const Case cases[] = {
        {{10, 0.5}, true, {10, 0}},         // 2.9° above 0
        {{10, 1}, false, {10, 1}},          // 5.7°: free
        {{10, 10.5}, true, {10.25, 10.25}}, // onto the diagonal
        {{10, -0.5}, true, {10, 0}},        // just below 2π: caught by 2π
        {{-0.3, -10}, true, {0, -10}},      // near 3π/2
        {{-10, 0.4}, true, {-10, 0}},       // near π
    };
    for (const Case& c : cases) {
        // A copy, because the call moves the point in place.
        CVklPos p = c.point;
        EXPECT_EQ(SnapDirection45(CVklPos(0, 0), p), c.snaps) << c.point.x << "," << c.point.y;
        // Also checked when nothing snaps: the point must then come back unchanged.
        ExpectPos(p, c.result.x, c.result.y);
    }
}

TEST(AngleSnap, SnapToDirectionDoesNotWrapAngles)
{
    // This point lies at about 357.1°. Measured from 0 that is far outside the tolerance, measured
    // from 2π only 2.9°, so a caller that wants both sides of the axis must try both angles.
    CVklPos p(10, -0.5);
    EXPECT_FALSE(SnapToDirection(CVklPos(0, 0), 0.0, p, AngleSnapTolerance));
    ExpectPos(p, 10, -0.5);
    EXPECT_TRUE(SnapToDirection(CVklPos(0, 0), 2 * Pi, p, AngleSnapTolerance));
    ExpectPos(p, 10, 0);
}

TEST_F(ListHelpers, SnapToLinesWithinFourAndAHalfPixels)
{
    // Offsets are given in pixels and converted to world units, so the test holds at whatever
    // scale the context uses: 4 pixels are inside the limit, 5 outside.
    const double pixel = ctx.dm.WorldPerPixel();
    CVklPos near(5, 4 * pixel);
    EXPECT_TRUE(SnapToLineAtAngle(CVklPos(0, 0), 0.0, near, ctx.dm));
    ExpectPos(near, 5, 0);
    CVklPos far(5, 5 * pixel);
    EXPECT_FALSE(SnapToLineAtAngle(CVklPos(0, 0), 0.0, far, ctx.dm));

    // Behind the base point: the opposite direction describes the same line.
    CVklPos behind(-5, 2 * pixel);
    EXPECT_TRUE(SnapToLineThrough(CVklPos(0, 0), CVklPos(3, 0), behind, ctx.dm));
    ExpectPos(behind, -5, 0);
}

TEST(OffsetPointList, OpenL)
{
    std::vector<CVklPos> right;
    std::vector<CVklPos> left;
    // The width 2 is the whole band, 1 to each side. At the corner the offset lines are extended
    // to their crossing, (11, −1) outside and (9, 1) inside, while the open ends stay level with
    // the chain's ends.
    OffsetPointList({{0, 0}, {10, 0}, {10, 10}}, right, left, 2, false);
    ExpectPoints(right, {{0, -1}, {11, -1}, {11, 10}});
    ExpectPoints(left, {{0, 1}, {9, 1}, {9, 10}});
}

TEST(OffsetPointList, ClosedSquare)
{
    std::vector<CVklPos> right;
    std::vector<CVklPos> left;
    // The ring runs counterclockwise, so its right side is the outer one. Closing it gives the
    // first and last vertices crossed corners too, such as (−1, −1).
    OffsetPointList({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, right, left, 2, true);
    ExpectPoints(right, {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}});
    ExpectPoints(left, {{1, 1}, {9, 1}, {9, 9}, {1, 9}});
}

TEST(OffsetPointList, CollinearAndShortLists)
{
    std::vector<CVklPos> right;
    std::vector<CVklPos> left;
    // At (5, 0) the two offset lines coincide and have no single crossing, so the vertex is simply
    // moved sideways.
    OffsetPointList({{0, 0}, {5, 0}, {10, 0}}, right, left, 2, false);
    ExpectPoints(right, {{0, -1}, {5, -1}, {10, -1}});

    // The lists still hold the three points of the call before; the result replaces them.
    OffsetPointList({{0, 0}, {10, 0}}, right, left, 4, false);
    ExpectPoints(right, {{0, -2}, {10, -2}});
    ExpectPoints(left, {{0, 2}, {10, 2}});

    // With a single point there is no direction to offset from: right is emptied, while left keeps
    // what it held.
    left = {{7, 7}};
    OffsetPointList({{1, 1}}, right, left, 2, false);
    EXPECT_TRUE(right.empty());
    ExpectPoints(left, {{7, 7}});
}

TEST(EntityLists, BoundRectOfListSkipsEntitiesWithoutABox)
{
    vkl::EntityList list;
    CBoundRect box;
    box.SetCorners(1, 2, 3, 4);
    // An empty list leaves the box as it was.
    GetEntitiesBoundRect(list, box);
    EXPECT_EQ(box.minX, 1);
    EXPECT_EQ(box.maxY, 4);

    list.push_back(std::make_unique<TestEntity>()); // no box
    list.push_back(std::make_unique<CLine>(CVklPos(5, 5), CVklPos(8, 6)));
    list.push_back(nullptr);
    list.push_back(std::make_unique<TestEntity>());
    list.push_back(std::make_unique<CLine>(CVklPos(6, 9), CVklPos(7, 7)));
    // The old corner (1, 2) must not survive: the result starts from the first entity that has a
    // box, here the second in the list, and passes over the null entry.
    GetEntitiesBoundRect(list, box);
    EXPECT_EQ(box.minX, 5);
    EXPECT_EQ(box.minY, 5);
    EXPECT_EQ(box.maxX, 8);
    EXPECT_EQ(box.maxY, 9);

    // The overload for plain pointers, again with the boxless entity passed over; only the line up
    // to y = 6 counts.
    const vkl::EntityPtrList raw = {list[1].get(), list[0].get()};
    CBoundRect rawBox;
    GetEntitiesBoundRect(raw, rawBox);
    EXPECT_EQ(rawBox.minX, 5);
    EXPECT_EQ(rawBox.maxY, 6);
}

TEST_F(ListHelpers, HitAndGripInList)
{
    vkl::EntityList list;
    list.push_back(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(10, 0)));
    list.push_back(std::make_unique<CLine>(CVklPos(0, 20), CVklPos(10, 20)));
    CVklPos grip;
    // 0.2 off the second line is a hit; y = 10 is midway between the lines and misses both.
    EXPECT_TRUE(HitTestInList(list, ctx.dm, CVklPos(5, 20.2), vkl::test::kScreenPickTolerancePx));
    EXPECT_FALSE(HitTestInList(list, ctx.dm, CVklPos(5, 10), vkl::test::kScreenPickTolerancePx));
    EXPECT_TRUE(GetGripAtInList(list, ctx.dm, CVklPos(10.2, 20), grip, vkl::test::kScreenPickTolerancePx));
    ExpectPos(grip, 10, 20);
    // The point is on the line, but its middle is not a grip.
    EXPECT_FALSE(GetGripAtInList(list, ctx.dm, CVklPos(5, 20), grip, vkl::test::kScreenPickTolerancePx));
    EXPECT_FALSE(HitTestInList(vkl::EntityList(), ctx.dm, CVklPos(), vkl::test::kScreenPickTolerancePx));
}

TEST(EntityLists, DeleteKeepsTheLength)
{
    vkl::EntityList list;
    list.push_back(std::make_unique<CLine>());
    list.push_back(nullptr);
    list.push_back(std::make_unique<CLine>());
    // The entities go but their slots stay as null, so the indices remain valid and later code
    // must expect null entries.
    DeleteEntitiesInList(list);
    ASSERT_EQ(list.size(), 3u);
    for (const auto& e : list)
        EXPECT_EQ(e, nullptr);
}

TEST(EntityLists, EntitiesEqualAndJoinEnds)
{
    const CLine a(CVklPos(0, 0), CVklPos(5, 0));
    const CLine same(CVklPos(0, 0), CVklPos(5, 0));
    EXPECT_TRUE(EntitiesEqual(nullptr, nullptr));
    EXPECT_FALSE(EntitiesEqual(&a, nullptr));
    EXPECT_FALSE(EntitiesEqual(nullptr, &a));
    EXPECT_TRUE(EntitiesEqual(&a, &same));

    // The lines share the end point of both: −1. Next they share the start point of both: 1. With
    // no common point the result is 0.
    EXPECT_EQ(GetJoinEnd(a, CLine(CVklPos(9, 9), CVklPos(5, 0))), -1);
    EXPECT_EQ(GetJoinEnd(a, CLine(CVklPos(0, 0), CVklPos(-5, 0))), 1);
    EXPECT_EQ(GetJoinEnd(a, CLine(CVklPos(1, 1), CVklPos(2, 2))), 0);
}

TEST_F(ListHelpers, AlignmentSearchesSkipThePointItself)
{
    // The first vertex equals the searched point and would match both ways if it were not skipped.
    // The second is 0.1 off its horizontal, the third exactly on its vertical.
    const std::vector<CVklPos> vertices = {{2, 2}, {8, 2.1}, {2, 9}};
    const CVklPos point(2, 2);
    const CVklPos* h = FindVertexOnHorizontal(ctx.dm, vertices, point, vkl::test::kScreenPickTolerancePx);
    ASSERT_NE(h, nullptr);
    // The result points into the caller's vector, so it is valid only as long as that vector is
    // alive and unchanged.
    EXPECT_EQ(h, &vertices[1]);
    const CVklPos* v = FindVertexOnVertical(ctx.dm, vertices, point, vkl::test::kScreenPickTolerancePx);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v, &vertices[2]);
    EXPECT_EQ(FindVertexOnHorizontal(ctx.dm, {{2, 2}}, point, vkl::test::kScreenPickTolerancePx), nullptr);
    EXPECT_EQ(FindVertexOnVertical(ctx.dm, {{5, 5}}, point, vkl::test::kScreenPickTolerancePx), nullptr);
}

} // namespace
