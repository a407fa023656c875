// The straight line: geometry members, hit tests and grips, dragging,
// transformations, intersections, text placement and drawing.
#include "EntityTestContext.h"
#include "PickTolerance.h"

#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CCircle.h"

#include "foundation/geometry/Geometry.h"

#include "support/EntityContract.h"
#include "support/PosExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPos;

// The blue line among the entity contract's states.
[[maybe_unused]] const bool kBlueLineSample =
    vkl::test::AddContractSample(vkl::TypeLine, "blue line (1, 2)-(3, 4)", [] {
        // Made anew on each call, and ownership passes to the caller through the unique_ptr.
        auto line = std::make_unique<CLine>(CVklPos(1, 2), CVklPos(3, 4));
        line->SetPenColor(0x0000FF);
        return line;
    });

// Each test gets its own fixture, and with it a fresh ctx, so drawing or a changed mode in one
// test cannot reach the next. Points are in world millimetres, while pick tolerances are handed
// over in pixels.
class Line : public ::testing::Test {
protected:
    // GoogleTest calls this after the fixture's members are constructed, so ctx already exists
    // when the globals are set.
    void SetUp() override { vkl::test::SetScreenGlobals(); }
    EntityTestContext ctx;
    // One screen pixel in world units at scale 1: 0.264583 mm.
    double Pixel() const { return ctx.dm.WorldPerPixel(); }
};

TEST_F(Line, LengthAngleMidpoint)
{
    // The differences are 3 and 4, which gives the length 5 and the angle atan2(4, 3).
    const CLine line(CVklPos(1, 1), CVklPos(4, 5));
    EXPECT_DOUBLE_EQ(line.GetLength(), 5.0);
    EXPECT_NEAR(line.GetAngle(), std::atan2(4.0, 3.0), 1e-12);
    ExpectPos(line.GetMidPoint(), 2.5, 3.0);

    // A line without length has no direction. Its angle is defined as 0, so Extend still works and
    // pushes the end along +x, from (2, 2) to (5, 2).
    const CLine dot(CVklPos(2, 2), CVklPos(2, 2));
    EXPECT_EQ(dot.GetLength(), 0.0);
    EXPECT_EQ(dot.GetAngle(), 0.0);
    CLine extended(dot);
    extended.Extend(3, 2);
    ExpectPos(extended.endPoint, 5, 2);
}

TEST_F(Line, SignedDistanceAndProjection)
{
    const CLine line(CVklPos(0, 0), CVklPos(10, 0));
    // Positive to the left of the direction from start to end, negative to the right.
    EXPECT_NEAR(line.SignedDistance(CVklPos(3, 2)), 2.0, 1e-9);
    EXPECT_NEAR(line.SignedDistance(CVklPos(3, -2)), -2.0, 1e-9);
    ExpectPos(line.ProjectPoint(CVklPos(3, 2)), 3, 0);
    // The foot is taken on the infinite line and not clamped to the segment, so x = -4 lies before
    // the start.
    ExpectPos(line.ProjectPoint(CVklPos(-4, 7)), -4, 0);

    const CLine slanted(CVklPos(0, 0), CVklPos(10, 10));
    // The foot of (0, 10) on the diagonal is (5, 5), at a distance of sqrt(25 + 25).
    ExpectPos(slanted.ProjectPoint(CVklPos(0, 10)), 5, 5);
    // The intersection rounds directions to 7 decimals.
    EXPECT_NEAR(slanted.SignedDistance(CVklPos(0, 10)), std::sqrt(50.0), 1e-6);
}

TEST_F(Line, ExtendAtEitherEnd)
{
    CLine line(CVklPos(0, 0), CVklPos(10, 0));
    // The second argument picks the end: 2 lengthens past the end point, 1 past the start point,
    // and 0 leaves both where they are.
    line.Extend(2, 2);
    ExpectPos(line.endPoint, 12, 0);
    // The start moves away from the end, against the line's direction, from x = 0 to x = -3.
    line.Extend(3, 1);
    ExpectPos(line.startPoint, -3, 0);
    line.Extend(5, 0);
    ExpectPos(line.startPoint, -3, 0);
    ExpectPos(line.endPoint, 12, 0);
}

TEST_F(Line, OffsetParallelGoesLeftForPositiveDistances)
{
    CLine line(CVklPos(0, 0), CVklPos(10, 0));
    line.OffsetParallel(2);
    ExpectPos(line.startPoint, 0, 2);
    ExpectPos(line.endPoint, 10, 2);
    // Offsets add up from the current position: 2 to the left, then 3 to the right, leaves the
    // line at y = -1.
    line.OffsetParallel(-3);
    ExpectPos(line.startPoint, 0, -1);

    CLine perpendicular;
    // The perpendicular starts at the given point, turns left from the line's direction and takes
    // over its length: from (1, 1) by 4 up to (1, 5).
    CLine(CVklPos(0, 0), CVklPos(4, 0)).GetPerpendicularLine(CVklPos(1, 1), perpendicular);
    ExpectPos(perpendicular.startPoint, 1, 1);
    ExpectPos(perpendicular.endPoint, 1, 5);
}

TEST_F(Line, SegmentRelations)
{
    const CLine line(CVklPos(0, 0), CVklPos(10, 0));
    const CLine reversed(CVklPos(10, 0), CVklPos(0, 0));
    // Equality is sensitive to the order of the end points, while IsSameSegment accepts them
    // swapped.
    EXPECT_FALSE(line.IsEqual(reversed));
    EXPECT_TRUE(line.IsSameSegment(reversed));
    // Opposite directions also count as parallel: this line runs towards -x.
    EXPECT_TRUE(line.IsParallelTo(CLine(CVklPos(0, 5), CVklPos(-3, 5))));
    EXPECT_TRUE(line.ContainsPoint(CVklPos(4, 0)));
    // Here the ends do matter: (11, 0) is on the infinite line but past the end at 10.
    EXPECT_FALSE(line.ContainsPoint(CVklPos(11, 0)));
    // The point may lie far beyond the end, as 30 does for a line ending at 10. What counts is the
    // side it lies on.
    EXPECT_TRUE(line.IsAlongDirection(CVklPos(30, 0)));
    EXPECT_FALSE(line.IsAlongDirection(CVklPos(-30, 0)));
}

TEST_F(Line, HitTestUsesABoxGrownByTheTolerance)
{
    // The pick tolerance converted from pixels to world units. The cases below are fractions of
    // it, so they follow the constant when it changes.
    const double t = vkl::test::kScreenPickTolerancePx * Pixel(); // about 1 mm
    const CLine horizontal(CVklPos(0, 0), CVklPos(10, 0));
    EXPECT_TRUE(horizontal.HitTest(ctx.dm, CVklPos(5, 0.5 * t), vkl::test::kScreenPickTolerancePx));
    // 0.9 and 1.1 of the tolerance bracket the border of the grown box, on both sides of the line.
    EXPECT_TRUE(horizontal.HitTest(ctx.dm, CVklPos(5, -0.9 * t), vkl::test::kScreenPickTolerancePx));
    EXPECT_FALSE(horizontal.HitTest(ctx.dm, CVklPos(5, 1.1 * t), vkl::test::kScreenPickTolerancePx));
    // On the infinite line but beyond the end by more than the tolerance.
    EXPECT_FALSE(horizontal.HitTest(ctx.dm, CVklPos(10 + 1.5 * t, 0), vkl::test::kScreenPickTolerancePx));
    // Near an end point: the grip catches it.
    EXPECT_TRUE(horizontal.HitTest(ctx.dm, CVklPos(10 + 0.5 * t, 0.5 * t), vkl::test::kScreenPickTolerancePx));

    // The bounding box of a vertical line has no width at all. It can be hit beside the line only
    // because the tolerance widens it.
    const CLine vertical(CVklPos(3, -5), CVklPos(3, 5));
    EXPECT_TRUE(vertical.HitTest(ctx.dm, CVklPos(3 + 0.5 * t, 1), vkl::test::kScreenPickTolerancePx));
    EXPECT_FALSE(vertical.HitTest(ctx.dm, CVklPos(3 + 1.5 * t, 1), vkl::test::kScreenPickTolerancePx));
}

TEST_F(Line, GripsVerticesAndMidpoints)
{
    const CLine line(CVklPos(0, 0), CVklPos(10, 0));
    CVklPos out;
    // `out` receives the exact end point and not the picked position, so that a drag can start
    // from the true corner.
    EXPECT_EQ(line.GetGripAt(ctx.dm, CVklPos(0.3, 0.2), out, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(out, 0, 0);
    EXPECT_EQ(line.GetGripAt(ctx.dm, CVklPos(9.8, 0), out, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(out, 10, 0);
    // The midpoint is no grip and no vertex. It is found through GetMidpointAt alone, which is why
    // MoveOrStretch has to look for it separately.
    EXPECT_EQ(line.GetGripAt(ctx.dm, CVklPos(5, 0), out, vkl::test::kScreenPickTolerancePx), GripNone);
    EXPECT_TRUE(line.GetVertexAt(ctx.dm, CVklPos(9.8, 0), out, vkl::test::kScreenPickTolerancePx));
    EXPECT_FALSE(line.GetVertexAt(ctx.dm, CVklPos(5, 0), out, vkl::test::kScreenPickTolerancePx));
    EXPECT_TRUE(line.GetMidpointAt(ctx.dm, CVklPos(5.2, 0.1), out, vkl::test::kScreenPickTolerancePx));
    ExpectPos(out, 5, 0);
    // 1.5 mm from the midpoint, beyond the tolerance of about 1 mm.
    EXPECT_FALSE(line.GetMidpointAt(ctx.dm, CVklPos(6.5, 0), out, vkl::test::kScreenPickTolerancePx));
}

TEST_F(Line, NearestPointAndPerpendicularFoot)
{
    const CLine line(CVklPos(0, 0), CVklPos(10, 0));
    CVklPos out;
    EXPECT_TRUE(line.NearestPoint(ctx.dm, CVklPos(4, 0.3), out));
    ExpectPos(out, 4, 0);
    // The foot (4, 0) exists, but the point is 3 mm away from it, so the line is not considered
    // near.
    EXPECT_FALSE(line.NearestPoint(ctx.dm, CVklPos(4, 3), out));

    // The first point is where the perpendicular comes from, the second where the line was picked.
    // The foot (4.2, 0) is accepted as it lies about 0.2 mm from the pick. From (8, 20) it would
    // be 4 mm away.
    EXPECT_TRUE(line.PerpendicularFoot(ctx.dm, CVklPos(4.2, 20), CVklPos(4, 0.1), out));
    ExpectPos(out, 4.2, 0);
    // The foot lies far from the picked point.
    EXPECT_FALSE(line.PerpendicularFoot(ctx.dm, CVklPos(8, 20), CVklPos(4, 0.1), out));
    // With both points the same there is no perpendicular to draw, so the call fails although the
    // foot would be just 0.1 mm away.
    EXPECT_FALSE(line.PerpendicularFoot(ctx.dm, CVklPos(4, 0.1), CVklPos(4, 0.1), out));
}

TEST_F(Line, DragFromTheMidpointMovesParallel)
{
    CLine line(CVklPos(0, 0), CVklPos(10, 0));
    // The line is shifted sideways until it passes through the target. The drag's 2 mm along the
    // line is dropped: x stays 0 to 10 and y becomes 3, the target's own y rather than the drag's
    // 2.9.
    line.MoveOrStretch(ctx.dm, CVklPos(5, 0.1), CVklPos(7, 3), 1);
    ExpectPos(line.startPoint, 0, 3);
    ExpectPos(line.endPoint, 10, 3);
}

TEST_F(Line, DragEndsAndBody)
{
    CLine line(CVklPos(0, 0), CVklPos(10, 0));
    // A caught end lands exactly on the target. Adding the drag vector instead would carry the
    // picking error along and give x = -2.2.
    line.MoveOrStretch(ctx.dm, CVklPos(0.2, 0), CVklPos(-2, 4), 1);
    ExpectPos(line.startPoint, -2, 4);
    ExpectPos(line.endPoint, 10, 0);
    // Mode 0 stretches from an end as well, and again the end lands on y = 0 in spite of the pick
    // at 0.3.
    line.MoveOrStretch(ctx.dm, CVklPos(10, 0.3), CVklPos(12, 0), 0);
    ExpectPos(line.endPoint, 12, 0);

    CLine body(CVklPos(0, 0), CVklPos(10, 0));
    // (2, 0) is neither near an end nor near the midpoint, so the whole line moves by the drag
    // vector (1, 1).
    body.MoveOrStretch(ctx.dm, CVklPos(2, 0), CVklPos(3, 1), 1);
    ExpectPos(body.startPoint, 1, 1);
    ExpectPos(body.endPoint, 11, 1);

    // Mode 2 moves the whole line even from a grip.
    CLine moved(CVklPos(0, 0), CVklPos(10, 0));
    moved.MoveOrStretch(ctx.dm, CVklPos(0, 0), CVklPos(1, 2), 2);
    ExpectPos(moved.startPoint, 1, 2);
    ExpectPos(moved.endPoint, 11, 2);
}

TEST_F(Line, Transformations)
{
    CLine line(CVklPos(1, 0), CVklPos(3, 0));
    // Positive angles turn anticlockwise: (1, 0) goes to (0, 1).
    line.Rotate(CVklPos(0, 0), Pi / 2);
    ExpectPos(line.startPoint, 0, 1);
    ExpectPos(line.endPoint, 0, 3);
    // The axis is the diagonal y = x, so mirroring swaps x and y and undoes the rotation for these
    // points.
    line.Mirror(CVklPos(0, 0), CVklPos(1, 1));
    ExpectPos(line.startPoint, 1, 0);
    ExpectPos(line.endPoint, 3, 0);
    // Each axis has its own factor about (1, 1). The start's y becomes 1 + (0 - 1) * 3 = -2, and
    // the end's x becomes 1 + (3 - 1) * 2 = 5.
    line.Scale(CVklPos(1, 1), 2, 3);
    ExpectPos(line.startPoint, 1, -2);
    ExpectPos(line.endPoint, 5, -2);
}

TEST_F(Line, IntersectionsWithLines)
{
    const CLine a(CVklPos(0, 0), CVklPos(10, 0));
    std::vector<CVklPos> points;
    // Parallel lines add no point to the list, rather than reporting an error.
    a.IntersectionsWith(CLine(CVklPos(0, 5), CVklPos(10, 5)), points);
    EXPECT_TRUE(points.empty());
    // The extensions meet outside both segments.
    a.IntersectionsWith(CLine(CVklPos(20, 1), CVklPos(20, 5)), points);
    ASSERT_EQ(points.size(), 1u);
    ExpectPos(points[0], 20, 0);

    CVklPos crossing;
    // A crossing within both segments: the other line passes y = 0 halfway, at x = 4.
    EXPECT_TRUE(a.GetIntersection(CLine(CVklPos(3, -1), CVklPos(5, 1)), crossing));
    ExpectPos(crossing, 4, 0);
}

// Type codes come from the stored record, so a line may carry the code of a
// polyline or a circle: it must not then hand the question back and forth.
TEST_F(Line, IntersectionsWithMislabelledLineEnds)
{
    // By geometry the two lines cross at (5, 0). The empty result shows that the type code steers
    // the search, and that it comes to an end when no class answers for that code.
    for (const std::int32_t code : {vkl::TypeBreakLine, vkl::TypeCircle}) {
        CLine a(CVklPos(0, 0), CVklPos(10, 0));
        CLine b(CVklPos(5, -5), CVklPos(5, 5));
        a.SetType(code);
        b.SetType(code);
        std::vector<CVklPos> points;
        a.IntersectionsWith(b, points);
        EXPECT_TRUE(points.empty()) << code;
    }
    // The same with two different classes under one wrong code. The circle would cut the line at x
    // = 3 and x = 7.
    CLine line(CVklPos(0, 0), CVklPos(10, 0));
    CCircle circle(CVklPos(5, 0), 2.0);
    line.SetType(vkl::TypeBreakLine);
    circle.SetType(vkl::TypeBreakLine);
    std::vector<CVklPos> points;
    line.IntersectionsWith(circle, points);
    EXPECT_TRUE(points.empty());
}

TEST_F(Line, BoxWindowAndCrossingTests)
{
    // Runs from right to left, so the box has to sort the coordinates and cannot take the start as
    // its minimum.
    const CLine line(CVklPos(4, 1), CVklPos(-2, 3));
    CBoundRect box;
    line.GetBoundRect(box);
    EXPECT_EQ(box.minX, -2);
    EXPECT_EQ(box.minY, 1);
    EXPECT_EQ(box.maxX, 4);
    EXPECT_EQ(box.maxY, 3);
    EXPECT_TRUE(line.IsInsideRect(-3, 0, 5, 4));
    // Touching is not inside: the line's smallest x is -2, exactly the left side of this window.
    EXPECT_FALSE(line.IsInsideRect(-2, 0, 5, 4));

    // Both ends lie outside the unit box, so testing the end points alone would miss this
    // crossing.
    const CLine across(CVklPos(-1, 0.5), CVklPos(2, 0.5));
    CBoundRect unit;
    unit.SetCorners(0, 0, 1, 1);
    EXPECT_TRUE(across.IntersectsRect(unit, ctx.dm));
    EXPECT_FALSE(CLine(CVklPos(2, 2), CVklPos(3, 5)).IntersectsRect(unit, ctx.dm));
}

TEST_F(Line, SnapKeyPoint)
{
    const CLine line(CVklPos(0, 0), CVklPos(10, 0));
    // The point is changed in place on success. Here it is about 0.36 mm off the end.
    CVklPos p(9.7, 0.2);
    EXPECT_TRUE(line.SnapKeyPoint(p));
    ExpectPos(p, 10, 0);
    CVklPos mid(5.3, 0);
    EXPECT_TRUE(line.SnapKeyPoint(mid));
    ExpectPos(mid, 5, 0);
    // 2 mm from the midpoint and 3 mm from the end: too far for either, and a failed snap must
    // leave the point untouched.
    CVklPos far(7, 0);
    EXPECT_FALSE(line.SnapKeyPoint(far));
    ExpectPos(far, 7, 0);
}

TEST_F(Line, AssignKeepsTheTypeCode)
{
    CLine line(CVklPos(1, 2), CVklPos(3, 4));
    line.SetPenColor(0x0000FF);
    CLine other;
    // Assign copies geometry and style but leaves the receiver's type code, so 16 must survive
    // taking over from a line of type 2.
    other.SetType(16);
    other.Assign(line);
    EXPECT_EQ(other.GetType(), 16);
    EXPECT_TRUE(SamePos(other.endPoint, CVklPos(3, 4)));
    EXPECT_EQ(other.penColor, 0x0000FF);
}

TEST_F(Line, TextPlacementReadsLeftToRight)
{
    struct Case {
        CVklPos end;
        bool flipped;
    };
    // Both vertical directions are turned round, and so are the lines running to the left. Those
    // pointing right, even downwards as (7, -7), keep their direction.
    const Case cases[] = {
        {{10, 0}, false}, {{0, 10}, true}, {{-10, 0}, true}, {{0, -10}, true}, {{7, -7}, false}, {{-7, 7}, true},
    };
    for (const Case& c : cases) {
        const CLine line(CVklPos(0, 0), c.end);
        CVklPos first;
        CVklPos second;
        // Mode 2 centres the baseline on the line, so the text height of 1.0 has no effect on the
        // position.
        line.GetTextPlacement(ctx.dm, 4.0, 1.0, 2, first, second);
        // The baseline is 4 device units long, centred on the line.
        EXPECT_NEAR(PosDistance(first, second), 4.0, 1e-6);
        ExpectPos((first + second) * 0.5, c.end.x * 0.5, c.end.y * 0.5);
        const double baseline = PosAngle(first, second);
        // A flipped baseline differs from the line by half a turn, and fmod brings the sum back
        // below a full turn. For the end (0, 10) the baseline has 270°, and 270° + 180° becomes
        // 90°, the line's angle.
        if (c.flipped)
            EXPECT_NEAR(std::fmod(baseline + Pi, 2 * Pi), line.GetAngle(), 1e-6) << c.end.x << "," << c.end.y;
        else
            EXPECT_NEAR(baseline, line.GetAngle(), 1e-6) << c.end.x << "," << c.end.y;
    }
}

TEST_F(Line, TextPlacementAboveTheLine)
{
    const CLine line(CVklPos(0, 0), CVklPos(10, 0));
    CVklPos first;
    CVklPos second;
    // The text is 4 long, centred on x = 5, and so runs from 3 to 7. Mode 0 lifts it by the full
    // 2.0, mode 1 by half of that.
    line.GetTextPlacement(ctx.dm, 4.0, 2.0, 0, first, second);
    ExpectPos(first, 3, 2);
    ExpectPos(second, 7, 2);
    line.GetTextPlacement(ctx.dm, 4.0, 2.0, 1, first, second);
    ExpectPos(first, 3, 1);
}

TEST_F(Line, DrawnLineLandsOnTheExpectedPixels)
{
    CLine line(CVklPos(-20, 0), CVklPos(20, 0));
    // Colours keep red in the lowest byte, so 0x0000FF is pure red, as the pixel checks below
    // show. QRgb has the opposite order.
    line.SetPenColor(0x0000FF);
    line.SetPenWidth(2.0f);
    line.Draw(ctx.dm);
    const QPoint mid = ctx.Pixel(0, 0);
    const QPoint beyond = ctx.Pixel(25, 0);
    const QPoint above = ctx.Pixel(0, 5);
    QImage& image = ctx.Finish();
    EXPECT_EQ(qRed(vkl::test::PixelRgb(image, mid.x(), mid.y())), 255);
    // Some green is tolerated because antialiasing may mix in the white background.
    EXPECT_LT(qGreen(vkl::test::PixelRgb(image, mid.x(), mid.y())), 128);
    EXPECT_EQ(vkl::test::PixelRgb(image, beyond.x(), beyond.y()), 0xFFFFFFu);
    EXPECT_EQ(vkl::test::PixelRgb(image, above.x(), above.y()), 0xFFFFFFu);
}

TEST_F(Line, LineOutsideTheViewIsNotDrawn)
{
    // At scale 1 the 200 pixels of the image cover about 53 mm, so x from 500 to 600 is far
    // outside.
    CLine line(CVklPos(500, 500), CVklPos(600, 500));
    line.Draw(ctx.dm);
    EXPECT_TRUE(vkl::test::IsBlank(ctx.Finish(), QRect(0, 0, 200, 200)));
}

TEST_F(Line, GuideLineLeavesGuideModeAndDrawsARedRay)
{
    // One millimetre is less than 4 pixels, so red from x = 110 onwards can come from the ray
    // alone.
    const CLine line(CVklPos(0, 0), CVklPos(1, 0));
    line.DrawGuideLine(ctx.dm);
    // DrawGuideLine switches the mode itself and does not restore it. A caller that goes on
    // drawing with the same dm has to set its mode again.
    EXPECT_EQ(ctx.dm.mode, DrawModeGuide);
    QImage& image = ctx.Finish();
    // The ray runs far beyond the line's own end, to the image's edge.
    int red = 0;
    for (int x = 110; x < 200; ++x) {
        const QRgb rgb = vkl::test::PixelRgb(image, x, 100);
        if (qRed(rgb) > 200 && qGreen(rgb) < 150)
            ++red;
    }
    EXPECT_GT(red, 20); // dotted: not every pixel
    EXPECT_LT(red, 90);
    // The ray runs forward from the start point: nothing may appear on the side behind it.
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(0, 90, 95, 20)));
}

TEST_F(Line, GripsAreDrawnAtBothEnds)
{
    CLine line(CVklPos(-10, 0), CVklPos(10, 0));
    // Draws the grips without the line, which is why the area around the middle stays blank.
    line.DrawGrips(ctx.dm);
    const QPoint start = ctx.Pixel(-10, 0);
    const QPoint end = ctx.Pixel(10, 0);
    QImage& image = ctx.Finish();
    EXPECT_EQ(vkl::test::PixelRgb(image, start.x(), start.y()), 0x00FF00u);
    EXPECT_EQ(vkl::test::PixelRgb(image, end.x(), end.y()), 0x00FF00u);
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(95, 95, 10, 10)));
}

} // namespace

namespace {

TEST_F(Line, OutlinesOfConsecutiveLinesJoinIntoOneFigure)
{
    // A triangle of three lines: its joined outline can be filled.
    const CLine sides[] = {CLine(CVklPos(-10, -10), CVklPos(10, -10)), CLine(CVklPos(10, -10), CVklPos(0, 10)),
                           CLine(CVklPos(0, 10), CVklPos(-10, -10))};
    QPainterPath path;
    for (const CLine& side : sides)
        side.AddOutlineToPath(ctx.dm, path);
    // Each side starts where the last one ended, so no new move is added. With a move per line
    // there would be six elements and three separate figures.
    EXPECT_EQ(path.elementCount(), 4); // one move, three lines
    const QPoint a = ctx.Pixel(-10, -10);
    EXPECT_EQ(path.elementAt(0).x, a.x());
    EXPECT_EQ(path.elementAt(0).y, a.y());
    // The centre counts as inside once the three sides form one closed outline.
    EXPECT_TRUE(path.contains(QPointF(ctx.Pixel(0, 0))));

    // A line not starting at the current point is joined to it.
    QPainterPath gap;
    CLine(CVklPos(0, 0), CVklPos(5, 0)).AddOutlineToPath(ctx.dm, gap);
    CLine(CVklPos(5, 5), CVklPos(0, 5)).AddOutlineToPath(ctx.dm, gap);
    EXPECT_EQ(gap.elementCount(), 4);
}

} // namespace
