// The drawing context: conversions between world, device millimetres and
// device pixels, scale, copies, the view mapping and the visible world box.
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/ZCanvas.h"
#include "support/TestCanvas.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

namespace {

// A plain receiver for GetWorldClipRect, which fills the four members by name and so needs no
// particular box class.
struct Box {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// Gives each test its own 200 × 100 pixel canvas at 96 dpi. The tests set scale and origins on a
// context and compare its conversions with values worked out by hand.
class DrawMode : public ::testing::Test {
protected:
    // Declared before the canvas, so it is destroyed after it and the canvas never outlives the
    // image it paints on.
    QImage image = vkl::test::MakeImage(200, 100, 96.0, 96.0);
    ZCanvas canvas{&image};
};

TEST_F(DrawMode, DefaultsAreAnOrdinaryUnitView)
{
    const CVklDrawMode dm;
    EXPECT_EQ(dm.scale, 1.0);
    EXPECT_EQ(dm.paperScale, 1.0);
    EXPECT_EQ(dm.GetDeviceOriginX(), 0.0);
    EXPECT_EQ(dm.GetDeviceOriginY(), 0.0);
    EXPECT_EQ(dm.GetWorldOriginX(), 0.0);
    EXPECT_EQ(dm.GetWorldOriginY(), 0.0);
    EXPECT_TRUE(dm.name.isEmpty());
    EXPECT_EQ(dm.mode, DrawModeOrdinary);
    EXPECT_EQ(dm.canvas, nullptr);
    EXPECT_EQ(dm.GetHdc(), nullptr);
}

TEST_F(DrawMode, DefaultContextFlipsTheYAxisOnly)
{
    CVklDrawMode dm;
    dm.SetCanvas(&canvas);
    double x = 12.5, y = 7.25;
    dm.WorldToDeviceMm(x, y);
    EXPECT_DOUBLE_EQ(x, 12.5);
    // World y grows upwards and device y downwards, hence the sign change even with zero origins
    // and unit scale.
    EXPECT_DOUBLE_EQ(y, -7.25);
    EXPECT_TRUE(vkl::test::Prompts().Records().empty());
}

TEST_F(DrawMode, WorldToDeviceAndBackRoundTrip)
{
    CVklDrawMode dm;
    // The arguments after the mode are the scale, the paper scale, the device origin and the world
    // origin, both origins in pixels. World x = 10 mm is 37.80 pixels, so it lands at (37.80 - 37)
    // / 2.5 + 100 ≈ 100.32.
    dm.Set(&canvas, DrawModeOrdinary, 2.5, 1.0, 100.0, 50.0, 37.0, -12.0);
    const TPos2D points[] = {{0, 0}, {10, 20}, {-33.3, 4.4}, {123.456, -78.9}};
    for (const TPos2D& world : points) {
        const TPos2D device = dm.WorldToDevice(world);
        const TPos2D back = dm.DeviceToWorld(device);
        EXPECT_NEAR(back.x, world.x, 1e-4);
        EXPECT_NEAR(back.y, world.y, 1e-4);
    }
    // The world origin point (held in pixels) lands on the device origin.
    const TPos2D origin = dm.WorldToDevice({37.0 * 25.4 / 96.0, -12.0 * 25.4 / 96.0});
    EXPECT_NEAR(origin.x, 100.0, 1e-4);
    EXPECT_NEAR(origin.y, 50.0, 1e-4);
}

TEST_F(DrawMode, DeviceMillimetresFollowTheCanvasResolution)
{
    QImage fine = vkl::test::MakeImage(20, 20, 600.0, 600.0);
    ZCanvas fineCanvas(&fine);
    CVklDrawMode dm;
    dm.Set(&fineCanvas, DrawModeOrdinary, 1.0, 1.0, 600.0, 300.0, 0.0, 0.0);
    double x = 0.0, y = 0.0;
    dm.WorldToDeviceMm(x, y);
    // The device origin of 600 pixels is one inch at 600 dpi; at the screen's 96 dpi it would be
    // 158.75 mm.
    EXPECT_NEAR(x, 25.4, 1e-6);
    EXPECT_NEAR(y, 12.7, 1e-6);
    x = 10.0;
    y = 0.0;
    dm.WorldToDevice(x, y);
    // 10 mm is about 236.22 pixels at 600 dpi, so the point lands near 836.22.
    EXPECT_NEAR(x, 600.0 + 10.0 / 25.4 * 600.0, 1e-5);
    EXPECT_NEAR(dm.MmToDevicePixels(25.4), 600.0, 1e-9);
}

TEST_F(DrawMode, MapToAndFromDeviceAreInversesWithoutUnits)
{
    CVklDrawMode dm; // no canvas needed
    dm.Set(nullptr, DrawModeOrdinary, 4.0, 1.0, 10.0, 20.0, 30.0, 40.0);
    double x = 50.0, y = -60.0;
    dm.MapToDevice(x, y);
    // Here the origins are used as they are, without a conversion from pixels: 12.5 - 7.5 + 10 =
    // 15, and for y 20 - (-15 - 10) = 45.
    EXPECT_DOUBLE_EQ(x, 50.0 / 4 - 30.0 / 4 + 10.0);
    EXPECT_DOUBLE_EQ(y, 20.0 - (-60.0 / 4 - 40.0 / 4));
    dm.MapFromDevice(x, y);
    EXPECT_DOUBLE_EQ(x, 50.0);
    EXPECT_DOUBLE_EQ(y, -60.0);
    // No resolution is needed for this mapping, so a missing canvas is not reported.
    EXPECT_TRUE(vkl::test::Prompts().Records().empty());
}

TEST_F(DrawMode, LengthsAndWorldPerPixel)
{
    CVklDrawMode dm;
    dm.SetScale(2.0);
    // The scale counts world units per device unit, so lengths are divided by it: 10 / 2 = 5.
    EXPECT_DOUBLE_EQ(dm.WidthToDevice(10.0), 5.0);
    EXPECT_DOUBLE_EQ(dm.HeightToDevice(3.0), 1.5);
    // Always the screen's resolution (96 in the tests), whatever the canvas.
    EXPECT_NEAR(dm.WorldPerPixel(), 2.0 / 96.0 * 25.4, 1e-12);
    EXPECT_NEAR(dm.WorldPerPixel(), 0.5291666, 1e-6);
    // The arguments are whole numbers but the result is 1.5, so the division is not an integer
    // one.
    EXPECT_DOUBLE_EQ(dm.DivX(6, 4), 1.5);
    EXPECT_DOUBLE_EQ(dm.DivY(6, 3), 2.0);
    EXPECT_DOUBLE_EQ(dm.MulX(6, 4), 24.0);
    EXPECT_DOUBLE_EQ(dm.MulY(0.5, 3), 1.5);
}

TEST_F(DrawMode, ViewMappingGivesTheSameDeviceMillimetres)
{
    CVklDrawMode dm;
    dm.Set(&canvas, DrawModeOrdinary, 3.0, 1.5, 96.0, 48.0, 192.0, -24.0);
    const TViewMapping mapping = dm.GetViewMapping();
    // The mapping holds the origins in millimetres, already converted at the canvas's 96 dpi: 96
    // pixels become 25.4 and -24 become -6.35.
    EXPECT_NEAR(mapping.deviceOriginX, 25.4, 1e-9);
    EXPECT_NEAR(mapping.deviceOriginY, 12.7, 1e-9);
    EXPECT_NEAR(mapping.worldOriginX, 50.8, 1e-9);
    EXPECT_NEAR(mapping.worldOriginY, -6.35, 1e-9);
    // The scale on both axes is the view scale 3; the paper scale 1.5 does not enter.
    EXPECT_EQ(mapping.scaleX, 3.0);
    EXPECT_EQ(mapping.scaleY, 3.0);
    const TPos2D world(17.0, -9.0);
    const TPos2D viaMapping = mapping.WorldToDevice(world);
    const TPos2D viaContext = dm.WorldToDeviceMm(world);
    // For x both ways give (17 - 50.8) / 3 + 25.4 ≈ 14.13.
    EXPECT_NEAR(viaMapping.x, viaContext.x, 1e-12);
    EXPECT_NEAR(viaMapping.y, viaContext.y, 1e-12);
}

TEST_F(DrawMode, WorldClipRectTakesMinimumYFromTheBottomEdge)
{
    QImage small = vkl::test::MakeImage(100, 50, 96.0, 96.0);
    ZCanvas smallCanvas(&small);
    CVklDrawMode dm;
    // The device origin sits at the centre of the 100 × 50 image, so the visible box is symmetric
    // about the world origin.
    dm.Set(&smallCanvas, DrawModeOrdinary, 2.0, 1.0, 50.0, 25.0, 0.0, 0.0);
    Box box;
    dm.GetWorldClipRect(box);
    const double mmPerPx = 25.4 / 96.0;
    // The left edge, pixel 0, gives (0 - 50) × 2 = -100 pixels, then converted to millimetres.
    EXPECT_NEAR(box.minX, -100.0 * mmPerPx, 1e-5);
    EXPECT_NEAR(box.maxX, 100.0 * mmPerPx, 1e-5);
    // The bottom edge, pixel 50, gives (25 - 50) × 2 = -50 because y is flipped, so it supplies
    // the minimum.
    EXPECT_NEAR(box.minY, -50.0 * mmPerPx, 1e-5);
    EXPECT_NEAR(box.maxY, 50.0 * mmPerPx, 1e-5);
    EXPECT_LT(box.minY, box.maxY);
}

TEST_F(DrawMode, ClipBoxComesFromTheCanvas)
{
    CVklDrawMode dm;
    double l = 1, t = 1, r = 1, b = 1;
    dm.GetClipBox(l, t, r, b);
    // Without a canvas the edge is set to zero instead of keeping the 1 it came in with.
    EXPECT_EQ(r, 0.0);
    dm.SetCanvas(&canvas);
    dm.GetClipBox(l, t, r, b);
    EXPECT_EQ(l, 0.0);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(r, 200.0);
    EXPECT_EQ(b, 100.0);
    EXPECT_EQ(dm.GetHdc(), &image);
}

TEST_F(DrawMode, CopiesAreIndependentButShareTheCanvas)
{
    CVklDrawMode source;
    source.Set(&canvas, DrawModeGuide, 2.0, 0.5, 1, 2, 3, 4);
    source.name = QStringLiteral("视图");
    CVklDrawMode copy = source;
    EXPECT_EQ(copy.mode, DrawModeGuide);
    // Only the pointer is copied: both contexts draw on the same canvas, which must outlive them.
    EXPECT_EQ(copy.canvas, &canvas);
    EXPECT_EQ(copy.name, QStringLiteral("视图"));
    EXPECT_EQ(copy.paperScale, 0.5);
    copy.mode = DrawModeOrdinary;
    // Changes the copy's scale to 0.5; the source must still have 2.0 and its own mode.
    copy.SetScale(copy.paperScale);
    EXPECT_EQ(source.mode, DrawModeGuide);
    EXPECT_EQ(source.scale, 2.0);
}

TEST_F(DrawMode, SetLeavesTheTextAlone)
{
    CVklDrawMode dm;
    dm.name = QStringLiteral("x");
    dm.Set(&canvas, DrawModeRotatePreview, 1, 1, 0, 0, 0, 0);
    EXPECT_EQ(dm.name, QStringLiteral("x"));
    EXPECT_EQ(dm.mode, DrawModeRotatePreview);
}

TEST_F(DrawMode, ConversionsWithoutACanvasReportAndGiveZero)
{
    CVklDrawMode dm;
    double x = 5, y = 5;
    dm.WorldToDeviceMm(x, y);
    // Four origin conversions, each reported outside a drawing operation.
    EXPECT_EQ(vkl::test::Prompts().Records().size(), 4u);
    // The origins count as zero without a resolution, while the point itself is still scaled and
    // flipped, giving 5 and -5.
    EXPECT_EQ(x, 5.0);
    EXPECT_EQ(y, -5.0);
    // Called after the records are counted, so whatever it reports does not disturb the four
    // expected above.
    EXPECT_EQ(dm.MmToDevicePixels(10.0), 0.0);
}

} // namespace
