// The double line: outlines, caps and band in drawing, the centre line
// alone at spacing 0, hit tests and queries on outlines and centre line,
// scaling of the spacing, closed insertion and the three record layouts.
#include "PickTolerance.h"
#include "PolylineTestSupport.h"
#include "support/RecordBytes.h"

#include "entities/core/CDBbreakLine.h"
#include "entities/core/EntityTypes.h"

#include "foundation/io/StreamIO.h"

#include "support/EntityContract.h"
#include "support/TempDir.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::Points;

// A straight double line along the x axis, 4 mm wide: outlines at y = ±2.
CDBbreakLine Band()
{
    // Spacing is the full distance between the outlines, so each lies half of it from the centre
    // line. Both caps are on by default, and tests that need an open end switch one off.
    CDBbreakLine band({{-20, 0}, {20, 0}});
    band.spacing = 4.0;
    return band;
}

// The band without its end cap among the entity contract's states.
[[maybe_unused]] const bool kOpenEndBandSample =
    vkl::test::AddContractSample(vkl::TypeDBbreakLine, "band 4 wide without its end cap", [] {
        // The initializer of the constant does the registration while the program starts, before
        // the tests run; its value is not needed. Each call of this function builds a fresh band,
        // so a test can change its sample without affecting another.
        auto band = std::make_unique<CDBbreakLine>(Band());
        band->endCap = false;
        return band;
    });

// Any changed pixel in the 3 × 3 block round the point counts, so a line rounded one pixel aside
// is still found. A probe for a blank spot must therefore keep more than a pixel away from all
// drawn lines.
bool Inked(const EntityTestContext& c, const QImage& image, double x, double y)
{
    const QPoint p = c.Pixel(x, y);
    return vkl::test::CountDifferent(image, QRect(p.x() - 1, p.y() - 1, 3, 3)) > 0;
}

class DBbreakLine : public vkl::test::PolylineTest {};

TEST_F(DBbreakLine, DefaultsAndFactory)
{
    const std::unique_ptr<CEntity> made = CreateEntityByType(vkl::TypeDBbreakLine);
    ASSERT_NE(made, nullptr);
    const auto& band = dynamic_cast<const CDBbreakLine&>(*made);
    EXPECT_EQ(band.displayName, QStringLiteral("平行线"));
    EXPECT_DOUBLE_EQ(band.spacing, 2.0);
    EXPECT_FALSE(band.closed);
    // Both flags start as false, so the expected true values can only come from GetEndCaps writing
    // them.
    bool start = false;
    bool end = false;
    band.GetEndCaps(start, end);
    EXPECT_TRUE(start);
    EXPECT_TRUE(end);
}

TEST_F(DBbreakLine, DrawsBothOutlinesAndTheCapsButNotTheCentre)
{
    CDBbreakLine band = Band();
    // One cap on and one off lets a single picture show both cases: the start at x = -20 gets its
    // cross line, and the middle of the end at x = 20 stays blank because the outlines stop 2
    // above and below it.
    band.SetEndCaps(true, false);
    band.Draw(ctx.dm);
    const QImage& image = ctx.Finish();
    EXPECT_TRUE(Inked(ctx, image, 0, 2));
    EXPECT_TRUE(Inked(ctx, image, 0, -2));
    EXPECT_FALSE(Inked(ctx, image, 0, 0));
    EXPECT_TRUE(Inked(ctx, image, -20, 0));
    EXPECT_FALSE(Inked(ctx, image, 20, 0));
}

TEST_F(DBbreakLine, ZeroSpacingDrawsExactlyThePolyline)
{
    CDBbreakLine band({{-20, -10}, {0, 10}, {20, -10}});
    // At spacing 0 the outlines would fall together, so the centre line itself is drawn. The fill
    // is set on purpose: comparing whole images shows that no band or cap adds a pixel to what a
    // CBreakLine in the same style draws.
    band.spacing = 0.0;
    band.SetFillStyle(0);
    band.SetFillColor(0x0000FF);
    band.Draw(ctx.dm);
    EntityTestContext other;
    CBreakLine polyline(band.vertices);
    polyline.AssignStyle(band);
    polyline.Draw(other.dm);
    const QImage& a = ctx.Finish();
    const QImage& b = other.Finish();
    EXPECT_TRUE(Inked(ctx, a, 0, 10));
    // The point lies beneath the peak of the open line and must stay blank although a fill is set.
    EXPECT_FALSE(Inked(ctx, a, 0, 0));
    EXPECT_EQ(a, b);
}

TEST_F(DBbreakLine, BandIsFilledExceptInGuideMode)
{
    // Each mode gets its own context, so the two pictures cannot mix. The centre is probed because
    // neither outline passes there; its colour comes from the band's fill or the white background
    // alone.
    const auto centre = [](int mode) {
        EntityTestContext c;
        CDBbreakLine band = Band();
        band.SetFillStyle(0);
        band.SetFillColor(0x0000FF);
        c.dm.mode = mode;
        band.Draw(c.dm);
        const QImage& image = c.Finish();
        const QPoint p = c.Pixel(0, 0);
        return vkl::test::PixelRgb(image, p.x(), p.y());
    };
    EXPECT_EQ(centre(DrawModeOrdinary), 0xFF0000u);
    EXPECT_EQ(centre(DrawModeGuide), 0xFFFFFFu);
}

TEST_F(DBbreakLine, ClosedLineDrawsRingsWithoutCaps)
{
    CDBbreakLine ring({{-15, -15}, {15, -15}, {15, 15}, {-15, 15}});
    ring.spacing = 4.0;
    // The caps are left at their default of on, so this also shows that closing the line overrides
    // them. With spacing 4 the closing side's outlines lie at x = -13 and -17.
    ring.closed = true;
    ring.Draw(ctx.dm);
    const QImage& image = ctx.Finish();
    // The closing side x = −15, inner and outer outline.
    EXPECT_TRUE(Inked(ctx, image, -13, 0));
    EXPECT_TRUE(Inked(ctx, image, -17, 0));
    // No cap across the joint at (−15, −15).
    EXPECT_FALSE(Inked(ctx, image, -15, -15));
}

TEST_F(DBbreakLine, FewerThanTwoVerticesDrawAndHitNothing)
{
    CDBbreakLine lone({{0, 0}});
    lone.Draw(ctx.dm);
    EXPECT_TRUE(vkl::test::IsBlank(ctx.Finish(), QRect(0, 0, 200, 200)));
    CBoundRect box;
    // The box is given recognisable values first, because GetBoundRect leaves it unchanged when
    // there is no segment. Callers must not take its contents as the bounds of such a line.
    box.SetCorners(1, 2, 3, 4);
    lone.GetBoundRect(box);
    EXPECT_DOUBLE_EQ(box.minX, 1);
    EXPECT_DOUBLE_EQ(box.maxY, 4);
    EXPECT_FALSE(lone.HitTest(dm(), {0, 0}, vkl::test::kScreenPickTolerancePx));
}

TEST_F(DBbreakLine, HitsOutlinesAndCentreLine)
{
    const CDBbreakLine band = Band();
    // The centre line can be picked although it is not drawn. The miss at y = 3.5 is 1.5 beyond
    // the upper outline, outside the tolerance.
    for (double y : {2.0, -2.0, 0.0})
        EXPECT_TRUE(band.HitTest(dm(), {5, y}, vkl::test::kScreenPickTolerancePx)) << y;
    EXPECT_FALSE(band.HitTest(dm(), {5, 3.5}, vkl::test::kScreenPickTolerancePx));
    int index = -1;
    // A hit on an outline reports the segment of the centre line it belongs to, here 0. On a miss
    // the index argument keeps its previous value, which the preset of 7 below makes visible.
    EXPECT_TRUE(band.HitSegmentIndex(dm(), {5, -2}, vkl::test::kScreenPickTolerancePx, index));
    EXPECT_EQ(index, 0);
    index = 7;
    EXPECT_FALSE(band.HitSegmentIndex(dm(), {5, 3.5}, vkl::test::kScreenPickTolerancePx, index));
    EXPECT_EQ(index, 7);
}

TEST_F(DBbreakLine, BoxIsTheOutlinesBox)
{
    CBoundRect box;
    Band().GetBoundRect(box);
    EXPECT_DOUBLE_EQ(box.minX, -20);
    EXPECT_DOUBLE_EQ(box.maxX, 20);
    // The centre line alone would give a box of no height; half the spacing on each side makes it
    // −2 to 2. The offsets are computed, hence the small tolerance in y.
    EXPECT_NEAR(box.minY, -2, 1e-12);
    EXPECT_NEAR(box.maxY, 2, 1e-12);
}

TEST_F(DBbreakLine, VertexGripsOnCentreThenOutlines)
{
    const CDBbreakLine band = Band();
    CVklPos grip;
    // Grips exist on the outlines' vertices as well as on the centre line's. The first pick
    // settles on the centre vertex (-20, 0), the second on the upper outline's (20, 2), and each
    // returns the exact vertex.
    EXPECT_EQ(band.GetGripAt(dm(), {-19.8, 0.1}, grip, vkl::test::kScreenPickTolerancePx), GripShape);
    vkl::test::ExpectPoints({grip}, {{-20, 0}});
    EXPECT_EQ(band.GetGripAt(dm(), {19.8, 2.1}, grip, vkl::test::kScreenPickTolerancePx), GripShape);
    vkl::test::ExpectPoints({grip}, {{20, 2}});
    EXPECT_EQ(band.GetGripAt(dm(), {10, 3.5}, grip, vkl::test::kScreenPickTolerancePx), GripNone);
}

TEST_F(DBbreakLine, NearestPointAndPerpendicularFoot)
{
    const CDBbreakLine band = Band();
    CVklPos nearest;
    EXPECT_TRUE(band.NearestPoint(dm(), {5, -1.7}, nearest));
    vkl::test::ExpectPoints({nearest}, {{5, -2}});
    CVklPos foot(9, 9);
    // Both points given are (5, 2), which already lies on the upper outline. The call returns
    // false and leaves foot at its preset (9, 9), so callers have to check the result before using
    // it.
    EXPECT_FALSE(band.PerpendicularFoot(dm(), {5, 2}, {5, 2}, foot));
    vkl::test::ExpectPoints({foot}, {{9, 9}});
}

TEST_F(DBbreakLine, ScaleMultipliesTheSpacingByTheMeanFactor)
{
    CDBbreakLine band = Band();
    // The factors 2 and 4 average to 3, which takes the spacing from 4 to 12. The vertices are
    // scaled by each axis's own factor, so x doubles to ±40. The second call, with both factors 1,
    // must change nothing.
    band.Scale({0, 0}, 2, 4);
    EXPECT_DOUBLE_EQ(band.spacing, 12.0);
    vkl::test::ExpectPoints(band.vertices, {{-40, 0}, {40, 0}});
    band.Scale({0, 0}, 1, 1);
    EXPECT_DOUBLE_EQ(band.spacing, 12.0);
}

TEST_F(DBbreakLine, ClosedInsertionOnTheClosingEdgeAppends)
{
    CDBbreakLine ring({{-15, -15}, {15, -15}, {15, 15}, {-15, 15}});
    ring.closed = true;
    // The pick lies near x = -15 between the last vertex and the first. The new point is appended
    // after the last vertex, which places it on the closing side, and takes the projected position
    // (-15, 0).
    CVklPos pick(-15.2, 0);
    ASSERT_TRUE(ring.AddPoint(dm(), pick));
    vkl::test::ExpectPoints(ring.vertices, {{-15, -15}, {15, -15}, {15, 15}, {-15, 15}, {-15, 0}});
    CDBbreakLine open = Band();
    CVklPos mid(0, 0.2);
    // On an open line the new point goes between the two ends of the segment that was hit.
    ASSERT_TRUE(open.AddPoint(dm(), mid));
    vkl::test::ExpectPoints(open.vertices, {{-20, 0}, {0, 0}, {20, 0}});
}

TEST_F(DBbreakLine, NoFilletAndBreakPiecesAreDoubleLines)
{
    CDBbreakLine band({{-20, 0}, {0, 0}, {20, 0}});
    band.spacing = 3.0;
    band.SetEndCaps(false, true);
    // An empty result must also mean an untouched line, so the vertex count is checked as well.
    EXPECT_TRUE(band.FilletCorner(dm(), {-20, 0}, {20, 0}, {0, 5}).empty());
    EXPECT_EQ(band.vertices.size(), 3u);
    // BreakAt returns the separated part as a new entity. It has to be a double line again and
    // carry over the spacing and the missing start cap; a plain polyline would lose both.
    const std::unique_ptr<CEntity> rest = band.BreakAt(dm(), {0, 0});
    ASSERT_NE(rest, nullptr);
    const auto& piece = dynamic_cast<const CDBbreakLine&>(*rest);
    EXPECT_EQ(piece.GetType(), vkl::TypeDBbreakLine);
    EXPECT_DOUBLE_EQ(piece.spacing, 3.0);
    EXPECT_FALSE(piece.startCap);
}

TEST_F(DBbreakLine, EqualityAllowsTinySpacingDifferences)
{
    CDBbreakLine a = Band();
    CDBbreakLine b = Band();
    // An exact comparison would already fail here, since 1e-10 is well above the rounding of a
    // double near 4. The next addition brings the difference to about 1e-6, which must count as
    // unequal.
    b.spacing += 1e-10;
    EXPECT_TRUE(a.IsEqual(b));
    b.spacing += 1e-6;
    EXPECT_FALSE(a.IsEqual(b));
    CDBbreakLine c = Band();
    c.endCap = false;
    EXPECT_FALSE(a.IsEqual(c));
}

class DBbreakLineRecord : public vkl::test::TempDirTest {};

// The polyline's own record: a marker, the style with type 22, the vertex count and the
// coordinates. Both marked layouts of the double line embed it unchanged, so a change here affects
// the two tests below together.
QByteArray PolylinePart()
{
    return vkl::test::RecordBytes()
        .Int(-1)
        .DefaultStyle(22, QStringLiteral("平行线"))
        .Int(2)
        .Double(-20)
        .Double(0)
        .Double(20)
        .Double(0);
}

TEST_F(DBbreakLineRecord, CurrentLayoutByteForByte)
{
    CDBbreakLine band = Band();
    band.closed = true;
    band.SetEndCaps(true, false);
    const QByteArray written =
        vkl::test::WriteThroughStream(TempPath("d.bin"), [&](vkl::FileStream* s) { band.SaveToStream(s); });
    // The current layout wraps the polyline's record: marker −2 in front, then the spacing and one
    // byte each for closed, start cap and end cap. The bytes 01 01 00 match the flags set above.
    const QByteArray expected =
        vkl::test::RecordBytes().Int(-2).Raw(PolylinePart()).Double(4.0).Raw(QByteArray::fromHex("010100"));
    EXPECT_EQ(written.toHex(' '), expected.toHex(' '));
    CDBbreakLine back;
    vkl::test::ReadThroughStream(TempPath("r.bin"), written, [&](vkl::FileStream* s) { back.LoadFromStream(s); });
    EXPECT_TRUE(back.IsEqual(band));
    // Written again, the record read back gives the same bytes.
    const QByteArray again =
        vkl::test::WriteThroughStream(TempPath("again.bin"), [&](vkl::FileStream* s) { back.SaveToStream(s); });
    EXPECT_EQ(again, written);
}

TEST_F(DBbreakLineRecord, OlderLayoutsKeepTheFlagsTheyLack)
{
    struct Row {
        QByteArray bytes;
        bool closed, startCap, endCap;
    };
    // The −1 layout ends after two flag bytes, closed and start cap. With no byte for the end cap,
    // the loaded line keeps its constructor default of true.
    const QByteArray minusOne =
        vkl::test::RecordBytes().Int(-1).Raw(PolylinePart()).Double(4.0).Raw(QByteArray::fromHex("0100"));
    // The unmarked layout: the old style, the vertices and the spacing.
    const QByteArray unmarked = vkl::test::RecordBytes()
                                    .NarrowString(QByteArray("\xC6\xBD\xD0\xD0\xCF\xDF"))
                                    .Int(22)
                                    .Int(0)
                                    .Int(0)
                                    .Int(1)
                                    .Int(1)
                                    .Int(0)
                                    .Int(0)
                                    .Int(2)
                                    .Double(-20)
                                    .Double(0)
                                    .Double(20)
                                    .Double(0)
                                    .Double(4.0);
    // The unmarked layout has no flags at all, so its row expects the three defaults: open, with
    // both caps. The first row's 01 00 means closed and without a start cap.
    for (const Row& r : {Row{minusOne, true, false, true}, Row{unmarked, false, true, true}}) {
        CDBbreakLine band;
        // Starting from true makes the check fail if the reading function is not run. The stream's
        // state is taken inside the function, while the stream is still at hand.
        bool failed = true;
        vkl::test::ReadThroughStream(TempPath("r.bin"), r.bytes, [&](vkl::FileStream* s) {
            band.LoadFromStream(s);
            failed = vkl::StreamFailed(s);
        });
        EXPECT_FALSE(failed);
        EXPECT_DOUBLE_EQ(band.spacing, 4.0);
        vkl::test::ExpectPoints(band.vertices, {{-20, 0}, {20, 0}});
        EXPECT_EQ(band.closed, r.closed);
        EXPECT_EQ(band.startCap, r.startCap);
        EXPECT_EQ(band.endCap, r.endCap);
    }
}

} // namespace
