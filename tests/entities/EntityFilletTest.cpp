// Joining two picked polylines or splines with an arc: which kinds take
// part, the join at vertices and the join at the corner of the picked
// segments, which trims the clones.
#include "PolylineTestSupport.h"

#include "entities/EntityFillet.h"
#include "entities/core/CBezierLine.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CCurveline.h"
#include "entities/core/CDBbreakLine.h"
#include "entities/core/CPolygon.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CArc.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::ExpectPoints;
using vkl::test::Points;

class Fillet : public vkl::test::PolylineTest {};

// Two chains that stop short of the corner (0, 0): one along y = 0 coming
// from the left and turning up, one along x = 0 coming from below and
// turning right.
Points Horizontal()
{
    return {{-20, 0}, {-5, 0}, {-5, 10}};
}

Points Vertical()
{
    return {{0, -20}, {0, -5}, {10, -5}};
}

const CArc& ArcOf(const vkl::EntityList& list, std::size_t i)
{
    return dynamic_cast<const CArc&>(*list.at(i));
}

TEST_F(Fillet, OnlyPolylinesAndSplinesTakePart)
{
    const CBreakLine polyline(Horizontal());
    const CPolygon polygon(Vertical());
    CDBbreakLine band(Vertical());
    const CBezierLine bezier({{0, -20}, {0, -15}, {0, -10}, {0, -5}});
    for (const CEntity* other : {static_cast<const CEntity*>(&polygon), static_cast<const CEntity*>(&band),
                                 static_cast<const CEntity*>(&bezier)}) {
        EXPECT_TRUE(FilletTwoEntities(nullptr, polyline, {-20, 0}, *other, {0, -20}, {-3, -3}, dm()).empty());
        EXPECT_TRUE(FilletTwoEntities(nullptr, *other, {0, -20}, polyline, {-20, 0}, {-3, -3}, dm()).empty());
    }
}

TEST_F(Fillet, PicksAtVerticesJoinUntouchedClones)
{
    const CBreakLine first(Horizontal());
    const CBreakLine second(Vertical());
    const vkl::EntityList joined = FilletTwoEntities(nullptr, first, {-5.2, 0.1}, second, {0.1, -5.3}, {-2, -2}, dm());
    ASSERT_EQ(joined.size(), 3u);
    ExpectPoints({ArcOf(joined, 0).startPoint, ArcOf(joined, 0).endPoint}, {{-5, 0}, {0, -5}});
    ExpectPoints({ArcOf(joined, 0).thirdPoint}, {{-2, -2}});
    EXPECT_EQ(ArcOf(joined, 0).penColor, 0);
    EXPECT_TRUE(joined[1]->IsEqual(first));
    EXPECT_TRUE(joined[2]->IsEqual(second));
}

TEST_F(Fillet, OneVertexPickIsEnoughForTheVertexJoin)
{
    const CBreakLine first(Horizontal());
    const CBreakLine second(Vertical());
    // The second pick lies on a segment, away from its midpoint (0, −12.5).
    const vkl::EntityList joined = FilletTwoEntities(nullptr, first, {-5, 0.2}, second, {0.2, -17}, {-2, -2}, dm());
    ASSERT_EQ(joined.size(), 3u);
    ExpectPoints({ArcOf(joined, 0).startPoint, ArcOf(joined, 0).endPoint}, {{-5, 0}, {0.2, -17}});
    EXPECT_TRUE(joined[2]->IsEqual(second));
}

TEST_F(Fillet, ParallelSegmentsGiveNothing)
{
    const CBreakLine first({{-20, 0}, {-5, 0}});
    const CBreakLine second({{-20, 5}, {-5, 5}});
    EXPECT_TRUE(FilletTwoEntities(nullptr, first, {-15, 0}, second, {-16, 5}, {-10, 3}, dm()).empty());
    CVklPos corner(9, 9);
    EXPECT_FALSE(CornerOfPickedSegments({-15, 0}, first, {-16, 5}, second, corner, dm()));
    EXPECT_FALSE(CornerOfPickedSegments({-15, 3}, first, {-16, 5}, second, corner, dm()));
    ExpectPoints({corner}, {{9, 9}});
}

TEST_F(Fillet, InnerPicksTrimTowardsTheCorner)
{
    const CBreakLine first(Horizontal());
    const CBreakLine second(Vertical());
    CVklPos corner;
    ASSERT_TRUE(CornerOfPickedSegments({-15, 0}, first, {0, -15}, second, corner, dm()));
    ExpectPoints({corner}, {{0, 0}});

    const vkl::EntityList joined = FilletTwoEntities(nullptr, first, {-15, 0.1}, second, {0.1, -15}, {-3, -3}, dm());
    ASSERT_EQ(joined.size(), 5u);
    // The parts beyond the cut stretches, each ahead of its clone.
    ExpectPoints(dynamic_cast<const CBreakLine&>(*joined[0]).vertices, {{-5, 0}, {-5, 10}});
    ExpectPoints(dynamic_cast<const CBreakLine&>(*joined[1]).vertices, {{-20, 0}, {-15, 0}});
    ExpectPoints(dynamic_cast<const CBreakLine&>(*joined[2]).vertices, {{0, -5}, {10, -5}});
    ExpectPoints(dynamic_cast<const CBreakLine&>(*joined[3]).vertices, {{0, -20}, {0, -15}});
    ExpectPoints({ArcOf(joined, 4).startPoint, ArcOf(joined, 4).endPoint}, {{-15, 0}, {0, -15}});
    // The picked entities are unchanged.
    ExpectPoints(first.vertices, Horizontal());
}

TEST_F(Fillet, SplinesJoinByTheirControlPolygon)
{
    const CCurveline first(Horizontal());
    const CCurveline second(Vertical());
    const vkl::EntityList joined = FilletTwoEntities(nullptr, first, {-5, 0}, second, {10, -5}, {3, 3}, dm());
    ASSERT_EQ(joined.size(), 3u);
    EXPECT_EQ(joined[1]->GetType(), vkl::TypeCurveline);
    EXPECT_TRUE(joined[2]->IsEqual(second));
    ExpectPoints({ArcOf(joined, 0).startPoint, ArcOf(joined, 0).endPoint}, {{-5, 0}, {10, -5}});
    // A pick on neither a vertex nor a segment: nothing.
    EXPECT_TRUE(FilletTwoEntities(nullptr, first, {-12, 6}, second, {5, -12}, {3, 3}, dm()).empty());
}

} // namespace
