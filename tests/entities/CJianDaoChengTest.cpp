// The scissor brace: defaults, the picks of the box sides and of the
// diagonals at the fixed pick width, drawing of the two bands without the
// box, rotation, scale and equality.
#include "ConstructionTestSupport.h"
#include "PickTolerance.h"

#include "entities/construction/CJianDaoCheng.h"
#include "entities/core/CDBbreakLine.h"
#include "entities/core/EntityTypes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPos;

class JianDaoCheng : public vkl::test::ConstructionTest {
protected:
    EntityTestContext ctx;
};

// A point at `offset` to the left of the diagonal from bottom-left (−20, −10)
// to top-right (20, 10), at its parameter `t`.
CVklPos BesideRisingDiagonal(double t, double offset)
{
    const CVklPos a(-20, -10);
    const CVklPos b(20, 10);
    const CVklPos on = a + (b - a) * t;
    return PolarPos(on, offset, PosAngle(a, b) + Pi * 0.5);
}

TEST_F(JianDaoCheng, DefaultsAndTheBoxConstructorTakeNoStyle)
{
    const std::unique_ptr<CEntity> made = CreateEntityByType(vkl::TypeJianDaoCheng);
    const auto* brace = dynamic_cast<const CJianDaoCheng*>(made.get());
    ASSERT_NE(brace, nullptr);
    EXPECT_EQ(brace->GetType(), 31);
    EXPECT_EQ(brace->displayName, QStringLiteral("剪刀撑"));
    EXPECT_FLOAT_EQ(brace->penWidth, 0.5f);
    EXPECT_EQ(brace->fillStyle, vkl::FillStyleNone);
    EXPECT_DOUBLE_EQ(brace->braceRadius, 0.5);

    CRectangle box(CVklPos(0, 0), CVklPos(4, 3));
    box.SetPenColor(0x0000FF);
    const CJianDaoCheng fromBox(box);
    EXPECT_EQ(fromBox.penColor, 0);
    ExpectPos(fromBox.bottomRight, 4, 0);
}

TEST_F(JianDaoCheng, DiagonalsArePickedAsBandsTwoWideWhateverTheirDrawnWidth)
{
    // One pixel of pick tolerance: about 0.26 mm at this scale.
    const double tolerance = 1.0;
    for (const double radius : {0.5, 2.0}) {
        SCOPED_TRACE(radius);
        CJianDaoCheng brace(CRectangle(CVklPos(-20, -10), CVklPos(20, 10)));
        brace.braceRadius = radius;
        // 0.9 beside the centre line lies 0.1 from the pick band's side line.
        EXPECT_TRUE(brace.HitTest(ctx.dm, BesideRisingDiagonal(0.3, 0.9), tolerance));
        EXPECT_TRUE(brace.HitTest(ctx.dm, BesideRisingDiagonal(0.7, -0.9), tolerance));
        // Between the centre line and the pick band's sides nothing is hit,
        // nor beyond the sides.
        EXPECT_FALSE(brace.HitTest(ctx.dm, BesideRisingDiagonal(0.3, 0.6), tolerance));
        EXPECT_FALSE(brace.HitTest(ctx.dm, BesideRisingDiagonal(0.3, 1.6), tolerance));
        // The centre line itself.
        EXPECT_TRUE(brace.HitTest(ctx.dm, BesideRisingDiagonal(0.3, 0.1), tolerance));
    }
}

TEST_F(JianDaoCheng, TheInvisibleBoxSidesSelectTheBrace)
{
    const CJianDaoCheng brace(CRectangle(CVklPos(-20, -10), CVklPos(20, 10)));
    EXPECT_TRUE(brace.HitTest(ctx.dm, CVklPos(0, 10.1), vkl::test::kScreenPickTolerancePx));
    EXPECT_TRUE(brace.HitTest(ctx.dm, CVklPos(-20, 3), vkl::test::kScreenPickTolerancePx));
    EXPECT_FALSE(brace.HitTest(ctx.dm, CVklPos(0, 6), vkl::test::kScreenPickTolerancePx));
}

TEST_F(JianDaoCheng, DrawsTwoBandsButNotTheBox)
{
    CJianDaoCheng brace(CRectangle(CVklPos(-20, -10), CVklPos(20, 10)));
    brace.braceRadius = 1.5;
    brace.Draw(ctx.dm);
    const QImage& image = ctx.Finish();
    // The side lines of both bands, 1.5 either side of the diagonals.
    EXPECT_TRUE(vkl::test::Inked(ctx, image, BesideRisingDiagonal(0.25, 1.5).x, BesideRisingDiagonal(0.25, 1.5).y));
    EXPECT_TRUE(vkl::test::Inked(ctx, image, BesideRisingDiagonal(0.25, -1.5).x, BesideRisingDiagonal(0.25, -1.5).y));
    EXPECT_TRUE(vkl::test::Inked(ctx, image, -10, 5 + 1.5 / std::cos(std::atan(0.5))));
    // The band is not filled (no fill), and the box's sides are not drawn.
    EXPECT_FALSE(vkl::test::Inked(ctx, image, BesideRisingDiagonal(0.25, 0).x, BesideRisingDiagonal(0.25, 0).y));
    EXPECT_FALSE(vkl::test::Inked(ctx, image, 0, 10));
    EXPECT_FALSE(vkl::test::Inked(ctx, image, -20, 0));
}

TEST_F(JianDaoCheng, DiagonalsTurnWithTheBox)
{
    CJianDaoCheng brace(CRectangle(CVklPos(0, 0), CVklPos(8, 4)));
    brace.Rotate(CVklPos(1, 1), 0.4);
    for (const int diagonal : {0, 1}) {
        const std::unique_ptr<CDBbreakLine> band = brace.MakeDiagonalBand(diagonal, 1.0);
        ASSERT_EQ(band->vertices.size(), 2u);
        const CVklPos& a = diagonal == 0 ? brace.topLeft : brace.bottomLeft;
        const CVklPos& b = diagonal == 0 ? brace.bottomRight : brace.topRight;
        ExpectPos(band->vertices[0], a.x, a.y);
        ExpectPos(band->vertices[1], b.x, b.y);
        EXPECT_DOUBLE_EQ(band->spacing, 1.0);
    }
}

TEST_F(JianDaoCheng, ScaleAndEquality)
{
    CJianDaoCheng brace(CRectangle(CVklPos(0, 0), CVklPos(8, 4)));
    const CJianDaoCheng original(brace);
    brace.Scale(CVklPos(0, 0), 2, 1);
    EXPECT_DOUBLE_EQ(brace.braceRadius, 0.75);
    EXPECT_DOUBLE_EQ(brace.GetWidth(), 16);

    CJianDaoCheng near(original);
    near.braceRadius += 5e-9;
    EXPECT_TRUE(near.IsEqual(original));
    near.braceRadius = original.braceRadius + 2e-8;
    EXPECT_FALSE(near.IsEqual(original));
    EXPECT_TRUE(original.Clone()->IsEqual(original));
}

} // namespace
