// Grips and circled markers drawn at a world point.
#include "EntityTestContext.h"

#include "entities/core/CVklPos.h"

#include "foundation/Geometry.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::EntityTestContext;

TEST(Grips, SquareGripIsGreenWithABlackOutline)
{
    EntityTestContext ctx;
    DrawGripSquare(CVklPos(0, 0), ctx.dm);
    QImage& image = ctx.Finish();
    // Side 2 × PickTolerancePx = 7.56 pixels around pixel (100, 100).
    EXPECT_EQ(vkl::test::PixelRgb(image, 100, 100), 0x00FF00u);
    EXPECT_EQ(vkl::test::PixelRgb(image, 102, 98), 0x00FF00u);
    EXPECT_LT(qGreen(vkl::test::PixelRgb(image, 96, 100)), 200); // the outline
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(106, 90, 10, 20)));
}

TEST(Grips, RoundGripIsWhiteWithABlueOutline)
{
    EntityTestContext ctx(200, 200, 1.0, Qt::gray);
    DrawGripCircle(CVklPos(0, 0), ctx.dm);
    QImage& image = ctx.Finish();
    EXPECT_EQ(vkl::test::PixelRgb(image, 100, 100), 0xFFFFFFu);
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
    const int r = static_cast<int>(1.5 * PickTolerancePx); // 5 pixels
    // The diagonals of the first pass through its centre and corners' insides;
    // the second has a horizontal and a vertical bar.
    EXPECT_FALSE(vkl::test::IsBlank(image, QRect(x.x() + 2, x.y() + 2, 2, 2)));
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(x.x() + 2, x.y() - 1, 1, 1)) ||
                vkl::test::IsBlank(image, QRect(x.x() - 1, x.y() + 3, 1, 1)));
    EXPECT_FALSE(vkl::test::IsBlank(image, QRect(plus.x() + 2, plus.y() - 1, 2, 3)));
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(plus.x() + 2, plus.y() + 2, 1, 1)));
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(x.x() + r + 3, x.y() - 1, 3, 3)));
}

} // namespace
