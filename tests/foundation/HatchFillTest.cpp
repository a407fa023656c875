// Hatch fills painted through the drawing layer: every code 2-54 its own
// pattern in the given colours, aligned to the device origin whatever the
// shape's rotation, and fill code 1 leaving the background alone.
#include "foundation/draw/GdipShapes.h"
#include "foundation/draw/HatchPatterns.h"
#include "foundation/draw/TCanvasProp.h"
#include "foundation/draw/ZCanvas.h"

#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using vkl::test::kMmPerPx;

constexpr std::int32_t kForeBgr = 0x0000C0; // dark red
constexpr std::int32_t kBackBgr = 0xF0E000; // light blue
constexpr QRgb kFore = 0xC00000;
constexpr QRgb kBack = 0x00E0F0;

TCanvasProp HatchProp(int code)
{
    TCanvasProp prop;
    prop.brushStyle = static_cast<std::uint8_t>(code);
    prop.brushColor = kForeBgr;
    prop.hatchBackColor = kBackBgr;
    prop.penStyle = 5;
    return prop;
}

QImage FillSquare(int code, double angle)
{
    return vkl::test::Paint(96, 96, [&](ZCanvas* canvas) {
        DrawRectangle(canvas, HatchProp(code), 48 * kMmPerPx, 48 * kMmPerPx, 80 * kMmPerPx, 80 * kMmPerPx, angle);
    });
}

// Every pixel of `area` shows the device-aligned cell of the style.
int Mismatches(const QImage& image, int hatchStyle, QRect area)
{
    int wrong = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb expected = vkl::HatchPixelSet(hatchStyle, x, y) ? kFore : kBack;
            if (vkl::test::PixelRgb(image, x, y) != expected)
                ++wrong;
        }
    }
    return wrong;
}

TEST(HatchFill, EveryCodeFillsWithItsOwnDeviceAlignedPattern)
{
    std::set<QByteArray> seen;
    const QRect inner(20, 20, 56, 56);
    for (int code = 2; code <= 54; ++code) {
        const QImage image = FillSquare(code, 0.0);
        EXPECT_EQ(Mismatches(image, code - 2, inner), 0) << "code " << code;
        const QImage crop = image.copy(inner);
        const QByteArray bytes(reinterpret_cast<const char*>(crop.constBits()), crop.sizeInBytes());
        EXPECT_TRUE(seen.insert(bytes).second) << "code " << code << " looks like another";
    }
}

TEST(HatchFill, CellsStayOnTheDeviceGridWhenTheShapeTurns)
{
    for (int code : {2, 6, 41, 54}) {
        const QImage image = FillSquare(code, 0.4);
        EXPECT_EQ(Mismatches(image, code - 2, QRect(36, 36, 24, 24)), 0) << "code " << code;
    }
}

TEST(HatchFill, CellsStayEightDevicePixelsUnderAScaledCanvas)
{
    QImage image = vkl::test::MakeImage(96, 96);
    {
        ZCanvas canvas(&image);
        canvas.Painter()->scale(2.0, 2.0);
        DrawRectangle(&canvas, HatchProp(2), 24 * kMmPerPx, 24 * kMmPerPx, 40 * kMmPerPx, 40 * kMmPerPx, 0.0);
    }
    EXPECT_EQ(Mismatches(image, 0, QRect(20, 20, 56, 56)), 0);
}

TEST(HatchFill, CodeOneLeavesTheBackgroundUntouched)
{
    const QImage image = FillSquare(1, 0.0);
    EXPECT_TRUE(vkl::test::IsBlank(image, image.rect()));
}

TEST(HatchFill, SolidFillUsesTheFillColour)
{
    const QImage image = FillSquare(0, 0.0);
    EXPECT_EQ(vkl::test::PixelRgb(image, 48, 48), kFore);
    EXPECT_EQ(vkl::test::PixelRgb(image, 4, 4), 0xFFFFFFu);
}

} // namespace
