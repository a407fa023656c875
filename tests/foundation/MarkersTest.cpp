// The editing symbols: their millimetre geometry at 96 dpi (3.78 pixels per
// millimetre), colours and fills, and one report per symbol on a canvas
// without a device.
#include "foundation/draw/Markers.h"
#include "foundation/draw/ZCanvas.h"
#include "foundation/geometry/Geometry.h"

#include "support/TestCanvas.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using vkl::test::IsBlank;
using vkl::test::PixelRgb;

constexpr double kPxPerMm = 96.0 / 25.4;
// Markers are drawn at (20 mm, 20 mm), pixel (75.59, 75.59).
constexpr double kAt = 20.0;

int Px(double mm)
{
    return static_cast<int>(std::lround(mm * kPxPerMm));
}

// Markers are painted on 150 × 150 pixels.
QImage Paint(const std::function<void(ZCanvas*)>& draw)
{
    return vkl::test::Paint(150, 150, draw);
}

// The darkest grey of the 3 × 3 pixels around (x, y): a thin line that falls
// between two pixel rows still shows as dark.
int Darkest(const QImage& image, int x, int y)
{
    int darkest = 255;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            darkest = std::min(darkest, qGray(image.pixel(x + dx, y + dy)));
    return darkest;
}

QRect InkBox(const QImage& image, int threshold = 200)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < threshold)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(Markers, MoveMarkerHasFourArrowsReaching2Point5MmAndAGapInTheMiddle)
{
    const QImage image = Paint([](ZCanvas* c) { DrawMoveMarker(c, {kAt, kAt}); });
    const QRect box = InkBox(image);
    const int c = Px(kAt);
    EXPECT_NEAR(box.left(), Px(kAt - 2.5), 1);
    EXPECT_NEAR(box.right(), Px(kAt + 2.5), 1);
    EXPECT_NEAR(box.top(), Px(kAt - 2.5), 1);
    EXPECT_NEAR(box.bottom(), Px(kAt + 2.5), 1);
    EXPECT_EQ(PixelRgb(image, c, c), 0xFFFFFFu); // the gap of half side 0.53 mm
    // Arrow heads are filled white inside a black outline: the head of the
    // right arrow at 0.5 mm from its tip is white in the middle.
    EXPECT_EQ(PixelRgb(image, Px(kAt + 2.5 - 0.6), c), 0xFFFFFFu);
    EXPECT_LT(qGray(image.pixel(Px(kAt + 2.5 - 0.6), Px(kAt - 0.5))), 200);
}

TEST(Markers, CrossMarkerBarsLeaveTheCentreOpen)
{
    const QImage image = Paint([](ZCanvas* c) { DrawCrossMarker(c, {kAt, kAt}); });
    const QRect box = InkBox(image);
    EXPECT_NEAR(box.width(), Px(5.0), 2);
    EXPECT_NEAR(box.height(), Px(5.0), 2);
    EXPECT_GT(qGray(image.pixel(Px(kAt), Px(kAt))), 200);
    EXPECT_TRUE(IsBlank(image, QRect(Px(kAt + 1.0), Px(kAt + 1.0), 4, 4))); // between the bars
}

TEST(Markers, WhiteSquareIsTwoMillimetresWithABlackOutline)
{
    QImage image = vkl::test::MakeImage(150, 150, 96, 96, Qt::gray);
    {
        ZCanvas canvas(&image);
        DrawWhiteSquareMarker(&canvas, {kAt, kAt});
    }
    const int c = Px(kAt);
    EXPECT_EQ(PixelRgb(image, c, c), 0xFFFFFFu);
    EXPECT_EQ(PixelRgb(image, c + 2, c - 2), 0xFFFFFFu);
    const int h = Px(1.0);
    EXPECT_LT(Darkest(image, c - h, c), 100);
    EXPECT_LT(Darkest(image, c, c + h), 100);
    EXPECT_EQ(image.pixel(c - h - 3, c), QColor(Qt::gray).rgb());
}

TEST(Markers, RedCrossAndHourglassSpanThreeMillimetres)
{
    const QImage red = Paint([](ZCanvas* c) { DrawRedXMarker(c, {kAt, kAt}); });
    const QRect redBox = InkBox(red, 250);
    EXPECT_NEAR(redBox.width(), Px(3.0), 2);
    const QRgb centre = red.pixel(Px(kAt), Px(kAt));
    EXPECT_GT(qRed(centre), 200);
    EXPECT_LT(qGreen(centre), 120);

    const QImage glass = Paint([](ZCanvas* c) { DrawHourglassMarker(c, {kAt, kAt}); });
    const int c = Px(kAt);
    const int h = Px(1.5);
    EXPECT_LT(Darkest(glass, c, c - h), 100);            // the top edge
    EXPECT_LT(Darkest(glass, c, c + h), 100);            // the bottom edge
    EXPECT_LT(qGray(glass.pixel(c, c)), 200);            // where the diagonals cross
    EXPECT_EQ(PixelRgb(glass, c - h + 1, c), 0xFFFFFFu); // no sides
}

TEST(Markers, RotateMarkerIsAnOpenCircleWithAnArrowheadAtItsStart)
{
    TViewMapping mapping;
    mapping.deviceOriginX = kAt;
    mapping.deviceOriginY = kAt;
    const QImage image = Paint([&](ZCanvas* c) { DrawRotateMarker(c, mapping, {0, 0}); });
    const int c = Px(kAt);
    const int r = Px(1.2);
    EXPECT_LT(Darkest(image, c, c + r), 160);     // the bottom of the circle
    EXPECT_LT(Darkest(image, c - r, c), 160);     // its left side
    EXPECT_GT(qGray(image.pixel(c, c - r)), 200); // open at the top
    // The arrowhead leaves the arc's start leftwards and downwards.
    const int sx = static_cast<int>(std::lround((kAt - 0.3) * kPxPerMm));
    EXPECT_LT(Darkest(image, sx - 2, c - r), 160);
    EXPECT_LE(InkBox(image).left(), sx - 3);
}

TEST(Markers, TextMarkerDrawsTheLetterInItsColour)
{
    const QImage image = Paint([](ZCanvas* c) { DrawTextMarker(c, 0xFF0000, {kAt, kAt}); }); // blue
    const QRect box = InkBox(image, 250);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.left(), Px(kAt - 2.0));
    EXPECT_GE(box.top(), Px(kAt - 3.0));
    EXPECT_GT(box.height(), 10); // 20 pt letter
    bool blue = false;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            blue = blue || (qBlue(image.pixel(x, y)) > 200 && qRed(image.pixel(x, y)) < 60);
    EXPECT_TRUE(blue);
}

TEST(Markers, OneReportPerSymbolWithoutADevice)
{
    ZCanvas canvas;
    DrawMoveMarker(&canvas, {1, 1});
    DrawCrossMarker(&canvas, {1, 1});
    DrawRotateMarker(&canvas, TViewMapping(), {1, 1});
    DrawTextMarker(&canvas, 0, {1, 1});
    EXPECT_EQ(vkl::test::Prompts().Records().size(), 4u);
}

} // namespace
