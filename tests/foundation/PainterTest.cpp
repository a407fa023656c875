// The painter of one drawing operation: pens (width, dashes, no line), the
// pixel-centre rule, the rotating form, state that never leaks, and a canvas
// without a device.
#include "foundation/draw/GdipLines.h"
#include "foundation/draw/GdipPens.h"
#include "foundation/draw/GdipShapes.h"
#include "foundation/draw/TCanvasProp.h"
#include "foundation/draw/TGdipPainter.h"
#include "foundation/draw/ZCanvas.h"
#include "foundation/geometry/Geometry.h"

#include "support/TestCanvas.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vkl::test::MakeImage;
using vkl::test::PixelRgb;

constexpr double kMmPerPx96 = 25.4 / 96.0;

bool IsInk(const QImage& image, int x, int y)
{
    // The half-way threshold turns anti-aliased greys into a yes or no: a black line on white
    // counts as ink once it covers about half of the pixel.
    return qGray(image.pixel(x, y)) < 128;
}

// Lengths of the alternating ink and blank runs along row y, from x0.
std::vector<int> Runs(const QImage& image, int y, int x0, int x1)
{
    // The first run has the colour found at x0, so even indexes share that colour and odd ones
    // have the other. Column x1 is not read, and the last run is cut off there, so its length may
    // be shorter than the real dash or gap.
    std::vector<int> runs;
    bool ink = IsInk(image, x0, y);
    int length = 0;
    for (int x = x0; x < x1; ++x) {
        if (IsInk(image, x, y) == ink) {
            ++length;
            continue;
        }
        runs.push_back(length);
        ink = !ink;
        length = 1;
    }
    runs.push_back(length);
    return runs;
}

// One pen object goes through every call, so each SetupPen must overwrite what the previous one
// left. The 0.1 mm pen would be 0.378 pixels and is raised to 1; the 1 mm pen is 96 / 25.4 =
// 3.779528 pixels and stays as it is.
TEST(SetupPen, ThinPensBecomeOnePixelAndWidePensKeepTheirWidth)
{
    QImage image = MakeImage(10, 10);
    ZCanvas canvas(&image);
    TCanvasProp prop;
    QPen pen;
    for (double mm : {0.0, 0.1}) {
        prop.penWidthMm = mm;
        SetupPen(pen, &canvas, prop);
        EXPECT_DOUBLE_EQ(pen.widthF(), 1.0) << mm;
    }
    prop.penWidthMm = 1.0;
    SetupPen(pen, &canvas, prop);
    EXPECT_NEAR(pen.widthF(), 3.779528, 1e-5);
    EXPECT_EQ(pen.capStyle(), Qt::FlatCap);
    EXPECT_EQ(pen.joinStyle(), Qt::MiterJoin);
    EXPECT_DOUBLE_EQ(pen.miterLimit(), 10.0);
}

TEST(SetupPen, DashLengthsFollowThePenWidth)
{
    QImage image = MakeImage(10, 10);
    ZCanvas canvas(&image);
    TCanvasProp prop;
    QPen pen;
    // A 1 mm dash pen at 96 dpi: dashes of 18.9 and gaps of 3.78 pixels.
    prop.penWidthMm = 1.0;
    prop.penStyle = 1;
    SetupPen(pen, &canvas, prop);
    ASSERT_EQ(pen.dashPattern().size(), 2);
    // QPen keeps dash lengths in units of the pen width, so they are multiplied by the width to
    // compare pixels: 5 × 3.7795 = 18.8976.
    EXPECT_NEAR(pen.dashPattern()[0] * pen.widthF(), 18.8976, 1e-3);
    EXPECT_NEAR(pen.dashPattern()[1] * pen.widthF(), 3.7795, 1e-3);
    // Dash-dot at 1.5 pixels: 7.5-pixel dashes, 1.5-pixel dots, 2-pixel gaps.
    prop.penWidthMm = 1.5 * kMmPerPx96;
    prop.penStyle = 3;
    SetupPen(pen, &canvas, prop);
    ASSERT_EQ(pen.dashPattern().size(), 4);
    EXPECT_NEAR(pen.dashPattern()[0] * pen.widthF(), 7.5, 1e-3);
    // Below two pixels of width the gap is stretched to stay two pixels long: the factor is 2 /
    // 1.5 = 1.3333, which times 1.5 gives 2.
    EXPECT_NEAR(pen.dashPattern()[1] * pen.widthF(), 2.0, 1e-3);
    EXPECT_NEAR(pen.dashPattern()[2] * pen.widthF(), 1.5, 1e-3);
    // No line, and codes beyond the table stay solid.
    prop.penStyle = 5;
    SetupPen(pen, &canvas, prop);
    EXPECT_EQ(pen.style(), Qt::NoPen);
    // The pen still holds Qt::NoPen from the step before, so a solid result also shows that an
    // unknown code resets the style.
    prop.penStyle = 9;
    SetupPen(pen, &canvas, prop);
    EXPECT_EQ(pen.style(), Qt::SolidLine);
}

TEST(PainterPixels, OnePixelDashPenGivesFiveOnTwoOffRuns)
{
    QImage image = MakeImage(80, 20);
    {
        // The canvas lives only inside this block, so drawing is over before the image is read
        // below.
        ZCanvas canvas(&image);
        TCanvasProp prop;
        prop.penWidthMm = 0;
        prop.penStyle = 1;
        // The painter puts pixel centres on whole coordinates, so x = 0.5 is the left edge of
        // column 1. The dashes therefore begin exactly where Runs starts to count.
        DrawLinePx(&canvas, prop, 0.5f, 10.0f, 70.5f, 10.0f);
    }
    const std::vector<int> runs = Runs(image, 10, 1, 71);
    ASSERT_GE(runs.size(), 18u);
    // The 70 pixels hold ten periods of 5 + 2. The last run is left out because the end of the
    // line or of the scan may cut it.
    for (std::size_t i = 0; i + 1 < runs.size(); ++i)
        EXPECT_EQ(runs[i], i % 2 == 0 ? 5 : 2) << "run " << i;
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(0, 9, 80, 1)));
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(0, 11, 80, 1)));
}

TEST(PainterPixels, OneMillimetreDashPenDrawsLongDashesAndShortGaps)
{
    QImage image = MakeImage(120, 20);
    {
        ZCanvas canvas(&image);
        TCanvasProp prop;
        prop.penWidthMm = 1.0;
        prop.penStyle = 1;
        DrawLinePx(&canvas, prop, 0.5f, 10.0f, 110.5f, 10.0f);
    }
    const std::vector<int> runs = Runs(image, 10, 1, 111);
    ASSERT_GE(runs.size(), 4u);
    // Runs are whole pixels while the dash is 18.9 and the gap 3.78 pixels long, so each boundary
    // may be rounded by a part of a pixel; hence the tolerance of one.
    EXPECT_NEAR(runs[0], 18.9, 1.0);
    EXPECT_NEAR(runs[1], 3.78, 1.0);
    EXPECT_NEAR(runs[2], 18.9, 1.0);
}

// A one-pixel pen centred on y = 20 must fill row 20 completely. Without the half-pixel shift of
// the painter, its ink would straddle rows 19 and 20 as grey.
TEST(PainterPixels, OnePixelLineAtWholeCoordinateCoversOneRow)
{
    QImage image = MakeImage(60, 40);
    {
        ZCanvas canvas(&image);
        DrawLinePx(&canvas, TCanvasProp(), 10.0f, 20.0f, 50.0f, 20.0f);
        DrawLinePx(&canvas, TCanvasProp(), 5.0f, 2.0f, 5.0f, 35.0f);
    }
    // The end columns 10 and 50 are skipped: the flat caps stop at the pixel centres, so those two
    // pixels are only half covered. The vertical loop below skips rows 2 and 35 for the same
    // reason.
    for (int x = 11; x < 50; ++x) {
        EXPECT_EQ(PixelRgb(image, x, 20), 0x000000u) << x;
        EXPECT_EQ(PixelRgb(image, x, 19), 0xFFFFFFu) << x;
        EXPECT_EQ(PixelRgb(image, x, 21), 0xFFFFFFu) << x;
    }
    for (int y = 3; y < 35; ++y) {
        EXPECT_EQ(PixelRgb(image, 5, y), 0x000000u) << y;
        EXPECT_EQ(PixelRgb(image, 4, y), 0xFFFFFFu) << y;
        EXPECT_EQ(PixelRgb(image, 6, y), 0xFFFFFFu) << y;
    }
}

TEST(PainterPixels, PenColourComesFromTheColourValue)
{
    QImage image = MakeImage(20, 20);
    {
        ZCanvas canvas(&image);
        TCanvasProp prop;
        prop.penColor = 0x0000FF; // red in 0x00BBGGRR
        DrawLinePx(&canvas, prop, 2.0f, 10.0f, 18.0f, 10.0f);
    }
    // PixelRgb yields 0xRRGGBB, the reverse byte order of penColor, so the same red reads 0xFF0000
    // here.
    EXPECT_EQ(PixelRgb(image, 10, 10), 0xFF0000u);
}

TEST(RotatingPainter, QuarterTurnMakesPlusXPointUp)
{
    QImage image = MakeImage(100, 100);
    {
        ZCanvas canvas(&image);
        TGdipPainter painter(&canvas, TCanvasProp(), 50, 50, Pi / 2);
        EXPECT_DOUBLE_EQ(painter.rotation, Pi / 2);
        // The line is given relative to the origin (50, 50). A positive angle turns
        // counter-clockwise on the screen, so its end (30, 0) lands on (50, 20), and both probes
        // lie between the two ends.
        painter.graphics->drawLine(QLineF(0, 0, 30, 0));
    }
    EXPECT_TRUE(IsInk(image, 50, 35));
    EXPECT_TRUE(IsInk(image, 50, 22));
    // These two areas lie right of and below the origin. A turn the other way, or none at all,
    // would put ink in one of them.
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(52, 0, 48, 100)));
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(0, 52, 100, 48)));
}

TEST(RotatingPainter, ZeroAngleOnlyOffsets)
{
    QImage image = MakeImage(100, 100);
    {
        ZCanvas canvas(&image);
        TGdipPainter painter(&canvas, TCanvasProp(), 20, 30, 0.0);
        painter.graphics->drawLine(QLineF(0, 0, 40, 0));
    }
    for (int x = 21; x < 60; ++x)
        EXPECT_EQ(PixelRgb(image, x, 30), 0x000000u) << x;
    // Equal counts for the whole image and for a narrow box around the line mean that no pixel
    // outside the box was touched.
    EXPECT_EQ(vkl::test::CountDifferent(image, image.rect()), vkl::test::CountDifferent(image, QRect(19, 29, 43, 3)));
}

TEST(RotatingPainter, StateSetInsideOneOperationNeverLeaksIntoTheNext)
{
    QImage image = MakeImage(100, 100);
    ZCanvas canvas(&image);
    // This is the canvas's own painter, which successive operations share. Its state is noted
    // before the operation and compared after the TGdipPainter has gone out of scope.
    QPainter* shared = canvas.Painter();
    const QTransform before = shared->worldTransform();
    const QPen penBefore = shared->pen();
    const bool aaBefore = shared->testRenderHint(QPainter::Antialiasing);
    {
        TCanvasProp prop;
        prop.penWidthMm = 2.0;
        prop.penColor = 0x0000FF;
        prop.brushStyle = 7;
        TGdipPainter painter(&canvas, prop, 50, 50, 0.7);
        // Opacity is set straight on the painter, not through the properties, so restoring only
        // the pen, brush and transform would not be enough to pass.
        painter.graphics->setOpacity(0.2);
        painter.graphics->drawRect(QRectF(-10, -10, 20, 20));
    }
    EXPECT_EQ(shared->worldTransform(), before);
    EXPECT_EQ(shared->pen(), penBefore);
    EXPECT_EQ(shared->testRenderHint(QPainter::Antialiasing), aaBefore);
    EXPECT_DOUBLE_EQ(shared->opacity(), 1.0);
    // The next operation draws where it says, in its own pen.
    DrawLinePx(&canvas, TCanvasProp(), 5.0f, 95.0f, 95.0f, 95.0f);
    // The canvas is still in scope here, so it is detached before the pixels are read. A leaked
    // rotation would move the line away from row 95, and a leaked opacity or pen would change its
    // black.
    canvas.Detach();
    EXPECT_EQ(PixelRgb(image, 50, 95), 0x000000u);
    EXPECT_EQ(PixelRgb(image, 50, 94), 0xFFFFFFu);
}

TEST(PainterBrush, FillStyleOneHasNoBrushAndSevenIsADiagonalCross)
{
    QImage image = MakeImage(10, 10);
    ZCanvas canvas(&image);
    TCanvasProp prop;
    prop.brushStyle = 1;
    EXPECT_EQ(TGdipPainter(&canvas, prop).brush, nullptr);
    EXPECT_EQ(CreateFillBrush(prop), nullptr);
    // A code far beyond the hatch styles gives no brush, just like style 1, so callers must be
    // ready for a null result.
    prop.brushStyle = 60;
    EXPECT_EQ(CreateFillBrush(prop), nullptr);
    prop.brushStyle = 0;
    prop.brushColor = 0x00FF00;
    const auto solid = CreateFillBrush(prop);
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->style(), Qt::SolidPattern);
    EXPECT_EQ(solid->color(), QColor(0, 255, 0));
    prop.brushStyle = 7;
    const auto hatch = CreateFillBrush(prop);
    ASSERT_NE(hatch, nullptr);
    // The hatch is a texture, not one of Qt's own patterns, which leave their background
    // transparent. The tile's pixels can therefore be checked directly, including the white
    // between the lines.
    EXPECT_EQ(hatch->style(), Qt::TexturePattern);
    // Diagonal cross on opaque white.
    const QImage tile = hatch->textureImage();
    EXPECT_EQ(tile.pixel(3, 3), qRgb(0, 255, 0));
    EXPECT_EQ(tile.pixel(4, 3), qRgb(0, 255, 0));
    EXPECT_EQ(tile.pixel(0, 3), qRgb(255, 255, 255));
}

TEST(NullDevice, EachOperationReportsOnceAndDrawsNothing)
{
    ZCanvas canvas;
    auto& prompts = vkl::test::Prompts();
    DrawRectangle(&canvas, TCanvasProp(), 10, 10, 5, 5, 0.3);
    // ASSERT stops the test here if the list is empty, because the next lines index its first
    // record.
    ASSERT_EQ(prompts.Records().size(), 1u);
    EXPECT_EQ(prompts.Records()[0].text, QStringLiteral("HDC 出错！"));
    EXPECT_EQ(prompts.Records()[0].caption, QStringLiteral("提示"));
    DrawPolygon(&canvas, TCanvasProp(), {{1, 1}, {5, 1}, {5, 5}});
    DrawLine(nullptr, TCanvasProp(), 0, 0, 1, 1);
    // Three operations make three records: a shape with both fill and outline reports once, and a
    // null canvas pointer counts like a canvas without a device.
    EXPECT_EQ(prompts.Records().size(), 3u);
}

} // namespace
