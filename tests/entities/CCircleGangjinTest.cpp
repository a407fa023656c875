// The circular stirrup: defaults, the hooks of the worked example, radius
// setting, the scale and mirror rules, hits, box, equality and drawing.
#include "ConstructionTestSupport.h"
#include "PickTolerance.h"

#include "entities/construction/CCircleGangjin.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CCircle.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectArc;
using vkl::test::ExpectPos;

// Checks a circle with two hook arcs, defined by a centre, a handle point that fixes radius and
// direction, a hook radius and a hook angle. Most tests take the shape apart with `PartsOf`, which
// yields the circle first and then the two hooks, and compare those parts with worked coordinates.
// Edits such as scaling and mirroring are judged by the stored values or by the parts they
// produce, and the drawing test reads ink back from the canvas.
class CircleGangjin : public vkl::test::ConstructionTest {};

TEST_F(CircleGangjin, Defaults)
{
    const std::unique_ptr<CEntity> made = CreateEntityByType(vkl::TypeCircleGangjin);
    const auto* stirrup = dynamic_cast<const CCircleGangjin*>(made.get());
    // The cast of a null pointer is null too, so this one check covers both a failed creation and
    // a wrong class.
    ASSERT_NE(stirrup, nullptr);
    EXPECT_EQ(stirrup->GetType(), 34);
    EXPECT_EQ(stirrup->displayName, QStringLiteral("圆箍筋"));
    EXPECT_FLOAT_EQ(stirrup->penWidth, 1.0f);
    EXPECT_DOUBLE_EQ(stirrup->hookRadius, 2.0);
    // This is 20° in radians, the same value as the `Pi` expression for the placed stirrup below.
    EXPECT_DOUBLE_EQ(stirrup->hookAngle, 0.3490658503988659);

    const CCircleGangjin placed(CVklPos(1, 1), CVklPos(4, 5));
    EXPECT_DOUBLE_EQ(placed.GetRadius(), 5.0);
    EXPECT_DOUBLE_EQ(placed.hookAngle, Pi * 20.0 / 180.0);
}

TEST_F(CircleGangjin, WorkedExampleHooksTurnInwardsEitherSideOfTheHandle)
{
    CCircleGangjin stirrup(CVklPos(0, 0), CVklPos(10, 0));
    stirrup.SetPenColor(0x00FF00);
    const vkl::PartList parts = vkl::PartsOf(stirrup);
    ASSERT_EQ(parts.size(), 3u);
    const auto* circle = dynamic_cast<const CCircle*>(parts[0].get());
    ASSERT_NE(circle, nullptr);
    ExpectPos(circle->centre, 0, 0);
    EXPECT_DOUBLE_EQ(circle->radius, 10.0);
    // The hook starts on the circle at 20° and runs inwards by twice the hook radius, from
    // distance 10 to 10 − 2·2 = 6. Its third point is the middle of that chord, at distance 8,
    // moved 2 sideways away from the handle. The second hook is the same with y negated.
    ExpectArc(parts[1].get(), {9.3969, 3.4202}, {5.6382, 2.0521}, {6.8335, 4.6155});
    ExpectArc(parts[2].get(), {9.3969, -3.4202}, {5.6382, -2.0521}, {6.8335, -4.6155});
    for (const auto& part : parts)
        EXPECT_EQ(part->penColor, 0x00FF00);
}

TEST_F(CircleGangjin, SetRadiusKeepsCentreAndDirection)
{
    CCircleGangjin stirrup(CVklPos(1, 1), CVklPos(4, 5));
    // The direction from (1, 1) to (4, 5) is (3, 4)/5, so radius 10 puts the handle at (1 + 6, 1 +
    // 8).
    stirrup.SetRadius(10);
    ExpectPos(stirrup.startPoint, 1, 1);
    ExpectPos(stirrup.endPoint, 7, 9);
    // A handle on the centre has direction 0: the new handle lies to its +x side.
    CCircleGangjin dot(CVklPos(2, 3), CVklPos(2, 3));
    dot.SetRadius(4);
    ExpectPos(dot.endPoint, 6, 3);
}

TEST_F(CircleGangjin, ScaleKeepsACircleAndTheHookAngle)
{
    CCircleGangjin even(CVklPos(0, 0), CVklPos(10, 0));
    even.Scale(CVklPos(0, 0), 2, 2);
    EXPECT_DOUBLE_EQ(even.GetRadius(), 20);
    EXPECT_DOUBLE_EQ(even.hookRadius, 4);
    EXPECT_DOUBLE_EQ(even.hookAngle, Pi * 20.0 / 180.0);

    // Unequal factors: the radius is the distance of the scaled points.
    CCircleGangjin uneven(CVklPos(0, 0), CVklPos(0, 10));
    // The handle (0, 10) stays put because x is 0 and y is scaled by 1, so the radius remains 10.
    // The hook radius follows the mean of the factors: 2 · (2 + 1)/2 = 3.
    uneven.Scale(CVklPos(0, 0), 2, 1);
    EXPECT_DOUBLE_EQ(uneven.GetRadius(), 10);
    EXPECT_DOUBLE_EQ(uneven.hookRadius, 3);
    const vkl::PartList parts = vkl::PartsOf(uneven);
    EXPECT_DOUBLE_EQ(dynamic_cast<const CCircle&>(*parts[0]).radius, 10);
}

TEST_F(CircleGangjin, MirrorGivesTheMirrorImage)
{
    const CCircleGangjin original(CVklPos(2, 1), PolarPos(CVklPos(2, 1), 10, Pi / 6));
    CCircleGangjin mirrored(original);
    const CVklPos a1(0, -3);
    const CVklPos a2(5, -1);
    // The axis is slanted and misses the centre, so both coordinates of the points change.
    mirrored.Mirror(a1, a2);
    const vkl::PartList before = vkl::PartsOf(original);
    const vkl::PartList after = vkl::PartsOf(mirrored);
    // The hooks are symmetric about C → E, so the mirrored first hook is the
    // image of the original second one and the other way round.
    for (const auto& [was, now] : {std::pair{1, 2}, std::pair{2, 1}}) {
        const auto& arc = dynamic_cast<const CArc&>(*before[was]);
        ExpectArc(after[now].get(), MirrorPos(arc.startPoint, a1, a2), MirrorPos(arc.endPoint, a1, a2),
                  MirrorPos(arc.thirdPoint, a1, a2), 1e-9);
    }
}

TEST_F(CircleGangjin, HitsTheCircleAndTheHooksAndIsBoundedByThem)
{
    const CCircleGangjin stirrup(CVklPos(0, 0), CVklPos(10, 0));
    EntityTestContext ctx;
    EXPECT_TRUE(stirrup.HitTest(ctx.dm, CVklPos(0, 10.1), vkl::test::kScreenPickTolerancePx));
    EXPECT_TRUE(stirrup.HitTest(ctx.dm, CVklPos(6.8335, 4.6155), vkl::test::kScreenPickTolerancePx));
    // The radius handle line itself is not part of the shape.
    EXPECT_FALSE(stirrup.HitTest(ctx.dm, CVklPos(3, 0), vkl::test::kScreenPickTolerancePx));
    CBoundRect box;
    stirrup.GetBoundRect(box);
    EXPECT_NEAR(box.minX, -10, 1e-9);
    // The hooks curl inside the circle here, so the circle alone sets the box.
    EXPECT_NEAR(box.maxY, 10, 1e-9);
    EXPECT_TRUE(stirrup.IsInsideRect(-11, -11, 11, 11));
    // The right edge at 9 cuts the circle, which reaches x = 10.
    EXPECT_FALSE(stirrup.IsInsideRect(-11, -11, 9, 11));
}

TEST_F(CircleGangjin, LargeHooksRunPastTheCentre)
{
    CCircleGangjin stirrup(CVklPos(0, 0), CVklPos(10, 0));
    stirrup.hookRadius = 8;
    const vkl::PartList parts = vkl::PartsOf(stirrup);
    // The chord of 16 from a point at radius 10 ends 6 beyond the centre.
    EXPECT_NEAR(PosDistance(parts[1]->GetEndPoint(), CVklPos(0, 0)), 6, 1e-9);
    // The distance alone would not do: a hook radius of 2 also ends 6 from the centre, but on the
    // near side. The negative x shows that the end has passed the centre.
    EXPECT_LT(parts[1]->GetEndPoint().x, 0);
}

TEST_F(CircleGangjin, EqualityComparesBothHookValues)
{
    const CCircleGangjin a(CVklPos(0, 0), CVklPos(10, 0));
    CCircleGangjin b(a);
    b.hookAngle += 1e-9;
    b.hookRadius -= 1e-9;
    EXPECT_TRUE(a.IsEqual(b));
    // The hook radius still differs by just 1e-9, which was accepted above, so the angle alone
    // decides. The tolerance lies between 1e-9 and 1e-7.
    b.hookAngle = a.hookAngle + 1e-7;
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_TRUE(a.Clone()->IsEqual(a));
}

TEST_F(CircleGangjin, DrawsCircleAndHooks)
{
    EntityTestContext ctx;
    const CCircleGangjin stirrup(CVklPos(0, 0), CVklPos(20, 0));
    CCircleGangjin drawn(stirrup);
    drawn.Draw(ctx.dm);
    const QImage& image = ctx.Finish();
    EXPECT_TRUE(vkl::test::Inked(ctx, image, 0, 20));
    EXPECT_TRUE(vkl::test::Inked(ctx, image, -20, 0));
    // The bulge of each hook, inside the circle.
    const vkl::PartList parts = vkl::PartsOf(stirrup);
    for (const int i : {1, 2}) {
        // The bulge is taken from the computed parts, so the pixel checked follows the hook
        // geometry.
        const CVklPos bulge = dynamic_cast<const CArc&>(*parts[i]).thirdPoint;
        EXPECT_TRUE(vkl::test::Inked(ctx, image, bulge.x, bulge.y)) << i;
    }
    EXPECT_FALSE(vkl::test::Inked(ctx, image, 0, 0));
    // (10, 0) lies on the line from centre to handle, which must leave no ink.
    EXPECT_FALSE(vkl::test::Inked(ctx, image, 10, 0));
}

} // namespace
