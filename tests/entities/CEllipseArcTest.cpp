// The elliptic arc: angles and end points, drags of its ends, cutting and
// breaking, the outline of a turned arc, and the record.
#include "EntityTestContext.h"
#include "PickTolerance.h"
#include "ShapeTestSupport.h"
#include "support/RecordBytes.h"

#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CEllipseArc.h"

#include "support/EntityContract.h"
#include "support/TempDir.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPos;

// The arc keeps its start and sweep in degrees, while Rotate and the box's own rotation take
// radians.
const double Deg = Pi / 180.0;

// The box topLeft (−2, 1), bottomRight (2, −1).
CRectangle FlatBox()
{
    // World y points up, so the top left corner has the larger y. The ellipse is centred on the
    // origin with half-axes 2 and 1, and its points satisfy x²/4 + y² = 1.
    return CRectangle(CVklPos(-2, 1), CVklPos(2, -1));
}

// The arc of the flat box from 10 degrees over 20 among the entity
// contract's states.
[[maybe_unused]] const bool kFlatArcSample =
    vkl::test::AddContractSample(vkl::TypeEllipseArc, "flat box from 10 degrees over 20",
                                 [] { return std::make_unique<CEllipseArc>(FlatBox(), 10, 20); });

// The point of the unturned flat box's ellipse at a screen-clockwise angle.
CVklPos OnFlat(double degrees)
{
    // An arc without sweep still has a start point, which gives the position on the curve. The
    // drag and cut tests take their targets from here and so rely on GetStartPoint, which is
    // checked against fixed coordinates and the ellipse equation in tests of its own.
    return CEllipseArc(FlatBox(), degrees, 0).GetStartPoint();
}

class EllipseArc : public ::testing::Test {
protected:
    // The screen globals are set anew before each test. The context member is constructed with the
    // fixture object, which happens before SetUp runs.
    void SetUp() override { vkl::test::SetScreenGlobals(); }
    EntityTestContext ctx;
};

TEST_F(EllipseArc, DefaultsAndConstructor)
{
    const CEllipseArc none;
    EXPECT_EQ(none.GetType(), 46);
    EXPECT_EQ(none.displayName, QStringLiteral("椭圆弧"));
    EXPECT_EQ(none.startAngle, 0.0);
    EXPECT_EQ(none.sweepAngle, 0.0);
    CRectangle box = FlatBox();
    // The box brings a pen colour of its own to show that the constructor takes over only the
    // geometry: the arc's pen stays at 0.
    box.SetPenColor(0xFF);
    const CEllipseArc arc(box, 10, 20);
    EXPECT_EQ(arc.penColor, 0);
    ExpectPos(arc.topLeft, -2, 1);
    CEllipseArc other(arc);
    // The copy differs in nothing but the sweep, by one degree, so equality has to compare the
    // angles and not just the box.
    other.sweepAngle = 21;
    EXPECT_FALSE(other.IsEqual(arc));
}

TEST_F(EllipseArc, RunsClockwiseOnTheScreen)
{
    const CEllipseArc arc(FlatBox(), 0, 90);
    ExpectPos(arc.GetStartPoint(), 2, 0);
    // World y points up, so a positive sweep of 90 leads from (2, 0) down to (0, -1). The two
    // misses below lie on the full ellipse but outside the arc.
    ExpectPos(arc.GetEndPoint(), 0, -1);
    EXPECT_TRUE(arc.HitTest(ctx.dm, OnFlat(45), vkl::test::kScreenPickTolerancePx));
    EXPECT_FALSE(arc.HitTest(ctx.dm, CVklPos(0, 1), vkl::test::kScreenPickTolerancePx));
    EXPECT_FALSE(arc.HitTest(ctx.dm, CVklPos(-2, 0), vkl::test::kScreenPickTolerancePx));

    // The sign of the sweep gives the direction: −90 from the same start goes up to (0, 1), and
    // hit and miss change places.
    const CEllipseArc back(FlatBox(), 0, -90);
    ExpectPos(back.GetEndPoint(), 0, 1);
    EXPECT_TRUE(back.HitTest(ctx.dm, CVklPos(0, 1), vkl::test::kScreenPickTolerancePx));
    EXPECT_FALSE(back.HitTest(ctx.dm, CVklPos(0, -1), vkl::test::kScreenPickTolerancePx));
}

TEST_F(EllipseArc, EndPointsLieOnATallEllipse)
{
    const CRectangle tall(CVklPos(-1, 3), CVklPos(1, -3));
    // The starts run from −170 to 348 in steps of 37, so negative angles, all four quadrants and
    // ends past 360 occur. With half-axes 1 and 3 the points must satisfy x² + y²/9 = 1.
    for (double start = -170; start < 360; start += 37) {
        const CEllipseArc arc(tall, start, 50);
        for (const CVklPos& p : {arc.GetStartPoint(), arc.GetEndPoint()})
            EXPECT_NEAR(p.x * p.x + p.y * p.y / 9.0, 1.0, 1e-9) << start;
    }
}

TEST_F(EllipseArc, TurningTheBoxTurnsTheEnds)
{
    CEllipseArc arc(FlatBox(), 0, 90);
    // Rotation is stored in the box and the angles are measured from its axis, so they stay at 0
    // and 90. The quarter turn runs counter-clockwise: (2, 0) goes to (0, 2) and (0, -1) to (1,
    // 0).
    arc.Rotate(CVklPos(0, 0), 90 * Deg);
    EXPECT_EQ(arc.startAngle, 0.0);
    EXPECT_EQ(arc.sweepAngle, 90.0);
    ExpectPos(arc.GetStartPoint(), 0, 2);
    ExpectPos(arc.GetEndPoint(), 1, 0);
}

TEST_F(EllipseArc, AngleTests)
{
    // This arc runs through the zero direction, from 350 to 10, so a plain comparison of start and
    // end angles would fail for both 355 and 5.
    const CEllipseArc arc(FlatBox(), 350, 20);
    EXPECT_TRUE(arc.IsAngleOnArc(355));
    EXPECT_TRUE(arc.IsAngleOnArc(5));
    EXPECT_FALSE(arc.IsAngleOnArc(20));
    const CEllipseArc zero(FlatBox(), 30, 0);
    // An arc without sweep contains no angle, not even its own start.
    EXPECT_FALSE(zero.IsAngleOnArc(30));
    // A start angle far outside one turn is still tested in one step.
    const CEllipseArc far(FlatBox(), 1e300, 10);
    // Subtracting 360 from 1e300 leaves the double unchanged, so a loop that reduces the angle
    // turn by turn would not end here.
    EXPECT_NO_FATAL_FAILURE((void)far.IsAngleOnArc(0));
    // End angles are brought into one turn: 300 + 100 gives 40, and 10 − 30 gives 340.
    EXPECT_NEAR(CEllipseArc(FlatBox(), 300, 100).GetEndAngle(), 40, 1e-12);
    EXPECT_NEAR(CEllipseArc(FlatBox(), 10, -30).GetEndAngle(), 340, 1e-12);
}

TEST_F(EllipseArc, DraggingTheEndChangesOnlyTheSweep)
{
    struct Case {
        double startDeg;
        double sweepDeg;
        double targetDeg;
        double sweepAfter;
    };
    // The sweep keeps its sign whatever the target. From 0, a clockwise arc dragged to 350 becomes
    // 350 and not −10; from 90, a counter-clockwise arc dragged to 120 goes the long way round,
    // −330.
    const Case cases[] = {{0, 90, 30, 30}, {0, 90, 350, 350}, {90, -60, 60, -30}, {90, -60, 120, -330}};
    for (const Case& c : cases) {
        CEllipseArc arc(FlatBox(), c.startDeg, c.sweepDeg);
        arc.MoveOrStretch(ctx.dm, arc.GetEndPoint(), OnFlat(c.targetDeg), 0);
        EXPECT_NEAR(arc.startAngle, c.startDeg, 1e-6) << c.targetDeg;
        EXPECT_NEAR(arc.sweepAngle, c.sweepAfter, 1e-6) << c.targetDeg;
    }
}

TEST_F(EllipseArc, DraggingTheStartKeepsTheEnd)
{
    CEllipseArc arc(FlatBox(), 0, 90);
    // Moving the start has to correct the sweep by the opposite amount: the start gains 45 and the
    // sweep drops from 90 to 45, which leaves the end at 90.
    arc.MoveOrStretch(ctx.dm, arc.GetStartPoint(), OnFlat(45), 0);
    EXPECT_NEAR(arc.startAngle, 45, 1e-6);
    EXPECT_NEAR(arc.sweepAngle, 45, 1e-6);
    EXPECT_NEAR(arc.GetEndAngle(), 90, 1e-6);

    // A zero sweep opens towards the dragged end.
    CEllipseArc zero(FlatBox(), 0, 0);
    zero.DragEndTo(OnFlat(60));
    EXPECT_NEAR(zero.sweepAngle, 60, 1e-6);
    ExpectPos(zero.GetEndPoint(), OnFlat(60).x, OnFlat(60).y);
}

TEST_F(EllipseArc, CutAtAPoint)
{
    CEllipseArc arc(FlatBox(), 0, 90);
    arc.SetPenColor(0xFF00);
    // The cut splits the work between two objects: the arc itself is shortened to 0 to 30, and the
    // returned piece takes 30 to 90 along with the style.
    const auto piece = arc.BreakAt(ctx.dm, OnFlat(30));
    ASSERT_NE(piece, nullptr);
    const auto* rest = dynamic_cast<const CEllipseArc*>(piece.get());
    ASSERT_NE(rest, nullptr);
    EXPECT_NEAR(arc.sweepAngle, 30, 1e-6);
    EXPECT_NEAR(rest->startAngle, 30, 1e-6);
    EXPECT_NEAR(rest->sweepAngle, 60, 1e-6);
    EXPECT_EQ(rest->penColor, 0xFF00);

    CEllipseArc zero(FlatBox(), 0, 0);
    // There is nothing to divide on an arc without sweep, and the centre (0, 0) is not on the
    // curve. Both cases return null, so callers must test the result.
    EXPECT_EQ(zero.BreakAt(ctx.dm, OnFlat(0)), nullptr);
    EXPECT_EQ(arc.BreakAt(ctx.dm, CVklPos(0, 0)), nullptr);
}

TEST_F(EllipseArc, BreakBetweenDropsTheMiddle)
{
    CEllipseArc arc(FlatBox(), 0, 180);
    // The picks are given in reverse order on purpose. The pieces still come out in the arc's own
    // direction, 0 to 30 and then 120 to 180, so the points have to be sorted by their offset from
    // the start.
    auto [first, second] = arc.BreakClosedBetween(ctx.dm, OnFlat(120), OnFlat(30));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const auto& a = dynamic_cast<const CEllipseArc&>(*first);
    const auto& b = dynamic_cast<const CEllipseArc&>(*second);
    EXPECT_NEAR(a.startAngle, 0, 1e-6);
    EXPECT_NEAR(a.sweepAngle, 30, 1e-6);
    EXPECT_NEAR(b.startAngle, 120, 1e-6);
    EXPECT_NEAR(b.sweepAngle, 60, 1e-6);

    // Counter-clockwise: the offsets are negative, the nearer is the larger.
    CEllipseArc back(FlatBox(), 180, -180);
    // From 180, the points 120 and 30 have the offsets −60 and −150. The first piece runs from 180
    // to 120, the second from 30 to 0, both keeping the negative direction.
    auto [c, d] = back.BreakClosedBetween(ctx.dm, OnFlat(30), OnFlat(120));
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(dynamic_cast<const CEllipseArc&>(*c).sweepAngle, -60, 1e-6);
    EXPECT_NEAR(dynamic_cast<const CEllipseArc&>(*d).startAngle, 30, 1e-6);
    EXPECT_NEAR(dynamic_cast<const CEllipseArc&>(*d).sweepAngle, -30, 1e-6);

    CEllipseArc zero(FlatBox(), 0, 0);
    auto [n1, n2] = zero.BreakClosedBetween(ctx.dm, OnFlat(0), OnFlat(0));
    EXPECT_EQ(n1, nullptr);
    EXPECT_EQ(n2, nullptr);
}

TEST_F(EllipseArc, GripsAreTheSideMidpointsAndTheEnds)
{
    const CEllipseArc arc(FlatBox(), 0, 90);
    CVklPos grip;
    // The pick snaps to (0, -1), the middle of the box's lower side, which is also this arc's end
    // point.
    EXPECT_EQ(arc.GetGripAt(ctx.dm, CVklPos(0.1, -1.05), grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, 0, -1);
    // A corner of the box is no grip of an arc.
    EXPECT_EQ(arc.GetGripAt(ctx.dm, CVklPos(-2, 1), grip, vkl::test::kScreenPickTolerancePx), GripNone);
    // The rotate grip's place is asked for through the same device context as the pick.
    EXPECT_EQ(arc.GetGripAt(ctx.dm, arc.GetRotateGripPoint(ctx.dm), grip, vkl::test::kScreenPickTolerancePx),
              GripRotate);
    // The quarter arc covers x from 0 to 2 and y from −1 to 0. This rectangle holds it although
    // the ellipse's box reaches out to x = −2, so the arc's own extent decides. The second
    // rectangle ends at y = −0.5 and cuts it.
    EXPECT_TRUE(arc.IsInsideRect(-0.5, -1.5, 2.5, 0.5));
    EXPECT_FALSE(arc.IsInsideRect(-0.5, -0.5, 2.5, 0.5));
}

TEST_F(EllipseArc, OutlineOfATurnedArcFollowsTheRotation)
{
    // An upright ellipse (the box turned by 90°, its x axis pointing up): the
    // arc from −90° over 180° runs from the left end over the top to the right
    // end, the upper half, 10 wide and 20 high.
    CEllipseArc arc(CRectangle(CVklPos(0, 0), 40, 10, 90 * Deg), -90, 180);
    QPainterPath path;
    arc.AddOutlineToPath(ctx.dm, path);
    const QRectF box = path.boundingRect();
    const CVklPos top = arc.WorldToScreenPoint(ctx.dm, CVklPos(0, 20));
    // Screen y grows downwards, so the smallest y of the path is the arc's highest point. At 96
    // pixels per inch, 20 mm are about 75.6 pixels and 10 mm about 37.8. An outline that ignored
    // the rotation would be 20 wide and 10 high, with the two sizes exchanged.
    EXPECT_NEAR(box.top(), top.y, 0.5);
    EXPECT_NEAR(box.height(), 20 / 25.4 * 96, 1.0);
    EXPECT_NEAR(box.width(), 10 / 25.4 * 96, 1.0);
}

TEST_F(EllipseArc, DrawnArcEndsAtItsPolarAngles)
{
    // A flat ellipse 40 × 12: polar and parametric angles differ off the axes.
    const CRectangle box(CVklPos(-20, 6), CVklPos(20, -6));
    CEllipseArc arc(box, 0, 45);
    arc.SetPenWidth(2.0f);
    arc.Draw(ctx.dm);
    const QImage& image = ctx.Finish();
    // Counts the dark pixels in a 5 × 5 block round the ellipse's point at the given polar angle,
    // which leaves room for rounding and antialiasing.
    const auto darkNear = [&](double degrees) {
        const CVklPos p = CEllipseArc(box, degrees, 0).GetStartPoint();
        const QPoint px = ctx.Pixel(p.x, p.y);
        int dark = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                dark += qRed(vkl::test::PixelRgb(image, px.x() + dx, px.y() + dy)) < 128 ? 1 : 0;
        return dark;
    };
    EXPECT_GT(darkNear(10), 0);
    // If 45 were taken as the parametric angle, the drawing would stop at a polar angle of about
    // 16.7 degrees, since tan = 6/20, and this point would be blank. The one at 55 catches an arc
    // drawn too far.
    EXPECT_GT(darkNear(40), 0);
    EXPECT_EQ(darkNear(55), 0);
    EXPECT_EQ(darkNear(-10), 0);
    // Clockwise on the screen: below the x axis in the world.
    const QPoint above = ctx.Pixel(14, 5);
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(above.x() - 3, above.y() - 3, 7, 7)));
}

class EllipseArcRecord : public vkl::test::TempDirTest {};

TEST_F(EllipseArcRecord, WritesMarkerBoxRecordAndAngles)
{
    // The sweep is negative and longer than half a turn, so the record has to keep its sign and
    // size as they are.
    const CEllipseArc arc(FlatBox(), 15, -250);
    const QByteArray written =
        vkl::test::WriteThroughStream(TempPath("w.bin"), [&](vkl::FileStream* s) { arc.SaveToStream(s); });
    // The arc's marker 0 comes first, then the box's record with its own marker, the style and
    // four corners in the order top left, bottom right, bottom left, top right. Start and sweep
    // follow in degrees.
    const QByteArray expected = vkl::test::RecordBytes()
                                    .Int(0)
                                    .Int(-1)
                                    .DefaultStyle(46, QStringLiteral("椭圆弧"))
                                    .Double(-2)
                                    .Double(1)
                                    .Double(2)
                                    .Double(-1)
                                    .Double(-2)
                                    .Double(-1)
                                    .Double(2)
                                    .Double(1)
                                    .Double(15)
                                    .Double(-250);
    EXPECT_EQ(written.toHex(' '), expected.toHex(' '));
    CEllipseArc back;
    vkl::test::ReadThroughStream(TempPath("r.bin"), written, [&](vkl::FileStream* s) { back.LoadFromStream(s); });
    EXPECT_TRUE(back.IsEqual(arc));
}

TEST_F(EllipseArcRecord, AnyMarkerIsReadTheSameWay)
{
    const CEllipseArc arc(FlatBox(), 15, 30);
    QByteArray bytes =
        vkl::test::WriteThroughStream(TempPath("w.bin"), [&](vkl::FileStream* s) { arc.SaveToStream(s); });
    // Only the leading four-byte marker is exchanged. The reader must consume it without letting
    // its value choose a layout.
    bytes.replace(0, 4, vkl::test::RecordBytes().Int(12345).Bytes());
    CEllipseArc back;
    vkl::test::ReadThroughStream(TempPath("r.bin"), bytes, [&](vkl::FileStream* s) { back.LoadFromStream(s); });
    EXPECT_TRUE(back.IsEqual(arc));
}

TEST_F(EllipseArcRecord, DamagedAnglesReadAsZero)
{
    const CEllipseArc arc(FlatBox(), 0, 0);
    QByteArray bytes =
        vkl::test::WriteThroughStream(TempPath("w.bin"), [&](vkl::FileStream* s) { arc.SaveToStream(s); });
    // The two angles are the last 16 bytes of the record, so cutting them off and appending two
    // doubles damages nothing else.
    bytes.chop(16);
    bytes.append(vkl::test::RecordBytes()
                     .Double(std::numeric_limits<double>::quiet_NaN())
                     .Double(std::numeric_limits<double>::infinity())
                     .Bytes());
    // The arc starts with both angles at 5, so the zeros expected below must come from replacing
    // the NaN and the infinity during loading, not from values left over.
    CEllipseArc back(FlatBox(), 5, 5);
    vkl::test::ReadThroughStream(TempPath("r.bin"), bytes, [&](vkl::FileStream* s) { back.LoadFromStream(s); });
    EXPECT_EQ(back.startAngle, 0.0);
    EXPECT_EQ(back.sweepAngle, 0.0);
}

} // namespace
