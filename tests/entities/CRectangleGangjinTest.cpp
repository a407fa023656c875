// The rectangular stirrup: defaults, the hooks of the worked example and of
// turned, square and mirrored boxes, the scale rule, the rectangle's hit
// test, equality and drawing.
#include "ConstructionTestSupport.h"
#include "PickTolerance.h"

#include "entities/construction/CRectangleGangjin.h"
#include "entities/core/EntityTypes.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectLine;
using vkl::test::ExpectPos;

class RectangleGangjin : public vkl::test::ConstructionTest {};

// The common case for the numbers below: a box 20 wide and 10 high with the default hook length 5
// and offset 2. Changing it, or those defaults, changes the expected coordinates.
CRectangleGangjin UprightStirrup()
{
    return CRectangleGangjin(CRectangle(CVklPos(0, 0), CVklPos(20, 10)));
}

TEST_F(RectangleGangjin, DefaultsAndTheBoxConstructorTakeNoStyle)
{
    const std::unique_ptr<CEntity> made = CreateEntityByType(vkl::TypeRectangleGangjin);
    // The factory returns the base type, so the cast also checks which class was made. The pointer
    // is borrowed from made, which keeps ownership.
    const auto* stirrup = dynamic_cast<const CRectangleGangjin*>(made.get());
    ASSERT_NE(stirrup, nullptr);
    EXPECT_EQ(stirrup->GetType(), 35);
    EXPECT_EQ(stirrup->displayName, QStringLiteral("矩形箍筋"));
    EXPECT_FLOAT_EQ(stirrup->penWidth, 1.0f);
    EXPECT_DOUBLE_EQ(stirrup->hookLength, 5.0);
    EXPECT_DOUBLE_EQ(stirrup->hookOffset, 2.0);

    CRectangle box(CVklPos(0, 0), CVklPos(20, 10));
    box.SetPenColor(0x0000FF);
    box.SetPenWidth(3.0f);
    const CRectangleGangjin fromBox(box);
    // Just the corners are taken from the box: its red pen of width 3 is dropped for the stirrup's
    // own defaults, black and 1.
    EXPECT_EQ(fromBox.penColor, 0);
    EXPECT_FLOAT_EQ(fromBox.penWidth, 1.0f);
    EXPECT_EQ(fromBox.GetType(), 35);
    ExpectPos(fromBox.topRight, 20, 10);
    ExpectPos(fromBox.bottomLeft, 0, 0);
}

TEST_F(RectangleGangjin, WorkedExampleHooksPointAlongTheCornerBisector)
{
    CRectangleGangjin stirrup = UprightStirrup();
    stirrup.SetPenColor(0x0000FF);
    // The order of the parts matters to the tests below: the box first, then the hook starting on
    // the top side, then the one starting on the right side.
    const vkl::PartList parts = vkl::PartsOf(stirrup);
    ASSERT_EQ(parts.size(), 3u);
    const auto* box = dynamic_cast<const CRectangle*>(parts[0].get());
    ASSERT_NE(box, nullptr);
    // The box part is a plain rectangle of type 3, not another stirrup.
    EXPECT_EQ(box->GetType(), 3);
    EXPECT_TRUE(SamePos(box->topRight, stirrup.topRight));
    // The start is the offset 2 left of the corner, 20 - 2 = 18. The hook then runs 5 at 45
    // degrees, which is 3.5355 on each axis, to (14.4645, 6.4645).
    ExpectLine(parts[1].get(), {18, 10}, {14.4645, 6.4645});
    ExpectLine(parts[2].get(), {20, 8}, {16.4645, 4.4645});
    for (const auto& part : parts)
        EXPECT_EQ(part->penColor, 0x0000FF);
}

TEST_F(RectangleGangjin, HooksTurnWithTheBoxAndAimAtASquaresOppositeCorner)
{
    CRectangleGangjin turned = UprightStirrup();
    const CVklPos c(3, -2);
    turned.Rotate(c, Pi / 6);
    const vkl::PartList parts = vkl::PartsOf(turned);
    // The expected ends are the upright example's points turned about the same centre, so the
    // hooks have to follow the box's own sides and not the page axes.
    ExpectLine(parts[1].get(), RotatePos(CVklPos(18, 10), c, Pi / 6), RotatePos(CVklPos(14.4645, 6.4645), c, Pi / 6));
    ExpectLine(parts[2].get(), RotatePos(CVklPos(20, 8), c, Pi / 6), RotatePos(CVklPos(16.4645, 4.4645), c, Pi / 6));

    const CRectangleGangjin square(CRectangle(CVklPos(0, 0), CVklPos(10, 10)));
    const vkl::PartList squareParts = vkl::PartsOf(square);
    for (const int i : {1, 2}) {
        const auto& hook = dynamic_cast<const CLine&>(*squareParts[i]);
        // In a square the corner's bisector is also the diagonal. In the 20 by 10 box it is not,
        // so aiming at the opposite corner would pass here and fail the worked example.
        EXPECT_NEAR(hook.GetAngle(), PosAngle(square.topRight, square.bottomLeft), 1e-12);
    }
}

TEST_F(RectangleGangjin, AfterAMirrorTheHooksStandAtTheNewTopRightCorner)
{
    CRectangleGangjin stirrup = UprightStirrup();
    stirrup.Mirror(CVklPos(30, 0), CVklPos(30, 1));
    // The box now spans x 40 to 60; its top-right corner is (60, 10).
    ExpectPos(stirrup.topRight, 60, 10);
    const vkl::PartList parts = vkl::PartsOf(stirrup);
    // The hooks are worked out afresh from the new top-right corner, so they start at 60 - 2 = 58.
    // Mirroring the old hook instead would have put its start at x = 42.
    ExpectLine(parts[1].get(), {58, 10}, {54.4645, 6.4645});
    ExpectLine(parts[2].get(), {60, 8}, {56.4645, 4.4645});
}

TEST_F(RectangleGangjin, ScaleGrowsBothHookValuesByTheMeanFactor)
{
    CRectangleGangjin stirrup = UprightStirrup();
    stirrup.Scale(CVklPos(0, 0), 2, 1);
    // The mean of 2 and 1 is 1.5, so the length goes from 5 to 7.5 and the offset from 2 to 3. The
    // box itself uses each factor on its own axis and becomes 40 wide.
    EXPECT_DOUBLE_EQ(stirrup.hookLength, 7.5);
    EXPECT_DOUBLE_EQ(stirrup.hookOffset, 3.0);
    EXPECT_DOUBLE_EQ(stirrup.GetWidth(), 40);
}

TEST_F(RectangleGangjin, AnOffsetBeyondTheTopSideStartsTheHookOnItsExtension)
{
    CRectangleGangjin stirrup = UprightStirrup();
    stirrup.hookOffset = 25;
    const vkl::PartList parts = vkl::PartsOf(stirrup);
    // The offset is not limited to the side's length: 20 - 25 = -5 places the start 5 units past
    // the top-left corner.
    ExpectPos(parts[1]->GetStartPoint(), -5, 10);
}

TEST_F(RectangleGangjin, PicksAndBoxAreTheRectanglesAlone)
{
    const CRectangleGangjin stirrup = UprightStirrup();
    EntityTestContext ctx;
    // The middle of the first hook lies inside the box, off its sides.
    EXPECT_FALSE(stirrup.HitTest(ctx.dm, CVklPos(16.2322, 8.2322), vkl::test::kScreenPickTolerancePx));
    EXPECT_TRUE(stirrup.HitTest(ctx.dm, CVklPos(10, 0.1), vkl::test::kScreenPickTolerancePx));
    CBoundRect box;
    stirrup.GetBoundRect(box);
    EXPECT_DOUBLE_EQ(box.minX, 0);
    EXPECT_DOUBLE_EQ(box.maxX, 20);
    EXPECT_DOUBLE_EQ(box.maxY, 10);
}

TEST_F(RectangleGangjin, EqualityComparesBothHookValues)
{
    const CRectangleGangjin a = UprightStirrup();
    CRectangleGangjin b(a);
    // A difference of 1e-9 counts as equal and one of 1e-7 does not, so the comparison's tolerance
    // lies between them.
    b.hookLength += 1e-9;
    EXPECT_TRUE(a.IsEqual(b));
    b.hookOffset += 1e-7;
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_TRUE(a.Clone()->IsEqual(a));
    // A rectangle with the same corners is still a different kind of entity, so it is not equal.
    EXPECT_FALSE(a.IsEqual(CRectangle(CVklPos(0, 0), CVklPos(20, 10))));
}

TEST_F(RectangleGangjin, DrawsTheBoxAndBothHooks)
{
    EntityTestContext ctx;
    // The top-right corner is (20, 10) again, so the hooks start at the same points as in the
    // worked example although the box is larger.
    CRectangleGangjin stirrup(CRectangle(CVklPos(-20, -10), CVklPos(20, 10)));
    stirrup.Draw(ctx.dm);
    const QImage& image = ctx.Finish();
    EXPECT_TRUE(vkl::test::Inked(ctx, image, 0, 10));
    EXPECT_TRUE(vkl::test::Inked(ctx, image, -20, 0));
    // The middles of the two hooks, 2.5 along the bisector from their starts.
    EXPECT_TRUE(vkl::test::Inked(ctx, image, 18 - 1.7678, 10 - 1.7678));
    EXPECT_TRUE(vkl::test::Inked(ctx, image, 20 - 1.7678, 8 - 1.7678));
    EXPECT_FALSE(vkl::test::Inked(ctx, image, 0, 0));
    // This point is close to the first hook but off its line, about 1.4 away, so a hook drawn at a
    // wrong angle or a filled corner could show up here.
    EXPECT_FALSE(vkl::test::Inked(ctx, image, 14, 8));
}

} // namespace
