// Grips and circled markers drawn at a world point.
#include "EntityTestContext.h"

#include "entities/core/CVklPos.h"

#include "foundation/geometry/Geometry.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::EntityTestContext;

TEST(Grips, SquareGripIsGreenWithABlackOutline)
{
    EntityTestContext ctx;
    DrawGripSquare(CVklPos(0, 0), ctx.dm);
    QImage& image = ctx.Finish();
    // Side 2 × vkl::kReferencePickTolerancePx = 7.56 pixels around pixel (100, 100).
    EXPECT_EQ(vkl::test::PixelRgb(image, 100, 100), 0x00FF00u);
    EXPECT_EQ(vkl::test::PixelRgb(image, 102, 98), 0x00FF00u);
    // Half the side is 3.78, so the left edge falls at about 96.2 and shares pixel 96 with the
    // background; hence a limit and not exact black.
    EXPECT_LT(qGreen(vkl::test::PixelRgb(image, 96, 100)), 200); // the outline
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(106, 90, 10, 20)));
}

TEST(Grips, RoundGripIsWhiteWithABlueOutline)
{
    // On a gray ground the white fill can be told from untouched pixels.
    EntityTestContext ctx(200, 200, 1.0, Qt::gray);
    DrawGripCircle(CVklPos(0, 0), ctx.dm);
    QImage& image = ctx.Finish();
    EXPECT_EQ(vkl::test::PixelRgb(image, 100, 100), 0xFFFFFFu);
    // White and gray both have equal red and blue, so a surplus of blue can come from the outline
    // alone.
    const QRgb edge = vkl::test::PixelRgb(image, 100, 96);
    EXPECT_GT(qBlue(edge), qRed(edge) + 40);
    EXPECT_EQ(vkl::test::PixelRgb(image, 100, 110), QColor(Qt::gray).rgb() & 0xFFFFFFu);
}

TEST(Grips, CircledCrossesDrawTheirStrokes)
{
    EntityTestContext ctx;
    DrawCircleXMarker(CVklPos(-10, 0), ctx.dm);
    DrawCirclePlusMarker(CVklPos(10, 0), ctx.dm);
    const QPoint x = ctx.Pixel(-10, 0);
    const QPoint plus = ctx.Pixel(10, 0);
    QImage& image = ctx.Finish();
    const int r = static_cast<int>(1.5 * vkl::kReferencePickTolerancePx); // 5 pixels
    // The diagonals of the first pass through its centre and corners' insides;
    // the second has a horizontal and a vertical bar.
    EXPECT_FALSE(vkl::test::IsBlank(image, QRect(x.x() + 2, x.y() + 2, 2, 2)));
    // One blank pixel beside or below the centre, between the diagonals, is enough to rule out a
    // plus.
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(x.x() + 2, x.y() - 1, 1, 1)) ||
                vkl::test::IsBlank(image, QRect(x.x() - 1, x.y() + 3, 1, 1)));
    EXPECT_FALSE(vkl::test::IsBlank(image, QRect(plus.x() + 2, plus.y() - 1, 2, 3)));
    // The offset (2, 2), which the diagonal crosses in the first marker, is empty in the second.
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(plus.x() + 2, plus.y() + 2, 1, 1)));
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(x.x() + r + 3, x.y() - 1, 3, 3)));
}

} // namespace

namespace {

TEST(Grips, MarkersAreDrawnAtThePointsDevicePosition)
{
    using Marker = void (*)(const CVklPos&, const CVklDrawMode&);
    const Marker markers[] = {DrawCrossMarkerAt,     DrawMoveMarkerAt, DrawWhiteSquareMarkerAt, DrawRedXMarkerAt,
                              DrawHourglassMarkerAt, DrawTextMarkerAt, DrawRotateMarkerAt};
    // A new context for each marker keeps the ink of one from satisfying the checks of the next.
    for (const Marker marker : markers) {
        EntityTestContext ctx(200, 200, 2.0, Qt::gray);
        // World (40, -20) at scale 2 is device (20, 10) mm from the centre.
        marker(CVklPos(40, -20), ctx.dm);
        const QPoint at = ctx.Pixel(40, -20);
        QImage& image = ctx.Finish();
        const QColor gray(Qt::gray);
        EXPECT_GT(vkl::test::CountDifferent(image, QRect(at - QPoint(12, 12), QSize(25, 25)), gray), 0);
        // The marker belongs near pixel (176, 138): 20 mm is 75.6 pixels right of the centre and
        // 10 mm is 37.8 down. The upper half and the left 150 columns must stay gray; a flipped y
        // would put ink near row 62.
        EXPECT_EQ(vkl::test::CountDifferent(image, QRect(0, 0, 200, 100), gray), 0);
        EXPECT_EQ(vkl::test::CountDifferent(image, QRect(0, 0, 150, 200), gray), 0);
    }
}

TEST(Grips, NearnessInPixelsFollowsTheScale)
{
    EntityTestContext ctx(100, 100, 2.0);
    // Four pixels at scale 2 are 4 / 96 × 25.4 × 2 = 2.1167 world units.
    EXPECT_TRUE(IsNearInPixels(CVklPos(0, 0), ctx.dm, CVklPos(2.1, 0), 4.0));
    // 2.12 lies just past the limit. At scale 1 the same four pixels would reach 1.058, and 2.1
    // would already be too far.
    EXPECT_FALSE(IsNearInPixels(CVklPos(0, 0), ctx.dm, CVklPos(2.12, 0), 4.0));
}

} // namespace
