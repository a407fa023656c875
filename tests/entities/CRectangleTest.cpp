// The rectangle: constructors and corner orders, the derived values, the
// rotation grip, dragging, transformations, hit tests, the outline break and
// drawing.
#include "EntityTestContext.h"
#include "PickTolerance.h"
#include "ShapeTestSupport.h"

#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CRectangle.h"

#include "support/EntityContract.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPos;
using vkl::test::WalkArea;

// The styled box among the entity contract's states.
[[maybe_unused]] const bool kStyledBoxSample = vkl::test::AddContractSample(vkl::TypeRectangle, "styled 4 x 3 box", [] {
    // The name and pen colour differ from those of a newly built rectangle, so the contract checks
    // also meet a box whose style was changed. Each call builds a new box and hands its ownership
    // to the caller.
    auto box = std::make_unique<CRectangle>(CVklPos(0, 0), CVklPos(4, 3));
    box->SetPenColor(0x0000FF);
    box->SetLayer(3);
    box->displayName = QStringLiteral("框");
    return box;
});

// GoogleTest builds a new fixture for each test, so what one test draws into ctx cannot reach the
// next. ctx supplies the drawing target dm, which the grip and hit functions also need to relate
// pixels to world units.
class Rectangle : public ::testing::Test {
protected:
    // This runs after ctx is constructed and before the test body.
    void SetUp() override { vkl::test::SetScreenGlobals(); }
    EntityTestContext ctx;
};

// Angles are in radians throughout; 30 * Deg is about 0.5236.
const double Deg = Pi / 180.0;

TEST_F(Rectangle, TwoPointConstructorSortsTheCorners)
{
    // The points are the bottom right and top left corners. Sorting takes the smallest x and the
    // largest y for topLeft, because y points up in world space: (0, 5).
    const CRectangle box(CVklPos(10, 0), CVklPos(0, 5));
    ExpectPos(box.topLeft, 0, 5);
    ExpectPos(box.topRight, 10, 5);
    ExpectPos(box.bottomRight, 10, 0);
    ExpectPos(box.bottomLeft, 0, 0);
    EXPECT_NEAR(box.GetAngle(), 0.0, 1e-12);
    EXPECT_NEAR(box.GetWidth(), 10.0, 1e-12);
    EXPECT_NEAR(box.GetHeight(), 5.0, 1e-12);
    ExpectPos(box.GetCentre(), 5, 2.5);
    // A negative area is the sign of the walk topLeft, topRight, bottomRight, bottomLeft. The
    // mirror test relies on the same sign.
    EXPECT_LT(WalkArea(box.OutlineCorners()), 0.0);
    EXPECT_EQ(box.GetType(), 3);
    EXPECT_EQ(box.displayName, QStringLiteral("矩形"));
}

TEST_F(Rectangle, FourValueConstructorKeepsTheValuesUnsorted)
{
    // The values are topLeft (10, 0) and bottomRight (0, 5) as given. The top side therefore runs
    // leftwards from (10, 0) to (0, 0), which is why the angle is Pi and not 0.
    const CRectangle box(10, 0, 0, 5);
    ExpectPos(box.topLeft, 10, 0);
    ExpectPos(box.topRight, 0, 0);
    ExpectPos(box.bottomRight, 0, 5);
    ExpectPos(box.bottomLeft, 10, 5);
    EXPECT_NEAR(box.GetAngle(), Pi, 1e-12);
}

TEST_F(Rectangle, CentreAndBoxConstructors)
{
    // Before the turn topLeft lies at (-2, +1) from the centre; half a turn makes that (+2, -1),
    // hence (3, 0). The corner names travel with the box and are not sorted again.
    const CRectangle turned(CVklPos(1, 1), 4, 2, Pi);
    ExpectPos(turned.topLeft, 3, 0);
    ExpectPos(turned.bottomRight, -1, 2);
    EXPECT_NEAR(turned.GetAngle(), Pi, 1e-9);
    EXPECT_LT(WalkArea(turned.OutlineCorners()), 0.0);

    CBoundRect b;
    // The box is given as smallest x and y, then largest x and y. topLeft combines the smallest x
    // with the largest y: (-1, 4).
    b.SetCorners(-1, -2, 3, 4);
    const CRectangle fromBox(b);
    ExpectPos(fromBox.topLeft, -1, 4);
    ExpectPos(fromBox.bottomRight, 3, -2);
    ExpectPos(fromBox.bottomLeft, -1, -2);
    ExpectPos(fromBox.topRight, 3, 4);

    // Four points are taken in storage order: topLeft, bottomRight, bottomLeft, topRight.
    const CRectangle corners(CVklPos(0, 1), CVklPos(2, 0), CVklPos(0, 0), CVklPos(2, 1));
    ExpectPos(corners.topRight, 2, 1);
    EXPECT_TRUE(corners.IsEqual(CRectangle(CVklPos(0, 0), CVklPos(2, 1))));
}

TEST_F(Rectangle, CoincidentCornersHaveNoExtent)
{
    // Sides of length zero have no direction. The angle must still come out as exactly 0; a NaN
    // would fail the comparison.
    const CRectangle dot(CVklPos(3, 3), CVklPos(3, 3));
    EXPECT_EQ(dot.GetWidth(), 0.0);
    EXPECT_EQ(dot.GetHeight(), 0.0);
    EXPECT_EQ(dot.GetAngle(), 0.0);
    CBoundRect box;
    dot.GetBoundRect(box);
    EXPECT_EQ(box.Width(), 0.0);
}

TEST_F(Rectangle, CopyKeepsStyleAndCorners)
{
    CRectangle box(CVklPos(0, 0), CVklPos(4, 3));
    box.SetPenColor(0x0000FF);
    box.SetLayer(3);
    box.displayName = QStringLiteral("框");
    const CRectangle copy(box);
    EXPECT_TRUE(copy.IsEqual(box));
    // The counter-check: after a shift of (1, 0), from the first point to the second, IsEqual must
    // notice the difference.
    CRectangle moved(box);
    moved.Translate(CVklPos(0, 0), CVklPos(1, 0));
    EXPECT_FALSE(moved.IsEqual(box));
}

TEST_F(Rectangle, SetWidthAndHeightKeepTheLeftAndTopSides)
{
    CRectangle box(CVklPos(0, 0), 4, 2, 30 * Deg);
    // The corners are saved first because the setters change the box in place. SetWidth moves the
    // right side along the turned top side; SetHeight then moves the bottom side, so bottomLeft is
    // not compared again after it.
    const CVklPos tl = box.topLeft;
    const CVklPos bl = box.bottomLeft;
    box.SetWidth(8);
    ExpectPos(box.topLeft, tl.x, tl.y);
    ExpectPos(box.bottomLeft, bl.x, bl.y);
    EXPECT_NEAR(box.GetWidth(), 8, 1e-9);
    EXPECT_NEAR(box.GetAngle(), 30 * Deg, 1e-9);
    box.SetHeight(5);
    ExpectPos(box.topLeft, tl.x, tl.y);
    EXPECT_NEAR(box.GetHeight(), 5, 1e-9);
}

TEST_F(Rectangle, ContainsPointCountsTheSides)
{
    const CRectangle box(CVklPos(0, 0), 4, 2, 30 * Deg);
    EXPECT_TRUE(box.ContainsPoint(CVklPos(0, 0)));
    EXPECT_TRUE(box.ContainsPoint(box.topLeft));
    EXPECT_TRUE(box.ContainsPoint((box.topLeft + box.topRight) * 0.5));
    // In the box's own axes (0, 3) is about (1.5, 2.6), beyond the half height of 1. The next
    // point, (3, 0), is about (2.6, -1.5), beyond both half extents.
    EXPECT_FALSE(box.ContainsPoint(CVklPos(0, 3)));
    EXPECT_FALSE(box.ContainsPoint(CVklPos(3, 0)));
}

TEST_F(Rectangle, InscribedCircle)
{
    const CRectangle box(CVklPos(0, 0), CVklPos(10, 4));
    CCircle circle(CVklPos(7, 7), 1);
    circle.SetPenColor(0xFF);
    // The circle passed in is overwritten, style included: its pen colour goes from 0xFF back to
    // 0. The radius is half the shorter side, 4 / 2 = 2.
    box.GetInscribedCircle(circle);
    ExpectPos(circle.centre, 5, 2);
    EXPECT_DOUBLE_EQ(circle.radius, 2);
    EXPECT_EQ(circle.penColor, 0);
}

TEST_F(Rectangle, MirrorKeepsTheDirectionOfTheWalk)
{
    const CRectangle box(CVklPos(0, 0), CVklPos(10, 5));
    CRectangle vertical(box);
    // Reflection alone would send topLeft to (40, 5) and topRight to (30, 5), reversing the walk.
    // The left and right corners therefore change places, and the angle stays 0.
    vertical.Mirror(CVklPos(20, 0), CVklPos(20, 1));
    ExpectPos(vertical.topLeft, 30, 5);
    ExpectPos(vertical.topRight, 40, 5);
    EXPECT_NEAR(vertical.GetAngle(), 0, 1e-9);
    EXPECT_LT(WalkArea(vertical.OutlineCorners()), 0.0);

    CRectangle horizontal(box);
    // The same exchange applies here: the old topRight (10, 5) lands on (10, -5) and becomes
    // topLeft. The top side then runs leftwards, so the angle is Pi.
    horizontal.Mirror(CVklPos(0, 0), CVklPos(1, 0));
    ExpectPos(horizontal.topLeft, 10, -5);
    ExpectPos(horizontal.bottomRight, 0, 0);
    EXPECT_NEAR(horizontal.GetAngle(), Pi, 1e-9);
    EXPECT_LT(WalkArea(horizontal.OutlineCorners()), 0.0);
}

TEST_F(Rectangle, RotateScaleAndBox)
{
    CRectangle box(CVklPos(0, 0), CVklPos(2, 1));
    box.Rotate(CVklPos(0, 0), Pi / 2);
    ExpectPos(box.topLeft, -1, 0);
    EXPECT_NEAR(box.GetAngle(), Pi / 2, 1e-9);
    CBoundRect b;
    box.GetBoundRect(b);
    EXPECT_NEAR(b.minX, -1, 1e-9);
    EXPECT_NEAR(b.maxY, 2, 1e-9);

    // Unequal factors make a parallelogram of a turned box; nothing repairs it.
    CRectangle turned(CVklPos(0, 0), 4, 2, 30 * Deg);
    // The top side now points at about 16 degrees and the left side at about -41, so they are 57
    // degrees apart instead of 90.
    turned.Scale(CVklPos(0, 0), 2, 1);
    EXPECT_GT(
        std::fabs(std::fabs(PosAngle(turned.topLeft, turned.topRight) - PosAngle(turned.topLeft, turned.bottomLeft)) -
                  Pi / 2),
        1e-3);
    EXPECT_TRUE(box.IsInsideRect(-2, -1, 1, 3));
    // The turned box starts at x = -1, the edge of this rectangle. Touching the edge does not
    // count as inside.
    EXPECT_FALSE(box.IsInsideRect(-1, -1, 1, 3));
}

TEST_F(Rectangle, RotationGripSnapsToTheAxes)
{
    // The rotation is the grip direction less 90 degrees. A target of 10 snaps to 0 and gives 270,
    // and 100 snaps to 90 and gives 0; 45 is not snapped and gives 315, and 350 is likewise kept
    // and gives 260.
    struct Case {
        double targetDeg;
        double rotationDeg;
    };
    // The grip points up at rotation 0; the box turns so that it points at
    // the (snapped) target direction.
    const Case cases[] = {{10, 270}, {350, 260}, {45, 315}, {100, 0}, {170, 90}, {280, 180}, {300, 210}};
    for (const Case& c : cases) {
        // Each case needs a new box, since the drag turns it. The target lies 20 from the centre,
        // farther than the grip, and the unchanged width shows that only its direction counts.
        CRectangle box(CVklPos(0, 0), 10, 6, 0);
        const CVklPos grip = box.GetRotateGripPoint(ctx.dm);
        const CVklPos target = PolarPos(CVklPos(0, 0), 20, c.targetDeg * Deg);
        box.MoveOrStretch(ctx.dm, grip, target, 0);
        EXPECT_NEAR(box.GetAngle(), c.rotationDeg * Deg, 1e-9) << c.targetDeg;
        EXPECT_NEAR(box.GetWidth(), 10, 1e-9);
        ExpectPos(box.GetCentre(), 0, 0);
    }
}

TEST_F(Rectangle, RotationGripLiesBeyondTheTopSide)
{
    const CRectangle box(CVklPos(0, 0), 10, 6, 0);
    // The top side is 3 above the centre. The gap beyond it is set in pixels and multiplied by
    // dm.scale into world units, so the grip keeps its distance on screen at any zoom.
    ExpectPos(box.GetRotateGripPoint(ctx.dm), 0, 3 + 1.5 * vkl::test::kScreenPickTolerancePx * ctx.dm.scale);
    CVklPos grip;
    EXPECT_EQ(box.GetGripAt(ctx.dm, box.GetRotateGripPoint(ctx.dm), grip, vkl::test::kScreenPickTolerancePx),
              GripRotate);
    EXPECT_TRUE(box.HitRotateGrip(ctx.dm, box.GetRotateGripPoint(ctx.dm), grip, vkl::test::kScreenPickTolerancePx));
    // For this shape the rotation grip counts as a hit although it lies off the outline.
    EXPECT_TRUE(box.HitTest(ctx.dm, box.GetRotateGripPoint(ctx.dm), vkl::test::kScreenPickTolerancePx));
}

TEST_F(Rectangle, CornerDragKeepsTheOppositeCornerAndTheRotation)
{
    CRectangle box(CVklPos(0, 0), 10, 6, 30 * Deg);
    const CVklPos opposite = box.bottomRight;
    // The target is (-7, 4) in the box's own axes, turned with the box. The opposite corner is (5,
    // -3) there, so the width becomes 5 + 7 = 12 and the height 4 + 3 = 7.
    const CVklPos target = RotatePos(CVklPos(-7, 4), CVklPos(0, 0), 30 * Deg);
    box.MoveOrStretch(ctx.dm, box.topLeft, target, 0);
    ExpectPos(box.topLeft, target.x, target.y, 1e-6);
    ExpectPos(box.bottomRight, opposite.x, opposite.y);
    EXPECT_NEAR(box.GetAngle(), 30 * Deg, 1e-9);
    EXPECT_NEAR(box.GetWidth(), 12, 1e-6);
    EXPECT_NEAR(box.GetHeight(), 7, 1e-6);
}

TEST_F(Rectangle, SideDragMovesThatSideAlone)
{
    CRectangle box(CVklPos(0, 0), 10, 6, 30 * Deg);
    const CVklPos bl = box.bottomLeft;
    const CVklPos br = box.bottomRight;
    const CVklPos top = (box.topLeft + box.topRight) * 0.5;
    // In the box's axes the midpoint goes from (0, 3) to (2, 5). Only the part across the side
    // counts: the height becomes 5 + 3 = 8, and the 2 along the side is dropped.
    box.MoveOrStretch(ctx.dm, top, RotatePos(CVklPos(2, 5), CVklPos(0, 0), 30 * Deg), 0);
    ExpectPos(box.bottomLeft, bl.x, bl.y);
    ExpectPos(box.bottomRight, br.x, br.y);
    EXPECT_NEAR(box.GetHeight(), 8, 1e-6);
    EXPECT_NEAR(box.GetWidth(), 10, 1e-6);

    // Away from every grip, and with mode 2, the box moves.
    CRectangle moved(CVklPos(0, 0), CVklPos(10, 6));
    moved.MoveOrStretch(ctx.dm, CVklPos(5, 3), CVklPos(6, 4), 0);
    ExpectPos(moved.topLeft, 1, 7);
    // With mode 0 this start point would grab the corner. Mode 2 moves the whole box by (-1, -7)
    // instead, taking bottomRight from (11, 1) to (10, -6).
    moved.MoveOrStretch(ctx.dm, moved.topLeft, CVklPos(0, 0), 2);
    ExpectPos(moved.topLeft, 0, 0);
    ExpectPos(moved.bottomRight, 10, -6);
}

TEST_F(Rectangle, GripsAndHits)
{
    const CRectangle box(CVklPos(0, 0), CVklPos(10, 6));
    CVklPos grip;
    EXPECT_EQ(box.GetGripAt(ctx.dm, CVklPos(10.2, 0.1), grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, 10, 0);
    EXPECT_EQ(box.GetGripAt(ctx.dm, CVklPos(5, 6.2), grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, 5, 6);
    // The odd value shows that a miss leaves the output point untouched.
    grip = CVklPos(-1, -1);
    EXPECT_EQ(box.GetGripAt(ctx.dm, CVklPos(3, 3), grip, vkl::test::kScreenPickTolerancePx), GripNone);
    ExpectPos(grip, -1, -1);

    // Corner and side midpoint both in reach: the corner wins.
    const CRectangle tiny(CVklPos(0, 0), CVklPos(0.4, 0.4));
    // The point is about 0.14 from the corner (0, 0.4) and just as far from the midpoints (0.2,
    // 0.4) and (0, 0.2), so distance alone could not decide.
    EXPECT_EQ(tiny.GetGripAt(ctx.dm, CVklPos(0.1, 0.3), grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, 0, 0.4);

    EXPECT_TRUE(box.HitTest(ctx.dm, CVklPos(4, 6.3), vkl::test::kScreenPickTolerancePx));
    EXPECT_TRUE(box.HitTest(ctx.dm, CVklPos(-0.3, 2), vkl::test::kScreenPickTolerancePx));
    // The middle is 3 from the nearest side. Unlike ContainsPoint, HitTest does not accept it.
    EXPECT_FALSE(box.HitTest(ctx.dm, CVklPos(5, 3), vkl::test::kScreenPickTolerancePx));
}

TEST_F(Rectangle, OutlineQueriesGoThroughTheSides)
{
    const CRectangle box(CVklPos(0, 0), CVklPos(10, 6));
    CVklPos a;
    CVklPos b;
    EXPECT_TRUE(box.HitSegment(ctx.dm, CVklPos(10.2, 3), vkl::test::kScreenPickTolerancePx, a, b));
    EXPECT_TRUE((SamePos(a, CVklPos(10, 6)) && SamePos(b, CVklPos(10, 0))) ||
                (SamePos(b, CVklPos(10, 6)) && SamePos(a, CVklPos(10, 0))));
    // The point is 14 above the box, yet the left side is found: the side is treated as a line
    // going on past its ends. Here the order of the two ends is fixed, whereas the check on
    // HitSegment accepts either.
    EXPECT_TRUE(box.GetSideAt(ctx.dm, CVklPos(0.2, 20), a, b));
    ExpectPos(a, 0, 6);
    ExpectPos(b, 0, 0);
    std::vector<CVklPos> crossings;
    // The segment ends on the left side, but it stands for its whole line, which goes on to cross
    // the right side at (10, 3).
    box.IntersectionsWithInfiniteLine(vkl::Segment{CVklPos(-5, 3), CVklPos(0, 3)}, crossings);
    ASSERT_EQ(crossings.size(), 2u);
    CVklPos near;
    EXPECT_TRUE(box.NearestPoint(ctx.dm, CVklPos(4, 6.3), near));
    ExpectPos(near, 4, 6);
    // SnapKeyPoint reads the pointer position from key and replaces it with the key point found.
    CVklPos key(0.2, 0.1);
    EXPECT_TRUE(box.SnapKeyPoint(key));
    ExpectPos(key, 0, 0);
}

TEST_F(Rectangle, BreakBetweenTwoPointsOfOneSide)
{
    CRectangle box(CVklPos(0, 0), CVklPos(10, 5));
    box.SetPenColor(0x00FF00);
    box.SetLayer(4);
    // Both points lie 0.1 off the top side and are first brought onto it, as (2, 5) and (6, 5).
    // What remains is an open polyline of six vertices: the two cuts and the four corners.
    const auto piece = box.BreakOutlineBetween(ctx.dm, CVklPos(2, 5.1), CVklPos(6, 4.9));
    ASSERT_NE(piece, nullptr);
    const auto* polyline = dynamic_cast<const CBreakLine*>(piece.get());
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->GetType(), 9);
    EXPECT_EQ(polyline->displayName, QStringLiteral("折线"));
    ASSERT_EQ(polyline->vertices.size(), 6u);
    const CVklPos first = polyline->vertices.front();
    const CVklPos last = polyline->vertices.back();
    EXPECT_TRUE((SamePos(first, CVklPos(6, 5)) && SamePos(last, CVklPos(2, 5))) ||
                (SamePos(first, CVklPos(2, 5)) && SamePos(last, CVklPos(6, 5))));
    // The pieces of a break keep the source's colours and layer.
    EXPECT_EQ(polyline->penColor, 0x00FF00);
    EXPECT_EQ(polyline->layer, 4);

    // The second point lies on the right side. Points on two different sides give no break, and
    // neither does the centre of the box in the next call.
    EXPECT_EQ(box.BreakOutlineBetween(ctx.dm, CVklPos(2, 5), CVklPos(10, 2)), nullptr);
    EXPECT_EQ(box.BreakOutlineBetween(ctx.dm, CVklPos(2, 5), CVklPos(5, 2.5)), nullptr);
}

TEST_F(Rectangle, RegionIsTheBoxInPixels)
{
    const CRectangle box(CVklPos(0, 0), 20, 10, 30 * Deg);
    const QPainterPath region = box.CreateRegion(ctx.dm);
    const CVklPos c = box.WorldToScreenPoint(ctx.dm, CVklPos(0, 0));
    EXPECT_TRUE(region.contains(QPointF(c.x, c.y)));
    const CVklPos alongTop = box.WorldToScreenPoint(ctx.dm, RotatePos(CVklPos(9, 0), CVklPos(0, 0), 30 * Deg));
    EXPECT_TRUE(region.contains(QPointF(alongTop.x, alongTop.y)));
    // In the box's axes (0, 8) is about (4, 6.9), beyond the half height of 5. The region is in
    // pixels, so each world point is converted before the test.
    const CVklPos outside = box.WorldToScreenPoint(ctx.dm, CVklPos(0, 8));
    EXPECT_FALSE(region.contains(QPointF(outside.x, outside.y)));
}

TEST_F(Rectangle, DrawsATurnedFilledBox)
{
    // A quarter turn makes the box span x from -3 to 3 and y from -10 to 10. (0, 8) is filled and
    // (8, 0) is blank only if the turn was applied; an unturned box would give the reverse.
    CRectangle box(CVklPos(0, 0), 20, 6, 90 * Deg);
    box.SetFillStyle(0);
    // Shape colours keep red in the lowest byte, while PixelRgb has it in the highest, so 0x0000FF
    // is expected as 0xFF0000.
    box.SetFillColor(0x0000FF); // red
    box.Draw(ctx.dm);
    const QImage& image = ctx.Finish();
    const QPoint inside = ctx.Pixel(0, 8);
    EXPECT_EQ(vkl::test::PixelRgb(image, inside.x(), inside.y()), 0xFF0000u);
    const QPoint beside = ctx.Pixel(8, 0);
    EXPECT_EQ(vkl::test::PixelRgb(image, beside.x(), beside.y()), 0xFFFFFFu);
}

TEST_F(Rectangle, PickFrameIsBlueWhateverTheStyle)
{
    CRectangle box(CVklPos(-20, -10), CVklPos(20, 10));
    // The green pen and its style would show up in the frame if DrawPickFrame used the box's own
    // settings.
    box.SetPenColor(0x00FF00);
    box.SetPenStyle(5);
    box.DrawPickFrame(ctx.dm);
    const QImage& image = ctx.Finish();
    int blue = 0;
    for (int x = -18; x <= 18; ++x) {
        const QPoint p = ctx.Pixel(x, 10);
        // One row above and one below allow for the rounding of the line's position to pixels.
        for (int dy = -1; dy <= 1; ++dy) {
            const QRgb c = vkl::test::PixelRgb(image, p.x(), p.y() + dy);
            blue += (qBlue(c) > 200 && qRed(c) < 150 && qGreen(c) < 150) ? 1 : 0;
        }
    }
    // The scan visits 37 columns of the top side. The low limit lets a line with gaps pass.
    EXPECT_GT(blue, 10);
    // The rectangle goes from the upper left to the lower right pixel, since y points down on
    // screen. Its interior must be untouched, so the frame is an outline without filling.
    EXPECT_EQ(vkl::test::CountDifferent(image, QRect(ctx.Pixel(-15, 7), ctx.Pixel(15, -7))), 0);
}

} // namespace
