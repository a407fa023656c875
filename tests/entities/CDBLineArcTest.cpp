// The road: the corner layout of its centre line, the edge pieces, drawing
// and hit tests of the edges, grip drags that keep the corners round, corner
// insertion and deletion, and its record.
#include "PickTolerance.h"
#include "PolylineTestSupport.h"
#include "support/RecordBytes.h"

#include "entities/construction/CDBLineArc.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CArc.h"

#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPoints;
using vkl::test::ExpectPos;
using vkl::test::Points;
using vkl::test::RecordBytes;

// The tests share one vertex layout: first point, then tangent-in, corner and tangent-out for each
// corner, then last point. A list with n corners therefore holds 3n + 2 points, and the indices
// used below (2 for the first corner, 5 for the second) follow from that.
class Road : public vkl::test::PolylineTest {};

// The corner at (10, 0) of the centre line (0, 0), (10, 0), (10, 10).
CDBLineArc LRoad()
{
    // Radius 8 does not fit legs of 10, so the road built here has tangent points 10/3 from its
    // corner: (6.67, 0) at index 1 and (10, 3.33) at index 3. Tests that need a radius kept as
    // given build their own road.
    return CDBLineArc({{0, 0}, {10, 0}, {10, 10}}, 8.0);
}

// Dereferencing each entry inside typeid yields its dynamic class, so the lists compare exact
// classes in order, and a derived class does not pass for its base. Entries must not be null.
std::vector<const std::type_info*> PieceTypes(const vkl::EntityList& pieces)
{
    std::vector<const std::type_info*> types;
    for (const auto& p : pieces)
        types.push_back(&typeid(*p));
    return types;
}

TEST_F(Road, FactoryGivesTheDefaultRoad)
{
    const std::unique_ptr<CEntity> made = CreateEntityByType(vkl::TypeDBLineArc);
    ASSERT_NE(made, nullptr);
    // Asserting on the cast pointer stops the test before the members are read if the factory
    // returns another class.
    const auto* road = dynamic_cast<const CDBLineArc*>(made.get());
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->GetType(), 41);
    EXPECT_EQ(road->displayName, QStringLiteral("道路线"));
    EXPECT_DOUBLE_EQ(road->spacing, 8.0);
    EXPECT_FALSE(road->closed);
    EXPECT_FALSE(road->startCap);
    EXPECT_FALSE(road->endCap);
    EXPECT_EQ(road->Clone()->GetType(), 41);
}

TEST_F(Road, ARadiusBeyondHalfALegIsCutToAThirdOfIt)
{
    // Half a leg is 5, and 8 exceeds it, so the radius becomes 10/3. The second road below has
    // legs of 20, where 4 stays under the limit of 10 and is used unchanged.
    ExpectPoints(LRoad().vertices, {{0, 0}, {6.666667, 0}, {10, 0}, {10, 3.333333}, {10, 10}});
    // LegLength takes a vertex index and gives the distance from that corner to its tangent
    // points. The two ends have no rounding and give 0.
    EXPECT_NEAR(LRoad().LegLength(2), 10.0 / 3.0, 1e-9);
    EXPECT_DOUBLE_EQ(LRoad().LegLength(0), 0.0);
    EXPECT_DOUBLE_EQ(LRoad().LegLength(4), 0.0);
    // A radius that fits is kept.
    ExpectPoints(CDBLineArc({{0, 0}, {20, 0}, {20, 20}}, 4.0).vertices, {{0, 0}, {16, 0}, {20, 0}, {20, 4}, {20, 20}});
    // Two or fewer points are kept as they are.
    ExpectPoints(CDBLineArc({{0, 0}, {5, 5}}, 8.0).vertices, {{0, 0}, {5, 5}});
}

TEST_F(Road, NeighbouringCornersNeverOverlap)
{
    // Legs of 30, 4 and 30 with radius 2: the second corner's tangent-in
    // point meets the first corner's tangent-out point and goes no further.
    const CDBLineArc road({{0, 0}, {30, 0}, {30, 4}, {60, 4}}, 2.0);
    // Two ends plus two corners of three points each make 8. Radius 2 is exactly half the short
    // leg, which still fits, so indices 3 and 4 coincide at (30, 2) and the straight piece between
    // the corners has length zero.
    ASSERT_EQ(road.vertices.size(), 8u);
    ExpectPos(road.vertices[3], 30, 2);
    ExpectPos(road.vertices[4], 30, 2);
    ExpectPos(road.vertices[6], 32, 4);
    // A wider radius is cut to a third of the short leg on both sides.
    const CDBLineArc wide({{0, 0}, {30, 0}, {30, 4}, {60, 4}}, 3.0);
    // Radius 3 exceeds half of the leg of 4, so each corner takes 4/3. The first tangent-out point
    // lies at y = 4/3 and the second tangent-in point at 4 − 4/3 = 8/3, leaving a straight third
    // between them.
    ExpectPos(wide.vertices[3], 30, 4.0 / 3.0);
    ExpectPos(wide.vertices[4], 30, 8.0 / 3.0);
}

TEST_F(Road, EdgesRunLeftFromStartToEndAndBackOnTheRight)
{
    CDBLineArc road({{0, 0}, {20, 0}, {20, 20}}, 4.0);
    // The constructor's second argument is the corner radius; the road's width is the separate
    // spacing field. A spacing of 2 puts each edge 1 away from the centre line.
    road.spacing = 2.0;
    vkl::EntityList pieces;
    road.BuildRoadOutline(pieces);
    // Three pieces per edge: line, corner arc, line. The left edge fills indices 0 to 2 and the
    // right edge 3 to 5. The assertion on this order also protects the reference casts below,
    // which would throw on a different class.
    const std::vector<const std::type_info*> expected{&typeid(CLine), &typeid(CArc), &typeid(CLine),
                                                      &typeid(CLine), &typeid(CArc), &typeid(CLine)};
    ASSERT_EQ(PieceTypes(pieces), expected);
    const auto& firstLeft = dynamic_cast<const CLine&>(*pieces[0]);
    ExpectPos(firstLeft.startPoint, 0, 1);
    ExpectPos(firstLeft.endPoint, 16, 1);
    const auto& firstRight = dynamic_cast<const CLine&>(*pieces[3]);
    // The right edge is walked backwards, so its first line starts beside the road's end (20, 20).
    // Travel there is upwards, which puts the right side at x = 20 + 1.
    ExpectPos(firstRight.startPoint, 21, 20);
    // The edge arcs are concentric with the centre fillet: radius 4 ∓ 1.
    const auto& inner = dynamic_cast<const CArc&>(*pieces[1]);
    const auto& outer = dynamic_cast<const CArc&>(*pieces[4]);
    ExpectPos(inner.CircleThrough3Points(), 16, 4);
    ExpectPos(outer.CircleThrough3Points(), 16, 4);
    EXPECT_NEAR(PosDistance(inner.startPoint, {16, 4}), 3.0, 1e-6);
    EXPECT_NEAR(PosDistance(outer.startPoint, {16, 4}), 5.0, 1e-6);
}

TEST_F(Road, ATwoPointRoadIsOneStraightDoubleLine)
{
    // With no corner to round, the radius of 8 has no effect, and each edge comes out as a single
    // two-vertex CBreakLine instead of the CLine and CArc pieces of a road with corners.
    const CDBLineArc road({{-20, 0}, {20, 0}}, 8.0);
    vkl::EntityList pieces;
    road.BuildRoadOutline(pieces);
    ASSERT_EQ(pieces.size(), 2u);
    for (const auto& piece : pieces) {
        const auto* edge = dynamic_cast<const CBreakLine*>(piece.get());
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(edge->vertices.size(), 2u);
    }
    EXPECT_TRUE(CDBLineArc().Clone()->IsEqual(CDBLineArc()));
    vkl::EntityList none;
    // An empty vertex list must add no pieces at all, so callers may build the outline of a
    // default road without checking it first.
    CDBLineArc().BuildRoadOutline(none);
    EXPECT_TRUE(none.empty());
}

TEST_F(Road, ACornerWithoutAnArcIsDrawnThroughItsThreePoints)
{
    vkl::EntityList pieces;
    // AddRoadPieces handles one edge already in the corner layout. The triple (5, 0), (10, 0),
    // (15, 0) is collinear and no circle passes through it, so it becomes a CBreakLine between the
    // two straight lines.
    CDBLineArc::AddRoadPieces(pieces, {{0, 0}, {5, 0}, {10, 0}, {15, 0}, {20, 0}});
    const std::vector<const std::type_info*> expected{&typeid(CLine), &typeid(CBreakLine), &typeid(CLine)};
    EXPECT_EQ(PieceTypes(pieces), expected);
    // Zero-length straight pieces are left out; a list of another length
    // is drawn straight after its last whole triple.
    pieces.clear();
    // Six points are one more than a single corner needs. The line from (0, 0) to (0, 0) is
    // dropped, the triple ending at (2, 2) gives the arc, and the remaining points give lines to
    // (2, 9) and (5, 9).
    CDBLineArc::AddRoadPieces(pieces, {{0, 0}, {0, 0}, {2, 0}, {2, 2}, {2, 9}, {5, 9}});
    const std::vector<const std::type_info*> odd{&typeid(CArc), &typeid(CLine), &typeid(CLine)};
    EXPECT_EQ(PieceTypes(pieces), odd);
}

TEST_F(Road, DrawsAndHitsTheEdgesOnly)
{
    CDBLineArc road({{-20, 0}, {20, 0}}, 8.0);
    road.Draw(ctx.dm);
    const QImage& image = ctx.Finish();
    // The default spacing of 8 puts the edges at y = ±4. The centre line must stay blank, and so
    // must (-20, 0), because a road has both end caps switched off by default.
    EXPECT_TRUE(ctx.Inked(image, 0, 4));
    EXPECT_TRUE(ctx.Inked(image, 0, -4));
    EXPECT_FALSE(ctx.Inked(image, 0, 0));
    EXPECT_FALSE(ctx.Inked(image, -20, 0));
    EXPECT_TRUE(road.HitTest(ctx.dm, {0, 4.5}, vkl::test::kScreenPickTolerancePx));
    // Unlike the plain double line, which can also be picked on its undrawn centre line, a road
    // answers to its edges alone.
    EXPECT_FALSE(road.HitTest(ctx.dm, {0, 0}, vkl::test::kScreenPickTolerancePx));
    CBoundRect box;
    road.GetBoundRect(box);
    EXPECT_DOUBLE_EQ(box.minY, -4);
    EXPECT_DOUBLE_EQ(box.maxY, 4);
}

TEST_F(Road, TheAreaBetweenTheEdgesTakesTheFillAndTheEdgesThePen)
{
    // The legs are 20 and 35 long, so radius 8 fits and the fillet is centred at (-8, -7). With
    // edges 4 to each side, the band round the corner lies between radii 4 and 12 from that
    // centre.
    CDBLineArc road({{-20, -15}, {0, -15}, {0, 20}}, 8.0);
    road.SetFillStyle(0);
    // Colour values carry red in the lowest byte, while PixelRgb returns it in the highest. Fill
    // 0x0000FF therefore reads back as 0xFF0000, which is red, and pen 0xFF0000 is blue.
    road.SetFillColor(0x0000FF);
    road.SetPenColor(0xFF0000);
    road.Draw(ctx.dm);
    const QImage& image = ctx.Finish();
    const auto at = [&](double x, double y) {
        const QPoint p = ctx.Pixel(x, y);
        return vkl::test::PixelRgb(image, p.x(), p.y());
    };
    // Red fill on both legs and round the corner, blue edges, nothing outside.
    EXPECT_EQ(at(-10, -15), 0xFF0000u);
    EXPECT_EQ(at(0, 5), 0xFF0000u);
    // This point is about 9.2 from the fillet centre, between 4 and 12, so it proves the fill
    // follows the corner. The next two probes lie beyond the inner edge and beyond the outer one.
    EXPECT_EQ(at(-1.5, -13.5), 0xFF0000u);
    EXPECT_EQ(at(-10, -5), 0xFFFFFFu);
    EXPECT_EQ(at(10, 5), 0xFFFFFFu);
    bool blueEdge = false;
    const QPoint edge = ctx.Pixel(-10, -11);
    for (int dy = -1; dy <= 1; ++dy)
        blueEdge = blueEdge || qBlue(vkl::test::PixelRgb(image, edge.x(), edge.y() + dy)) > 128;
    EXPECT_TRUE(blueEdge);
}

TEST_F(Road, GripsAreTheListsPointsSquaresOnMainVertices)
{
    const CDBLineArc road = LRoad();
    CVklPos grip;
    // The returned grip is the exact vertex and not the pick position, so a later drag starts from
    // the stored coordinates. The pick at (3, 0) lies on the centre line but near no vertex and
    // finds nothing.
    EXPECT_EQ(road.GetGripAt(ctx.dm, {6.5, 0.3}, grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, 20.0 / 3.0, 0);
    EXPECT_EQ(road.GetGripAt(ctx.dm, {3, 0}, grip, vkl::test::kScreenPickTolerancePx), GripNone);

    EntityTestContext c;
    CDBLineArc(road).DrawGrips(c.dm);
    const QImage& image = c.Finish();
    // A square grip fills its corner; a round one leaves it.
    const auto cornerInked = [&](const CVklPos& p) {
        // The probe is one pixel, 3 left and 3 up from the grip's centre, about 4.2 pixels away on
        // the diagonal. A square reaches it, while a circle of similar size does not. Index 2 is a
        // main vertex, index 3 a tangent point.
        const QPoint px = c.Pixel(p.x, p.y);
        const int d = 3;
        return vkl::test::CountDifferent(image, QRect(px.x() - d, px.y() - d, 1, 1)) > 0;
    };
    EXPECT_TRUE(cornerInked({10, 0}));
    EXPECT_FALSE(cornerInked({10, 10.0 / 3.0}));
}

TEST_F(Road, AdjustCornerRefusesARadiusThatPassesANeighbouringPoint)
{
    CDBLineArc road = LRoad();
    const Points before = road.vertices;
    // The legs are 10 long, so 10.5 would push the tangent points past both ends; the call returns
    // false and must leave the list untouched. Exactly 10 is accepted, and the tangent points then
    // coincide with the ends.
    EXPECT_FALSE(road.AdjustCorner(2, 10.5));
    ExpectPoints(road.vertices, before);
    EXPECT_TRUE(road.AdjustCorner(2, 10.0));
    ExpectPoints(road.vertices, {{0, 0}, {0, 0}, {10, 0}, {10, 10}, {10, 10}});
    // Indices that are no interior corner change nothing.
    CDBLineArc other = LRoad();
    // True means that nothing was refused, not that something changed. Tangent indices and
    // negative ones also return true, so callers cannot use the result to detect a change.
    EXPECT_TRUE(other.AdjustCorner(1, 2.0));
    EXPECT_TRUE(other.AdjustCorner(3, 2.0));
    EXPECT_TRUE(other.AdjustCorner(-7, 2.0));
    ExpectPoints(other.vertices, before);
}

TEST_F(Road, EndDragsKeepTheCornerRadiusOrGoBack)
{
    CDBLineArc road = LRoad();
    // MoveOrStretch finds the grip by the position it is dragged from, so each call must name the
    // vertex's current place. The start moves away along its leg here and the tangent points stay
    // put.
    road.MoveOrStretch(ctx.dm, {0, 0}, {-10, 0}, MoveGrip);
    ExpectPoints(road.vertices, {{-10, 0}, {20.0 / 3.0, 0}, {10, 0}, {10, 10.0 / 3.0}, {10, 10}});
    // The first point 2 from the corner cannot keep the radius 10/3.
    road.MoveOrStretch(ctx.dm, {-10, 0}, {8, 0}, MoveGrip);
    // The whole drag is undone, with no shortening of the radius to make it fit: the start remains
    // where the previous drag left it.
    ExpectPos(road.vertices.front(), -10, 0);
    road.MoveOrStretch(ctx.dm, {10, 10}, {10, 30}, MoveGrip);
    ExpectPos(road.vertices.back(), 10, 30);
    ExpectPos(road.vertices[3], 10, 10.0 / 3.0);
}

TEST_F(Road, TangentDragsChangeTheRadiusUnlessItPassesANeighbour)
{
    CDBLineArc road = LRoad();
    // The target is projected onto the leg: (5, 1.5) gives a tangent distance of 5, not the direct
    // distance of about 5.22. Both tangent points move, which keeps the corner symmetric.
    road.MoveOrStretch(ctx.dm, {20.0 / 3.0, 0}, {5, 1.5}, MoveGrip);
    ExpectPoints(road.vertices, {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}});
    const Points before = road.vertices;
    // Projected onto the second leg, (2, 12) lies 12 from the corner, past the last point at 10,
    // so the drag is refused.
    road.MoveOrStretch(ctx.dm, {10, 5}, {2, 12}, MoveGrip);
    ExpectPoints(road.vertices, before);
    // Released on another point of the road: nothing changes.
    road.MoveOrStretch(ctx.dm, {5, 0}, {10.3, 0.2}, MoveGrip);
    ExpectPoints(road.vertices, before);
}

TEST_F(Road, CornerDragsCarryTheirLegsAndTheNeighbouringCorners)
{
    CDBLineArc road({{0, 0}, {20, 0}, {20, 20}, {40, 20}}, 4.0);
    road.MoveOrStretch(ctx.dm, {20, 0}, {24, 0}, MoveGrip);
    ASSERT_EQ(road.vertices.size(), 8u);
    ExpectPos(road.vertices[2], 24, 0);
    // The tangent distance of 4 is what survives the drag: the tangent-in point follows to 24 − 4
    // = 20, and the tangent-out point is placed 4 along the new, slanted leg.
    ExpectPos(road.vertices[1], 20, 0);
    EXPECT_NEAR(PosDistance(road.vertices[3], {24, 0}), 4.0, 1e-9);
    // The second corner's tangent-in point turns toward the moved corner.
    EXPECT_NEAR(PosDistance(road.vertices[4], {20, 20}), 4.0, 1e-9);
    EXPECT_NEAR(PosAngle({20, 20}, road.vertices[4]), PosAngle({20, 20}, {24, 0}), 1e-9);
    // A corner that cannot keep its radius leaves everything as it was.
    const Points before = road.vertices;
    // The target is only about 3.6 from the corner at (20, 20), less than a single tangent
    // distance of 4, so neither corner may move.
    road.MoveOrStretch(ctx.dm, {24, 0}, {22, 17}, MoveGrip);
    ExpectPoints(road.vertices, before);
    // MoveWhole shifts the road by the difference of the two points, here (1, 1), whichever vertex
    // was picked.
    road.MoveOrStretch(ctx.dm, {24, 0}, {25, 1}, MoveWhole);
    ExpectPos(road.vertices.front(), 1, 1);
}

TEST_F(Road, AddPointInsertsACornerIntoAStraightSpan)
{
    CDBLineArc road({{0, 0}, {40, 0}}, 8.0);
    CVklPos click(20, 0.4);
    EXPECT_TRUE(road.AddPoint(ctx.dm, click));
    // The click is an in-out argument and comes back projected onto the centre line. The new
    // corner has its tangent points 8 to either side, at 12 and 28.
    ExpectPos(click, 20, 0);
    ExpectPoints(road.vertices, {{0, 0}, {12, 0}, {20, 0}, {28, 0}, {40, 0}});
    // Into the last span, before the last point; a radius that does not fit
    // the straight stretch is cut to it.
    CVklPos second(34, -0.2);
    // The straight stretch runs from 28 to 40, which leaves 6 on each side of 34. The new tangent
    // points land on the previous tangent-out point and on the last point, so repeated points are
    // valid in a road's list.
    EXPECT_TRUE(road.AddPoint(ctx.dm, second));
    ExpectPoints(road.vertices, {{0, 0}, {12, 0}, {20, 0}, {28, 0}, {28, 0}, {34, 0}, {40, 0}, {40, 0}});
    // Inside a corner's rounding, or off the road: nothing.
    CVklPos inside(22, 0);
    // At x = 22 the click lies between the corner at 20 and its tangent-out point at 28. A corner
    // inserted there would break up the existing triple.
    EXPECT_FALSE(road.AddPoint(ctx.dm, inside));
    CVklPos off(20, 5);
    EXPECT_FALSE(road.AddPoint(ctx.dm, off));
    CVklPos any(0, 0);
    EXPECT_FALSE(CDBLineArc().AddPoint(ctx.dm, any));
}

TEST_F(Road, DeletePointRemovesACornerOrPullsAnEndIntoIt)
{
    CDBLineArc oneCorner = LRoad();
    // Deleting an end removes the adjoining tangent points too, and the corner itself becomes the
    // new end. Only two points remain, which is a valid road without corners.
    oneCorner.DeletePoint(ctx.dm, {0, 0});
    ExpectPoints(oneCorner.vertices, {{10, 0}, {10, 10}});

    CDBLineArc atEnd = LRoad();
    atEnd.DeletePoint(ctx.dm, {10, 10});
    ExpectPoints(atEnd.vertices, {{0, 0}, {10, 0}});

    CDBLineArc twoCorners({{0, 0}, {20, 0}, {20, 20}, {40, 20}}, 4.0);
    twoCorners.DeletePoint(ctx.dm, {20, 20});
    // The whole triple of the second corner goes, not just the picked vertex, so the list keeps
    // its 3n + 2 length. The first corner's tangent points stay where they were.
    ExpectPoints(twoCorners.vertices, {{0, 0}, {16, 0}, {20, 0}, {20, 4}, {40, 20}});
    twoCorners.DeletePoint(ctx.dm, {30, 30});
    EXPECT_EQ(twoCorners.vertices.size(), 5u);
}

TEST_F(Road, IsNeverBrokenAndMeetsNoUnboundedLine)
{
    CDBLineArc road = LRoad();
    // The point (5, 0) lies on the centre line, so these refusals come from the road itself and
    // not from a missed pick. The line x = 5 below likewise crosses the centre line and still
    // yields no intersection.
    EXPECT_EQ(road.BreakAt(ctx.dm, {5, 0}), nullptr);
    EXPECT_EQ(road.BreakBetween(ctx.dm, {2, 0}, {5, 0}), nullptr);
    EXPECT_EQ(road.vertices.size(), 5u);
    std::vector<CVklPos> points;
    road.IntersectionsWithInfiniteLine(vkl::Segment{{5, -5}, {5, 5}}, points);
    EXPECT_TRUE(points.empty());
    EXPECT_TRUE(road.FilletCorner(ctx.dm, {0, 0}, {10, 0}, {10, 10}).empty());
}

TEST_F(Road, ListsOfAnOddLengthFromAFileStayInsideTheList)
{
    CDBLineArc road;
    // Assigning the vertices directly bypasses the constructor's corner layout. Four points fit
    // neither a plain two-point road nor one with a whole corner triple.
    road.vertices = {{0, 0}, {10, 0}, {10, 10}, {20, 10}};
    vkl::EntityList pieces;
    road.BuildRoadOutline(pieces);
    EXPECT_FALSE(pieces.empty());
    road.Draw(ctx.dm);
    road.DrawGrips(ctx.dm);
    // The calls run in sequence on the same object, so each one sees whatever list the previous
    // one left. Apart from the non-empty outline, the test asks only that they return without
    // reading outside the list.
    road.MoveOrStretch(ctx.dm, {10, 10}, {12, 12}, MoveGrip);
    road.MoveOrStretch(ctx.dm, {20, 10}, {25, 10}, MoveGrip);
    CVklPos click(15, 10);
    road.AddPoint(ctx.dm, click);
    road.DeletePoint(ctx.dm, {20, 10});
    road.DeletePoint(ctx.dm, {10, 10});
    SUCCEED();
}

class RoadRecord : public vkl::test::RecordReadTest {};

TEST_F(RoadRecord, TheDoubleLinesRecordWithTheCornerTriples)
{
    const CDBLineArc road({{0, 0}, {20, 0}, {20, 20}}, 4.0);
    const QByteArray written =
        vkl::test::WriteThroughStream(TempPath("r.bin"), [&](vkl::FileStream* s) { road.SaveToStream(s); });
    RecordBytes expected;
    // After the two markers come the style with type 41 and the point count. The radius is not
    // stored as a number of its own; the tangent points among the five vertices carry it.
    expected.Int(-2).Int(-1).DefaultStyle(41, QStringLiteral("道路线")).Int(5);
    ExpectPoints(road.vertices, {{0, 0}, {16, 0}, {20, 0}, {20, 4}, {20, 20}});
    for (const CVklPos& p : road.vertices)
        expected.Double(p.x).Double(p.y);
    // The 8.0 is the default spacing, not the radius of 4 given above. The three zero bytes are
    // the closed flag and the two cap flags.
    expected.Double(8.0).Raw(QByteArray::fromHex("000000"));
    EXPECT_EQ(written.toHex(' ').toStdString(), expected.Bytes().toHex(' ').toStdString());
    CDBLineArc back;
    EXPECT_TRUE(ReadAll(written, [&](vkl::FileStream* s) { back.LoadFromStream(s); }));
    EXPECT_TRUE(back.IsEqual(road));
}

} // namespace
