// The polygon: its closing edge in hit tests, grips, drags, queries and
// vertex insertion; drawing with hatch and pattern fills; opening it into a
// polyline, its clip region, and the corner fillet of it and of a polyline.
#include "PickTolerance.h"
#include "PolylineTestSupport.h"

#include "entities/core/CBreakLine.h"
#include "entities/core/CPolygon.h"
#include "entities/core/CZqCusBrush.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CArc.h"

#include "foundation/draw/GdipUnits.h"
#include "foundation/draw/HatchPatterns.h"
#include "foundation/draw/StyleCodes.h"

#include "support/EntityContract.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::ExpectPoints;
using vkl::test::ExpectPos;
using vkl::test::Points;

// The base class supplies dm(), the draw mode passed to the geometry calls, and ctx, whose canvas
// the drawing tests paint on. GoogleTest builds a new fixture for each test, so ink and settings
// from one test can't reach the next.
class Polygon : public vkl::test::PolylineTest {};

// v0 .. v3; the closing edge runs from v3 (0, 10) down to v0 (0, 0).
const Points Square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// The filled square among the entity contract's states.
[[maybe_unused]] const bool kFilledSquareSample = vkl::test::AddContractSample(vkl::TypePolygon, "filled square", [] {
    // Square is defined earlier in this same source file, so it is initialised before this
    // registration runs. Moving it below would let the registration see an unconstructed list if
    // the lambda were called at once.
    auto square = std::make_unique<CPolygon>(Square);
    square->SetFillStyle(vkl::FillStyleSolid);
    return square;
});

// Returns null when the entity is not a CBreakLine, so callers assert on the result before reading
// vertices. The pointer is borrowed: the unique_ptr still owns the entity and must outlive it.
const CBreakLine* AsPolyline(const std::unique_ptr<CEntity>& entity)
{
    return dynamic_cast<const CBreakLine*>(entity.get());
}

TEST_F(Polygon, ConstructionAndEquality)
{
    CPolygon square(Square);
    // The literal, unlike the named constant used for the sample above, makes the test fail if the
    // constant is ever given another value.
    EXPECT_EQ(square.GetType(), 13);
    EXPECT_EQ(square.displayName, QStringLiteral("多边形"));
    // The same outline started at another vertex is another polygon.
    const CPolygon rotated(Points{{10, 0}, {10, 10}, {0, 10}, {0, 0}});
    EXPECT_FALSE(CPolygon(Square).IsEqual(rotated));
}

TEST_F(Polygon, ClosingEdgeIsHitAndTheInsideIsNot)
{
    const CPolygon square(Square);
    EXPECT_TRUE(square.HitTest(dm(), CVklPos(-0.5, 5), vkl::test::kScreenPickTolerancePx));
    // The caller's tolerance plays no part.
    EXPECT_TRUE(square.HitTest(dm(), CVklPos(-0.5, 5), 0.0));
    // This pick lies 0.5 below the top edge and hits with a tolerance of 0. The next one is 5 away
    // from all four edges and misses even with 100, so the reach in use lies between those two
    // distances.
    EXPECT_TRUE(square.HitTest(dm(), CVklPos(5, 9.5), 0.0));
    EXPECT_FALSE(square.HitTest(dm(), CVklPos(5, 5), 100.0));
    // One vertex makes no edge, so even a pick exactly on it is a miss.
    EXPECT_FALSE(CPolygon(Points{{0, 0}}).HitTest(dm(), CVklPos(0, 0), vkl::test::kScreenPickTolerancePx));
}

TEST_F(Polygon, GripAtPrefersTheClosingEdgeMidpoint)
{
    // A short closing edge: its midpoint (0, 0.6) lies within the tolerance of v0.
    const CPolygon quad(Points{{0, 0}, {10, 0}, {10, 10}, {0, 1.2}});
    CVklPos grip;
    // The pick is about 0.316 from v0 (0, 0) and just as far from the closing midpoint (0, 0.6),
    // so distance can't settle it. The result shows that the closing edge's midpoint is taken
    // ahead of the vertex.
    EXPECT_EQ(quad.GetGripAt(dm(), CVklPos(0.1, 0.3), grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, 0, 0.6);
    // Here the closing midpoint is far out of reach, and the pick, about 0.22 from v1, falls
    // through to the ordinary vertex grip.
    EXPECT_EQ(quad.GetGripAt(dm(), CVklPos(9.8, 0.1), grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, 10, 0);
    const CPolygon two(Points{{0, 0}, {10, 0}});
    // With two vertices there is no grip at all, not even for a pick exactly on the first vertex.
    EXPECT_EQ(two.GetGripAt(dm(), CVklPos(0, 0), grip, vkl::test::kScreenPickTolerancePx), GripNone);
}

TEST_F(Polygon, MidpointAndSegmentOfTheClosingEdge)
{
    const CPolygon square(Square);
    CVklPos mid;
    // The pick is about 0.45 from (0, 5), the middle of v3 (0, 10) and v0 (0, 0). The result is
    // the exact midpoint, not the pick projected on the edge, which would be (0, 5.2).
    ASSERT_TRUE(square.GetMidpointAt(dm(), CVklPos(0.4, 5.2), mid, vkl::test::kScreenPickTolerancePx));
    ExpectPos(mid, 0, 5);
    ASSERT_TRUE(square.GetSegmentMidpointAt(dm(), CVklPos(-0.4, 5.2), mid));
    ExpectPos(mid, 0, 5);
    CVklPos p1;
    CVklPos p2;
    // The ends come back in drawing order, so for the closing edge p1 is the last vertex and p2
    // the first.
    ASSERT_TRUE(square.HitSegment(dm(), CVklPos(0.3, 7), vkl::test::kScreenPickTolerancePx, p1, p2));
    ExpectPos(p1, 0, 10);
    ExpectPos(p2, 0, 0);
    // The open chain's segments come first.
    ASSERT_TRUE(square.HitSegment(dm(), CVklPos(5, 0.3), vkl::test::kScreenPickTolerancePx, p1, p2));
    ExpectPos(p1, 0, 0);
    ExpectPos(p2, 10, 0);
}

TEST_F(Polygon, QueriesIncludeTheClosingEdge)
{
    const CPolygon square(Square);
    CVklPos out;
    ASSERT_TRUE(square.NearestPoint(dm(), CVklPos(0.6, 3), out));
    ExpectPos(out, 0, 3);
    // The first position is the one projected and the second picks the edge. The foot therefore
    // takes its y from (-5, 4), giving (0, 4) and not (0, 4.3).
    ASSERT_TRUE(square.PerpendicularFoot(dm(), CVklPos(-5, 4), CVklPos(0.2, 4.3), out));
    ExpectPos(out, 0, 4);
    Points points;
    // The segment gives just a direction: it ends at x = 1, yet the right edge at x = 10 is still
    // crossed. Points are added in edge order, so the closing edge's crossing comes last.
    square.IntersectionsWithInfiniteLine(vkl::Segment{CVklPos(-1, 2), CVklPos(1, 2)}, points);
    ExpectPoints(points, Points{{10, 2}, {0, 2}}); // the bottom and top edges are parallel
    CBoundRect view;
    view.SetCorners(-1, 4, 1, 6); // only the closing edge crosses it
    // The view spans x -1 to 1 and y 4 to 6. The other three edges lie on y = 0, x = 10 and y =
    // 10, which is why the open polyline with the same vertices below misses it.
    EXPECT_TRUE(square.IntersectsRect(view, dm()));
    EXPECT_FALSE(CBreakLine(Square).IntersectsRect(view, dm()));
}

TEST_F(Polygon, AddPointOnTheClosingEdgeAppends)
{
    CPolygon square(Square);
    CVklPos pick(0.4, 6);
    // AddPoint also writes to its argument: the pick (0.4, 6) is moved onto the edge at (0, 6),
    // and that moved point is what goes into the list. A point on the closing edge follows v3, so
    // it goes at the end.
    EXPECT_TRUE(square.AddPoint(dm(), pick));
    ExpectPos(pick, 0, 6);
    ExpectPoints(square.vertices, Points{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 6}});

    CPolygon other(Square);
    CVklPos onRight(10.3, 4);
    // The right edge runs from v1 to v2, so the new vertex goes between them at index 2. Inserting
    // it anywhere else would change the outline.
    EXPECT_TRUE(other.AddPoint(dm(), onRight));
    ExpectPoints(other.vertices, Points{{0, 0}, {10, 0}, {10, 4}, {10, 10}, {0, 10}});
}

TEST_F(Polygon, AddPointOnAVertexLeavesThePoint)
{
    CPolygon square(Square);
    CVklPos pick(10.00005, 10);
    // The pick is 0.00005 from v2 and counts as that vertex, so nothing is inserted. On refusal
    // the caller's point keeps its value and is not pulled to x = 10.
    EXPECT_FALSE(square.AddPoint(dm(), pick));
    EXPECT_EQ(pick.x, 10.00005);
    EXPECT_EQ(square.GetPointCount(), 4);
    CPolygon empty;
    CVklPos p(1, 1);
    EXPECT_FALSE(empty.AddPoint(dm(), p));
}

TEST_F(Polygon, ClosingEdgeGripDragsThatEdge)
{
    CPolygon square(Square);
    // The grip itself is carried to the target, not the distance the mouse moved. The grip is (0,
    // 5), so both ends of the edge, v3 and v0, shift by -3 in x; measured from the pick at 0.2 the
    // shift would be -3.2.
    square.MoveOrStretch(dm(), CVklPos(0.2, 5), CVklPos(-3, 5), 0);
    ExpectPoints(square.vertices, Points{{-3, 0}, {10, 0}, {10, 10}, {-3, 10}});
    // Vertices and the other edges drag as on a polyline.
    square.MoveOrStretch(dm(), CVklPos(10, 5.3), CVklPos(12, 5), 0);
    // The right edge's grip (10, 5) went to (12, 5), a shift of (2, 0). The pick's extra 0.3 in y
    // left no trace, since the two ends keep y = 0 and y = 10.
    ExpectPoints(square.vertices, Points{{-3, 0}, {12, 0}, {12, 10}, {-3, 10}});
    square.MoveOrStretch(dm(), CVklPos(-3, 2), CVklPos(0, 0), 0); // not a grip
    ExpectPoints(square.vertices, Points{{-3, 0}, {12, 0}, {12, 10}, {-3, 10}});
}

TEST_F(Polygon, BreakToPolylineOpensAtTheEdgeUnderThePoint)
{
    CPolygon square(Square);
    square.SetPenColor(0x00FF00);
    // The edge under the pick, v1 to v2, is dropped. The polyline starts at that edge's far end,
    // v2, and runs round through v3 and v0 to v1, so the drawing direction is kept.
    const std::unique_ptr<CBreakLine> right = square.BreakToPolyline(dm(), CVklPos(10.2, 5));
    ASSERT_NE(right, nullptr);
    ExpectPoints(right->vertices, Points{{10, 10}, {0, 10}, {0, 0}, {10, 0}});
    EXPECT_EQ(right->GetType(), 9);
    EXPECT_EQ(right->displayName, QStringLiteral("折线"));
    // The pen colour travels with the vertices to the new polyline, while type and display name
    // become those of a polyline.
    EXPECT_EQ(right->penColor, 0x00FF00);

    const std::unique_ptr<CBreakLine> closing = square.BreakToPolyline(dm(), CVklPos(-0.2, 5));
    ASSERT_NE(closing, nullptr);
    // Dropping the closing edge makes the start v0, so the vertices keep their order and none has
    // to be moved round.
    ExpectPoints(closing->vertices, Square);

    // This pick is 0.3 from the bottom edge but also about 0.58 from v0. Near a vertex the pick is
    // refused, although an edge is within reach.
    EXPECT_EQ(square.BreakToPolyline(dm(), CVklPos(0.5, 0.3)), nullptr); // near v0
    EXPECT_EQ(square.BreakToPolyline(dm(), CVklPos(0.3, 9.6)), nullptr); // near v3
    EXPECT_EQ(square.BreakToPolyline(dm(), CVklPos(5, 5)), nullptr);     // inside
    EXPECT_EQ(CPolygon(Points{{0, 0}}).BreakToPolyline(dm(), CVklPos(0, 0)), nullptr);
    // Opening builds a new entity; the polygon still has its four vertices after both successes
    // and all the refusals.
    ExpectPoints(square.vertices, Square);
}

TEST_F(Polygon, ClosingAndReopeningGivesBackThePolyline)
{
    const CBreakLine open(Points{{0, 0}, {10, 0}, {10, 10}, {3, 12}});
    const std::unique_ptr<CPolygon> closed = open.ToPolygon();
    ASSERT_NE(closed, nullptr);
    // (1.5, 6) is the middle of the edge from (3, 12) to (0, 0), the one ToPolygon added. Picking
    // another edge would also give a polyline, but one starting at a different vertex.
    const std::unique_ptr<CBreakLine> reopened = closed->BreakToPolyline(dm(), CVklPos(1.5, 6));
    ASSERT_NE(reopened, nullptr);
    ExpectPoints(reopened->vertices, open.vertices);
}

TEST_F(Polygon, TooFewVerticesRefuseQuietly)
{
    // Counts of 0 and 1 come from damaged files; 2 leaves no closing edge
    // of its own. Nothing may read past the list.
    for (const Points& points : {Points{}, Points{{1, 1}}, Points{{0, 0}, {10, 0}}}) {
        SCOPED_TRACE(points.size());
        CPolygon polygon(points);
        CVklPos out;
        CVklPos p1;
        CVklPos p2;
        const CVklPos pick(1, 1);
        // For the one-vertex list this pick lies exactly on the vertex, and there is still no
        // grip.
        EXPECT_EQ(polygon.GetGripAt(dm(), pick, out, vkl::test::kScreenPickTolerancePx), GripNone);
        EXPECT_FALSE(polygon.GetSegmentMidpointAt(dm(), CVklPos(20, 20), out));
        EXPECT_FALSE(polygon.NearestPoint(dm(), CVklPos(20, 20), out));
        EXPECT_FALSE(polygon.PerpendicularFoot(dm(), CVklPos(0, 5), CVklPos(20, 20), out));
        EXPECT_FALSE(polygon.HitSegment(dm(), CVklPos(20, 20), vkl::test::kScreenPickTolerancePx, p1, p2));
        Points crossings;
        polygon.IntersectionsWithInfiniteLine(vkl::Segment{CVklPos(5, -5), CVklPos(5, 5)}, crossings);
        polygon.IntersectionsWith(CLine(CVklPos(20, -5), CVklPos(20, 5)), crossings);
        // Both calls above add to the same list, and just the empty polygon leaves it empty. With
        // two vertices, for example, the infinite line x = 5 crosses the edge at (5, 0).
        EXPECT_EQ(crossings.empty(), points.empty());
        CBoundRect view;
        view.SetCorners(-5, -5, 5, 5);
        // The result is dropped on purpose: like the drag, draw, grip, region and snap calls
        // further down, this one just has to return for each vertex count.
        polygon.IntersectsRect(view, dm());
        // Two vertices are enough here: the pick is 0.2 from the edge between them and away from
        // both ends, so a polyline comes back. With none or one the result is null.
        EXPECT_EQ(polygon.BreakToPolyline(dm(), CVklPos(5, 0.2)) == nullptr, points.size() < 2);
        polygon.MoveOrStretch(dm(), CVklPos(5, 0), CVklPos(5, 3), 0);
        CVklPos add(20, 20);
        EXPECT_FALSE(polygon.AddPoint(dm(), add));
        EXPECT_TRUE(polygon.FilletCorner(dm(), CVklPos(20, 20), CVklPos(21, 20), CVklPos(20, 21)).empty());
        polygon.Draw(ctx.dm);
        polygon.DrawGrips(ctx.dm);
        polygon.CreateRegion(dm());
        CVklPos key(1, 1);
        polygon.SnapKeyPoint(key);
    }
}

TEST_F(Polygon, RegionOfATriangle)
{
    const CPolygon triangle(Points{{-10, -10}, {10, -10}, {0, 10}});
    const QPainterPath region = triangle.CreateRegion(dm());
    EXPECT_EQ(region.fillRule(), Qt::WindingFill);
    const QPoint centre = ctx.Pixel(0, -3);
    EXPECT_TRUE(region.contains(QPointF(centre)));
    // At y = 8 the triangle reaches from x = -1 to x = 1. This point and the next are inside its
    // bounding box but outside its sides, so a region made of the box alone would fail.
    EXPECT_FALSE(region.contains(QPointF(ctx.Pixel(-8, 8))));
    EXPECT_FALSE(region.contains(QPointF(ctx.Pixel(8, 8))));
    const QRectF box = region.boundingRect();
    // The triangle is 20 units wide and high, and ten units make 37.795 pixels. The 1.5 leaves
    // room for rounding corners to whole pixels.
    EXPECT_NEAR(box.width(), 2 * 37.795, 1.5);
    EXPECT_NEAR(box.height(), 2 * 37.795, 1.5);
    // The first vertex twice, then the others: n + 1 points.
    EXPECT_EQ(QPointF(region.elementAt(0)), QPointF(region.elementAt(1)));
    EXPECT_TRUE(CPolygon().CreateRegion(dm()).isEmpty());
}

// Coordinates a damaged file may hold (up to 2e30 pass the point reader)
// become pixels held in int range, never an out-of-range conversion.
TEST_F(Polygon, RegionAndOutlineOfHugeCoordinatesStayInPixelRange)
{
    const CPolygon far(Points{{-1e29, -1e29}, {1e29, -1e29}, {0, 1e29}});
    const QRectF box = far.CreateRegion(dm()).boundingRect();
    // Converting a double that doesn't fit into an int is undefined in C++, so the limit has to be
    // applied while the value is still a double. Checking the integer afterwards would be too
    // late.
    EXPECT_LE(std::abs(box.left()), vkl::kPixelLimit);
    EXPECT_LE(std::abs(box.right()), vkl::kPixelLimit);
    for (const QPoint& p : CBreakLine(Points{{-1e29, 0}, {1e29, 1e29}}).GetFlattenedOutline(dm())) {
        EXPECT_LE(std::abs(p.x()), vkl::kPixelLimit);
        EXPECT_LE(std::abs(p.y()), vkl::kPixelLimit);
    }
}

TEST_F(Polygon, ClosingEdgeAloneInViewIsDrawn)
{
    CPolygon wide(Points{{-100, 0}, {-100, 100}, {100, 100}, {100, 0}});
    // The low byte of a colour is red, so 0x0000FF shows up as red when the image is read back.
    wide.SetPenColor(0x0000FF);
    wide.SetPenWidth(2.0f);
    CBreakLine open(wide.vertices);
    open.Draw(ctx.dm); // the open chain stays outside the view
    wide.Draw(ctx.dm);
    const QPoint onEdge = ctx.Pixel(0, 0);
    const QPoint above = ctx.Pixel(0, 10);
    QImage& image = ctx.Finish();
    EXPECT_EQ(qRed(vkl::test::PixelRgb(image, onEdge.x(), onEdge.y())), 255);
    // White also has a full red channel, so the check above can't tell the edge from bare
    // background. The low green value does that.
    EXPECT_LT(qGreen(vkl::test::PixelRgb(image, onEdge.x(), onEdge.y())), 128);
    EXPECT_EQ(vkl::test::PixelRgb(image, above.x(), above.y()), 0xFFFFFFu);
}

TEST_F(Polygon, HatchFillLandsOnTheHatchPixels)
{
    CPolygon square(Points{{-15, -15}, {15, -15}, {15, 15}, {-15, 15}});
    square.SetFillStyle(2); // the first hatch style: horizontal lines
    square.SetFillColor(0x0000FF);
    square.SetPenColor(0x00FF00);
    square.Draw(ctx.dm);
    // World y grows upwards and pixel y downwards, so the top-left pixel comes from (-12, 12). The
    // 3 units left on each side keep the outline's pixels out of the count.
    const QRect inside(ctx.Pixel(-12, 12), ctx.Pixel(12, -12));
    const QPoint edge = ctx.Pixel(-15, 0);
    QImage& image = ctx.Finish();
    int red = 0;
    int mismatches = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb rgb = vkl::test::PixelRgb(image, x, y);
            const bool isRed = rgb == 0xFF0000u;
            red += isRed ? 1 : 0;
            // The pattern is looked up by the pixel's own position in the image, so it is fixed to
            // the canvas and doesn't move with the shape. A pixel mismatches if it is red off the
            // pattern, blank on it, or neither red nor pure white.
            if (isRed != vkl::HatchPixelSet(0, x, y) || (!isRed && rgb != 0xFFFFFFu))
                ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Guards against an empty result: a blank drawing and a pattern with no set pixels would also
    // agree everywhere.
    EXPECT_GT(red, inside.width() * inside.height() / 10);
    EXPECT_EQ(qGreen(vkl::test::PixelRgb(image, edge.x(), edge.y())), 255); // the outline
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(ctx.Pixel(-24, 24), QSize(20, 20))));
}

TEST_F(Polygon, PatternBrushTakesThePlaceOfTheFill)
{
    CPolygon square(Points{{-15, -15}, {15, -15}, {15, 15}, {-15, 15}});
    auto brush = std::make_unique<CZqCusBrush>();
    brush->tiles.push_back(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(0, 4)));
    brush->tiles.push_back(std::make_unique<CLine>(CVklPos(4, 0), CVklPos(4, 4)));
    square.SetCusBrush(brush.get());
    square.SetFillStyle(0); // a solid fill would cover everything in black
    // The tile lines get no pen colour of their own, yet red is what is counted below: the pattern
    // is drawn in the fill colour.
    square.SetFillColor(0x0000FF);
    square.Draw(ctx.dm);
    const QRect inside(ctx.Pixel(-12, 12), ctx.Pixel(12, -12));
    QImage& image = ctx.Finish();
    int red = 0;
    int white = 0;
    // One row through the middle is enough, as both tile lines are vertical and cross it. Red is
    // tested loosely to admit blended pixels, while the gaps must be pure white.
    for (int x = inside.left(); x <= inside.right(); ++x) {
        const QRgb rgb = vkl::test::PixelRgb(image, x, inside.center().y());
        red += qRed(rgb) > 200 && qGreen(rgb) < 100 ? 1 : 0;
        white += rgb == 0xFFFFFFu ? 1 : 0;
    }
    EXPECT_GT(red, 5);
    EXPECT_GT(white, 20);
}

TEST_F(Polygon, GripsIncludeTheClosingEdgeMidpoint)
{
    CPolygon triangle(Points{{-20, -10}, {20, -10}, {0, 20}});
    triangle.DrawGrips(ctx.dm);
    const QPoint closingMid = ctx.Pixel(-10, 5);
    QImage& image = ctx.Finish();
    // The closing edge runs from (0, 20) to (-20, -10), so its middle is (-10, 5). Draw is never
    // called, so ink in these 9 by 9 pixels has to be a grip and can't be the edge itself.
    EXPECT_FALSE(vkl::test::IsBlank(image, QRect(closingMid - QPoint(4, 4), QSize(9, 9))));
}

TEST_F(Polygon, FilletAtTheFirstVertexGivesOnePolylineAndTheArc)
{
    CPolygon square(Square);
    // The first two picks are moved onto their edges, giving cuts at (3, 0) and (0, 3). The third
    // is a point for the arc to pass through.
    auto parts = square.FilletCorner(dm(), CVklPos(3, 0.2), CVklPos(0.2, 3), CVklPos(1, 1));
    ASSERT_EQ(parts.size(), 2u);
    ASSERT_NE(AsPolyline(parts[0]), nullptr);
    EXPECT_EQ(parts[0]->GetType(), 9);
    // Cutting off v0, where the list starts and ends, leaves one unbroken run: from the cut on the
    // first edge round to the cut on the closing edge.
    ExpectPoints(AsPolyline(parts[0])->vertices, Points{{3, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 3}});
    EXPECT_EQ(parts[1]->GetType(), 5);
    ExpectPos(parts[1]->GetStartPoint(), 3, 0, 1e-4);
    ExpectPoints(square.vertices, Square); // the polygon itself is not changed
}

TEST_F(Polygon, FilletAtAnotherCornerGivesTwoPolylinesAroundTheArc)
{
    CPolygon square(Square);
    // The corner is v2, with cuts at (10, 7) and (7, 10). The parts come in drawing order: the run
    // before the corner, the arc, then the run after it.
    auto parts = square.FilletCorner(dm(), CVklPos(10.2, 7), CVklPos(7, 10.2), CVklPos(9, 9));
    ASSERT_EQ(parts.size(), 3u);
    ASSERT_NE(AsPolyline(parts[0]), nullptr);
    ASSERT_NE(AsPolyline(parts[2]), nullptr);
    ExpectPoints(AsPolyline(parts[0])->vertices, Points{{0, 0}, {10, 0}, {10, 7}});
    EXPECT_EQ(parts[1]->GetType(), 5);
    // The list's start v0 lies away from the cut, so the rest falls into two runs. The second ends
    // with v0 again, because a polyline has no closing edge and would lose the side from (0, 10)
    // to (0, 0).
    ExpectPoints(AsPolyline(parts[2])->vertices, Points{{7, 10}, {0, 10}, {0, 0}});
    EXPECT_TRUE(CPolygon().FilletCorner(dm(), CVklPos(), CVklPos(1, 0), CVklPos(0, 1)).empty());
}

TEST_F(Polygon, FilletOfAPolylineCornerCutsItAndReturnsTheRest)
{
    CBreakLine corner(Points{{0, 0}, {10, 0}, {10, 10}});
    auto parts = corner.FilletCorner(dm(), CVklPos(7, 0.2), CVklPos(10.2, 3), CVklPos(9, 1));
    ASSERT_EQ(parts.size(), 3u);
    // Unlike a polygon, the polyline itself is changed: it is cut back to the part before the
    // corner. The first returned part holds that same run.
    ExpectPoints(corner.vertices, Points{{0, 0}, {7, 0}});
    ExpectPoints(AsPolyline(parts[0])->vertices, Points{{0, 0}, {7, 0}});
    const auto* arc = dynamic_cast<const CArc*>(parts[1].get());
    ASSERT_NE(arc, nullptr);
    // The third pick is kept unchanged as the arc's middle point and is not projected onto an
    // edge.
    ExpectPos(arc->thirdPoint, 9, 1);
    ExpectPoints(AsPolyline(parts[2])->vertices, Points{{10, 3}, {10, 10}});
}

} // namespace
