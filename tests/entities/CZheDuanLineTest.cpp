// The break mark: its zigzag, the single and double forms in drawing, the
// drags of the zigzag's width and height, scaling, hit tests, the box and the
// record with its reserved bytes.
#include "PickTolerance.h"
#include "PolylineTestSupport.h"
#include "support/RecordBytes.h"

#include "entities/construction/CZheDuanLine.h"
#include "entities/core/EntityTypes.h"

#include "support/TestCanvas.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPoints;
using vkl::test::ExpectPos;
using vkl::test::RecordBytes;

class BreakMark : public vkl::test::PolylineTest {};

QRgb At(const EntityTestContext& c, const QImage& image, double x, double y)
{
    const QPoint p = c.Pixel(x, y);
    return vkl::test::PixelRgb(image, p.x(), p.y());
}

TEST_F(BreakMark, FactoryGivesTheDefaultBreakMark)
{
    const std::unique_ptr<CEntity> made = CreateEntityByType(vkl::TypeZheDuanLine);
    ASSERT_NE(made, nullptr);
    const auto* mark = dynamic_cast<const CZheDuanLine*>(made.get());
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->GetType(), 32);
    EXPECT_EQ(mark->displayName, QStringLiteral("折断线"));
    EXPECT_DOUBLE_EQ(mark->zigzagWidth, 10.0);
    EXPECT_DOUBLE_EQ(mark->zigzagHeight, 10.0);
    EXPECT_DOUBLE_EQ(mark->spacing, 6.0);
    // 2 is the double form; FormSingle is 1, as the record below shows.
    EXPECT_EQ(mark->form, 2);
    // Made from another entity's two ends.
    const CZheDuanLine fromLine(CLine({1, 2}, {3, 4}));
    ExpectPos(fromLine.startPoint, 1, 2);
    ExpectPos(fromLine.endPoint, 3, 4);
    EXPECT_EQ(fromLine.GetType(), 32);
}

TEST_F(BreakMark, ZigzagOfALineOf40)
{
    const CZheDuanLine mark({0, 0}, {40, 0});
    // The zigzag is centred on the line: width 10 about x = 20 puts its feet at 15 and 25. The
    // peaks stand a quarter of the width inside them, at 17.5 and 22.5, half the height to either
    // side.
    ExpectPoints(mark.GetZigzag(), {{0, 0}, {15, 0}, {17.5, 5}, {22.5, -5}, {25, 0}, {40, 0}});
    std::vector<CVklPos> left;
    std::vector<CVklPos> right;
    mark.GetDoubleZigzags(left, right);
    // Each zigzag is shifted across the line by half the spacing, 6 / 2 = 3; left is the +y side
    // of a line running along +x.
    ExpectPoints(left, {{0, 3}, {15, 3}, {17.5, 8}, {22.5, -2}, {25, 3}, {40, 3}});
    ExpectPoints(right, {{0, -3}, {15, -3}, {17.5, 2}, {22.5, -8}, {25, -3}, {40, -3}});
    // Turned with the line: a vertical mark's first peak lies on its left (−x).
    ExpectPoints(CZheDuanLine({0, 0}, {0, 40}).GetZigzag(), {{0, 0}, {0, 15}, {-5, 17.5}, {5, 22.5}, {0, 25}, {0, 40}});
}

TEST_F(BreakMark, DragsSetTheWidthAndTheHeight)
{
    CZheDuanLine mark({0, 0}, {40, 0});
    // The new width is twice the distance of the dragged foot from the midpoint, along the line: 2
    // × (30 - 20) = 20; the drag's y plays no part. The next drag takes the other foot, now at 20
    // - 10 = 10, to 12, which gives 2 × 8 = 16.
    mark.MoveOrStretch(ctx.dm, {25, 0}, {30, 2}, MoveGrip);
    EXPECT_DOUBLE_EQ(mark.zigzagWidth, 20.0);
    mark.MoveOrStretch(ctx.dm, {10, 0}, {12, -1}, MoveGrip);
    EXPECT_NEAR(mark.zigzagWidth, 16.0, 1e-9);
    CZheDuanLine peak({0, 0}, {40, 0});
    // The height becomes twice the peak's distance from the line, 2 × 8 = 16.
    peak.MoveOrStretch(ctx.dm, {17.5, 5}, {17.5, 8}, MoveGrip);
    EXPECT_DOUBLE_EQ(peak.zigzagHeight, 16.0);
    // Away from the zigzag the line's own grips: the end moves.
    peak.MoveOrStretch(ctx.dm, {40, 0}, {50, 0}, MoveGrip);
    ExpectPos(peak.endPoint, 50, 0);
    EXPECT_DOUBLE_EQ(peak.zigzagWidth, 10.0);
    // MoveWhole shifts the mark by the drag, here (2.5, 1), and leaves the zigzag's sizes alone.
    peak.MoveOrStretch(ctx.dm, {17.5, 5}, {20, 6}, MoveWhole);
    ExpectPos(peak.startPoint, 2.5, 1);
    EXPECT_DOUBLE_EQ(peak.zigzagHeight, 16.0);
}

TEST_F(BreakMark, ScalingTakesWidthAlongXAndHeightAlongY)
{
    CZheDuanLine mark({0, 0}, {40, 0});
    mark.Scale({0, 0}, 2.0, 1.0);
    ExpectPos(mark.endPoint, 80, 0);
    EXPECT_DOUBLE_EQ(mark.zigzagWidth, 20.0);
    EXPECT_DOUBLE_EQ(mark.zigzagHeight, 10.0);
    // The spacing takes the mean of both factors: 6 × (2 + 1) / 2 = 9.
    EXPECT_DOUBLE_EQ(mark.spacing, 9.0);
}

TEST_F(BreakMark, TheDoubleFormFillsItsBandExceptInGuideMode)
{
    for (const std::int32_t mode : {DrawModeOrdinary, DrawModeGuide}) {
        EntityTestContext c;
        c.dm.mode = mode;
        CZheDuanLine mark({-25, 0}, {25, 0});
        mark.SetFillStyle(0);
        // Red sits in the low byte, so the filled band reads back as 0xFF0000.
        mark.SetFillColor(0x0000FF);
        mark.Draw(c.dm);
        const QImage& image = c.Finish();
        // At x = -20 both zigzags run straight, at y = 3 and y = -3; the pixel at y = 0 lies in
        // the band between them.
        EXPECT_TRUE(c.Inked(image, -20, 3)) << mode;
        EXPECT_TRUE(c.Inked(image, -20, -3)) << mode;
        EXPECT_EQ(At(c, image, -20, 0), mode == DrawModeGuide ? 0xFFFFFFu : 0xFF0000u) << mode;
    }
}

TEST_F(BreakMark, TheSingleFormIsOneZigzagAndOtherFormsDrawNothing)
{
    CZheDuanLine mark({-25, 0}, {25, 0});
    mark.form = CZheDuanLine::FormSingle;
    mark.Draw(ctx.dm);
    const QImage& image = ctx.Finish();
    EXPECT_TRUE(ctx.Inked(image, -20, 0));
    EXPECT_FALSE(ctx.Inked(image, -20, 3));
    // The first peak stands a quarter of the width before the midpoint, 0 - 10 / 4 = -2.5, and
    // half the height up.
    EXPECT_TRUE(ctx.Inked(image, -2.5, 5));

    EntityTestContext other;
    mark.form = 7;
    mark.Draw(other.dm);
    EXPECT_TRUE(vkl::test::InkBounds(other.Finish()).isEmpty());
}

TEST_F(BreakMark, BoxOfTheZigzagOrOfBothZigzags)
{
    CZheDuanLine mark({0, 0}, {40, 0});
    CBoundRect box;
    mark.GetBoundRect(box);
    // Half the height plus half the spacing: 5 + 3 = 8.
    EXPECT_DOUBLE_EQ(box.minY, -8);
    EXPECT_DOUBLE_EQ(box.maxY, 8);
    EXPECT_DOUBLE_EQ(box.maxX, 40);
    mark.form = CZheDuanLine::FormSingle;
    // The same box is used again: GetBoundRect replaces its limits, or the 8 from before would
    // remain.
    mark.GetBoundRect(box);
    EXPECT_DOUBLE_EQ(box.minY, -5);
    EXPECT_DOUBLE_EQ(box.maxY, 5);
}

TEST_F(BreakMark, HitsTheZigzagAndABandOf1AroundIt)
{
    // The pick tolerance is 1 world mm here.
    const CZheDuanLine mark({0, 0}, {40, 0});
    EXPECT_TRUE(mark.HitTest(ctx.dm, {5, 0}, vkl::test::kScreenPickTolerancePx));
    EXPECT_TRUE(mark.HitTest(ctx.dm, {5, 1.8}, vkl::test::kScreenPickTolerancePx));
    // The reach is the tolerance of 1 plus the band of 1, so 1.8 hits and 2.5 misses. The mark has
    // the double form with a zigzag at y = 3, so the miss shows that the hit test goes by the
    // centre zigzag.
    EXPECT_FALSE(mark.HitTest(ctx.dm, {5, 2.5}, vkl::test::kScreenPickTolerancePx));
    EXPECT_TRUE(mark.HitTest(ctx.dm, {20, 0.2}, vkl::test::kScreenPickTolerancePx));
    CVklPos grip;
    EXPECT_EQ(mark.GetGripAt(ctx.dm, {17.4, 5.2}, grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, 17.5, 5);
    EXPECT_EQ(mark.GetGripAt(ctx.dm, {8, 4}, grip, vkl::test::kScreenPickTolerancePx), GripNone);
}

TEST_F(BreakMark, CopiesAndComparison)
{
    CZheDuanLine mark({0, 0}, {40, 0});
    mark.spacing = 4.0;
    EXPECT_TRUE(mark.Clone()->IsEqual(mark));
    CZheDuanLine other(mark);
    // A difference of 1e-9 is taken as equal; the second step brings it to 1.01e-7, which is not.
    other.zigzagHeight += 1e-9;
    EXPECT_TRUE(other.IsEqual(mark));
    other.zigzagHeight += 1e-7;
    EXPECT_FALSE(other.IsEqual(mark));
    CZheDuanLine single(mark);
    single.form = CZheDuanLine::FormSingle;
    EXPECT_FALSE(single.IsEqual(mark));
}

class BreakMarkRecord : public vkl::test::RecordReadTest {};

TEST_F(BreakMarkRecord, RecordByteForByteWithItsReservedBytes)
{
    CZheDuanLine mark({0, 0}, {40, 0});
    // The four values set here all differ from the defaults, so a field lost in loading would make
    // back differ from mark.
    mark.zigzagWidth = 12;
    mark.zigzagHeight = 8;
    mark.spacing = 5;
    mark.form = CZheDuanLine::FormSingle;
    const QByteArray written =
        vkl::test::WriteThroughStream(TempPath("m.bin"), [&](vkl::FileStream* s) { mark.SaveToStream(s); });
    // The marker 0 opens the record; after the two ends come width, height, spacing and the form,
    // 1 for single. The closing 0 is the four reserved bytes.
    const QByteArray expected = RecordBytes()
                                    .Int(0)
                                    .Int(-1)
                                    .DefaultStyle(32, QStringLiteral("折断线"))
                                    .Double(0)
                                    .Double(0)
                                    .Double(40)
                                    .Double(0)
                                    .Double(12)
                                    .Double(8)
                                    .Double(5)
                                    .Int(1)
                                    .Int(0);
    EXPECT_EQ(written.toHex(' '), expected.toHex(' '));
    CZheDuanLine back;
    EXPECT_TRUE(ReadAll(written, [&](vkl::FileStream* s) { back.LoadFromStream(s); }));
    EXPECT_TRUE(back.IsEqual(mark));
}

TEST_F(BreakMarkRecord, AMarkerOtherThan0CannotBeReadAndFailsTheStream)
{
    for (const std::int32_t marker : {-1, 3}) {
        CZheDuanLine back;
        const QByteArray bytes = RecordBytes().Int(marker).Int(-1).DefaultStyle(32, QStringLiteral("折断线"));
        EXPECT_TRUE(ReadFails(bytes, [&](vkl::FileStream* s) { back.LoadFromStream(s); }));
        // After a refused marker the mark still equals a new one, so nothing that IsEqual compares
        // was changed.
        EXPECT_TRUE(back.IsEqual(CZheDuanLine()));
    }
}

} // namespace
