// The circle: hit tests and grips, line crossings, dragging and scaling,
// tangents, the break into two arcs, region, drawing and record.
#include "EntityTestContext.h"
#include "PickTolerance.h"
#include "ShapeTestSupport.h"
#include "support/RecordBytes.h"

#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CArc.h"
#include "entities/shapes/CCircle.h"

#include "support/EntityContract.h"
#include "support/TempDir.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPos;

// The circle of these tests among the entity contract's states.
[[maybe_unused]] const bool kCircleSample = vkl::test::AddContractSample(
    vkl::TypeCircle, "radius 10 about (1, 2)", [] { return std::make_unique<CCircle>(CVklPos(1, 2), 10.0); });

// The circle's ends on the axes fall on whole numbers, at x = −9 and 11 and y = −8 and 12, which
// keeps the expected values below easy to check by hand. The framework builds a fresh fixture for
// each test, so changes to the circle or the canvas do not carry over.
class Circle : public ::testing::Test {
protected:
    void SetUp() override { vkl::test::SetScreenGlobals(); }
    EntityTestContext ctx;
    CCircle circle{CVklPos(1, 2), 10.0};
};

TEST_F(Circle, DefaultsAndConstructors)
{
    const CCircle none;
    EXPECT_EQ(none.GetType(), 4);
    EXPECT_EQ(none.displayName, QStringLiteral("圆"));
    EXPECT_EQ(none.radius, 0.0);
    const CCircle through(CVklPos(0, 0), CVklPos(3, 4));
    EXPECT_DOUBLE_EQ(through.GetRadius(), 5.0);
    const CCircle negative(CVklPos(0, 0), -2.0);
    // A negative radius is stored as given, neither made positive nor set to zero, so code that
    // uses the radius has to cope with it.
    EXPECT_EQ(negative.GetRadius(), -2.0);
    CCircle other(circle);
    // A difference of 1e-7 is already enough to make two circles unequal.
    other.SetRadius(10.0000001);
    EXPECT_FALSE(other.IsEqual(circle));
}

TEST_F(Circle, HitsOnTheCircleAndAtTheCentre)
{
    EXPECT_TRUE(circle.HitTest(ctx.dm, CVklPos(11, 2), vkl::test::kScreenPickTolerancePx));
    EXPECT_TRUE(circle.HitTest(ctx.dm, CVklPos(11.5, 2), vkl::test::kScreenPickTolerancePx));
    // The centre is a pick target of its own: this point is 0.5 from it and 9.5 from the circle.
    // The next one, 4 from the centre and 6 from the circle, hits neither.
    EXPECT_TRUE(circle.HitTest(ctx.dm, CVklPos(1.5, 2), vkl::test::kScreenPickTolerancePx));
    EXPECT_FALSE(circle.HitTest(ctx.dm, CVklPos(5, 2), vkl::test::kScreenPickTolerancePx));
    CVklPos near;
    // The point is carried outwards from the centre: the offset (0.3, 0.4) has length 0.5, and
    // stretched to 10 it becomes (6, 8), giving (7, 10).
    ASSERT_TRUE(circle.NearestPoint(ctx.dm, CVklPos(1.3, 2.4), near));
    ExpectPos(near, 7, 10);
    // At the centre there is no direction to follow, so the result falls back to angle 0, the
    // point at +x.
    ASSERT_TRUE(circle.NearestPoint(ctx.dm, CVklPos(1, 2), near));
    ExpectPos(near, 11, 2);
    CVklPos a;
    CVklPos b;
    // A circle has no straight segment to report, so both ends receive the same nearest point.
    ASSERT_TRUE(circle.HitSegment(ctx.dm, CVklPos(1, 12.5), 0, a, b));
    ExpectPos(a, 1, 12);
    ExpectPos(b, 1, 12);
    CVklPos grip;
    EXPECT_TRUE(circle.GetGripAt(ctx.dm, CVklPos(1.2, -7.9), grip, vkl::test::kScreenPickTolerancePx));
    ExpectPos(grip, 1, -8);
}

TEST_F(Circle, LineCrossings)
{
    std::vector<CVklPos> points;
    circle.IntersectionsWithInfiniteLine(vkl::Segment{CVklPos(-20, 8), CVklPos(20, 8)}, points);
    ASSERT_EQ(points.size(), 2u);
    for (const CVklPos& p : points)
        EXPECT_NEAR(p.y, 8, 1e-9);
    // The line is 6 above the centre, so the half chord is √(100 − 36) = 8. The absolute value
    // leaves the order of the two points open.
    EXPECT_NEAR(std::fabs(points[0].x - points[1].x), 16, 1e-9);

    points.clear();
    circle.IntersectionsWithInfiniteLine(vkl::Segment{CVklPos(-20, 12), CVklPos(20, 12)}, points);
    // A tangent line gives its touching point twice, so callers get two equal points here rather
    // than one.
    ASSERT_EQ(points.size(), 2u);
    ExpectPos(points[0], 1, 12);
    ExpectPos(points[1], 1, 12);

    points.clear();
    circle.IntersectionsWithInfiniteLine(vkl::Segment{CVklPos(-20, 13), CVklPos(20, 13)}, points);
    EXPECT_TRUE(points.empty());

    points.clear();
    // This segment starts at the centre and is about 1.4 long, so it never reaches the circle. The
    // two crossings show that it is extended in both directions.
    circle.IntersectionsWithInfiniteLine(vkl::Segment{CVklPos(1, 2), CVklPos(2, 3)}, points);
    ASSERT_EQ(points.size(), 2u);
    for (const CVklPos& p : points) {
        EXPECT_NEAR(PosDistance(p, circle.centre), 10, 1e-9);
        EXPECT_NEAR(p.x - 1, p.y - 2, 1e-9);
    }

    // Through a line entity the line counts as unbounded; other kinds add nothing.
    points.clear();
    circle.IntersectionsWith(CLine(CVklPos(0, 8), CVklPos(0.5, 8)), points);
    EXPECT_EQ(points.size(), 2u);
    // The list is not cleared first, so the count staying at 2 shows that nothing was added,
    // although the circles do cross: their centres are 4 apart with radius 10 each.
    circle.IntersectionsWith(CCircle(CVklPos(5, 2), 10), points);
    EXPECT_EQ(points.size(), 2u);
}

// A type code read from a file may name another class: two circles both
// carrying the polyline's code must not hand the question to each other.
TEST_F(Circle, MislabelledCirclesDoNotAskEachOtherForever)
{
    CCircle a(CVklPos(0, 0), 5.0);
    CCircle b(CVklPos(4, 0), 5.0);
    a.SetType(vkl::TypeBreakLine);
    b.SetType(vkl::TypeBreakLine);
    std::vector<CVklPos> points;
    // The circles really cross, with centres 4 apart and radius 5 each, yet the call has to return
    // with no points.
    a.IntersectionsWith(b, points);
    EXPECT_TRUE(points.empty());
}

TEST_F(Circle, WithoutExtentMeetsNothing)
{
    // Squaring −1 gives the same as radius 1, which both lines would cross, so the sign has to be
    // looked at before the square is used.
    for (const double r : {0.0, -1.0}) {
        const CCircle dot(CVklPos(0, 0), r);
        std::vector<CVklPos> points;
        dot.IntersectionsWithInfiniteLine(vkl::Segment{CVklPos(-1, 0), CVklPos(1, 0)}, points);
        dot.IntersectionsWithInfiniteLine(vkl::Segment{CVklPos(-1, 0.5), CVklPos(1, 0.5)}, points);
        EXPECT_TRUE(points.empty()) << r;
    }
}

TEST_F(Circle, ScaleKeepsACircle)
{
    struct Case {
        double sx;
        double sy;
        double radius;
    };
    // In these rows the radius grows by the size of the factor further from 1: 2 rather than 0.5,
    // 0.5 rather than 0.8, and 3 for −3 rather than −2. The centre is scaled by the signed factors
    // on their own axes.
    const Case cases[] = {{2, 0.5, 20}, {0.5, 0.8, 5}, {1, 1, 10}, {-2, -3, 30}};
    for (const Case& c : cases) {
        CCircle scaled(circle);
        scaled.Scale(CVklPos(0, 0), c.sx, c.sy);
        EXPECT_DOUBLE_EQ(scaled.radius, c.radius) << c.sx << " " << c.sy;
        ExpectPos(scaled.centre, c.sx, 2 * c.sy);
    }
}

TEST_F(Circle, DraggingGripsAndTheRest)
{
    CCircle c(circle);
    // The grip at +x reads just the x distance from the centre: |5 − 1| = 4, with the y of 40
    // ignored. The steps build on each other, so the next one takes hold of the top at (1, 2 + 4)
    // and gets |−1 − 2| = 3.
    c.MoveOrStretch(ctx.dm, CVklPos(11, 2), CVklPos(5, 40), 0);
    EXPECT_DOUBLE_EQ(c.radius, 4);
    c.MoveOrStretch(ctx.dm, CVklPos(1, 6), CVklPos(0, -1), 0);
    EXPECT_DOUBLE_EQ(c.radius, 3);
    c.MoveOrStretch(ctx.dm, CVklPos(1, 2), CVklPos(2, 2), 0);
    ExpectPos(c.centre, 2, 2);
    // (30, 30) is on no grip, so the whole circle shifts by the difference (1, 2).
    c.MoveOrStretch(ctx.dm, CVklPos(30, 30), CVklPos(31, 32), 0);
    ExpectPos(c.centre, 3, 4);
    c.MoveOrStretch(ctx.dm, CVklPos(3, 4), CVklPos(0, 0), 2);
    ExpectPos(c.centre, 0, 0);
    EXPECT_DOUBLE_EQ(c.radius, 3);
}

TEST_F(Circle, TransformsMoveTheCentre)
{
    CCircle c(circle);
    c.Rotate(CVklPos(0, 0), Pi / 2);
    ExpectPos(c.centre, -2, 1);
    c.Mirror(CVklPos(0, 0), CVklPos(0, 1));
    ExpectPos(c.centre, 2, 1);
    EXPECT_DOUBLE_EQ(c.radius, 10);
    CBoundRect box;
    c.GetBoundRect(box);
    EXPECT_DOUBLE_EQ(box.minX, -8);
    EXPECT_DOUBLE_EQ(box.maxY, 11);
    EXPECT_TRUE(c.IsInsideRect(-9, -10, 13, 12));
    // The left edge at −8 coincides with the circle's own leftmost point, and touching does not
    // count as inside.
    EXPECT_FALSE(c.IsInsideRect(-8, -10, 13, 12));
    CVklPos key(2.3, 1.2);
    EXPECT_TRUE(c.SnapKeyPoint(key));
    ExpectPos(key, 2, 1);
}

TEST_F(Circle, TangentPoints)
{
    const CCircle unit(CVklPos(0, 0), 1);
    CVklPos t1(9, 9);
    CVklPos t2(9, 9);
    ASSERT_TRUE(unit.TangentPoints(CVklPos(2, 0), t1, t2));
    // The touching points of the unit circle seen from distance 2 have x = 1/2 and y = ±√(1 −
    // 1/4). The lower one comes first.
    ExpectPos(t1, 0.5, -std::sqrt(0.75));
    ExpectPos(t2, 0.5, std::sqrt(0.75));
    // Inside, on the circle and at the centre there is no pair of tangents. The outputs must then
    // keep their preset (9, 9).
    for (const CVklPos& p : {CVklPos(0.5, 0), CVklPos(1, 0), CVklPos(0, 0)}) {
        CVklPos a(9, 9);
        CVklPos b(9, 9);
        EXPECT_FALSE(unit.TangentPoints(p, a, b)) << p.x;
        ExpectPos(a, 9, 9);
        ExpectPos(b, 9, 9);
    }
}

TEST_F(Circle, BreakGivesTwoArcsInTheCirclesStyle)
{
    CCircle c(circle);
    c.SetPenColor(0x00FFFF);
    c.SetLayer(7);
    CVklPos a(11.4, 2);
    CVklPos b(1, 12.3);
    // The picks are first moved onto the circle in place, to (11, 2) and (1, 12), and the arcs use
    // the moved points.
    auto [first, second] = c.BreakClosedBetween(ctx.dm, a, b);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ExpectPos(a, 11, 2);
    ExpectPos(b, 1, 12);
    const auto& cw = dynamic_cast<const CArc&>(*first);
    const auto& ccw = dynamic_cast<const CArc&>(*second);
    EXPECT_GT(cw.GetSweep(), 0);
    EXPECT_LT(ccw.GetSweep(), 0);
    // Both arcs run from the first point to the second, a quarter turn one way and three quarters
    // the other. Their sweeps have opposite signs, so subtracting them gives a full turn.
    EXPECT_NEAR(cw.GetSweep() - ccw.GetSweep(), 2 * Pi, 1e-9);
    for (const CArc* arc : {&cw, &ccw}) {
        ExpectPos(arc->startPoint, 11, 2);
        ExpectPos(arc->endPoint, 1, 12);
        ExpectPos(arc->CircleThrough3Points(), 1, 2);
        EXPECT_EQ(arc->penColor, 0x00FFFF);
        EXPECT_EQ(arc->layer, 7);
        EXPECT_EQ(arc->GetType(), 5);
        // The arcs carry the name for arcs, not the circle's own, while pen colour and layer are
        // taken over.
        EXPECT_EQ(arc->displayName, QStringLiteral("圆弧"));
    }
    CVklPos miss(5, 2);
    CVklPos on(11, 2);
    // One pick off the circle is enough to refuse the break, and then both results are null.
    auto [n1, n2] = c.BreakClosedBetween(ctx.dm, on, miss);
    EXPECT_EQ(n1, nullptr);
    EXPECT_EQ(n2, nullptr);
}

TEST_F(Circle, RegionAndDrawing)
{
    CCircle c(CVklPos(0, 0), 10);
    const QPainterPath region = c.CreateRegion(ctx.dm);
    const QPoint centre = ctx.Pixel(0, 0);
    EXPECT_TRUE(region.contains(QPointF(centre)));
    // (9, 9) is about 12.7 from the centre: outside the circle but within its bounding box, so a
    // square region would fail here.
    const QPoint corner = ctx.Pixel(9, 9);
    EXPECT_FALSE(region.contains(QPointF(corner)));

    c.SetFillStyle(0);
    c.SetFillColor(0x00FF00);
    c.Draw(ctx.dm);
    const QImage& image = ctx.Finish();
    EXPECT_EQ(vkl::test::PixelRgb(image, centre.x(), centre.y()), 0x00FF00u);
    EXPECT_EQ(vkl::test::PixelRgb(image, corner.x(), corner.y()), 0xFFFFFFu);
}

class CircleRecord : public vkl::test::TempDirTest {};

TEST_F(CircleRecord, WritesMarkerStyleCentreAndRadius)
{
    const CCircle c(CVklPos(1, 2), 3.5);
    const QByteArray written =
        vkl::test::WriteThroughStream(TempPath("w.bin"), [&](vkl::FileStream* s) { c.SaveToStream(s); });
    // The marker −1 comes first, then the style with type code 4 and the name, then centre x,
    // centre y and radius.
    const QByteArray expected =
        vkl::test::RecordBytes().Int(-1).DefaultStyle(4, QStringLiteral("圆")).Double(1).Double(2).Double(3.5);
    // Comparing as hex makes a mismatch readable in the test output.
    EXPECT_EQ(written.toHex(' '), expected.toHex(' '));
    CCircle back;
    vkl::test::ReadThroughStream(TempPath("r.bin"), written, [&](vkl::FileStream* s) { back.LoadFromStream(s); });
    EXPECT_TRUE(back.IsEqual(c));
}

TEST_F(CircleRecord, UnmarkedOlderRecord)
{
    // Without the leading −1 the record opens directly with the name as narrow bytes, followed by
    // the type code and the style numbers. The centre and radius close it as in the marked form.
    const QByteArray bytes = vkl::test::RecordBytes()
                                 .NarrowString(QByteArray("\xD4\xB2")) // "圆" in code page 936
                                 .Int(4)
                                 .Int(0xFF)
                                 .Int(0)
                                 .Int(1)
                                 .Int(1)
                                 .Int(0)
                                 .Int(0)
                                 .Double(-1)
                                 .Double(5)
                                 .Double(2.25);
    CCircle c;
    vkl::test::ReadThroughStream(TempPath("r.bin"), bytes, [&](vkl::FileStream* s) { c.LoadFromStream(s); });
    // The narrow name has to arrive converted to Unicode, not as its raw bytes.
    EXPECT_EQ(c.displayName, QStringLiteral("圆"));
    EXPECT_EQ(c.penColor, 0xFF);
    ExpectPos(c.centre, -1, 5);
    EXPECT_DOUBLE_EQ(c.radius, 2.25);
}

} // namespace
