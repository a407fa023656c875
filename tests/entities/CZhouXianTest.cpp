// The axis line: defaults, copies and comparison, drawing of the dash-dot
// axis up to an empty circle and of the number cut to the circle, the
// painter's clip afterwards, picks of the line alone, the box, scaling, and
// the record with its one marker.
#include "EntityTestContext.h"
#include "PixelProbes.h"
#include "ShapeTestSupport.h"
#include "support/RecordBytes.h"

#include "entities/annotation/CZhouXian.h"
#include "entities/core/EntityListIO.h"
#include "entities/core/EntityTypes.h"

#include "support/TestCanvas.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPos;
using vkl::test::InkNear;
using vkl::test::RecordBytes;
using vkl::test::Reddish;

// Axis lines are built directly, drawn on an offscreen context and judged by single pixels, or
// sent through a record stream and compared byte by byte. In the drawing tests Draw comes first,
// then Finish, and only then are pixels read from the image. The constants size the canvas of the
// tests that draw, while the pick test uses the same size at scale 1.
constexpr int ImageSize = 400;
// The pixel counts further down depend on this value: the number test wants more than 50 red
// pixels across 6 drawing units, so over 8 pixels per unit. A different scale or image size means
// revisiting those thresholds.
constexpr double Scale = 0.25;

TEST(CZhouXian, DefaultsAndTheTwoPointConstructor)
{
    const auto made = CreateEntityByType(vkl::TypeZhouXian);
    const auto* axis = dynamic_cast<const CZhouXian*>(made.get());
    ASSERT_NE(axis, nullptr);
    // The literal is deliberate here, since the same code stands in stored records. Comparing with
    // the constant alone would let a renumbering pass unnoticed.
    EXPECT_EQ(axis->GetType(), 37);
    EXPECT_EQ(axis->displayName, QStringLiteral("轴线"));
    EXPECT_EQ(axis->penStyle, vkl::PenStyleDashDot);
    EXPECT_EQ(axis->circleRadius, 4.0);
    // An empty number is kept as a single blank.
    EXPECT_EQ(axis->number.GetText(), QStringLiteral(" "));

    const CZhouXian built(CVklPos(0, 0), CVklPos(0, 30));
    ExpectPos(built.endPoint, 0, 30);
    EXPECT_EQ(built.GetType(), 37);
}

TEST(CZhouXian, CloneIsEqualAndEveryFieldCounts)
{
    CZhouXian axis(CVklPos(0, 0), CVklPos(20, 0));
    axis.number.SetText(QStringLiteral("A"));
    const auto copy = axis.Clone();
    // The clone comes back as a base pointer, so the cast shows that it is a whole axis line and
    // not just a copy of its base part.
    ASSERT_NE(dynamic_cast<CZhouXian*>(copy.get()), nullptr);
    EXPECT_TRUE(copy->IsEqual(axis));
    // Each entry alters one field and nothing else, so a comparison that leaves that field out
    // fails for exactly that entry. A new field that counts in IsEqual needs an entry here.
    const std::function<void(CZhouXian&)> changes[] = {
        [](CZhouXian& a) { a.circleRadius = 5; },
        [](CZhouXian& a) { a.number.SetText(QStringLiteral("B")); },
        [](CZhouXian& a) { a.number.font.italic = 1; },
        [](CZhouXian& a) { a.startPoint.x = 1; },
        [](CZhouXian& a) { a.SetPenStyle(vkl::PenStyleSolid); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        // Every change starts from a fresh copy. Otherwise the first difference would stay in
        // place and hide a later field that is not compared.
        CZhouXian changed(axis);
        changes[i](changed);
        EXPECT_FALSE(changed.IsEqual(axis)) << i;
    }
    CZhouXian target;
    target = axis;
    EXPECT_TRUE(target.IsEqual(axis));

    TFontRec font(QStringLiteral("黑体"), 18, 0xFF0000);
    // The axis keeps no second font: what SetFont takes must show up both through GetFont and in
    // the number's own font.
    axis.SetFont(font);
    EXPECT_TRUE(axis.GetFont() == font);
    EXPECT_TRUE(axis.number.font == font);
}

TEST(CZhouXian, ANewAxisLineEndsInAnEmptyCircleOfRadiusFour)
{
    EntityTestContext ctx(ImageSize, ImageSize, Scale);
    CZhouXian axis(CVklPos(-12, 0), CVklPos(6, 0));
    // Colours carry red in the low byte, so 0x0000FF is red. The axis gets a colour the circle
    // must not take over, which lets the probes tell the two apart.
    axis.SetPenColor(0x0000FF);
    axis.SetPenWidth(1.5f);
    axis.Draw(ctx.dm);
    ctx.Finish();
    // The circle, in the plain black default pen, through (6 ± 4, 0) and
    // (6, ±4).
    for (const CVklPos& p : {CVklPos(10, 0), CVklPos(6, 4), CVklPos(6, -4), CVklPos(2, 0)})
        EXPECT_GT(InkNear(ctx, p.x, p.y), 0) << p.x << "," << p.y;
    // The top of the circle is the probe because the axis runs along y = 0 and cannot put red
    // there. Two pixels above and below are looked at as well, to cover the thickness of the
    // stroke and rounding.
    const QPoint top = ctx.Pixel(6, 4);
    bool redOnCircle = false;
    for (int dy = -2; dy <= 2; ++dy)
        redOnCircle = redOnCircle || Reddish(vkl::test::PixelRgb(ctx.image, top.x(), top.y() + dy));
    EXPECT_FALSE(redOnCircle);
    // Empty inside: the axis stops at the circle's edge and nothing fills it.
    EXPECT_EQ(InkNear(ctx, 6, 0, 3), 0);
    // This point lies on the axis's own line between the circle's edge at 6 - 4 = 2 and the end
    // point at 6, so an axis drawn right up to its end point would leave ink here. The next probe
    // is off that line and would catch a fill.
    EXPECT_EQ(InkNear(ctx, 4, 0, 3), 0);
    EXPECT_EQ(InkNear(ctx, 6, 2, 3), 0);
    // The axis is dash-dot red: some of its pixels are red, some gaps white.
    int red = 0;
    int white = 0;
    // The scan stops at 1.5, half a unit before the circle's edge at 2, so the black stroke stays
    // out of the counts. The 13 units in steps of 0.05 give about 260 samples, and the thresholds
    // count samples, not distinct pixels.
    for (double x = -11.5; x < 1.5; x += 0.05) {
        const QPoint p = ctx.Pixel(x, 0);
        const QRgb c = vkl::test::PixelRgb(ctx.image, p.x(), p.y());
        red += Reddish(c) ? 1 : 0;
        white += c == 0xFFFFFFu ? 1 : 0;
    }
    EXPECT_GT(red, 60);
    EXPECT_GT(white, 10);
}

TEST(CZhouXian, TheNumberIsCentredAndCutToTheCircle)
{
    EntityTestContext ctx(ImageSize, ImageSize, Scale);
    // The axis comes from below, so the row through the centre meets no part of it to the left or
    // right. Red on that row can only come from the number.
    CZhouXian axis(CVklPos(0, -12), CVklPos(0, 0));
    // Solid blocks leave hardly any gaps between strokes, so the scanned row meets ink almost
    // everywhere the text is allowed to appear.
    axis.number.SetText(QStringLiteral("■■■■■■■■"));
    TFontRec font;
    font.color = 0x0000FF;
    font.pointSize = 4.0f;
    axis.SetFont(font);
    axis.Draw(ctx.dm);
    ctx.Finish();
    // The number, far wider than the circle, runs across its middle up to
    // the edge...
    const QPoint centre = ctx.Pixel(0, 0);
    const auto redBetween = [&](double x1, double x2) {
        int red = 0;
        for (int x = ctx.Pixel(x1, 0).x(); x <= ctx.Pixel(x2, 0).x(); ++x)
            red += Reddish(vkl::test::PixelRgb(ctx.image, x, centre.y())) ? 1 : 0;
        return red;
    };
    EXPECT_GT(redBetween(-3, 3), 50);
    // Red is needed in the last 0.7 units on both sides. A number that was shifted, or cut tighter
    // than the radius of 4, would miss one of these strips.
    EXPECT_GT(redBetween(3.3, 4.0), 0);
    EXPECT_GT(redBetween(-4.0, -3.3), 0);
    // ... and stops at its edge: no red beyond the circle on either side.
    const QPoint right = ctx.Pixel(4.3, 0);
    const QPoint left = ctx.Pixel(-4.3, 0);
    // The scan begins 0.3 units outside the edge, which leaves room for the circle's stroke, and
    // covers 40 pixels so that text running on would be met.
    for (int x = right.x(); x < right.x() + 40; ++x)
        EXPECT_FALSE(Reddish(vkl::test::PixelRgb(ctx.image, x, centre.y()))) << x;
    for (int x = left.x() - 40; x <= left.x(); ++x)
        EXPECT_FALSE(Reddish(vkl::test::PixelRgb(ctx.image, x, centre.y()))) << x;
}

TEST(CZhouXian, ThePaintersClipIsTheSameAfterDrawing)
{
    CZhouXian axis(CVklPos(-10, 0), CVklPos(5, 0));
    // The number matters here: it is the part that gets cut to the circle, so drawing it is what
    // could leave a clip behind.
    axis.number.SetText(QStringLiteral("12"));
    {
        EntityTestContext ctx(ImageSize, ImageSize, Scale);
        QPainter* painter = ctx.canvas->Painter();
        ASSERT_NE(painter, nullptr);
        axis.Draw(ctx.dm);
        // A canvas without clip is left without one.
        EXPECT_FALSE(painter->hasClipping());
    }
    EntityTestContext ctx(ImageSize, ImageSize, Scale);
    QPainter* painter = ctx.canvas->Painter();
    const QRect clip(20, 30, 300, 250);
    painter->setClipRect(clip);
    // Qt reports the clip in logical coordinates, so the transform is kept and compared too. The
    // clip checks mean something only if both are unchanged.
    const QTransform world = painter->worldTransform();
    axis.Draw(ctx.dm);
    EXPECT_TRUE(painter->hasClipping());
    EXPECT_EQ(painter->clipBoundingRect().toRect(), clip);
    // The bounding rectangle alone would also match a clip with a piece missing, so the region
    // itself is compared.
    EXPECT_EQ(painter->clipRegion(), QRegion(clip));
    EXPECT_EQ(painter->worldTransform(), world);
}

TEST(CZhouXian, OnlyTheLineIsHitAndTheBoxHoldsTheCircle)
{
    EntityTestContext ctx(ImageSize, ImageSize, 1.0);
    CZhouXian axis(CVklPos(0, 0), CVklPos(20, 0));
    EXPECT_TRUE(axis.HitTest(ctx.dm, CVklPos(10, 0.3), vkl::kReferencePickTolerancePx));
    // Inside the circle away from the axis, and on the circle itself.
    EXPECT_FALSE(axis.HitTest(ctx.dm, CVklPos(20, 2), vkl::kReferencePickTolerancePx));
    EXPECT_FALSE(axis.HitTest(ctx.dm, CVklPos(20, 4), vkl::kReferencePickTolerancePx));
    // The whole axis counts, even the part inside the circle.
    EXPECT_TRUE(axis.HitTest(ctx.dm, CVklPos(18, 0), vkl::kReferencePickTolerancePx));

    CBoundRect box;
    axis.GetBoundRect(box);
    EXPECT_DOUBLE_EQ(box.minX, 0);
    // The far end is 20 plus the radius 4, while minX stays at the axis's start. The height comes
    // from the circle alone, since the axis itself is flat.
    EXPECT_DOUBLE_EQ(box.maxX, 24);
    EXPECT_DOUBLE_EQ(box.minY, -4);
    EXPECT_DOUBLE_EQ(box.maxY, 4);
}

TEST(CZhouXian, ScalingTakesTheMeanFactorForTheRadiusAndKeepsTheFont)
{
    CZhouXian axis(CVklPos(0, 0), CVklPos(10, 0));
    axis.number.font.pointSize = 9.0f;
    axis.Scale(CVklPos(0, 0), 2, 4);
    // The mean of 2 and 4 is 3, and 3 times the default radius 4 gives 12. The end point still
    // takes each factor on its own: 10 × 2 = 20 in x.
    EXPECT_DOUBLE_EQ(axis.circleRadius, 12.0);
    EXPECT_FLOAT_EQ(axis.number.font.pointSize, 9.0f);
    ExpectPos(axis.endPoint, 20, 0);
}

class ZhouXianRecord : public vkl::test::RecordReadTest {};

TEST_F(ZhouXianRecord, WritesMarkerZeroTheLineTheRadiusAndTheNumber)
{
    CZhouXian axis(CVklPos(0, 1), CVklPos(0, 9));
    axis.circleRadius = 3.5;
    axis.number.SetText(QStringLiteral("B"));
    axis.number.font.charset = 134;
    // The number's bytes are taken from its own SaveToStream and spliced in, so this test pins
    // only what surrounds them: marker 0, a whole line record with its own marker -1, then the
    // radius.
    const QByteArray number = Written([&](vkl::FileStream* s) { axis.number.SaveToStream(s); });
    // The style record with the dash-dot pen (code 3).
    const QByteArray expected = RecordBytes()
                                    .Int(0)
                                    .Int(-1)
                                    .Int(-3)
                                    .WideString(QStringLiteral("轴线"))
                                    .Int(37)
                                    .Int(0)
                                    .Int(3)
                                    .Float(0.5f)
                                    .Int(1)
                                    .Int(0)
                                    .Int(0)
                                    .Int(0)
                                    .Double(0)
                                    .Double(1)
                                    .Double(0)
                                    .Double(9)
                                    .Double(3.5)
                                    .Raw(number);
    const QByteArray bytes = Written([&](vkl::FileStream* s) { axis.SaveToStream(s); });
    // Hex text makes a failure show which bytes differ.
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));

    const auto back = CreateEntityByType(37);
    EXPECT_TRUE(ReadAll(bytes, [&](vkl::FileStream* s) { back->LoadFromStream(s); }));
    EXPECT_TRUE(back->IsEqual(axis));
}

} // namespace
