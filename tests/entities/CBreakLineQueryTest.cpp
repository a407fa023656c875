// Geometric questions to a polyline: intersections chosen by the other
// entity's type, nearest point, perpendicular foot, segment midpoint,
// segment search, vertex lookup and the key point.
#include "PolylineTestSupport.h"

#include "entities/core/CBreakLine.h"
#include "entities/core/CPolygon.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CRectangle.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::ExpectPoints;
using vkl::test::ExpectPos;
using vkl::test::Points;

// Runs a polyline's geometric queries on hand-computed coordinates and checks the points, indices
// and flags they return. The intersection queries append to a caller's list, while the pick
// queries take the device mapping from dm() and report through a return flag and an out parameter.
// Each test builds its own const polylines, so the tests share nothing that changes and can run in
// any order.
class BreakLineQuery : public vkl::test::PolylineTest {};

// Segment 0 runs along y = 0 and segment 1 climbs along x = 10. Several tests derive their
// expected feet, midpoints and key points from these numbers, so a change here shifts them all.
const Points Corner{{0, 0}, {10, 0}, {10, 10}};

// Against a CLine both sides are extended: (20, 0) lies below the line's start at y = 5 and also
// beyond the polyline's end at x = 10. IntersectWithLine keeps to the ends of both, so the same
// pair gives nothing there.
TEST_F(BreakLineQuery, ALineCountsUnboundedButIntersectWithLineBoundsBoth)
{
    const CBreakLine polyline(Points{{0, 0}, {10, 0}});
    const CLine away(CVklPos(20, 5), CVklPos(20, 10)); // its extension crosses y = 0 at x = 20
    Points points{{99, 99}};
    polyline.IntersectionsWith(away, points);
    ExpectPoints(points, Points{{99, 99}, {20, 0}}); // appended to what the list held
    Points bounded;
    polyline.IntersectWithLine(away.GetSegment(), bounded);
    EXPECT_TRUE(bounded.empty());

    const CLine across(CVklPos(5, -5), CVklPos(5, 5));
    // The list is still empty from the call before, so the single expected point must come from
    // this one.
    polyline.IntersectWithLine(across.GetSegment(), bounded);
    ExpectPoints(bounded, Points{{5, 0}});
}

// The two given points only set a direction. The diagonal y = x meets y = 0 at (0, 0) and x = 10
// at (10, 10), far past the given end (1, 1), and the points follow the order of the polyline's
// segments.
TEST_F(BreakLineQuery, InfiniteLineMeetsEverySegmentLine)
{
    const CBreakLine polyline(Corner);
    Points points;
    polyline.IntersectionsWithInfiniteLine(vkl::Segment{CVklPos(-1, -1), CVklPos(1, 1)}, points);
    ExpectPoints(points, Points{{0, 0}, {10, 10}});
}

// Here the segments stay bounded, unlike against a CLine: the polyline stops at x = 3, so the
// right side at x = 10 adds no (10, 5).
TEST_F(BreakLineQuery, RectangleTakesPartWithAllFourSides)
{
    const CRectangle rectangle(0, 10, 10, 0);
    const CBreakLine polyline(Points{{-5, 5}, {3, 5}}); // crosses the left side only
    Points points;
    polyline.IntersectionsWith(rectangle, points);
    ExpectPoints(points, Points{{0, 5}});
}

// The only side that is hit runs from (0, 10) back to (0, 0). No neighbouring pair of stored
// vertices describes it, so the point appears only if the polygon supplies its closing edge.
TEST_F(BreakLineQuery, PolygonTakesPartWithItsClosingEdge)
{
    const CPolygon square(Points{{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const CBreakLine polyline(Points{{-5, 5}, {3, 5}});
    Points points;
    polyline.IntersectionsWith(square, points);
    ExpectPoints(points, Points{{0, 5}});
    // The same outline as an open polyline has no closing edge.
    Points none;
    polyline.IntersectionsWith(CBreakLine(square.vertices), none);
    EXPECT_TRUE(none.empty());
}

// The outer order is that of the argument's edges, the inner order that of the queried polyline's
// segments. The bar at y = 2 gives x = 1 and 3, then the bar at y = -2 does the same, although
// that bar runs from right to left. Grouping by the comb would put (1, -2) second.
TEST_F(BreakLineQuery, PolylinesComeGroupedByTheOtherEdges)
{
    const CBreakLine comb(Points{{1, -5}, {1, 5}, {3, 5}, {3, -5}});
    const CBreakLine bars(Points{{0, 2}, {4, 2}, {4, -2}, {0, -2}});
    Points points;
    comb.IntersectionsWith(bars, points);
    ExpectPoints(points, Points{{1, 2}, {3, 2}, {1, -2}, {3, -2}});
}

// The two polylines share the stretch from x = 5 to 10, yet no end of it is reported. Both calls
// append to one list, so the final check covers the CLine case as well.
TEST_F(BreakLineQuery, ParallelSegmentsAddNoPoint)
{
    const CBreakLine a(Points{{0, 0}, {10, 0}});
    const CBreakLine overlapping(Points{{5, 0}, {15, 0}});
    Points points;
    a.IntersectionsWith(overlapping, points);
    a.IntersectionsWith(CLine(CVklPos(2, 0), CVklPos(8, 0)), points);
    EXPECT_TRUE(points.empty());
}

// The segment ends at x = -15, ten units short of the circle. Only its extension along y = 0
// reaches the circle, at x = -5 and x = 5.
TEST_F(BreakLineQuery, CurvedShapesMeetTheSegmentsAsUnboundedLines)
{
    const CCircle circle(CVklPos(0, 0), 5.0);
    const CBreakLine far(Points{{-20, 0}, {-15, 0}});
    Points points;
    far.IntersectionsWith(circle, points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(std::fabs(points[0].x), 5.0, 1e-6);
    // A sum of zero with a magnitude of 5 means one point on either side, without fixing which
    // comes first.
    EXPECT_NEAR(points[0].x + points[1].x, 0.0, 1e-6);
}

// An empty operand on either side ends in an untouched list; the three calls cover an empty
// argument, an empty polyline and an empty polygon.
TEST_F(BreakLineQuery, OtherKindsAndEmptyPolylinesGiveNothing)
{
    Points points;
    CBreakLine(Corner).IntersectionsWith(CBreakLine(), points);
    CBreakLine().IntersectionsWith(CLine(CVklPos(0, 0), CVklPos(1, 1)), points);
    CPolygon().IntersectionsWith(CBreakLine(Corner), points);
    EXPECT_TRUE(points.empty());
}

TEST_F(BreakLineQuery, FindSegmentInEitherDirection)
{
    const CBreakLine polyline(Points{{0, 0}, {10, 0}, {10, 10}, {20, 10}});
    int i = -1;
    int j = -1;
    // The segment is asked for from (10, 10) to (10, 0), against the stored direction, but the
    // indices come back in stored order, 1 and 2.
    EXPECT_TRUE(polyline.FindSegment(vkl::Segment{CVklPos(10, 10), CVklPos(10, 0)}, i, j));
    EXPECT_EQ(i, 1);
    EXPECT_EQ(j, 2);
    // Both points are vertices, but not neighbours, so they form no segment.
    EXPECT_FALSE(polyline.FindSegment(vkl::Segment{CVklPos(0, 0), CVklPos(10, 10)}, i, j));
    // One vertex makes no segment, not even one of zero length whose ends both match it.
    EXPECT_FALSE(CBreakLine(Points{{0, 0}}).FindSegment(vkl::Segment{CVklPos(0, 0), CVklPos(0, 0)}, i, j));
}

// The query works only within the pick tolerance: 0.7 from the first segment succeeds, 1.5 does
// not. At (9.6, 6) the second segment is 0.4 away, and the foot keeps y = 6.
TEST_F(BreakLineQuery, NearestPointIsTheFootOnTheSegmentUnderThePoint)
{
    const CBreakLine polyline(Corner);
    CVklPos nearest;
    ASSERT_TRUE(polyline.NearestPoint(dm(), CVklPos(4, 0.7), nearest));
    ExpectPos(nearest, 4, 0);
    ASSERT_TRUE(polyline.NearestPoint(dm(), CVklPos(9.6, 6), nearest));
    ExpectPos(nearest, 10, 6);
    EXPECT_FALSE(polyline.NearestPoint(dm(), CVklPos(4, 1.5), nearest));
}

// The first position is where the perpendicular starts, the second is the pick. From (3, 5) the
// foot is (3, 0), about 0.36 from the pick at (3.2, 0.3), so it counts.
TEST_F(BreakLineQuery, PerpendicularFootMustFallNearThePickedPoint)
{
    const CBreakLine polyline(Points{{0, 0}, {10, 0}});
    CVklPos foot;
    ASSERT_TRUE(polyline.PerpendicularFoot(dm(), CVklPos(3, 5), CVklPos(3.2, 0.3), foot));
    ExpectPos(foot, 3, 0);
    // From the far side, with its foot far from the pick.
    EXPECT_FALSE(polyline.PerpendicularFoot(dm(), CVklPos(8, -5), CVklPos(3, 0.3), foot));
    EXPECT_TRUE(polyline.PerpendicularFoot(dm(), CVklPos(3.5, -5), CVklPos(3, 0.3), foot));
    ExpectPos(foot, 3.5, 0);
    // A start equal to the pick is refused, although its foot (3, 0) would lie only 0.3 away.
    EXPECT_FALSE(polyline.PerpendicularFoot(dm(), CVklPos(3, 0.3), CVklPos(3, 0.3), foot));
    // The foot (3, 0) exists, but the pick is 3 units above the segment.
    EXPECT_FALSE(polyline.PerpendicularFoot(dm(), CVklPos(3, 5), CVklPos(3, 3), foot));
}

TEST_F(BreakLineQuery, SegmentMidpointUnderThePoint)
{
    const CBreakLine polyline(Corner);
    CVklPos mid;
    // The pick is about 0.58 from the midpoint (10, 5) of segment 1.
    ASSERT_TRUE(polyline.GetSegmentMidpointAt(dm(), CVklPos(10.3, 5.5), mid));
    ExpectPos(mid, 10, 5);
    EXPECT_FALSE(polyline.GetSegmentMidpointAt(dm(), CVklPos(10.3, 7), mid)); // on the segment, far from its midpoint
}

// The first vertex is repeated at index 3, and the lookup answers 0. Matching allows a small
// deviation: 0.00005 still finds vertex 2, whereas HasVertex refuses 0.001.
TEST_F(BreakLineQuery, VertexLookupTakesTheLowerIndex)
{
    const CBreakLine closed(Points{{0, 0}, {10, 0}, {10, 10}, {0, 0}});
    EXPECT_EQ(closed.IndexOfVertex(CVklPos(0, 0)), 0);
    EXPECT_EQ(closed.IndexOfVertex(CVklPos(10, 10.00005)), 2);
    EXPECT_EQ(closed.IndexOfVertex(CVklPos(5, 5)), -1);
    EXPECT_TRUE(closed.HasVertex(CVklPos(10, 0)));
    EXPECT_FALSE(closed.HasVertex(CVklPos(10, 0.001)));
}

// Only the start, end and midpoint of the first segment attract the point. SnapKeyPoint takes no
// device mapping, so its reach does not depend on the zoom.
TEST_F(BreakLineQuery, KeyPointsOfTheFirstSegment)
{
    const CBreakLine polyline(Corner);
    struct Case {
        CVklPos point;
        bool snapped;
        CVklPos result;
    };
    const Case cases[] = {
        {{0.3, 0.3}, true, {0, 0}},    {{9.7, 0.2}, true, {10, 0}},
        {{5.2, -0.2}, true, {5, 0}},   {{10.2, 9.8}, false, {10.2, 9.8}}, // the last vertex takes no part
        {{10.2, 5}, false, {10.2, 5}},
    };
    for (const Case& c : cases) {
        // SnapKeyPoint changes its argument in place, hence the copy. On a miss the point must
        // keep its value, so those cases list the input again as the result.
        CVklPos p = c.point;
        EXPECT_EQ(polyline.SnapKeyPoint(p), c.snapped) << c.point.x << " " << c.point.y;
        ExpectPos(p, c.result.x, c.result.y);
    }
    CVklPos single(1.2, 1);
    // A single vertex has no segment but still serves as a key point.
    EXPECT_TRUE(CBreakLine(Points{{1, 1}}).SnapKeyPoint(single));
    ExpectPos(single, 1, 1);
    CVklPos none(0, 0);
    EXPECT_FALSE(CBreakLine().SnapKeyPoint(none));
}

} // namespace
