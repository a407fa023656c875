// The elevation mark: defaults, copies and comparison, the triangle on
// either side of a line drawn either way, the text's place, the box, scaling,
// drawing, picks of the line alone, and the record with its one marker.
#include "EntityTestContext.h"
#include "PixelProbes.h"
#include "ShapeTestSupport.h"
#include "support/RecordBytes.h"

#include "entities/annotation/CBiaoGaoLine.h"
#include "entities/core/EntityListIO.h"
#include "entities/core/EntityTypes.h"

#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPos;
using vkl::test::RecordBytes;

// An image of 400 pixels at 0.25 world units per pixel shows 100 units, so a line of 20 units is
// 80 pixels long.
constexpr int ImageSize = 400;
constexpr double Scale = 0.25;

TEST(CBiaoGaoLine, DefaultsAndTheTwoPointConstructor)
{
    const auto made = CreateEntityByType(vkl::TypeBiaoGaoLine);
    const auto* mark = dynamic_cast<const CBiaoGaoLine*>(made.get());
    ASSERT_NE(mark, nullptr);
    // The literal number pins the type that the record stores; compared with the constant alone, a
    // renumbering would pass.
    EXPECT_EQ(mark->GetType(), 38);
    EXPECT_EQ(mark->displayName, QStringLiteral("标高线"));
    EXPECT_EQ(mark->triangleHeight, 3.0);
    EXPECT_EQ(mark->text.GetText(), QStringLiteral("±"));

    const CBiaoGaoLine built(CVklPos(1, 2), CVklPos(9, 2));
    ExpectPos(built.startPoint, 1, 2);
    ExpectPos(built.endPoint, 9, 2);
    EXPECT_EQ(built.GetType(), 38);
}

TEST(CBiaoGaoLine, CloneIsEqualAndEveryFieldCounts)
{
    CBiaoGaoLine mark(CVklPos(0, 0), CVklPos(10, 0));
    mark.text.SetText(QStringLiteral("+3.200"));
    const auto copy = mark.Clone();
    ASSERT_NE(dynamic_cast<CBiaoGaoLine*>(copy.get()), nullptr);
    EXPECT_TRUE(copy->IsEqual(mark));
    // Each entry changes one thing on a fresh copy, so the index in a failure message names the
    // field that the comparison overlooks.
    const std::function<void(CBiaoGaoLine&)> changes[] = {
        [](CBiaoGaoLine& m) { m.triangleHeight += 2e-8; },
        [](CBiaoGaoLine& m) { m.text.SetText(QStringLiteral("-1.000")); },
        [](CBiaoGaoLine& m) { m.text.font.bold = 1; },
        [](CBiaoGaoLine& m) { m.endPoint.y = 1; },
        [](CBiaoGaoLine& m) { m.SetLayer(2); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        CBiaoGaoLine changed(mark);
        changes[i](changed);
        EXPECT_FALSE(changed.IsEqual(mark)) << i;
    }
    CBiaoGaoLine close(mark);
    // A difference of 5e-9 in the height still counts as equal while 2e-8 above does not, so the
    // tolerance lies between the two. This check also shows that a plain copy starts out equal,
    // without which the loop above would prove nothing.
    close.triangleHeight += 5e-9;
    EXPECT_TRUE(close.IsEqual(mark));
    CBiaoGaoLine target;
    target = mark;
    EXPECT_TRUE(target.IsEqual(mark));

    TFontRec font(QStringLiteral("黑体"), 14, 0xFF);
    // The mark keeps no second font: what SetFont receives is found again in the text's own font.
    mark.SetFont(font);
    EXPECT_TRUE(mark.GetFont() == font);
    EXPECT_TRUE(mark.text.font == font);
}

TEST(CBiaoGaoLine, TheTriangleHangsOnTheSideTheHeightsSignChooses)
{
    struct Case {
        const char* what;
        CVklPos start;
        CVklPos end;
        double height;
        // The apex lies half the height's absolute value along the line and the full height to its
        // side. A height of 3 from (10, 0) leftward gives x = 10 − 1.5 = 8.5 and y = −3. The
        // upward line with height 2 goes 1 up and 2 to the left. A line of zero length is treated
        // as running to the right.
        CVklPos apex;
    };
    const Case cases[] = {
        {"left to right", {0, 0}, {10, 0}, 3.0, {1.5, -3.0}},
        {"right to left stays below", {10, 0}, {0, 0}, 3.0, {8.5, -3.0}},
        {"negative height above", {0, 0}, {10, 0}, -3.0, {1.5, 3.0}},
        {"upward line counts as leftward", {0, 0}, {0, 10}, 2.0, {-2.0, 1.0}},
        {"zero length", {4, 4}, {4, 4}, 3.0, {5.5, 1.0}},
    };
    for (const Case& c : cases) {
        CBiaoGaoLine mark(c.start, c.end);
        mark.triangleHeight = c.height;
        ExpectPos(mark.GetApexPoint(), c.apex.x, c.apex.y);
        const std::array<CVklPos, 3> t = mark.GetTrianglePoints();
        ExpectPos(t[0], c.start.x, c.start.y);
        ExpectPos(t[1], c.apex.x, c.apex.y);
        // The third corner lies on the line as far from the start as the apex.
        EXPECT_NEAR(PosDistance(t[2], c.start), PosDistance(t[1], c.start), 1e-9) << c.what;
        // The third corner has to lie in the line's own direction; the equal distance checked
        // before would hold anywhere on a circle around the start.
        EXPECT_NEAR(PosAngle(c.start, t[2]), mark.GetAngle(), 1e-9) << c.what;
    }
    const CBiaoGaoLine mark(CVklPos(0, 0), CVklPos(10, 0));
    // The distance from start to apex is the root of 1.5² + 3² = 11.25, about 3.354, and the third
    // corner lies that far along the level line.
    EXPECT_NEAR(mark.GetTrianglePoints()[2].x, std::sqrt(1.5 * 1.5 + 9.0), 1e-9);
    EXPECT_NEAR(mark.GetTrianglePoints()[2].x, 3.354, 1e-3);

    // The triangle polyline carries the mark's style.
    CBiaoGaoLine styled(CVklPos(0, 0), CVklPos(10, 0));
    styled.SetPenColor(0xFF);
    // The caller owns the returned polyline. Its three vertices make two slanted sides; the third
    // side falls on the level line itself.
    const std::unique_ptr<CBreakLine> triangle = styled.BuildTriangle();
    ASSERT_EQ(triangle->vertices.size(), 3u);
    EXPECT_EQ(triangle->penColor, 0xFF);
    EXPECT_EQ(triangle->GetType(), 9);
}

TEST(CBiaoGaoLine, TheTextBeginsTheHeightFromTheStart)
{
    EntityTestContext ctx(ImageSize, ImageSize, Scale);
    struct Case {
        const char* what;
        CVklPos start;
        CVklPos end;
        double height;
        bool above;
    };
    const Case cases[] = {
        {"left to right", {0, 0}, {20, 0}, 3.0, true},
        {"below for a negative height", {0, 0}, {20, 0}, -3.0, false},
        {"right to left", {20, 0}, {0, 0}, 3.0, true},
    };
    for (const Case& c : cases) {
        CBiaoGaoLine mark(c.start, c.end);
        mark.triangleHeight = c.height;
        // PlaceText works on the text passed to it, so the corners are read from this copy
        // afterwards.
        CRText placed(mark.text);
        mark.PlaceText(ctx.dm, placed);
        // The text's size depends on the fonts of the machine, so it is measured and turned from
        // pixels into world units rather than written as a fixed number.
        const double width = placed.GetTextWidthDevice(ctx.dm) * Scale;
        const double height = placed.GetTextHeightDevice(ctx.dm) * Scale;
        // Upright in every case: top-left to the left of top-right.
        EXPECT_NEAR(placed.topRight.x - placed.topLeft.x, width, 1e-9) << c.what;
        EXPECT_NEAR(placed.topLeft.y, placed.topRight.y, 1e-9) << c.what;
        // Above the line the top edge is one text height up, so the lower edge rests on y = 0. For
        // a negative height the top edge is at y = 0 and the text hangs below.
        EXPECT_NEAR(placed.topLeft.y, c.above ? height : 0.0, 1e-9) << c.what;
        // The end nearer the start lies |height| from it.
        const double nearEnd = c.start.x == 0 ? placed.topLeft.x : placed.topRight.x;
        EXPECT_NEAR(std::fabs(nearEnd - c.start.x), 3.0, 1e-9) << c.what;
    }
}

TEST(CBiaoGaoLine, TheBoxHoldsLineAndTriangleAndScalingTakesTheHeightFromY)
{
    CBiaoGaoLine mark(CVklPos(0, 0), CVklPos(10, 0));
    CBoundRect box;
    mark.GetBoundRect(box);
    EXPECT_DOUBLE_EQ(box.minY, -3.0);
    // The text stands above the line, yet the box ends at y = 0: it is not counted in the bounds.
    EXPECT_DOUBLE_EQ(box.maxY, 0.0);
    EXPECT_DOUBLE_EQ(box.maxX, 10.0);

    CBiaoGaoLine wide(mark);
    // Only the y factor reaches the height. Here it is 1, so the height stays 3 although the line
    // doubles in length.
    wide.Scale(CVklPos(0, 0), 2, 1);
    EXPECT_DOUBLE_EQ(wide.triangleHeight, 3.0);
    ExpectPos(wide.endPoint, 20, 0);
    CBiaoGaoLine tall(mark);
    // A set font size shows that scaling leaves the text alone: the factor 2 takes the height from
    // 3 to 6 while the font stays at 10.
    tall.text.font.pointSize = 10.0f;
    tall.Scale(CVklPos(0, 0), 1, 2);
    EXPECT_DOUBLE_EQ(tall.triangleHeight, 6.0);
    EXPECT_FLOAT_EQ(tall.text.font.pointSize, 10.0f);
}

TEST(CBiaoGaoLine, OnlyTheLevelLineIsHit)
{
    EntityTestContext ctx(ImageSize, ImageSize, 1.0);
    const CBiaoGaoLine mark(CVklPos(0, 0), CVklPos(20, 0));
    EXPECT_TRUE(mark.HitTest(ctx.dm, CVklPos(10, 0.2), vkl::kReferencePickTolerancePx));
    // The triangle's slanted side and the text are not part of it.
    EXPECT_FALSE(mark.HitTest(ctx.dm, CVklPos(0.75, -1.5), vkl::kReferencePickTolerancePx));
    EXPECT_FALSE(mark.HitTest(ctx.dm, CVklPos(4, 2.5), vkl::kReferencePickTolerancePx));
}

TEST(CBiaoGaoLine, DrawsTheLineTheTriangleBelowAndTheTextAbove)
{
    EntityTestContext ctx(ImageSize, ImageSize, Scale);
    CBiaoGaoLine mark(CVklPos(-10, 0), CVklPos(10, 0));
    // A wider pen leaves enough ink around the probed points.
    mark.SetPenWidth(1.5f);
    mark.text.SetText(QStringLiteral("±0.000"));
    mark.Draw(ctx.dm);
    ctx.Finish();
    const auto ink = [&](double x, double y) { return vkl::test::InkNear(ctx, x, y) > 0; };
    EXPECT_TRUE(ink(0, 0));
    // The apex (−8.5, −3) and the middle of the slanted sides.
    EXPECT_TRUE(ink(-8.5, -3));
    EXPECT_TRUE(ink(-9.25, -1.5));
    // The third corner is at −10 + 3.354 = −6.646, so the middle of the second slanted side is at
    // x ≈ −7.57.
    EXPECT_TRUE(ink((-8.5 - 10 + 3.354) * 0.5, -1.5));
    // Inside the open triangle, and below the text's start, nothing.
    EXPECT_FALSE(ink(-8.5, -1.5));
    // The text stands above the line, from 3 beyond the start.
    const QPoint from = ctx.Pixel(-7, 0);
    // The box starts 20 pixels above the line and is 17 high, so it ends short of the line and the
    // line's own ink is not counted as text.
    EXPECT_GT(vkl::test::CountDifferent(ctx.image, QRect(from.x(), from.y() - 20, 60, 17)), 20);
    const QPoint before = ctx.Pixel(-10, 0);
    EXPECT_EQ(vkl::test::CountDifferent(ctx.image, QRect(before.x(), before.y() - 20, 40, 17)), 0);
}

class BiaoGaoLineRecord : public vkl::test::RecordReadTest {};

TEST_F(BiaoGaoLineRecord, WritesMarkerZeroTheLineTheHeightAndTheText)
{
    CBiaoGaoLine mark(CVklPos(1, 2), CVklPos(5, 2));
    mark.triangleHeight = -2.5;
    mark.text.SetText(QStringLiteral("+1.5"));
    mark.text.font.charset = 134;
    // The text's bytes come from saving the text by itself. The test thus fixes where they stand
    // in the record without repeating their layout.
    const QByteArray text = Written([&](vkl::FileStream* s) { mark.text.SaveToStream(s); });
    const QByteArray expected = RecordBytes()
                                    .Int(0)
                                    .Int(-1)
                                    .DefaultStyle(38, QStringLiteral("标高线"))
                                    .Double(1)
                                    .Double(2)
                                    .Double(5)
                                    .Double(2)
                                    .Double(-2.5)
                                    .Raw(text);
    // The four coordinates come before the height, start before end, and the text closes the
    // record. A reader must take them in the same order.
    const QByteArray bytes = Written([&](vkl::FileStream* s) { mark.SaveToStream(s); });
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));

    const auto back = CreateEntityByType(38);
    EXPECT_TRUE(ReadAll(bytes, [&](vkl::FileStream* s) { back->LoadFromStream(s); }));
    // The comparison covers the negative height and the changed font as well, so a field lost in
    // reading would show here.
    EXPECT_TRUE(back->IsEqual(mark));
}

} // namespace
