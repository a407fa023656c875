// Colours and the millimetre–pixel conversions on canvases of known
// resolution, and how a canvas without a device is reported.
#include "foundation/draw/GdiHelpers.h"
#include "foundation/draw/ZCanvas.h"
#include "support/TestCanvas.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using vkl::test::Prompts;

// The top bit marks a system colour and the low bits hold its index, so 5 becomes 0x80000005. The
// work is done unsigned because that value exceeds the largest int32.
constexpr std::int32_t SystemColour(int index)
{
    return static_cast<std::int32_t>(0x80000000u | static_cast<std::uint32_t>(index));
}

TEST(Colours, ArgbRearrangesTheChannels)
{
    EXPECT_EQ(ColorToArgb(0x000000FF), 0xFFFF0000u); // red
    EXPECT_EQ(ColorToArgb(0x0000FF00), 0xFF00FF00u); // green
    EXPECT_EQ(ColorToArgb(0x00FF0000), 0xFF0000FFu); // blue
    // Stored colours are 0x00BBGGRR: blue 12, green 34, red 56. Red and blue change places and the
    // alpha is always full, giving FF563412.
    EXPECT_EQ(ColorToArgb(0x00123456), 0xFF563412u);
    EXPECT_EQ(ColorToArgb(0x7F123456), 0xFF563412u); // a top byte is dropped
}

TEST(Colours, SystemColoursResolveFromTheClassicScheme)
{
    EXPECT_EQ(ColorToRGBValue(SystemColour(5)), 0xFFFFFF);  // window
    EXPECT_EQ(ColorToRGBValue(SystemColour(8)), 0);         // window text
    EXPECT_EQ(ColorToRGBValue(SystemColour(15)), 0xF0F0F0); // button face
    EXPECT_EQ(ColorToRGBValue(SystemColour(13)), 0xD77800); // highlight, 0x00BBGGRR
    EXPECT_EQ(ColorToArgb(SystemColour(13)), 0xFF0078D7u);
    // An index outside the table gives black instead of reading past it.
    EXPECT_EQ(ColorToRGBValue(SystemColour(200)), 0);   // no such colour
    EXPECT_EQ(ColorToRGBValue(0x00123456), 0x00123456); // plain values unchanged
}

TEST(Colours, QtColoursConvertInBothDirections)
{
    const QColor red = vkl::ToQColor(0x000000FF);
    EXPECT_EQ(red, QColor(255, 0, 0));
    EXPECT_EQ(red.alpha(), 255);
    EXPECT_EQ(vkl::ToQColor(0x00FF8040), QColor(0x40, 0x80, 0xFF));
    EXPECT_EQ(vkl::ToQColor(SystemColour(15)), QColor(240, 240, 240));
    EXPECT_EQ(vkl::FromQColor(QColor(0x40, 0x80, 0xFF)), 0x00FF8040);
    // The alpha of 4 is dropped, as the stored form has no place for it.
    EXPECT_EQ(vkl::FromQColor(QColor(1, 2, 3, 4)), 0x00030201);
}

struct Resolution {
    double dpiX;
    double dpiY;
    // 25.4 mm are one inch, so this equals the mean of the two resolutions.
    double pixelsFor25_4mm;
};

// Found by GoogleTest through its name, so that a failure shows the resolution instead of raw
// bytes.
void PrintTo(const Resolution& r, std::ostream* os)
{
    *os << r.dpiX << "x" << r.dpiY << "dpi";
}

class MillimetresAndPixels : public ::testing::TestWithParam<Resolution> {};

TEST_P(MillimetresAndPixels, UseTheMeanResolution)
{
    const Resolution& r = GetParam();
    QImage image = vkl::test::MakeImage(4, 4, r.dpiX, r.dpiY);
    ZCanvas canvas(&image, r.dpiX, r.dpiY);
    EXPECT_NEAR(MmToPixels(&canvas, 25.4), r.pixelsFor25_4mm, 1e-9);
    EXPECT_NEAR(CanvasMmToPixels(&canvas, 25.4), r.pixelsFor25_4mm, 1e-9);
    // The way back averages the pixel sizes, not the resolutions, so it is no exact inverse when
    // the axes differ. For 600 x 300, 25.4 mm become 450 pixels, but those become 25.4 * 450 *
    // 0.0025 = 28.575 mm.
    EXPECT_NEAR(PixelsToMm(&canvas, r.pixelsFor25_4mm), 25.4 * r.pixelsFor25_4mm * 0.5 * (1 / r.dpiX + 1 / r.dpiY),
                1e-9);
}

INSTANTIATE_TEST_SUITE_P(GdiHelpers, MillimetresAndPixels,
                         ::testing::Values(Resolution{96, 96, 96}, Resolution{600, 300, 450}, Resolution{300, 600, 450},
                                           Resolution{600, 600, 600}));

TEST(GdiHelpers, ConversionsOnTheImageOwnResolution)
{
    QImage image = vkl::test::MakeImage(4, 4, 600.0, 300.0);
    // Without explicit resolutions the canvas takes them from the image, here (600 + 300) / 2 =
    // 450.
    ZCanvas canvas(&image);
    EXPECT_NEAR(MmToPixels(&canvas, 25.4), 450.0, 1e-9);
    QImage screenLike = vkl::test::MakeImage(4, 4);
    ZCanvas screenCanvas(&screenLike);
    EXPECT_NEAR(PixelsToMm(&screenCanvas, 96.0), 25.4, 1e-12);
}

TEST(GdiHelpers, TinyValuesAreZero)
{
    QImage image = vkl::test::MakeImage(4, 4);
    ZCanvas canvas(&image);
    // The two directions have different limits: 5e-7 mm already counts as zero, while 5e-8 pixels
    // below do not.
    EXPECT_EQ(MmToPixels(&canvas, 0.0000005), 0.0);
    EXPECT_GT(MmToPixels(&canvas, 0.00001), 0.0);
    EXPECT_EQ(PixelsToMm(&canvas, 5e-9), 0.0);
    EXPECT_GT(PixelsToMm(&canvas, 5e-8), 0.0);
}

TEST(GdiHelpers, CanvasConversionsRoundToSixDecimals)
{
    QImage image = vkl::test::MakeImage(4, 4);
    ZCanvas canvas(&image);
    // 96 / 25.4 is 3.7795275..., and 25.4 / 96 is 0.2645833.... The results are rounded, so they
    // can be compared exactly.
    EXPECT_EQ(CanvasMmToPixels(&canvas, 1.0), 3.779528);
    EXPECT_EQ(CanvasPixelsToMm(&canvas, 1.0), 0.264583);
}

TEST(GdiHelpers, ZeroResolutionMeasuresWithTheScreen)
{
    // A device that reports no resolution (some recorders) is measured like
    // the screen (96 here).
    QImage image = vkl::test::MakeImage(4, 4, 600.0, 600.0);
    QPainter painter(&image);
    ZCanvas canvas(&painter, 0.0, 0.0);
    // The image itself has 600 dpi, so 96 shows that the zeros given to the canvas led to the
    // screen's value and not to the image's.
    EXPECT_NEAR(MmToPixels(&canvas, 25.4), 96.0, 1e-9);
    EXPECT_NEAR(PixelsToMm(&canvas, 96.0), 25.4, 1e-9);
}

TEST(NullDevice, EachConversionReportsOutsideAnOperation)
{
    ZCanvas empty;
    EXPECT_EQ(MmToPixels(&empty, 10.0), 0.0);
    EXPECT_EQ(PixelsToMm(nullptr, 10.0), 0.0);
    // Even a length of zero is reported: the device is checked before the value.
    EXPECT_EQ(CanvasMmToPixels(&empty, 0.0), 0.0);
    // Outside an operation nothing is merged, so three calls leave three messages. ASSERT stops
    // the test here if the count is wrong.
    ASSERT_EQ(Prompts().Records().size(), 3u);
    for (const auto& record : Prompts().Records()) {
        EXPECT_EQ(record.text, QStringLiteral("HDC 出错！"));
        EXPECT_EQ(record.caption, QStringLiteral("提示"));
        EXPECT_EQ(record.icon, vkl::PromptIcon::Information);
    }
}

TEST(NullDevice, ReportedOncePerDrawingOperation)
{
    ZCanvas empty;
    {
        vkl::DrawOperationScope operation;
        EXPECT_FALSE(vkl::CanvasReady(&empty));
        // With the check above and the nested call below, twelve uses of the missing device lead
        // to one message.
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(CanvasMmToPixels(&empty, i + 1.0), 0.0);
        {
            vkl::DrawOperationScope nested; // a shape drawn by a marker: still one operation
            EXPECT_EQ(MmToPixels(&empty, 1.0), 0.0);
        }
    }
    // The nested scope neither reports again nor ends the outer operation.
    EXPECT_EQ(Prompts().Records().size(), 1u);
    {
        // A new outermost scope starts afresh, so its first failure is reported and its second is
        // not, making two messages in all.
        vkl::DrawOperationScope next;
        EXPECT_EQ(MmToPixels(&empty, 1.0), 0.0);
        EXPECT_EQ(MmToPixels(&empty, 2.0), 0.0);
    }
    EXPECT_EQ(Prompts().Records().size(), 2u);
}

TEST(NullDevice, ReadyCanvasReportsNothing)
{
    QImage image = vkl::test::MakeImage(4, 4);
    ZCanvas canvas(&image);
    vkl::DrawOperationScope operation;
    EXPECT_TRUE(vkl::CanvasReady(&canvas));
    EXPECT_TRUE(Prompts().Records().empty());
}

} // namespace
