// Canvases and off-screen bitmaps: devices, resolutions, clip boxes,
// creation, clearing and copying, with the failure cases.
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/DrawingLayer.h"
#include "foundation/draw/GdiHelpers.h"
#include "foundation/draw/TCanvasProp.h"
#include "foundation/draw/TMemBitmap.h"
#include "foundation/draw/ZCanvas.h"
#include "foundation/draw/ZScrCanvas.h"
#include "support/TestCanvas.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::PixelRgb;

// Expected pixel values are written as 0xRRGGBB without an alpha byte, the form PixelRgb results
// are compared in throughout these tests.
constexpr QRgb kWhite = 0xFFFFFF;

TEST(Canvas, WithoutDeviceHasNothingToDrawOn)
{
    ZCanvas canvas;
    EXPECT_EQ(canvas.GetHdc(), nullptr);
    EXPECT_EQ(canvas.Painter(), nullptr);
    // Starting from 1 shows that GetClipBox writes zeros itself instead of leaving its arguments
    // untouched.
    double l = 1, t = 1, r = 1, b = 1;
    canvas.GetClipBox(l, t, r, b);
    EXPECT_EQ(l + t + r + b, 0.0);
}

TEST(Canvas, TakesTheImageResolutionOrAnExplicitOne)
{
    // Different resolutions across and down would expose a canvas that used one of them for both
    // axes.
    QImage image = vkl::test::MakeImage(200, 100, 600.0, 300.0);
    {
        // The inner block ends this canvas before the next one opens on the same image, since a
        // QImage can be painted by just one active QPainter at a time.
        ZCanvas own(&image);
        EXPECT_EQ(own.GetHdc(), &image);
        ASSERT_NE(own.Painter(), nullptr);
        EXPECT_TRUE(own.Painter()->isActive());
        // QImage stores its resolution as whole dots per metre, so 600 dpi becomes 23622 and reads
        // back slightly below 600. An explicit resolution has no such rounding and is compared
        // exactly below.
        EXPECT_NEAR(own.DpiX(), 600.0, 0.5);
        EXPECT_NEAR(own.DpiY(), 300.0, 0.5);
    }
    ZCanvas given(&image, 1200.0, 1200.0);
    EXPECT_EQ(given.DpiX(), 1200.0);
    EXPECT_EQ(given.DpiY(), 1200.0);
}

TEST(Canvas, ClipBoxIsTheDeviceOrThePainterClip)
{
    QImage image = vkl::test::MakeImage(200, 100);
    ZCanvas canvas(&image);
    double l, t, r, b;
    canvas.GetClipBox(l, t, r, b);
    EXPECT_EQ(l, 0.0);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(r, 200.0);
    EXPECT_EQ(b, 100.0);
    canvas.Painter()->setClipRect(QRect(10, 20, 30, 40));
    canvas.GetClipBox(l, t, r, b);
    EXPECT_EQ(l, 10.0);
    EXPECT_EQ(t, 20.0);
    // Right and bottom are exclusive edges: 10 + 30 = 40 and 20 + 40 = 60, where QRect::right()
    // would give 39.
    EXPECT_EQ(r, 40.0);
    EXPECT_EQ(b, 60.0);
}

TEST(Canvas, DrawsThroughABorrowedPainter)
{
    QImage image = vkl::test::MakeImage(20, 20);
    QPainter painter(&image);
    {
        // The canvas is destroyed at the end of this block, so the checks after it show what its
        // destructor leaves of the caller's painter.
        ZCanvas canvas(&painter, 96.0, 96.0);
        EXPECT_EQ(canvas.GetHdc(), &image);
        canvas.Painter()->fillRect(QRect(0, 0, 5, 5), Qt::black);
    }
    // The borrowed painter is still the caller's and still active.
    EXPECT_TRUE(painter.isActive());
    // Painting ends before the pixels are read, so that they are final.
    painter.end();
    EXPECT_EQ(PixelRgb(image, 2, 2), 0u);
    EXPECT_EQ(PixelRgb(image, 10, 10), kWhite);
}

TEST(Canvas, ScreenCanvasMeasuresWithTheScreenResolution)
{
    ASSERT_NE(DrawModeScreenCanvas, nullptr);
    EXPECT_EQ(DrawModeScreenCanvas->DpiX(), 96.0);
    // 25.4 mm is one inch, hence 96 pixels at 96 dpi.
    EXPECT_NEAR(CanvasMmToPixels(DrawModeScreenCanvas, 25.4), 96.0, 1e-9);
    ZScrCanvas scoped;
    EXPECT_NE(scoped.GetHdc(), nullptr);
    EXPECT_NE(scoped.Painter(), nullptr);
    double l, t, r, b;
    scoped.GetClipBox(l, t, r, b);
    const QSize screen = vkl::ScreenPixelSize();
    EXPECT_EQ(r, screen.width());
    EXPECT_EQ(b, screen.height());
}

TEST(Canvas, PickToleranceIsOneScreenMillimetre)
{
    const vkl::ScreenMetrics screen = vkl::StartDrawingLayer(96.0);
    // The expected value is 96 / 25.4 rounded to six decimals; EXPECT_DOUBLE_EQ is strict enough
    // to reject the unrounded quotient 3.77952755….
    EXPECT_DOUBLE_EQ(screen.pickTolerancePx, 3.779528);
    EXPECT_EQ(screen.dpiX, 96.0);
    // Starting the layer also sets the global ScreenDpiX, not just the returned metrics.
    EXPECT_EQ(ScreenDpiX, 96.0);
    const CVklDrawMode dm;
    EXPECT_DOUBLE_EQ(dm.PickTolerancePx, screen.pickTolerancePx) << "a context starts on the reference screen";
    EXPECT_EQ(dm.ScreenDpiX, 96.0);
}

TEST(MemBitmap, NewBitmapIsWhiteEverywhere)
{
    TMemBitmap bitmap(100, 50);
    ASSERT_NE(bitmap.Image(), nullptr);
    EXPECT_EQ(bitmap.GetWidth(), 100);
    EXPECT_EQ(bitmap.GetHeight(), 50);
    EXPECT_TRUE(vkl::test::IsBlank(*bitmap.Image(), bitmap.Image()->rect()));
    EXPECT_NE(bitmap.canvas.GetHdc(), nullptr);
    EXPECT_EQ(bitmap.canvas.DpiX(), 96.0);
}

TEST(MemBitmap, DefaultHasTheScreenSize)
{
    TMemBitmap bitmap;
    const QSize screen = vkl::ScreenPixelSize();
    EXPECT_EQ(bitmap.GetWidth(), screen.width());
    EXPECT_EQ(bitmap.GetHeight(), screen.height());
}

TEST(MemBitmap, ClipBoxOfItsCanvasIsTheWholeBitmap)
{
    TMemBitmap bitmap(200, 100);
    double l, t, r, b;
    bitmap.canvas.GetClipBox(l, t, r, b);
    EXPECT_EQ(l, 0.0);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(r, 200.0);
    EXPECT_EQ(b, 100.0);
}

TEST(MemBitmap, CreateTakesTheReferenceResolutionAndColour)
{
    // A 600 dpi reference differs from the 96 dpi a new bitmap starts with, so the resolution
    // found after Create must come from the reference canvas.
    QImage printerPage = vkl::test::MakeImage(10, 10, 600.0, 600.0);
    ZCanvas reference(&printerPage);
    TMemBitmap bitmap(10, 10);
    // Colours passed to the bitmap hold red in the lowest byte, while PixelRgb yields red in the
    // highest: 0x0000FF here is read back as 0xFF0000.
    ASSERT_TRUE(bitmap.Create(&reference, 30, 20, 0x0000FF)); // red
    EXPECT_EQ(bitmap.GetWidth(), 30);
    EXPECT_EQ(bitmap.GetHeight(), 20);
    EXPECT_NEAR(bitmap.canvas.DpiX(), 600.0, 0.5);
    EXPECT_NEAR(bitmap.Image()->logicalDpiY(), 600.0, 0.5);
    EXPECT_EQ(PixelRgb(*bitmap.Image(), 0, 0), 0xFF0000u);
    // (29, 19) is the last pixel of 30 × 20, so the fill reaches the far corner of the new size.
    EXPECT_EQ(PixelRgb(*bitmap.Image(), 29, 19), 0xFF0000u);
}

TEST(MemBitmap, ImpossibleSizeLeavesItEmpty)
{
    // The sizes cover a huge area, a zero side, a negative side, and 32767 × 32767, where each
    // side alone fits 16 bits but the area exceeds a thousand million pixels.
    for (const QSize size : {QSize(100000, 100000), QSize(0, 10), QSize(10, -1), QSize(32767, 32767)}) {
        // Starting from a valid 10 × 10 bitmap shows that a failed Create also gives up the old
        // bitmap and its canvas device.
        TMemBitmap bitmap(10, 10);
        EXPECT_FALSE(bitmap.Create(nullptr, size.width(), size.height(), 0)) << size.width();
        EXPECT_EQ(bitmap.GetWidth(), 0);
        EXPECT_EQ(bitmap.GetHeight(), 0);
        EXPECT_EQ(bitmap.canvas.GetHdc(), nullptr);
        EXPECT_EQ(bitmap.Image(), nullptr);

        QImage target = vkl::test::MakeImage(20, 20);
        {
            ZCanvas canvas(&target);
            // Drawing from and clearing an empty bitmap must do nothing, so callers may go on
            // after a failed Create; the target stays white.
            bitmap.DrawTo(0, 0, &canvas);
            bitmap.Clear(0);
        }
        EXPECT_TRUE(vkl::test::IsBlank(target, target.rect()));
    }
}

TEST(MemBitmap, DrawToCopiesAtTheOffset)
{
    TMemBitmap bitmap(10, 5);
    bitmap.Clear(0x00FF00); // green
    QImage target = vkl::test::MakeImage(40, 40);
    {
        ZCanvas canvas(&target);
        // The canvas goes out of scope after the copy, which ends its painting before the target
        // is read.
        bitmap.DrawTo(20, 30, &canvas);
    }
    EXPECT_EQ(PixelRgb(target, 20, 30), 0x00FF00u);
    // The copy covers columns 20 to 29 and rows 30 to 34. The next three checks probe the pixels
    // just left, right and below.
    EXPECT_EQ(PixelRgb(target, 29, 34), 0x00FF00u);
    EXPECT_EQ(PixelRgb(target, 19, 30), kWhite);
    EXPECT_EQ(PixelRgb(target, 30, 34), kWhite);
    EXPECT_EQ(PixelRgb(target, 20, 35), kWhite);
    // 10 × 5 = 50 changed pixels, so nothing was drawn anywhere else either.
    EXPECT_EQ(vkl::test::CountDifferent(target, target.rect()), 50);
}

TEST(MemBitmap, ClearFillsEverythingDespiteAClip)
{
    TMemBitmap bitmap(16, 16);
    // The clip leaves just the top-left 4 × 4 pixels paintable, so a clear that respected it would
    // miss (15, 15).
    bitmap.canvas.Painter()->setClipRect(QRect(0, 0, 4, 4));
    // The high bit marks an index into the system colours instead of an RGB value; with it set the
    // number needs the cast to fit a signed 32-bit colour.
    bitmap.Clear(static_cast<std::int32_t>(0x80000000u | 15)); // the button-face system colour
    const QRgb face = qRgb(240, 240, 240) & 0xFFFFFFu;
    EXPECT_EQ(PixelRgb(*bitmap.Image(), 0, 0), face);
    EXPECT_EQ(PixelRgb(*bitmap.Image(), 15, 15), face);
}

TEST(MemBitmap, ResizingDropsTheOldContent)
{
    TMemBitmap bitmap(8, 8);
    // Blackening the old bitmap first makes any pixel carried over by Create show up in the blank
    // check.
    bitmap.Clear(0);
    ASSERT_TRUE(bitmap.Create(nullptr, 12, 6, 0xFFFFFF));
    EXPECT_TRUE(vkl::test::IsBlank(*bitmap.Image(), bitmap.Image()->rect()));
    // The canvas paints on the new bitmap.
    bitmap.canvas.Painter()->fillRect(QRect(11, 5, 1, 1), Qt::black);
    // Column 11 lies outside the old 8 × 8 bitmap, so a painter still bound to that one could not
    // have set it.
    EXPECT_EQ(PixelRgb(*bitmap.Image(), 11, 5), 0u);
}

TEST(CanvasProp, DefaultsAreASolidBlackHairlineOnWhiteHatches)
{
    const TCanvasProp prop;
    EXPECT_EQ(prop.penWidthMm, 0.26458);
    EXPECT_EQ(prop.penColor, 0);
    EXPECT_EQ(prop.penStyle, 0);
    EXPECT_EQ(prop.penMode, 4);
    EXPECT_EQ(prop.brushStyle, 0);
    EXPECT_EQ(prop.brushColor, 0);
    EXPECT_EQ(prop.hatchBackColor, 0xFFFFFF);
    EXPECT_TRUE(prop.font == TFontRec());
    // The default width is one pixel of a 96 dpi screen.
    EXPECT_NEAR(CanvasMmToPixels(DrawModeScreenCanvas, prop.penWidthMm), 1.0, 1e-4);
}

} // namespace
