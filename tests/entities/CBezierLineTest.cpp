// The Bézier curve: handle lines in guide mode, hits on handles and on the
// curve, handle-mirroring drags, inserting and deleting anchors, breaking at
// anchors only, incomplete trailing groups and the record.
#include "EntityTestContext.h"
#include "PickTolerance.h"
#include "support/RecordBytes.h"

#include "entities/core/BezierGeometry.h"
#include "entities/core/CBezierLine.h"
#include "entities/core/EntityTypes.h"

#include "foundation/geometry/Geometry.h"

#include "support/EntityContract.h"
#include "support/PosExpectations.h"
#include "support/TempDir.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPos;

// One segment that rises from (−20, −10) and comes down to (20, −10); its
// point at t = 0.5 is (0, 5).
std::vector<CVklPos> Arch()
{
    // At t = 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8, so y is (−10 + 30 + 30 − 10) / 8 =
    // 5, while x cancels out to 0.
    return {{-20, -10}, {-20, 10}, {20, 10}, {20, -10}};
}

// Two segments joined at the anchor (0, 0) with mirrored handles.
std::vector<CVklPos> Wave()
{
    // The anchors stand at indices 0, 3 and 6; the points between them are handles. P2 and P4 are
    // (−10, 15) and (10, −15), opposite each other through P3, and the dragging tests rely on that
    // symmetry.
    return {{-20, -10}, {-20, 10}, {-10, 15}, {0, 0}, {10, -15}, {20, -10}, {20, 10}};
}

// The styled wave among the entity contract's states: its clone keeps the
// style that a copy made with the copy constructor leaves behind.
[[maybe_unused]] const bool kStyledWaveSample =
    vkl::test::AddContractSample(vkl::TypeBezierLine, "green wave on layer 3", [] {
        auto curve = std::make_unique<CBezierLine>(Wave());
        curve->SetPenColor(0x00FF00);
        curve->SetLayer(3);
        return curve;
    });

class Bezier : public ::testing::Test {
protected:
    // The member ctx is already constructed when SetUp runs, so the screen globals are set after
    // the context exists and before the test body begins.
    void SetUp() override { vkl::test::SetScreenGlobals(); }
    EntityTestContext ctx;
};

TEST(BezierGeometry, HandleLinesOfFourAndSevenPoints)
{
    // Copies the handle lines into standard pairs, which can be compared with a literal list in
    // one expectation.
    const auto pairs = [](std::size_t n) {
        std::vector<std::pair<std::size_t, std::size_t>> out;
        for (const vkl::HandleLine& h : vkl::BezierHandleLines(n))
            out.emplace_back(h.from, h.to);
        return out;
    };
    using P = std::vector<std::pair<std::size_t, std::size_t>>;
    EXPECT_EQ(pairs(4), (P{{0, 1}, {2, 3}}));
    // The two handles of an inner anchor share one line: P2 runs straight to P4 past P3, instead
    // of two lines that meet at the anchor.
    EXPECT_EQ(pairs(7), (P{{0, 1}, {2, 4}, {5, 6}}));
    EXPECT_TRUE(pairs(0).empty());
}

TEST(BezierGeometry, IncompleteTrailingGroupsAreLeftOut)
{
    struct Row {
        // A chain of n whole segments uses 3n + 1 points. Nine points give (9 − 1) / 3 = 2
        // segments, 7 used points and 6 as the last anchor. Without a whole segment the last
        // anchor index is 0 too, so a caller must look at the count before it uses that index.
        std::size_t count, segments, used, lastAnchor;
    };
    for (const Row& r :
         {Row{0, 0, 0, 0}, Row{3, 0, 0, 0}, Row{4, 1, 4, 3}, Row{6, 1, 4, 3}, Row{7, 2, 7, 6}, Row{9, 2, 7, 6}}) {
        EXPECT_EQ(vkl::BezierSegmentCount(r.count), r.segments) << r.count;
        EXPECT_EQ(vkl::BezierUsedPointCount(r.count), r.used) << r.count;
        EXPECT_EQ(vkl::BezierLastAnchorIndex(r.count), r.lastAnchor) << r.count;
    }
    QPainterPath path;
    // A cubic adds three elements after the starting one, so one segment gives 4. The points (4,
    // 4) and (5, 5) begin a second segment that is not complete and add nothing.
    vkl::AddBezierChainToPath(path, {{0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, 4}, {5, 5}});
    EXPECT_EQ(path.elementCount(), 4);
}

// Pixels that differ between the curve drawn in guide mode and in the
// ordinary mode, in a 5 × 5 box around a world point.
int GuideOnlyPixels(const std::vector<CVklPos>& points, const CVklPos& probe)
{
    // Two contexts give each mode an image of its own. Both are built with the same defaults,
    // which lets the pixel found through one of them serve for both images below.
    EntityTestContext ordinary;
    EntityTestContext guide;
    CBezierLine curve(points);
    curve.Draw(ordinary.dm);
    guide.dm.mode = DrawModeGuide;
    curve.Draw(guide.dm);
    const QImage& a = ordinary.Finish();
    const QImage& b = guide.Finish();
    const QPoint c = ordinary.Pixel(probe.x, probe.y);
    int differing = 0;
    for (int y = c.y() - 2; y <= c.y() + 2; ++y) {
        for (int x = c.x() - 2; x <= c.x() + 2; ++x)
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return differing;
}

TEST_F(Bezier, GuideModeShowsTheHandleLines)
{
    // Four points: P0–P1 and P2–P3.
    EXPECT_GT(GuideOnlyPixels(Arch(), {-20, 0}), 0);
    // (20, 0) is the middle of P2–P3. The curve itself crosses y = 0 at x ≈ ±15.4, so the pixels
    // that differ here come from the handle line.
    EXPECT_GT(GuideOnlyPixels(Arch(), {20, 0}), 0);
    // Seven points: also P2–P4 through the anchor P3 (near P2 and near P4).
    EXPECT_GT(GuideOnlyPixels(Wave(), {-6, 9}), 0);
    // The line from (−10, 15) to (10, −15) is y = −1.5x, which holds (−6, 9) and (6, −9), one
    // probe on either side of the anchor.
    EXPECT_GT(GuideOnlyPixels(Wave(), {6, -9}), 0);
    // Nothing of the handles between P1 and P2 of the arch.
    EXPECT_EQ(GuideOnlyPixels(Arch(), {0, 10}), 0);
}

TEST_F(Bezier, OrdinaryDrawingStrokesTheCurveOnly)
{
    CBezierLine curve(Arch());
    curve.SetPenColor(0x0000FF);
    curve.Draw(ctx.dm);
    QImage& image = ctx.Finish();
    // The box is centred on the curve's point at t = 0.5, which shows that something was drawn
    // before the blank box is checked.
    const QPoint top = ctx.Pixel(0, 5);
    EXPECT_GT(vkl::test::CountDifferent(image, QRect(top.x() - 1, top.y() - 1, 3, 3)), 0);
    const QPoint handle = ctx.Pixel(-20, 0);
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(handle.x() - 2, handle.y() - 2, 5, 5)));
}

TEST_F(Bezier, HandlesHitEvenFarFromTheCurve)
{
    const CBezierLine curve(Arch());
    // The pick is 0.3 from the handle P1 but far from the curve, whose top is only at y = 5.
    EXPECT_TRUE(curve.HitTest(ctx.dm, {-20, 10.3}, vkl::test::kScreenPickTolerancePx));
    EXPECT_TRUE(curve.HitTest(ctx.dm, {0, 5}, vkl::test::kScreenPickTolerancePx));
    EXPECT_FALSE(curve.HitTest(ctx.dm, {0, 0}, vkl::test::kScreenPickTolerancePx));
    // The middle of the handle line P0–P1 is no hit although guide mode draws a line there.
    // Control points and the curve can be picked, the lines that join them cannot.
    EXPECT_FALSE(curve.HitTest(ctx.dm, {-20, 0}, vkl::test::kScreenPickTolerancePx));
}

TEST_F(Bezier, AFlatSegmentIsHitOnlyAtItsControlPoints)
{
    // With the four points on one line, (0, 0) is the curve's own point at t = 0.5, and still the
    // expected answer is a miss. A pick within the tolerance of the control point (5, 0) does
    // count.
    const CBezierLine flat({{-20, 0}, {-5, 0}, {5, 0}, {20, 0}});
    EXPECT_FALSE(flat.HitTest(ctx.dm, {0, 0}, vkl::test::kScreenPickTolerancePx));
    EXPECT_FALSE(flat.HitTest(ctx.dm, {12, 0.1}, vkl::test::kScreenPickTolerancePx));
    EXPECT_TRUE(flat.HitTest(ctx.dm, {5, 0.1}, vkl::test::kScreenPickTolerancePx));
}

TEST_F(Bezier, GripsAreControlPointsOnly)
{
    const CBezierLine curve(Arch());
    // (99, 99) is no control point, so the last check can tell that a miss leaves the caller's
    // point as it was.
    CVklPos grip(99, 99);
    EXPECT_EQ(curve.GetGripAt(ctx.dm, {19.8, 10.2}, grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, 20, 10);
    grip = {99, 99};
    // The midpoint of the control polygon's middle side is no grip.
    EXPECT_EQ(curve.GetGripAt(ctx.dm, {0, 10}, grip, vkl::test::kScreenPickTolerancePx), GripNone);
    ExpectPos(grip, 99, 99);
}

TEST_F(Bezier, EndPointsAreTheOuterAnchors)
{
    ExpectPos(CBezierLine(Wave()).GetEndPoint(), 20, 10);
    ExpectPos(CBezierLine(Wave()).GetStartPoint(), -20, -10);
    ExpectPos(CBezierLine().GetEndPoint(), 0, 0);
    ExpectPos(CBezierLine().GetStartPoint(), 0, 0);
    // Six points from a damaged file: the last whole anchor.
    std::vector<CVklPos> six = Wave();
    // Six points hold one whole segment, so the end is P3 at (0, 0) and not the last stored point,
    // the handle (20, −10).
    six.pop_back();
    ExpectPos(CBezierLine(six).GetEndPoint(), 0, 0);
}

TEST_F(Bezier, DraggingAHandleMirrorsTheOtherThroughItsAnchor)
{
    CBezierLine curve(Wave());
    // The opposite handle becomes twice the anchor minus the dragged handle: 2 · (0, 0) − (−12,
    // 18) = (12, −18).
    curve.MoveOrStretch(ctx.dm, {-10, 15}, {-12, 18}, 0);
    ExpectPos(curve.vertices[2], -12, 18);
    ExpectPos(curve.vertices[4], 12, -18);
    ExpectPos(curve.vertices[3], 0, 0);

    CBezierLine outgoing(Wave());
    // The same rule works from the outgoing side, here with mode 1 in place of 0: P4 goes to (6,
    // −9) and P2 follows to (−6, 9).
    outgoing.MoveOrStretch(ctx.dm, {10, -15}, {6, -9}, 1);
    ExpectPos(outgoing.vertices[4], 6, -9);
    ExpectPos(outgoing.vertices[2], -6, 9);
}

TEST_F(Bezier, DraggingAnAnchorTakesItsHandlesAlong)
{
    CBezierLine curve(Wave());
    // The anchor moves by (1, 2) and both its handles by the same amount, so they stay mirrored:
    // (−10, 15) becomes (−9, 17) and (10, −15) becomes (11, −13). P1 belongs to the anchor P0 and
    // stays.
    curve.MoveOrStretch(ctx.dm, {0, 0}, {1, 2}, 0);
    ExpectPos(curve.vertices[3], 1, 2);
    ExpectPos(curve.vertices[2], -9, 17);
    ExpectPos(curve.vertices[4], 11, -13);
    ExpectPos(curve.vertices[1], -20, 10);
}

TEST_F(Bezier, DraggingTheFirstHandleMovesNothingElse)
{
    CBezierLine curve(Wave());
    // P1 belongs to an outer anchor, which has no handle on its other side, so there is nothing to
    // mirror.
    curve.MoveOrStretch(ctx.dm, {-20, 10}, {-18, 12}, 0);
    std::vector<CVklPos> expected = Wave();
    expected[1] = {-18, 12};
    for (std::size_t i = 0; i < expected.size(); ++i)
        ExpectPos(curve.vertices[i], expected[i].x, expected[i].y);
    // Far from every control point nothing moves; mode 2 moves all.
    curve.MoveOrStretch(ctx.dm, {5, 5}, {6, 6}, 0);
    ExpectPos(curve.vertices[1], -18, 12);
    // In mode 2 the two points serve as a shift of (1, 2) and need not be near the curve: P0 goes
    // from (−20, −10) to (−19, −8).
    curve.MoveOrStretch(ctx.dm, {5, 5}, {6, 7}, 2);
    ExpectPos(curve.vertices[0], -19, -8);
}

TEST_F(Bezier, AddPointInsertsAnAnchorWithMirroredHandles)
{
    CBezierLine curve(Arch());
    CVklPos on(0, 5);
    ASSERT_TRUE(curve.AddPoint(ctx.dm, on));
    // An inserted anchor brings two handles with it, so 4 points become 7 and the count stays of
    // the form 3n + 1.
    ASSERT_EQ(curve.vertices.size(), 7u);
    ExpectPos(curve.vertices[3], 0, 5);
    // The old handles P1 and P2 keep their coordinates, the latter now at index 5. An exact
    // subdivision at t = 0.5 would put P1 at (−20, 0), so inserting an anchor alters the curve's
    // shape.
    ExpectPos(curve.vertices[1], -20, 10);
    ExpectPos(curve.vertices[5], 20, 10);
    // R lies one pick tolerance right of and below the anchor on the device.
    const double d = vkl::test::kScreenPickTolerancePx * ctx.dm.WorldPerPixel();
    ExpectPos(curve.vertices[4], d, 5 - d, 1e-9);
    ExpectPos(curve.vertices[2], -d, 5 + d, 1e-9);
}

TEST_F(Bezier, AddPointNearAnAnchorSnapsAndRefuses)
{
    CBezierLine curve(Arch());
    // The pick is about 0.36 from P3. The call refuses to add, yet writes the anchor's coordinates
    // into the argument, so a false result does not mean that the point is unchanged.
    CVklPos near(20.3, -10.2);
    EXPECT_FALSE(curve.AddPoint(ctx.dm, near));
    ExpectPos(near, 20, -10);
    CVklPos off(0, -5);
    EXPECT_FALSE(curve.AddPoint(ctx.dm, off));
    EXPECT_EQ(curve.vertices.size(), 4u);
}

TEST_F(Bezier, DeletePointRemovesAnAnchorWithItsHandles)
{
    // Four points are a single segment. Taking an anchor and two more points away would leave no
    // segment, so the call changes nothing.
    CBezierLine four(Arch());
    four.DeletePoint(ctx.dm, {20, -10});
    EXPECT_EQ(four.vertices.size(), 4u);

    struct Row {
        CVklPos pick;
        // Indices into Wave() of the points that must remain.
        std::vector<std::size_t> kept;
    };
    // Three points go in each successful case. The inner anchor P3 takes P2 and P4 with it; P0
    // takes P1 and P2, so that P3 becomes the start; P6 takes P5 and P4.
    for (const Row& r : {Row{{0.2, 0.1}, {0, 1, 5, 6}}, Row{{-20, -10}, {3, 4, 5, 6}}, Row{{20, 10}, {0, 1, 2, 3}},
                         // A handle near the point is passed over.
                         Row{{-10, 15}, {0, 1, 2, 3, 4, 5, 6}}}) {
        CBezierLine curve(Wave());
        curve.DeletePoint(ctx.dm, r.pick);
        ASSERT_EQ(curve.vertices.size(), r.kept.size());
        for (std::size_t i = 0; i < r.kept.size(); ++i)
            ExpectPos(curve.vertices[i], Wave()[r.kept[i]].x, Wave()[r.kept[i]].y);
    }
}

TEST_F(Bezier, BreaksOnlyAtAnchors)
{
    CBezierLine atHandle(Wave());
    EXPECT_EQ(atHandle.BreakAt(ctx.dm, {-10, 15}), nullptr);
    EXPECT_EQ(atHandle.vertices.size(), 7u);

    CBezierLine atAnchor(Wave());
    // The pick snaps to P3, which then belongs to both parts: 7 points become 4 and 4.
    const std::unique_ptr<CEntity> rest = atAnchor.BreakAt(ctx.dm, {0.1, 0.1});
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->GetType(), vkl::TypeBezierLine);
    const auto& second = dynamic_cast<const CBezierLine&>(*rest);
    EXPECT_EQ(atAnchor.vertices.size(), 4u);
    ASSERT_EQ(second.vertices.size(), 4u);
    ExpectPos(second.vertices[0], 0, 0);

    // (−20, 10) is the handle P1, while (20, 10) is the last anchor. One point that is no anchor
    // is enough to refuse.
    CBezierLine between(Wave());
    EXPECT_EQ(between.BreakBetween(ctx.dm, {-20, 10}, {20, 10}), nullptr);
}

TEST_F(Bezier, BreakOnTheCurveInsertsAnAnchorThere)
{
    CBezierLine curve(Arch());
    // The Arch has no inner anchor, so one is first needed at the picked point. It ends the first
    // part and starts the second.
    const std::unique_ptr<CEntity> rest = curve.BreakAt(ctx.dm, {0, 5});
    ASSERT_NE(rest, nullptr);
    ASSERT_EQ(curve.vertices.size(), 4u);
    ExpectPos(curve.vertices[3], 0, 5);
    ExpectPos(dynamic_cast<const CBezierLine&>(*rest).vertices[0], 0, 5);
}

TEST_F(Bezier, FilletCornerCutsBetweenAnchors)
{
    CBezierLine curve(Wave());
    // The picks snap to P0 and P3. The cut starts at the curve's first anchor, so nothing remains
    // before it and the result holds one curve and the arc, whose ends are the anchors and not the
    // raw picks.
    const std::vector<std::unique_ptr<CEntity>> result = curve.FilletCorner(ctx.dm, {-20.2, -10}, {0.1, 0}, {-8, 2});
    ASSERT_EQ(result.size(), 2u);
    // The curve keeps the part beyond the cut stretch; the arc joins the picks.
    const auto& kept = dynamic_cast<const CBezierLine&>(*result[0]);
    ASSERT_EQ(kept.vertices.size(), 4u);
    ExpectPos(kept.vertices[0], 0, 0);
    EXPECT_EQ(result[1]->GetType(), vkl::TypeArc);
    ExpectPos(result[1]->GetStartPoint(), -20, -10);
    ExpectPos(result[1]->GetEndPoint(), 0, 0);

    // A pick that is neither near an anchor nor on the curve: nothing.
    CBezierLine other(Wave());
    EXPECT_TRUE(other.FilletCorner(ctx.dm, {-20, -10}, {0, 10}, {-8, 2}).empty());
    EXPECT_EQ(other.vertices.size(), 7u);
}

TEST_F(Bezier, CopyStartsFromTheDefaultStyle)
{
    CBezierLine curve(Wave());
    curve.SetPenColor(0x00FF00);
    curve.SetLayer(3);
    // The copy constructor takes over the points and the type but resets colour and layer to 0.
    // Code that needs the style must use Clone instead.
    const CBezierLine copy(curve);
    EXPECT_EQ(copy.penColor, 0);
    EXPECT_EQ(copy.layer, 0);
    EXPECT_EQ(copy.vertices.size(), 7u);
    EXPECT_EQ(copy.GetType(), vkl::TypeBezierLine);
}

TEST_F(Bezier, SegmentsAndAnchors)
{
    const CBezierLine curve(Wave());
    const auto segments = curve.SplitIntoSegments();
    ASSERT_EQ(segments.size(), 2u);
    // Neighbouring segments share their anchor, so the second one starts at P3, where the first
    // one ends.
    ExpectPos(segments[1]->vertices[0], 0, 0);
    ExpectPos(segments[1]->vertices[3], 20, 10);
    const std::vector<CVklPos> anchors = curve.GetAnchorPoints();
    ASSERT_EQ(anchors.size(), 3u);
    ExpectPos(anchors[1], 0, 0);
    CVklPos p(0.3, -0.2);
    EXPECT_TRUE(curve.SnapToAnchor(ctx.dm, p, vkl::test::kScreenPickTolerancePx));
    ExpectPos(p, 0, 0);
    // The point lies exactly on a handle, which shows that nearness to a control point is not
    // enough to snap.
    CVklPos handle(-10, 15);
    EXPECT_FALSE(curve.SnapToAnchor(ctx.dm, handle, vkl::test::kScreenPickTolerancePx));
}

TEST_F(Bezier, ADamagedPointCountNeverReadsPastTheEnd)
{
    std::vector<CVklPos> six = Wave();
    // One whole segment and the two lone points (10, −15) and (20, −10) remain.
    six.pop_back();
    CBezierLine curve(six);
    QPainterPath path;
    curve.AddOutlineToPath(ctx.dm, path);
    EXPECT_EQ(path.elementCount(), 4);
    // The drawing calls have no expectation of their own. They have to run through the short list
    // in both modes, and with grips, without an index beyond it.
    curve.Draw(ctx.dm);
    ctx.dm.mode = DrawModeGuide;
    curve.Draw(ctx.dm);
    curve.DrawGrips(ctx.dm);
    // A point on the straight stretch towards the lone handles is no hit.
    EXPECT_FALSE(curve.HitTest(ctx.dm, {5, -7.5}, vkl::test::kScreenPickTolerancePx));
    CVklPos pick(12, -12);
    EXPECT_FALSE(curve.AddPoint(ctx.dm, pick));
    EXPECT_EQ(curve.vertices.size(), 6u);
}

class BezierRecord : public vkl::test::TempDirTest {};

TEST_F(BezierRecord, IsThePolylineRecordWithTypeEleven)
{
    const CBezierLine curve(Arch());
    const QByteArray written =
        vkl::test::WriteThroughStream(TempPath("b.bin"), [&](vkl::FileStream* s) { curve.SaveToStream(s); });
    vkl::test::RecordBytes expected;
    // The number 11 is written out rather than taken from the type constant, so a changed constant
    // would fail here instead of changing the file format unnoticed.
    expected.Int(-1).DefaultStyle(11, QStringLiteral("曲线")).Int(4);
    for (const CVklPos& p : Arch())
        expected.Double(p.x).Double(p.y);
    // Hex text makes a differing byte readable in the failure message.
    EXPECT_EQ(written.toHex(' '), expected.Bytes().toHex(' '));

    const std::unique_ptr<CEntity> back = CreateEntityByType(vkl::TypeBezierLine);
    ASSERT_NE(back, nullptr);
    vkl::test::ReadThroughStream(TempPath("r.bin"), written, [&](vkl::FileStream* s) { back->LoadFromStream(s); });
    EXPECT_TRUE(back->IsEqual(curve));
    // Written again, the record read back gives the same bytes.
    const QByteArray again =
        vkl::test::WriteThroughStream(TempPath("again.bin"), [&](vkl::FileStream* s) { back->SaveToStream(s); });
    EXPECT_EQ(again, written);
}

} // namespace
