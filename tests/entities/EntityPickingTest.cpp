// Picking and snapping over entity lists, the search for a polyline with a
// given vertex, and the arc that rounds a corner between two legs.
#include "PickTolerance.h"
#include "PolylineTestSupport.h"

#include "entities/core/CBezierLine.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CCurveline.h"
#include "entities/core/CLine.h"
#include "entities/core/CPolygon.h"
#include "entities/lists/EntityPicking.h"
#include "entities/shapes/CArc.h"
#include "entities/shapes/CRectangle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vkl::test::ExpectPoints;

// Passes small entity lists and a cursor position to the picking and snapping calls, then checks
// both results: the entity returned, compared by address with the list entry, and the grip,
// segment or point written to the output arguments. A miss returns null. Some lists own their
// entities, others hold plain pointers to entities owned elsewhere. The fillet tests use neither
// list nor drawing context and check the arc's points.
class Picking : public vkl::test::PolylineTest {};

// An absent entry, a line (which has grips but no segments) and two
// polylines.
vkl::EntityList LineAndPolyline()
{
    vkl::EntityList list;
    list.push_back(nullptr);
    list.push_back(std::make_unique<CLine>(CVklPos(-20, 30), CVklPos(20, 30)));
    list.push_back(std::make_unique<CBreakLine>(std::vector<CVklPos>{{-20, 0}, {20, 0}}));
    list.push_back(std::make_unique<CBreakLine>(std::vector<CVklPos>{{-10, 10}, {10, 10}, {10, 20}}));
    return list;
}

TEST_F(Picking, GripsAndSegmentsOfTheFirstEntityThatHasOne)
{
    const vkl::EntityList list = LineAndPolyline();
    CVklPos grip;
    // The cursor is 0.2 off the corner (10, 20) on both axes, about 0.28 away; the grip handed
    // back is the exact vertex, not the cursor.
    EXPECT_EQ(PickGripInList(list, dm(), {10.2, 19.8}, grip), list[3].get());
    ExpectPoints({grip}, {{10, 20}});
    EXPECT_EQ(PickGripInList(list, dm(), {-19.8, 30.2}, grip), list[1].get());
    ExpectPoints({grip}, {{-20, 30}});
    EXPECT_EQ(PickGripInList(list, dm(), {5, 5}, grip), nullptr);

    CVklPos first;
    CVklPos second;
    EXPECT_EQ(PickSegmentInList(list, dm(), {3, 10.3}, vkl::test::kScreenPickTolerancePx, first, second),
              list[3].get());
    ExpectPoints({first, second}, {{-10, 10}, {10, 10}});
    // Just 0.2 from the line at y = 30, nearer than the hit above, yet a miss because a CLine
    // offers no segment.
    EXPECT_EQ(PickSegmentInList(list, dm(), {3, 30.2}, vkl::test::kScreenPickTolerancePx, first, second), nullptr);
    const vkl::EntityPtrList pointers{list[2].get()};
    EXPECT_EQ(PickSegmentInList(pointers, dm(), {3, -0.3}, vkl::test::kScreenPickTolerancePx, first, second),
              list[2].get());
    ExpectPoints({first, second}, {{-20, 0}, {20, 0}});
}

TEST_F(Picking, PerpendicularFootOnTheSegmentUnderTheCursor)
{
    const vkl::EntityList list = LineAndPolyline();
    CVklPos foot(99, 99);
    // The perpendicular starts at the first point; the second is the cursor, which selects the
    // segment on y = 0. Dropping (4, 15) onto it gives (4, 0), whatever the cursor's x.
    EXPECT_EQ(SnapPerpendicularInList({4, 15}, {12, 0.2}, list, dm(), vkl::test::kScreenPickTolerancePx, foot),
              list[2].get());
    ExpectPoints({foot}, {{4, 0}});
    // The foot beyond the segment's end: none, foot untouched.
    foot = {99, 99};
    EXPECT_EQ(SnapPerpendicularInList({30, 15}, {12, 0.2}, list, dm(), vkl::test::kScreenPickTolerancePx, foot),
              nullptr);
    ExpectPoints({foot}, {{99, 99}});
    // This start has a foot on the segment, so the miss comes from the cursor, 5 away from the
    // segments at y = 0 and y = 10.
    EXPECT_EQ(SnapPerpendicularInList({4, 15}, {0, 5}, list, dm(), vkl::test::kScreenPickTolerancePx, foot), nullptr);
}

TEST_F(Picking, KeyPointsTryEveryGripBeforeAnyMidpoint)
{
    vkl::EntityList list;
    // A two-vertex polygon has a side midpoint at (0, 0) but no grips.
    list.push_back(std::make_unique<CPolygon>(std::vector<CVklPos>{{-5, 0}, {5, 0}}));
    list.push_back(std::make_unique<CLine>(CVklPos(0.5, 0.3), CVklPos(0.5, 20)));
    // The polygon's midpoint (0, 0) is about 0.22 away and comes first in the list, while the
    // line's end (0.5, 0.3) is about 0.36 away. The grip still wins, so neither distance nor list
    // order decides between the two kinds.
    CVklPos point(0.2, 0.1);
    EXPECT_EQ(SnapKeyPointInList(list, dm(), point), list[1].get());
    ExpectPoints({point}, {{0.5, 0.3}});

    // Without the line the midpoint is taken.
    list.pop_back();
    point = {0.2, 0.1};
    EXPECT_EQ(SnapKeyPointInList(list, dm(), point), list[0].get());
    ExpectPoints({point}, {{0, 0}});
    point = {0, 5};
    EXPECT_EQ(SnapKeyPointInList(list, dm(), point), nullptr);
    ExpectPoints({point}, {{0, 5}});
}

TEST_F(Picking, KeyPointOfARectangleSide)
{
    vkl::EntityPtrList list;
    CRectangle box(CVklPos(-10, -5), CVklPos(10, 5));
    list.push_back(&box);
    CVklPos point(0.3, 5.2);
    EXPECT_EQ(SnapKeyPointInList(list, dm(), point), &box);
    ExpectPoints({point}, {{0, 5}});
}

TEST_F(Picking, PolylineWithVertexSkipsCurves)
{
    vkl::EntityList list;
    list.push_back(std::make_unique<CBezierLine>(std::vector<CVklPos>{{0, 0}, {1, 1}, {2, 1}, {3, 0}}));
    list.push_back(std::make_unique<CCurveline>(std::vector<CVklPos>{{0, 0}, {5, 5}}));
    // Both curves start at (0, 0), so null here means that they were passed over, not that the
    // vertex was missing.
    EXPECT_EQ(FindPolylineWithVertex(list, {0, 0}), nullptr);
    list.push_back(std::make_unique<CPolygon>(std::vector<CVklPos>{{0, 0}, {5, 0}, {5, 5}}));
    EXPECT_EQ(FindPolylineWithVertex(list, {0, 0}), list[2].get());
    EXPECT_EQ(FindPolylineWithVertex(list, {0.1, 0}), nullptr);
}

TEST(FilletArc, QuarterArcTangentToBothLegs)
{
    // The corner is the last argument. The normals to the legs at (0, 5) and (5, 0) meet at (5,
    // 5), which gives a radius of 5.
    const std::unique_ptr<CArc> arc = MakeFilletArc({0, 5}, {5, 0}, {0, 0});
    ASSERT_NE(arc, nullptr);
    ExpectPoints({arc->startPoint, arc->endPoint}, {{0, 5}, {5, 0}});
    // The arc's middle lies one radius from (5, 5) towards the corner: 5 - 3.54, about 1.46 on
    // both axes.
    const double d = 5 - 5 / std::sqrt(2.0);
    ExpectPoints({arc->thirdPoint}, {{d, d}});
    ExpectPoints({arc->CircleThrough3Points()}, {{5, 5}});
}

TEST(FilletArc, NoArcForCoincidentPointsOrStraightLegs)
{
    EXPECT_EQ(MakeFilletArc({0, 5}, {0, 5}, {0, 0}), nullptr);
    EXPECT_EQ(MakeFilletArc({0, 0}, {5, 0}, {0, 0}), nullptr);
    // Both legs on one line: the normals are parallel.
    EXPECT_EQ(MakeFilletArc({-5, 0}, {5, 0}, {0, 0}), nullptr);
}

} // namespace
