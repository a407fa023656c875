// The three-point arc: centre, direction and sweep, the box, hit tests,
// radius edits, transformations, cutting and breaking, drawing and record.
#include "EntityTestContext.h"
#include "PickTolerance.h"
#include "ShapeTestSupport.h"
#include "support/RecordBytes.h"

#include "entities/core/CLine.h"
#include "entities/shapes/CArc.h"
#include "entities/shapes/CChord.h"
#include "entities/shapes/CPie.h"

#include "support/TempDir.h"
#include "support/TestCanvas.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPos;

class Arc : public ::testing::Test {
protected:
    void SetUp() override { vkl::test::SetScreenGlobals(); }
    EntityTestContext ctx;
    // Over the top from (0, 0) to (2, 0): clockwise.
    CArc upper{CVklPos(0, 0), CVklPos(2, 0), CVklPos(1, 1)};
    // The same ends by way of the lower point, so it runs counterclockwise. The tests use the two
    // arcs as a pair to cover both directions.
    CArc lower{CVklPos(0, 0), CVklPos(2, 0), CVklPos(1, -1)};
};

TEST_F(Arc, CentreDirectionSweepAndMidpoint)
{
    ExpectPos(upper.CircleThrough3Points(), 1, 0);
    EXPECT_DOUBLE_EQ(upper.GetRadius(), 1.0);
    // The sign of the sweep gives the direction: positive is clockwise, negative counterclockwise.
    // Both arcs are half circles, so only the sign differs.
    EXPECT_NEAR(upper.GetSweep(), Pi, 1e-9);
    ExpectPos(upper.GetMidPoint(), 1, 1);
    EXPECT_NEAR(lower.GetSweep(), -Pi, 1e-9);
    ExpectPos(lower.GetMidPoint(), 1, -1);
    EXPECT_EQ(upper.GetType(), 5);
    EXPECT_EQ(upper.displayName, QStringLiteral("圆弧"));
}

TEST_F(Arc, BoundingBoxIsExact)
{
    CBoundRect box;
    upper.GetBoundRect(box);
    EXPECT_NEAR(box.minX, 0, 1e-9);
    // The full circle reaches down to -1, but its lowest point is not on this arc. Only quadrant
    // points within the sweep may widen the box.
    EXPECT_NEAR(box.minY, 0, 1e-9);
    EXPECT_NEAR(box.maxX, 2, 1e-9);
    EXPECT_NEAR(box.maxY, 1, 1e-9);
    lower.GetBoundRect(box);
    EXPECT_NEAR(box.minY, -1, 1e-9);
    EXPECT_NEAR(box.maxY, 0, 1e-9);
    // Over the right: the quadrant point at angle 0 counts.
    const CArc right(CVklPos(0, 1), CVklPos(0, -1), CVklPos(1, 0));
    right.GetBoundRect(box);
    // Both ends have x = 0, so a box built from the ends alone would have no width.
    EXPECT_NEAR(box.maxX, 1, 1e-9);
    EXPECT_NEAR(box.minX, 0, 1e-9);
}

TEST_F(Arc, StartEqualToEndHasTheOriginAsCentre)
{
    // With start and end equal, the three points no longer settle one circle, and the centre is
    // reported as (0, 0). The start is at distance 1 from it, so the box spans the whole unit
    // circle, from -1 to 1.
    const CArc dot(CVklPos(1, 0), CVklPos(1, 0), CVklPos(0, 1));
    ExpectPos(dot.CircleThrough3Points(), 0, 0);
    CBoundRect box;
    dot.GetBoundRect(box);
    EXPECT_NEAR(box.minX, -1, 1e-9);
    EXPECT_NEAR(box.maxY, 1, 1e-9);
    QPainterPath path;
    dot.AddOutlineToPath(ctx.dm, path);
    // Although the box is that of a full circle, the outline has no elements, and drawing leaves
    // the canvas blank.
    EXPECT_TRUE(path.isEmpty());
    CArc drawn(dot);
    drawn.Draw(ctx.dm);
    EXPECT_TRUE(vkl::test::IsBlank(ctx.Finish(), ctx.Finish().rect()));
}

TEST_F(Arc, SweepEndsCountForCounterClockwiseArcsOnly)
{
    // Seen from the centre (1, 0), this point lies in the direction of the start. The clockwise
    // arc leaves its ends out, while the counterclockwise one below takes them in.
    EXPECT_FALSE(upper.IsWithinSweep(CVklPos(-1, 0)));
    // Only the direction from the centre counts, not the distance: (1, 5) is far off the curve but
    // straight above the centre.
    EXPECT_TRUE(upper.IsWithinSweep(CVklPos(1, 5)));
    EXPECT_TRUE(lower.IsWithinSweep(CVklPos(-1, 0)));
    EXPECT_FALSE(lower.IsWithinSweep(CVklPos(1, 5)));
}

TEST_F(Arc, HitsAndGrips)
{
    EXPECT_TRUE(upper.HitTest(ctx.dm, CVklPos(1, 1.1), vkl::test::kScreenPickTolerancePx));
    // This point is on the full circle, but in the half that the arc does not cover.
    EXPECT_FALSE(upper.HitTest(ctx.dm, CVklPos(1, -1), vkl::test::kScreenPickTolerancePx));
    // Just beyond an end still hits through the end grip.
    EXPECT_TRUE(upper.HitTest(ctx.dm, CVklPos(0.01, -0.2), vkl::test::kScreenPickTolerancePx));
    CVklPos grip;
    // The pick is near the centre, and grip receives the exact grip position, not the picked
    // point.
    EXPECT_EQ(upper.GetGripAt(ctx.dm, CVklPos(1.1, 0.1), grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, 1, 0); // the centre comes first
    EXPECT_EQ(upper.GetGripAt(ctx.dm, CVklPos(1.1, 1.0), grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, 1, 1);
    CVklPos near;
    // The picked point is 0.1 outside the circle and is brought back onto it towards the centre.
    ASSERT_TRUE(upper.NearestPoint(ctx.dm, CVklPos(1, 1.1), near));
    ExpectPos(near, 1, 1);
    EXPECT_TRUE(upper.IsInsideRect(-0.5, -0.5, 2.5, 1.5));
    // The top of the arc is at y = 1, so a rectangle ending at 0.9 cuts it off. Both ends lie
    // inside, which shows that testing the ends is not enough.
    EXPECT_FALSE(upper.IsInsideRect(-0.5, -0.5, 2.5, 0.9));
}

TEST_F(Arc, CrossingsOnlyWithinTheSweep)
{
    std::vector<CVklPos> points;
    // At y = 0.5 the circle is crossed at x = 1 ± 0.866, about 0.134 and 1.866, and both crossings
    // are in the upper half.
    upper.IntersectionsWithInfiniteLine(vkl::Segment{CVklPos(-3, 0.5), CVklPos(3, 0.5)}, points);
    ASSERT_EQ(points.size(), 2u);
    for (const CVklPos& p : points)
        EXPECT_NEAR(p.y, 0.5, 1e-9);
    points.clear();
    // The mirrored line crosses the same circle twice too, but below the centre, outside the
    // sweep.
    upper.IntersectionsWithInfiniteLine(vkl::Segment{CVklPos(-3, -0.5), CVklPos(3, -0.5)}, points);
    EXPECT_TRUE(points.empty());
    upper.IntersectionsWith(CLine(CVklPos(-3, 0.5), CVklPos(3, 0.5)), points);
    EXPECT_TRUE(points.empty());
}

TEST_F(Arc, RadiusEdits)
{
    CArc arc(upper);
    // The ends are 2 apart, so 1 is the smallest radius that can reach both. It is allowed, and
    // the arc stays the half circle it was.
    EXPECT_TRUE(arc.SetRadiusKeepEnds(1.0));
    ExpectPos(arc.thirdPoint, 1, 1);
    // The size of the radius is 2 whatever its sign. The ends stay put while the centre and the
    // third point move to fit.
    EXPECT_TRUE(arc.SetRadiusKeepEnds(-2.0));
    ExpectPos(arc.startPoint, 0, 0);
    ExpectPos(arc.endPoint, 2, 0);
    EXPECT_NEAR(PosDistance(arc.CircleThrough3Points(), arc.startPoint), 2, 1e-9);
    EXPECT_NEAR(PosDistance(arc.CircleThrough3Points(), arc.thirdPoint), 2, 1e-9);
    EXPECT_TRUE(vkl::test::Prompts().Records().empty());

    CArc refused(upper);
    // Half the distance between the ends is 1, so no circle of radius 0.5 passes through both. The
    // arc must be untouched and the user told once, with that limit in the text.
    EXPECT_FALSE(refused.SetRadiusKeepEnds(0.5));
    EXPECT_TRUE(refused.IsEqual(upper));
    ASSERT_EQ(vkl::test::Prompts().Records().size(), 1u);
    EXPECT_EQ(vkl::test::Prompts().Records()[0].text, QStringLiteral("半径不能小于1!"));
    EXPECT_EQ(vkl::test::Prompts().Records()[0].caption, QStringLiteral("提示"));

    // Start equal to end and radius 0: no circle, the arc stays as it is.
    CArc closed(CVklPos(1, 1), CVklPos(1, 1), CVklPos(2, 2));
    // Here the smallest radius is 0 as well, so a check for too small a value would let 0 pass.
    // The case has to be refused separately.
    EXPECT_FALSE(closed.SetRadiusKeepEnds(0.0));
    ExpectPos(closed.thirdPoint, 2, 2);

    // An infinite radius has no centre either: the arc keeps finite points.
    CArc unbounded(upper);
    // Infinity also passes any lower limit, and computing with it would put values that are not
    // finite into the points.
    EXPECT_FALSE(unbounded.SetRadiusKeepEnds(std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(unbounded.IsEqual(upper));

    CArc wider(upper);
    // Here the centre is fixed and all three points move out to distance 3. The sign is dropped:
    // the start goes to (-2, 0) on its own side and not across to (4, 0).
    wider.SetRadiusAboutCentre(-3);
    ExpectPos(wider.CircleThrough3Points(), 1, 0);
    ExpectPos(wider.startPoint, -2, 0);
    ExpectPos(wider.thirdPoint, 1, 3);
}

TEST_F(Arc, EveryRotationTurnsTheArc)
{
    CArc same(upper);
    same.Rotate(CVklPos(0, 0), 0.0);
    EXPECT_TRUE(same.IsEqual(upper));
    CArc a(upper);
    // More than one full turn backwards. Adding 2 * Pi gives about -0.717, the same position, so
    // both arcs must match, and neither may be left unturned.
    a.Rotate(CVklPos(0, 0), -7.0);
    CArc b(upper);
    b.Rotate(CVklPos(0, 0), -7.0 + 2 * Pi);
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_FALSE(a.IsEqual(upper));
    CArc quarter(upper);
    // A positive angle turns counterclockwise, so the end (2, 0) goes to (0, 2).
    quarter.Rotate(CVklPos(0, 0), Pi / 2);
    ExpectPos(quarter.endPoint, 0, 2);
}

TEST_F(Arc, MirrorReversesTheDirectionAndScaleMovesThePoints)
{
    CArc arc(upper);
    // The ends lie on the axis and stay where they are. Only the third point crosses it, and that
    // alone reverses the direction.
    arc.Mirror(CVklPos(0, 0), CVklPos(1, 0));
    EXPECT_NEAR(arc.GetSweep(), -Pi, 1e-9);
    ExpectPos(arc.thirdPoint, 1, -1);
    CArc unchanged(upper);
    // Two equal points give no axis to mirror about, so the arc is left as it was.
    unchanged.Mirror(CVklPos(1, 1), CVklPos(1, 1));
    EXPECT_TRUE(unchanged.IsEqual(upper));
    CArc scaled(upper);
    scaled.Scale(CVklPos(0, 0), 2, 2);
    ExpectPos(scaled.CircleThrough3Points(), 2, 0);
    EXPECT_DOUBLE_EQ(scaled.GetRadius(), 2);
}

TEST_F(Arc, Dragging)
{
    CArc arc(upper);
    arc.MoveOrStretch(ctx.dm, CVklPos(1, 1), CVklPos(1, 2), 0);
    ExpectPos(arc.thirdPoint, 1, 2);
    arc.MoveOrStretch(ctx.dm, CVklPos(2, 0), CVklPos(3, 0), 0);
    ExpectPos(arc.endPoint, 3, 0);
    const CArc before(arc);
    // The arc now runs through (0, 0), (1, 2) and (3, 0). The drag starts at none of these points,
    // so in mode 0 nothing may move.
    arc.MoveOrStretch(ctx.dm, CVklPos(1.5, 0.2), CVklPos(5, 5), 0);
    EXPECT_TRUE(arc.IsEqual(before));
    // Mode 2 moves the whole arc by the difference of the two points, here (1, 1).
    arc.MoveOrStretch(ctx.dm, CVklPos(0, 0), CVklPos(1, 1), 2);
    ExpectPos(arc.startPoint, 1, 1);
}

TEST_F(Arc, CutAtAPoint)
{
    // Radius 10 about (10, 0), over the top.
    CArc arc(CVklPos(0, 0), CVklPos(20, 0), CVklPos(10, 10));
    const CArc original(arc);
    // The pick is too close to the start to leave a piece before it. Null comes back and the arc
    // is not changed.
    EXPECT_EQ(arc.BreakAt(ctx.dm, CVklPos(0.3, 0.3)), nullptr);
    EXPECT_TRUE(arc.IsEqual(original));
    arc.SetPenColor(0xFF);
    // The pick is half a unit outside the circle at 45 degrees, and the cut is made at radius 10
    // in the same direction. The arc keeps the 135 degrees from its start, and the returned piece
    // takes the other 45 along with the pen colour.
    const auto piece = arc.BreakAt(ctx.dm, PolarPos(CVklPos(10, 0), 10.5, Pi / 4));
    ASSERT_NE(piece, nullptr);
    const auto& rest = dynamic_cast<const CArc&>(*piece);
    const CVklPos cut = PolarPos(CVklPos(10, 0), 10, Pi / 4);
    ExpectPos(arc.endPoint, cut.x, cut.y);
    ExpectPos(rest.startPoint, cut.x, cut.y);
    ExpectPos(rest.endPoint, 20, 0);
    // The two sweeps must add up to the original half circle, so nothing is lost or covered twice,
    // and both pieces keep the clockwise sign.
    EXPECT_NEAR(arc.GetSweep() + rest.GetSweep(), Pi, 1e-9);
    EXPECT_EQ(rest.penColor, 0xFF);
}

TEST_F(Arc, BreakBetweenRemovesTheStretch)
{
    const CArc original(CVklPos(0, 0), CVklPos(20, 0), CVklPos(10, 10));
    CArc arc(original);
    // Equal picks enclose no stretch, so there is nothing to remove.
    EXPECT_EQ(arc.BreakBetween(ctx.dm, CVklPos(10, 10.1), CVklPos(10, 10.1)), nullptr);
    EXPECT_TRUE(arc.IsEqual(original));

    const CVklPos p135 = PolarPos(CVklPos(10, 0), 10, 3 * Pi / 4);
    const CVklPos p45 = PolarPos(CVklPos(10, 0), 10, Pi / 4);
    // The picks are given against the arc's direction, yet the arc keeps the part up to 135
    // degrees and the result runs from 45 degrees to the end.
    const auto rest = arc.BreakBetween(ctx.dm, p45, p135);
    ASSERT_NE(rest, nullptr);
    ExpectPos(arc.startPoint, 0, 0);
    ExpectPos(arc.endPoint, p135.x, p135.y);
    ExpectPos(rest->GetStartPoint(), p45.x, p45.y);
    ExpectPos(rest->GetEndPoint(), 20, 0);

    // A pick on the start: the arc becomes the piece after the other pick.
    CArc fromStart(original);
    // Nothing remains before the start, so the arc itself takes over the only piece left. Null
    // therefore does not mean that the arc is unchanged.
    EXPECT_EQ(fromStart.BreakBetween(ctx.dm, CVklPos(0, 0), p45), nullptr);
    ExpectPos(fromStart.startPoint, p45.x, p45.y);
    ExpectPos(fromStart.endPoint, 20, 0);
}

TEST_F(Arc, DashedArcAndItsFillLandOnTheExpectedPixels)
{
    CArc arc(CVklPos(-20, 0), CVklPos(20, 0), CVklPos(0, 20));
    arc.SetPenStyle(1);
    arc.SetPenWidth(1.0f);
    arc.SetFillStyle(0);
    arc.SetFillColor(0xFF0000); // blue
    arc.Draw(ctx.dm);
    const QImage& image = ctx.Finish();
    const QPoint inside = ctx.Pixel(0, 10);
    EXPECT_EQ(vkl::test::PixelRgb(image, inside.x(), inside.y()), 0x0000FFu);
    // Within the full circle but below the line between the ends. It stays white because the fill
    // is closed straight across from end to start.
    const QPoint below = ctx.Pixel(0, -10);
    EXPECT_EQ(vkl::test::PixelRgb(image, below.x(), below.y()), 0xFFFFFFu);
    // Along the stroke: dark dashes and pale gaps.
    int dark = 0;
    int pale = 0;
    // One sample per degree from 5 to 174, keeping clear of the two ends. The limits below are
    // loose because the exact dash lengths are not what is tested.
    for (int i = 5; i < 175; ++i) {
        const CVklPos p = PolarPos(CVklPos(0, 0), 20.0, i * Pi / 180);
        const QPoint px = ctx.Pixel(p.x, p.y);
        const QRgb c = vkl::test::PixelRgb(image, px.x(), px.y());
        if (qRed(c) < 80 && qGreen(c) < 80)
            ++dark;
        else
            ++pale;
    }
    EXPECT_GT(dark, 20);
    EXPECT_GT(pale, 10);
    // The area under the ends must be empty, so the rest of the circle is neither stroked nor
    // filled.
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(ctx.Pixel(-25, -2), ctx.Pixel(25, -25))));
}

class ArcRecord : public vkl::test::TempDirTest {};

TEST_F(ArcRecord, WritesMarkerStyleAndThreePoints)
{
    const CArc arc(CVklPos(0, 0), CVklPos(2, 0), CVklPos(1, 1));
    const QByteArray written =
        vkl::test::WriteThroughStream(TempPath("w.bin"), [&](vkl::FileStream* s) { arc.SaveToStream(s); });
    // The points are stored as start, end and third point. The third has to be in the record,
    // since the ends alone do not fix the circle or the direction.
    const QByteArray expected = vkl::test::RecordBytes()
                                    .Int(-3)
                                    .DefaultStyle(5, QStringLiteral("圆弧"))
                                    .Double(0)
                                    .Double(0)
                                    .Double(2)
                                    .Double(0)
                                    .Double(1)
                                    .Double(1);
    EXPECT_EQ(written.toHex(' '), expected.toHex(' '));
    CArc back;
    vkl::test::ReadThroughStream(TempPath("r.bin"), written, [&](vkl::FileStream* s) { back.LoadFromStream(s); });
    EXPECT_TRUE(back.IsEqual(arc));
}

TEST_F(ArcRecord, ChordAndPieWriteTheArcRecordWithTheirTypeCodes)
{
    const CChord chord(CVklPos(0, 0), CVklPos(2, 0), CVklPos(1, 1));
    const CPie pie(CVklPos(0, 0), CVklPos(2, 0), CVklPos(1, 1));
    // Builds the arc record with another type code and name, so the comparison proves that chord
    // and pie add no fields of their own.
    const auto arcBytes = [](std::int32_t type, const QString& name) {
        return vkl::test::RecordBytes()
            .Int(-3)
            .DefaultStyle(type, name)
            .Double(0)
            .Double(0)
            .Double(2)
            .Double(0)
            .Double(1)
            .Double(1)
            .Bytes();
    };
    const QByteArray c =
        vkl::test::WriteThroughStream(TempPath("c.bin"), [&](vkl::FileStream* s) { chord.SaveToStream(s); });
    const QByteArray p =
        vkl::test::WriteThroughStream(TempPath("p.bin"), [&](vkl::FileStream* s) { pie.SaveToStream(s); });
    EXPECT_EQ(c.toHex(' '), arcBytes(6, QStringLiteral("弧型")).toHex(' '));
    EXPECT_EQ(p.toHex(' '), arcBytes(7, QStringLiteral("扇型")).toHex(' '));
    CPie back;
    vkl::test::ReadThroughStream(TempPath("r.bin"), p, [&](vkl::FileStream* s) { back.LoadFromStream(s); });
    EXPECT_TRUE(back.IsEqual(pie));
}

TEST_F(ArcRecord, OlderRecordRunsCounterClockwise)
{
    struct Case {
        CVklPos start;
        CVklPos end;
        CVklPos middle;
    };
    // The coordinate of a point at 45 degrees on the unit circle, about 0.7071.
    const double h = std::sqrt(0.5);
    // Counterclockwise from (1, 0) to (0, 1) is a quarter turn with its middle at 45 degrees. From
    // (0, 1) to (1, 0) it is three quarters, with the middle at 225 degrees.
    const Case cases[] = {{CVklPos(1, 0), CVklPos(0, 1), CVklPos(h, h)},
                          {CVklPos(0, 1), CVklPos(1, 0), CVklPos(-h, -h)}};
    for (const Case& c : cases) {
        // No arc marker; a style record of the wide-name layout (−2).
        const QByteArray bytes = vkl::test::RecordBytes()
                                     .Int(-2)
                                     .WideString(QStringLiteral("圆弧"))
                                     .Int(5)
                                     .Int(0)
                                     .Int(0)
                                     .Int(1)
                                     .Int(1)
                                     .Int(0)
                                     .Int(0)
                                     .Int(0)
                                     .Double(0)
                                     .Double(0)
                                     .Double(c.start.x)
                                     .Double(c.start.y)
                                     .Double(c.end.x)
                                     .Double(c.end.y);
        CArc arc;
        vkl::test::ReadThroughStream(TempPath("r.bin"), bytes, [&](vkl::FileStream* s) { arc.LoadFromStream(s); });
        ExpectPos(arc.startPoint, c.start.x, c.start.y);
        ExpectPos(arc.endPoint, c.end.x, c.end.y);
        // The older record ends with the start and end points and holds no third point, so the
        // reader has to work it out as the middle of the sweep.
        ExpectPos(arc.thirdPoint, c.middle.x, c.middle.y);
        // A negative sweep in both cases: swapping the ends gives the longer way round and not a
        // clockwise arc.
        EXPECT_LT(arc.GetSweep(), 0.0);
        EXPECT_EQ(arc.displayName, QStringLiteral("圆弧"));
    }
}

} // namespace
