// The value shapes and their free functions: distances, nearest points and
// pick hits of segments, circles and polylines; crossings of lines with lines
// and curves; and the slope form of the line entity against the exact foot.
#include "foundation/geometry/Crossings.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/geometry/ShapeQueries.h"
#include "foundation/geometry/Shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using vkl::HitTolerance;
using vkl::Segment;

// Tight enough for results that take a few double operations on small numbers. Checks that go
// through roots or rounded angles pass a wider tolerance of their own.
constexpr double kEps = 1e-12;

void ExpectPoint(const TPos2D& p, double x, double y, double eps = kEps)
{
    EXPECT_NEAR(p.x, x, eps);
    EXPECT_NEAR(p.y, y, eps);
}

TEST(ValueShapes, BoxKeepsMinimumBelowMaximumWhateverTheCornerOrder)
{
    // The corners are neither lowest nor highest in both coordinates, so x and y have to be
    // ordered separately.
    const vkl::Box box = vkl::Box::Spanning({5, -1}, {-2, 3});
    ExpectPoint(box.Min(), -2, -1);
    ExpectPoint(box.Max(), 5, 3);
    // Including returns a new box; the original is still used unchanged by the checks below.
    const vkl::Box grown = box.Including({7, -4});
    ExpectPoint(grown.Min(), -2, -4);
    ExpectPoint(grown.Max(), 7, 3);
    EXPECT_TRUE(vkl::Contains(box, {0, 0}));
    EXPECT_FALSE(vkl::Contains(box, {5, 0})) << "an edge is outside";
}

TEST(ValueShapes, SegmentDistancesFeetAndNearestPoints)
{
    const Segment s{{0, 0}, {4, 0}};
    // The sign tells the side: positive to the left of the direction from a to b with y pointing
    // up, negative to the right.
    EXPECT_DOUBLE_EQ(vkl::SignedLineDistance(s, {2, 3}), 3.0);
    EXPECT_DOUBLE_EQ(vkl::SignedLineDistance(s, {2, -3}), -3.0);
    EXPECT_DOUBLE_EQ(vkl::LineDistance(s, {9, -3}), 3.0) << "the unbounded line";
    ExpectPoint(vkl::LineFoot(s, {9, -3}), 9, 0);
    // The foot on the unbounded line is (9, 0), past the end at x = 4, so the nearest point of the
    // segment itself is that end.
    ExpectPoint(vkl::NearestPoint(s, {9, -3}), 4, 0);
    ExpectPoint(vkl::NearestPoint(s, {-1, 2}), 0, 0);
    ExpectPoint(vkl::NearestPoint(s, {1, 2}), 1, 0);
    // Measured from the end (4, 0): legs of 3 and 4 give 5.
    EXPECT_DOUBLE_EQ(vkl::Distance(s, {7, 4}), 5.0);
    // A segment without length: everything is measured from its point.
    const Segment dot{{1, 1}, {1, 1}};
    // The foot normally needs a division by the squared length, which is zero here, so this case
    // needs its own answer, the point itself.
    ExpectPoint(vkl::LineFoot(dot, {4, 5}), 1, 1);
    EXPECT_DOUBLE_EQ(vkl::Distance(dot, {4, 5}), 5.0);
}

TEST(ValueShapes, SegmentHitNeedsTheGrownBoxAndTheLineDistance)
{
    const Segment s{{0, 0}, {10, 10}};
    const HitTolerance t{0.5};
    // The point is 0.6 above a line at 45 degrees, so its distance is 0.6 / √2, about 0.42, within
    // the 0.5. At 0.8 it becomes 0.57 and misses.
    EXPECT_TRUE(vkl::Hit(s, {5, 5.6}, t));
    EXPECT_FALSE(vkl::Hit(s, {5, 5.8}, t)) << "0.57 from the line";
    // The line distance is 0 here; only the box, grown from 10 to 10.5, rejects the point.
    EXPECT_FALSE(vkl::Hit(s, {10.6, 10.6}, t)) << "on the line, beyond the box";
    EXPECT_TRUE(vkl::Hit(s, {0.2, 0.2}, t));
    // The box shrinks to 0.5 through 9.5, which leaves the point outside although it lies on the
    // line.
    EXPECT_FALSE(vkl::Hit(s, {0.2, 0.2}, HitTolerance{-0.5})) << "a negative tolerance shrinks the box";
    // Without a direction the whole grown box counts, its corners included.
    const Segment dot{{2, 2}, {2, 2}};
    // The point is about 0.64 away from the dot, more than the tolerance, but inside the box that
    // reaches 2.5 in both directions.
    EXPECT_TRUE(vkl::Hit(dot, {2.45, 2.45}, t));
    EXPECT_FALSE(vkl::Hit(dot, {2.55, 2.0}, t));
}

TEST(ValueShapes, SlopeFormFootStaysWithinItsRoundingOfTheExactFoot)
{
    // Both direction angles are rounded to 7 decimals: the feet differ by up
    // to about 1e-7 of the distances, never by more.
    const Segment lines[] = {{{0, 0}, {10, 3}}, {{-4, 7}, {6, -2}}, {{1, 1}, {1, 9}}, {{-3, 2}, {8, 2}}};
    // The points lie on different sides, some well beyond the ends, so feet outside the segments
    // are covered. The lines include a vertical and a horizontal one, the extremes for a slope.
    const TPos2D points[] = {{2, 5}, {-7, -1}, {30, 12}, {0.5, 0.25}};
    for (const Segment& line : lines) {
        for (const TPos2D& p : points) {
            const TPos2D exact = vkl::LineFoot(line, p);
            const TPos2D slope = vkl::SlopeFormFoot(line, p);
            // A small error in an angle shifts the foot in proportion to the distance, so the
            // limit grows with it. The added 1 keeps the limit above zero for a point at b.
            EXPECT_LT(PointDistance(exact, slope), 1e-6 * (1.0 + PointDistance(p, line.b)));
            EXPECT_NEAR(vkl::SlopeFormSignedDistance(line, p), vkl::SignedLineDistance(line, p), 1e-5);
        }
    }
    // The slope form is what LineIntersection gives for the perpendicular
    // built from the line's direction angle.
    const Segment line{{-4, 7}, {6, -2}};
    const TPos2D p(3, 4);
    const double angle = VectorAngle(line.a, line.b);
    // A step from p along the line's direction, then a quarter turn about p, makes the line from p
    // to q perpendicular to the given one.
    const TPos2D q = vkl::RotatedPoint(vkl::PolarPoint(p, vkl::Length(line), angle), p, Pi * 0.5);
    const TPos2D expected = LineIntersection(p, q, line.a, line.b);
    const TPos2D foot = vkl::SlopeFormFoot(line, p);
    // Compared exactly, not within a tolerance: SlopeFormFoot has to compute in the same order as
    // this construction, since a rearranged formula could change the last bit.
    EXPECT_EQ(foot.x, expected.x);
    EXPECT_EQ(foot.y, expected.y);
}

TEST(ValueShapes, CirclesAndArcs)
{
    const vkl::Circle c{{1, 1}, 2};
    // The distance is to the circumference and never negative: 4 - 2 = 2 for the outside point,
    // and the whole radius for the centre.
    EXPECT_DOUBLE_EQ(vkl::Distance(c, {1, 5}), 2.0);
    EXPECT_DOUBLE_EQ(vkl::Distance(c, {1, 1}), 2.0);
    // The offset from the centre is (3, 4), of length 5, so the unit direction is (0.6, 0.8) and
    // the point is (2.2, 2.6).
    ExpectPoint(vkl::NearestPoint(c, {4, 5}), 1 + 2 * 0.6, 1 + 2 * 0.8);
    // The centre gives no direction, so the point at angle 0 stands in: 1 + 2 = 3.
    ExpectPoint(vkl::NearestPoint(c, {1, 1}), 3, 1); // the centre itself
    ExpectPoint(vkl::RadialPoint(c, {4, 5}), 1 + 2 * 0.6, 1 + 2 * 0.8);
    // The upper half, counter-clockwise from 0 to π, and its complement.
    const vkl::CircularArc upper{c, 0.0, Pi, false};
    EXPECT_TRUE(vkl::OnArc(upper, {1, 3}));
    EXPECT_FALSE(vkl::OnArc(upper, {1, -1}));
    // The last member selects the other part of the circle between the same two angles, so both
    // answers are reversed.
    const vkl::CircularArc lower{c, 0.0, Pi, true};
    EXPECT_FALSE(vkl::OnArc(lower, {1, 3}));
    EXPECT_TRUE(vkl::OnArc(lower, {1, -1}));
}

TEST(ValueShapes, EllipticArcAnglesWrapAndRunBothWays)
{
    vkl::EllipticArc arc;
    // The rotation is added to the start angle, while OnArcDegrees takes the angle as seen on the
    // screen: 30 + 300 = 330, and the sweep ends at 390, which is 30.
    arc.rotationDeg = 30.0;
    arc.startDeg = 300.0; // from 330 degrees on the screen
    arc.sweepDeg = 60.0;  // clockwise on the screen to 30
    EXPECT_TRUE(vkl::OnArcDegrees(arc, 350.0));
    // The arc passes through 0, so 20 has to be read as 380, between 330 and 390. A plain
    // comparison with the two ends would miss it.
    EXPECT_TRUE(vkl::OnArcDegrees(arc, 20.0));
    EXPECT_FALSE(vkl::OnArcDegrees(arc, 40.0));
    arc.sweepDeg = -60.0; // the other way, to 270
    EXPECT_TRUE(vkl::OnArcDegrees(arc, 300.0));
    EXPECT_FALSE(vkl::OnArcDegrees(arc, 20.0));
    arc.sweepDeg = 0.0;
    // Not even the start angle counts as on the arc.
    EXPECT_FALSE(vkl::OnArcDegrees(arc, 330.0)) << "a sweep of nothing holds nothing";
}

TEST(ValueShapes, PolylineViewWalksItsSegmentsOpenAndClosed)
{
    const std::vector<TPos2D> points{{0, 0}, {4, 0}, {4, 3}};
    const vkl::PolylineView open(points);
    const vkl::PolylineView closed(points, true);
    EXPECT_EQ(open.SegmentCount(), 2u);
    EXPECT_EQ(closed.SegmentCount(), 3u);
    // The closing segment runs from the last point back to the first.
    ExpectPoint(closed.SegmentAt(2).a, 4, 3);
    ExpectPoint(closed.SegmentAt(2).b, 0, 0);
    // No hit is reported as SegmentCount(), one past the last index, so the result must be
    // compared with it before it is used. The point lies exactly on the closing edge, which the
    // open view does not have.
    EXPECT_EQ(vkl::FirstHitSegment(open, {2, 1.5}, HitTolerance{0.5}), open.SegmentCount());
    EXPECT_EQ(vkl::FirstHitSegment(closed, {2, 1.6}, HitTolerance{0.5}), 2u) << "on the closing segment";
    ExpectPoint(vkl::NearestPoint(open, {5, 1}), 4, 1);
    ExpectPoint(vkl::NearestPoint(closed, {1, -0.5}), 1, 0);
    // The closing edge is 0.42 away, nearer than the other two. Along its direction (0.8, 0.6) the
    // point projects to 2.3 * 0.8 + 1.2 * 0.6 = 2.56, which gives (2.048, 1.536).
    ExpectPoint(vkl::NearestPoint(closed, {2.3, 1.2}), 2.048, 1.536);
    EXPECT_DOUBLE_EQ(vkl::Distance(open, {7, 3}), 3.0);
    EXPECT_EQ(vkl::PolylineView().SegmentCount(), 0u);
    // A single point makes no segment even when closed, rather than one from the point to itself.
    EXPECT_EQ(vkl::PolylineView(std::span<const TPos2D>(points.data(), 1), true).SegmentCount(), 0u);
}

TEST(ValueShapes, LineAndSegmentCrossings)
{
    const Segment a{{0, 0}, {4, 4}};
    const Segment b{{0, 4}, {1, 3}};
    ASSERT_TRUE(vkl::LineCrossing(a, b).has_value());
    // The lines are y = x and y = 4 - x, which meet at (2, 2). Segment b ends at x = 1, so only
    // the unbounded lines cross.
    ExpectPoint(*vkl::LineCrossing(a, b), 2, 2);
    EXPECT_FALSE(vkl::SegmentCrossing(a, b).has_value()) << "b stops short of the crossing";
    ASSERT_TRUE(vkl::SegmentCrossing(a, {{0, 4}, {2, 2}}).has_value()) << "an end on the other segment";
    EXPECT_FALSE(vkl::LineCrossing(a, {{1, 0}, {5, 4}}).has_value()) << "parallel";
    // The degenerate segment lies on line a, yet there is no crossing because it gives no
    // direction.
    EXPECT_FALSE(vkl::LineCrossing(a, {{1, 1}, {1, 1}}).has_value()) << "no direction";
    // The slope form agrees to its rounding, and refuses parallel lines by angle.
    ASSERT_TRUE(vkl::SlopeFormCrossing(a, b).has_value());
    ExpectPoint(*vkl::SlopeFormCrossing(a, b), 2, 2, 1e-6);
    // The same parallel line as above with its ends exchanged: the direction angles now differ by
    // half a turn, and the lines must still count as parallel.
    EXPECT_FALSE(vkl::SlopeFormCrossing(a, {{5, 4}, {1, 0}}).has_value());
    EXPECT_FALSE(vkl::SlopeFormSegmentCrossing(a, b).has_value());
}

TEST(ValueShapes, CircleCrossingsOrderTangentsAndMisses)
{
    const vkl::Circle c{{0, 0}, 5};
    const vkl::CrossingPoints through = vkl::CircleLineCrossings(c, {{-10, 3}, {10, 3}});
    ASSERT_EQ(through.count, 2);
    // At height 3 the half chord is √(25 - 9) = 4. In this case the first crossing is the one
    // nearer the line's start.
    ExpectPoint(through.points[0], -4, 3, 1e-9);
    ExpectPoint(through.points[1], 4, 3, 1e-9);
    const vkl::CrossingPoints tangent = vkl::CircleLineCrossings(c, {{-10, 5}, {10, 5}});
    // A tangent reports its one point twice, so a count of 2 does not promise two different
    // points.
    ASSERT_EQ(tangent.count, 2);
    ExpectPoint(tangent.points[0], 0, 5, 1e-9);
    ExpectPoint(tangent.points[1], 0, 5, 1e-9);
    // Through the centre: turned from the normal of the line's direction.
    const vkl::CrossingPoints centre = vkl::CircleLineCrossings(c, {{-1, 0}, {1, 0}});
    ASSERT_EQ(centre.count, 2);
    ExpectPoint(centre.points[0], -5, 0, 1e-9);
    ExpectPoint(centre.points[1], 5, 0, 1e-9);
    EXPECT_EQ(vkl::CircleLineCrossings(c, {{-10, 6}, {10, 6}}).count, 0);
    // A circle of radius 0 has no crossings even when the line runs through its centre.
    EXPECT_EQ(vkl::CircleLineCrossings({{0, 0}, 0}, {{-10, 0}, {10, 0}}).count, 0);
    EXPECT_EQ(vkl::CircleLineCrossings(c, {{1, 1}, {1, 1}}).count, 0);
    // The arc keeps the crossings on its own part.
    const vkl::CrossingPoints upper = vkl::ArcLineCrossings({c, 0.0, Pi, false}, {{3, -10}, {3, 10}});
    // The line x = 3 meets the circle at y = -4 and y = 4. Only the upper one is on the arc, and
    // it must be stored first, whatever its place in the full result.
    ASSERT_EQ(upper.count, 1);
    ExpectPoint(upper.points[0], 3, 4, 1e-9);
}

TEST(ValueShapes, EllipseCrossingsInItsOwnFrame)
{
    // A 10 × 6 box turned by a quarter: the x half axis points up.
    const vkl::Ellipse e = vkl::EllipseInBox({3, 5}, {3, -5}, {-3, -5}, {-3, 5});
    // The first two corners span the side of length 10, which gives the x half axis of 5; the next
    // side, of length 6, gives the other.
    EXPECT_DOUBLE_EQ(e.halfAxisX, 5.0);
    EXPECT_DOUBLE_EQ(e.halfAxisY, 3.0);
    ExpectPoint(e.centre, 0, 0);
    const vkl::CrossingPoints across = vkl::EllipseLineCrossings(e, {{-10, 0}, {10, 0}});
    ASSERT_EQ(across.count, 2);
    // The absolute value leaves open which crossing comes first; the next check requires them to
    // lie on opposite sides.
    EXPECT_NEAR(std::fabs(across.points[0].x), 3.0, 1e-9);
    EXPECT_NEAR(across.points[0].x, -across.points[1].x, 1e-9);
    const vkl::CrossingPoints along = vkl::EllipseLineCrossings(e, {{0, -10}, {0, 10}});
    ASSERT_EQ(along.count, 2);
    EXPECT_NEAR(std::fabs(along.points[0].y), 5.0, 1e-9);
    EXPECT_EQ(vkl::EllipseLineCrossings(e, {{4, -10}, {4, 10}}).count, 0);
    // A half axis of 0 gives no crossings; working in the ellipse's own frame would mean dividing
    // by it.
    EXPECT_EQ(vkl::EllipseLineCrossings({{0, 0}, 0, 3, 0}, {{-10, 0}, {10, 0}}).count, 0);
    // A steep line keeps its digits.
    const vkl::Ellipse flat{{0, 0}, 5, 3, 0};
    // The line shifts by only 1e-7 over a height of 20, so its slope is about 2e8. A formula in y
    // = kx + c would subtract huge, nearly equal numbers and lose the small differences in x.
    const vkl::CrossingPoints steep = vkl::EllipseLineCrossings(flat, {{1, -10}, {1 + 1e-7, 10}});
    ASSERT_EQ(steep.count, 2);
    // Each crossing is put into the ellipse's equation, x²/25 + y²/9 = 1, so no expected
    // coordinates are needed.
    for (const TPos2D& p : steep)
        EXPECT_NEAR(p.x * p.x / 25 + p.y * p.y / 9, 1.0, 1e-9);
}

TEST(ValueShapes, PointTurnsMirrorsAndPolarSteps)
{
    ExpectPoint(vkl::PolarPoint({1, 1}, 2, Pi * 0.5), 1, 3);
    // The offset (1, 0) from the pivot turns counter-clockwise, with y up, into (0, 1).
    ExpectPoint(vkl::RotatedPoint({2, 1}, {1, 1}, Pi * 0.5), 1, 2);
    // The axis is the line y = x, so the mirror image swaps the coordinates.
    ExpectPoint(vkl::MirroredPoint({2, 3}, {0, 0}, {1, 1}), 3, 2);
    // Two equal axis points define no line, and the point comes back unchanged.
    ExpectPoint(vkl::MirroredPoint({2, 3}, {1, 1}, {1, 1}), 2, 3); // no axis
    EXPECT_DOUBLE_EQ(vkl::NormalizeDegrees(-30.0), 330.0);
    // Whole turns come out as 0, not 360, and negative angles are raised by a turn.
    EXPECT_DOUBLE_EQ(vkl::NormalizeDegrees(720.0), 0.0);
}

} // namespace
