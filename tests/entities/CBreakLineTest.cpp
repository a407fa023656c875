// The polyline: construction and copying, equality, vertex access, grips,
// hit tests, the box, the outline path, the flattened outline and drawing.
#include "PickTolerance.h"
#include "PolylineTestSupport.h"

#include "entities/core/CBreakLine.h"
#include "entities/core/CPolygon.h"
#include "entities/core/EntityTypes.h"

#include "support/EntityContract.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::ExpectPoints;
using vkl::test::ExpectPos;
using vkl::test::Points;

// Covers the polyline as an entity: its state and copies, picking in device tolerance, and its
// drawn or flattened outline. Pick tests pass world points together with dm() and a pixel
// tolerance. Drawing tests paint through ctx.dm, convert world points with ctx.Pixel and inspect
// the image that ctx.Finish returns. Expected values follow from the literal vertices, so each
// test can be read on its own.
class BreakLine : public vkl::test::PolylineTest {};

// v0 (0, 0) — v1 (10, 0) — v2 (10, 10): tolerance 1 world mm.
const Points Corner{{0, 0}, {10, 0}, {10, 10}};

// The dashed corner among the entity contract's states.
[[maybe_unused]] const bool kDashedCornerSample = vkl::test::AddContractSample(vkl::TypeBreakLine, "dashed corner", [] {
    // Each call builds a new polyline and hands its ownership to the caller. Corner is defined
    // earlier in this file and therefore initialised before this registration, so the lambda may
    // use it at any time.
    auto line = std::make_unique<CBreakLine>(Corner);
    line->SetPenStyle(vkl::PenStyleDash);
    line->displayName = QStringLiteral("线");
    return line;
});

TEST_F(BreakLine, DefaultAndVertexConstruction)
{
    const CBreakLine empty;
    EXPECT_EQ(empty.GetType(), 9);
    EXPECT_EQ(empty.displayName, QStringLiteral("折线"));
    EXPECT_EQ(empty.GetPointCount(), 0);
    EXPECT_EQ(empty.penWidth, 0.5f);

    const CBreakLine corner(Corner);
    ExpectPoints(corner.GetPointList(), Corner);
    // Three vertices give two segments, each joining a vertex to the next. The segments are
    // entities with their own type code, 2, not that of the polyline.
    EXPECT_EQ(corner.GetSegmentLines().size(), 2u);
    ExpectPos(corner.GetSegmentLines()[1].startPoint, 10, 0);
    ExpectPos(corner.GetSegmentLines()[1].endPoint, 10, 10);
    EXPECT_EQ(corner.GetSegmentLines()[1].GetType(), 2);
}

// The copy takes vertices, style and name from the polygon but keeps the polyline's code 9 instead
// of 13. No fourth vertex is added for the polygon's closing edge.
TEST_F(BreakLine, CopyOfAPolygonIsAPolylineWithItsStyle)
{
    CPolygon polygon(Corner);
    polygon.SetPenWidth(2.0f);
    polygon.SetPenColor(0x123456);
    polygon.displayName = QStringLiteral("区域");
    const CBreakLine copy(polygon);
    EXPECT_EQ(copy.GetType(), 9);
    EXPECT_EQ(copy.penWidth, 2.0f);
    EXPECT_EQ(copy.penColor, 0x123456);
    EXPECT_EQ(copy.displayName, QStringLiteral("区域"));
    ExpectPoints(copy.vertices, Corner);
}

TEST_F(BreakLine, AssignAndInitDefaults)
{
    CBreakLine line(Corner);
    line.SetPenStyle(1);
    line.displayName = QStringLiteral("线");
    CBreakLine target;
    // The code 11 differs from the polyline's own 9, so the check after Assign can tell a code
    // left alone from one copied over.
    target.SetType(11);
    target.Assign(line);
    ExpectPoints(target.vertices, Corner);
    EXPECT_EQ(target.penStyle, 1);
    EXPECT_EQ(target.GetType(), 11); // Assign leaves the type code

    line.InitDefaults(); // type and name only; the style stays
    EXPECT_EQ(line.displayName, QStringLiteral("折线"));
    EXPECT_EQ(line.penStyle, 1);
}

// The reversed polyline covers the same ground but is not equal, because vertices are compared
// index by index.
TEST_F(BreakLine, EqualityNeedsTheSameVerticesInOrderAndTheSameStyle)
{
    const CBreakLine line(Corner);
    const CBreakLine reversed(Points{{10, 10}, {10, 0}, {0, 0}});
    CBreakLine wider(Corner);
    wider.SetPenWidth(1.0f);
    const CBreakLine shorter(Points{{0, 0}, {10, 0}});
    EXPECT_TRUE(line.IsEqual(CBreakLine(Corner)));
    EXPECT_FALSE(line.IsEqual(reversed));
    EXPECT_FALSE(line.IsEqual(wider));
    EXPECT_FALSE(line.IsEqual(shorter));
    EXPECT_FALSE(line.IsEqual(CPolygon(Corner))); // another type code
}

TEST_F(BreakLine, EmptyAndSingleVertexEdges)
{
    const CBreakLine empty;
    // With no vertices both end queries return (-1, -1). A real vertex may lie there too, so only
    // the count tells whether the polyline is empty.
    ExpectPos(empty.GetStartPoint(), -1, -1);
    ExpectPos(empty.GetEndPoint(), -1, -1);
    CBoundRect box;
    // The box is filled beforehand because an empty polyline leaves the caller's box as it was.
    box.SetCorners(1, 2, 3, 4);
    empty.GetBoundRect(box);
    EXPECT_EQ(box.minX, 1);
    EXPECT_EQ(box.maxY, 4);
    // With no vertex that could lie outside, the answer is true.
    EXPECT_TRUE(empty.IsInsideRect(0, 0, 1, 1));
    EXPECT_TRUE(empty.GetSegmentLines().empty());

    const CBreakLine single(Points{{3, 4}});
    ExpectPos(single.GetStartPoint(), 3, 4);
    ExpectPos(single.GetEndPoint(), 3, 4);
    // A single vertex forms no segment, so neither the hit test nor the midpoint query finds
    // anything, even exactly on it. The grip query does, because it looks at vertices as well.
    EXPECT_FALSE(single.HitTest(dm(), CVklPos(3, 4), vkl::test::kScreenPickTolerancePx));
    CVklPos out;
    EXPECT_FALSE(single.GetMidpointAt(dm(), CVklPos(3, 4), out, vkl::test::kScreenPickTolerancePx));
    EXPECT_EQ(single.GetGripAt(dm(), CVklPos(3, 4), out, vkl::test::kScreenPickTolerancePx), GripShape);
}

TEST_F(BreakLine, HitTestAlongEverySegment)
{
    const CBreakLine line(Corner);
    struct Case {
        CVklPos point;
        bool hit;
    };
    // The tolerance reaches past the ends: (-0.5, 0.5) lies left of the first segment, about 0.71
    // from v0, and still counts. The point (12, 12) is about 2.8 from v2 and does not.
    const Case cases[] = {
        {{5, 0.9}, true},    // within 1 mm of segment 0
        {{5, 1.1}, false},   // just beyond
        {{10.9, 5}, true},   // segment 1
        {{5, 5}, false},     // the inside of the corner
        {{-0.5, 0.5}, true}, // near v0
        {{12, 12}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(line.HitTest(dm(), c.point, vkl::test::kScreenPickTolerancePx), c.hit)
            << c.point.x << " " << c.point.y;
}

TEST_F(BreakLine, SegmentUnderAPoint)
{
    const CBreakLine line(Corner);
    CVklPos p1;
    CVklPos p2;
    // The point is 0.5 from segment 1. The ends come back in stored order, and HitSegmentIndex
    // names the same segment by the index of its first vertex.
    ASSERT_TRUE(line.HitSegment(dm(), CVklPos(10.5, 7), vkl::test::kScreenPickTolerancePx, p1, p2));
    ExpectPos(p1, 10, 0);
    ExpectPos(p2, 10, 10);
    int index = -1;
    ASSERT_TRUE(line.HitSegmentIndex(dm(), CVklPos(10.5, 7), vkl::test::kScreenPickTolerancePx, index));
    EXPECT_EQ(index, 1);
    // The first segment in order wins at the shared vertex.
    ASSERT_TRUE(line.HitSegmentIndex(dm(), CVklPos(10, 0), vkl::test::kScreenPickTolerancePx, index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(line.HitSegment(dm(), CVklPos(5, 5), vkl::test::kScreenPickTolerancePx, p1, p2));
}

TEST_F(BreakLine, GripsPreferVerticesOverMidpoints)
{
    // Short segment: its midpoint (0.5, 0) lies within the tolerance of v0.
    const CBreakLine line(Points{{0, 0}, {1, 0}, {1, 20}});
    CVklPos grip;
    // The point (0.3, 0) is nearer to the midpoint (0.5, 0) than to v0, by 0.2 against 0.3. The
    // vertex still wins, so short segments remain editable at their ends.
    EXPECT_EQ(line.GetGripAt(dm(), CVklPos(0.3, 0), grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, 0, 0);
    // Far from every vertex, near the midpoint of the long segment.
    EXPECT_EQ(line.GetGripAt(dm(), CVklPos(1.5, 10.2), grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, 1, 10);
    // The point is only 0.5 from the long segment, but a segment is no grip: its nearest one, the
    // midpoint, is about 5 away.
    EXPECT_EQ(line.GetGripAt(dm(), CVklPos(1.5, 5), grip, vkl::test::kScreenPickTolerancePx), GripNone);
}

// The order of the vertices decides, not the distance: (0.4, 0.1) is about 0.14 from the second
// vertex and 0.41 from the first, yet it moves to the first.
TEST_F(BreakLine, SnapToVertexTakesTheFirstNearVertex)
{
    const CBreakLine line(Points{{0, 0}, {0.5, 0}, {10, 0}});
    CVklPos p(0.4, 0.1);
    EXPECT_TRUE(line.SnapToVertex(dm(), p, vkl::test::kScreenPickTolerancePx));
    ExpectPos(p, 0, 0);
    CVklPos far(5, 5);
    EXPECT_FALSE(line.SnapToVertex(dm(), far, vkl::test::kScreenPickTolerancePx));
    // On a miss the point passed in keeps its value.
    ExpectPos(far, 5, 5);
}

TEST_F(BreakLine, BoxAndWindowSelection)
{
    const CBreakLine line(Points{{-2, 3}, {5, -1}, {4, 7}});
    CBoundRect box;
    line.GetBoundRect(box);
    EXPECT_EQ(box.minX, -2);
    EXPECT_EQ(box.minY, -1);
    EXPECT_EQ(box.maxX, 5);
    EXPECT_EQ(box.maxY, 7);
    EXPECT_TRUE(line.IsInsideRect(-3, -2, 6, 8));
    // The left edge equals the smallest x, -2. Vertices must lie strictly inside the window.
    EXPECT_FALSE(line.IsInsideRect(-2, -2, 6, 8)); // a vertex on the border
}

// The answer depends on the segments alone. Testing only vertices would miss the first polyline,
// and testing only its bounding box would wrongly accept the second. A single vertex inside the
// view has no segment and gives false.
TEST_F(BreakLine, RectangleTestFollowsTheSegments)
{
    CBoundRect view;
    view.SetCorners(-5, -5, 5, 5);
    // Every vertex outside, the middle segment crossing the view.
    const CBreakLine crossing(Points{{-20, 20}, {-20, 0}, {20, 0}, {20, 20}});
    EXPECT_TRUE(crossing.IntersectsRect(view, dm()));
    // Encloses the view without an edge inside it.
    const CBreakLine around(Points{{-20, -20}, {20, -20}, {20, 20}, {-20, 20}, {-20, -20}});
    EXPECT_FALSE(around.IntersectsRect(view, dm()));
    EXPECT_FALSE(CBreakLine(Points{{0, 0}}).IntersectsRect(view, dm()));
}

TEST_F(BreakLine, OutlinePathIsTheOpenChainInTruncatedPixels)
{
    const CBreakLine line(Points{{0, 0}, {10, 0}, {10, 10}});
    QPainterPath path;
    line.AddOutlineToPath(dm(), path);
    ASSERT_EQ(path.elementCount(), 3);
    // 10 mm = 37.795 px from the image centre, truncated towards zero.
    const TPos2D origin = dm().WorldToDevice(TPos2D(0, 0));
    const double x0 = std::trunc(origin.x);
    const double y0 = std::trunc(origin.y);
    // The offset is added before truncating. With an origin at 100.5 the sum 138.295 gives 138,
    // whereas truncating both parts first would give 137.
    const double x10 = std::trunc(origin.x + 37.795);
    EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(x0, y0));
    EXPECT_EQ(QPointF(path.elementAt(1)), QPointF(x10, y0));
    // Device y grows downwards, so 10 mm up in the world is subtracted.
    EXPECT_EQ(QPointF(path.elementAt(2)), QPointF(x10, std::trunc(origin.y - 37.795)));
    EXPECT_TRUE(path.elementAt(0).isMoveTo());
    EXPECT_TRUE(path.elementAt(2).isLineTo());
}

// The six elements are two from each outline. The second polyline starts where the first ended, at
// (10, 0), and Qt adds no line of zero length, so only its other two vertices count. The third
// starts elsewhere and adds a line to (0, 5) first.
TEST_F(BreakLine, OutlinesOfConsecutivePolylinesFormOneFigure)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill); // leaves Qt's move to (0, 0) in the path
    CBreakLine(Points{{0, 0}, {10, 0}}).AddOutlineToPath(dm(), path);
    CBreakLine(Points{{10, 0}, {10, 10}, {0, 10}}).AddOutlineToPath(dm(), path);
    CBreakLine(Points{{0, 5}, {0, 0}}).AddOutlineToPath(dm(), path);
    // One figure: a move, then lines only; the third outline starts with a
    // line to its first vertex.
    ASSERT_EQ(path.elementCount(), 6);
    EXPECT_TRUE(path.elementAt(0).isMoveTo());
    for (int i = 1; i < path.elementCount(); ++i)
        EXPECT_TRUE(path.elementAt(i).isLineTo()) << i;
    // The initial move that Qt left at (0, 0) must have been replaced by the first vertex, or the
    // figure would start at the canvas corner.
    EXPECT_NE(QPointF(path.elementAt(0)), QPointF(0, 0));
}

TEST_F(BreakLine, OutlinePathDrawingStartsAtTheFirstVertex)
{
    CBreakLine line(Points{{-10, -10}, {10, -10}, {10, 10}});
    line.SetPenWidth(2.0f);
    line.DrawOutlinePath(ctx.dm);
    const QPoint b = ctx.Pixel(10, -10);
    QImage& image = ctx.Finish();
    EXPECT_FALSE(vkl::test::IsBlank(image, QRect(b - QPoint(2, 2), QSize(5, 5))));
    // Nothing runs from the canvas corner to the first vertex.
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(0, 0, 60, 60)));
}

// The flattened outline holds whole pixels truncated in the same way as the path. Fewer than two
// vertices give an empty outline.
TEST_F(BreakLine, FlattenedOutline)
{
    const std::vector<QPoint> points = CBreakLine(Corner).GetFlattenedOutline(dm());
    ASSERT_EQ(points.size(), 3u);
    const int y0 = static_cast<int>(std::trunc(dm().WorldToDevice(TPos2D(0, 0)).y));
    const int x10 = static_cast<int>(std::trunc(dm().WorldToDevice(TPos2D(10, 0)).x));
    EXPECT_EQ(points[1], QPoint(x10, y0));
    EXPECT_TRUE(CBreakLine(Points{{1, 1}}).GetFlattenedOutline(dm()).empty());
    // Nothing to flatten: an empty outline, not a division by zero.
    EXPECT_TRUE(CBreakLine().GetFlattenedOutline(dm()).empty());
}

// The point at x = -5 lies halfway between a midpoint grip and a vertex grip, almost 19 pixels
// from each. A blank spot there shows that the grips stay small and that DrawGrips does not paint
// the polyline itself.
TEST_F(BreakLine, GripsDrawSquaresAtVerticesAndCirclesAtMidpoints)
{
    CBreakLine line(Points{{-20, 0}, {0, 0}, {0, 20}});
    line.DrawGrips(ctx.dm);
    const QPoint vertex = ctx.Pixel(0, 0);
    const QPoint midpoint = ctx.Pixel(-10, 0);
    const QPoint between = ctx.Pixel(-5, 0);
    QImage& image = ctx.Finish();
    EXPECT_EQ(vkl::test::PixelRgb(image, vertex.x(), vertex.y()), 0x00FF00u);
    // Looks for paint anywhere in a 9 by 9 window, so a circle drawn only as an outline passes
    // too.
    EXPECT_FALSE(vkl::test::IsBlank(image, QRect(midpoint - QPoint(4, 4), QSize(9, 9))));
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(between - QPoint(2, 2), QSize(5, 5))));
}

TEST_F(BreakLine, SingleVertexDrawsOneGripSquare)
{
    CBreakLine single(Points{{0, 0}});
    single.DrawGrips(ctx.dm);
    QImage& image = ctx.Finish();
    // The world origin falls on pixel (100, 100) of this canvas.
    EXPECT_EQ(vkl::test::PixelRgb(image, 100, 100), 0x00FF00u);
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(0, 0, 90, 200)));
}

TEST_F(BreakLine, DashedPolylineLandsOnItsSegmentsWithGaps)
{
    CBreakLine line(Points{{-20, -10}, {20, -10}, {20, 20}});
    // Pen colours keep red in the lowest byte, so 0x0000FF paints red, while the QRgb values read
    // from the image keep red in the highest colour byte.
    line.SetPenColor(0x0000FF);
    line.SetPenWidth(2.0f);
    line.SetPenStyle(1);
    line.SetFillStyle(0); // never filled, whatever the fill says
    line.SetFillColor(0x00FF00);
    line.Draw(ctx.dm);
    const QPoint a = ctx.Pixel(-20, -10);
    const QPoint b = ctx.Pixel(20, -10);
    const QPoint c = ctx.Pixel(20, 20);
    const QPoint inside = ctx.Pixel(0, 5);
    QImage& image = ctx.Finish();
    const auto isRed = [&](int x, int y) {
        const QRgb rgb = vkl::test::PixelRgb(image, x, y);
        return qRed(rgb) > 200 && qGreen(rgb) < 100 && qBlue(rgb) < 100;
    };
    int redAlong = 0;
    int gapsAlong = 0;
    // Each pixel raises exactly one counter. The 40 mm segment spans about 151 pixels, so the
    // limits of 40 and 20 leave room for the dash pattern while ruling out both a solid line and a
    // missing one.
    for (int x = a.x() + 2; x < b.x() - 2; ++x)
        (isRed(x, a.y()) ? redAlong : gapsAlong)++;
    EXPECT_GT(redAlong, 40);
    EXPECT_GT(gapsAlong, 20);
    int redUp = 0;
    // Device y runs downwards, so the walk starts at the upper vertex c and ends at b.
    int gapsUp = 0;
    for (int y = c.y() + 2; y < b.y() - 2; ++y)
        (isRed(b.x(), y) ? redUp : gapsUp)++;
    EXPECT_GT(redUp, 30);
    EXPECT_GT(gapsUp, 10);
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(inside - QPoint(10, 10), QSize(20, 20))));
}

// The edges lie 40 mm from the centre, about 151 pixels, while the image ends at 100. Even the 20
// mm pen reaches inwards only to 30 mm, about 113 pixels.
TEST_F(BreakLine, PolylineOutsideTheViewIsNotDrawn)
{
    CBreakLine around(Points{{-40, -40}, {40, -40}, {40, 40}, {-40, 40}, {-40, -40}});
    around.SetPenWidth(20.0f);
    around.Draw(ctx.dm);
    EXPECT_TRUE(vkl::test::IsBlank(ctx.Finish(), QRect(0, 0, 200, 200)));
}

TEST_F(BreakLine, FactoryMakesPolylinesAndPolygons)
{
    const std::unique_ptr<CEntity> polyline = CreateEntityByType(9);
    // The factory returns the base type, so the cast checks which class was built. A failed cast
    // stops the test before the pointer is used.
    ASSERT_NE(dynamic_cast<CBreakLine*>(polyline.get()), nullptr);
    EXPECT_EQ(polyline->GetType(), 9);
    const std::unique_ptr<CEntity> polygon = CreateEntityByType(13);
    ASSERT_NE(dynamic_cast<CPolygon*>(polygon.get()), nullptr);
    EXPECT_EQ(polygon->GetType(), 13);
    EXPECT_EQ(polygon->displayName, QStringLiteral("多边形"));
}

} // namespace
