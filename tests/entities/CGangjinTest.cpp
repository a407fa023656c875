// The rebar: defaults, the hooks of the worked example and of every hook
// setting, the mirror and scale rules, box, hits, equality and drawing.
#include "ConstructionTestSupport.h"
#include "PickTolerance.h"

#include "entities/construction/CGangjin.h"
#include "entities/core/EntityTypes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectArc;
using vkl::test::ExpectLine;
using vkl::test::ExpectPos;

// Builds bars from two points, expands them with vkl::PartsOf and compares the parts with
// coordinates worked out by hand. The bar comes first in the part list, then the start hook, then
// the end hook, and a hook that is switched off leaves no gap. Tests that need just one hook call
// MakeStartHook or MakeEndHook directly. The transform tests change the bar and then rebuild its
// hooks, because the hooks follow from the end points, the signed radius and the two hook
// settings. Hit and drawing tests also need an EntityTestContext.
class Gangjin : public vkl::test::ConstructionTest {};

TEST_F(Gangjin, DefaultsFromTheFactoryAndTheTwoPointConstructor)
{
    // The factory returns a plain CEntity, so the cast proves the class, and the ASSERT stops the
    // test before a null pointer is used.
    const std::unique_ptr<CEntity> made = CreateEntityByType(vkl::TypeGangjin);
    const auto* rebar = dynamic_cast<const CGangjin*>(made.get());
    ASSERT_NE(rebar, nullptr);
    EXPECT_EQ(rebar->GetType(), 33);
    EXPECT_EQ(rebar->displayName, QStringLiteral("钢筋"));
    EXPECT_FLOAT_EQ(rebar->penWidth, 1.0f);
    EXPECT_EQ(rebar->fillStyle, vkl::FillStyleNone);
    EXPECT_DOUBLE_EQ(rebar->hookRadius, 2.0);
    EXPECT_EQ(rebar->hookEnds, CGangjin::HookBothEnds);
    EXPECT_EQ(rebar->hookKind, CGangjin::HookCurved);

    const CGangjin bar(CVklPos(1, 2), CVklPos(3, 4));
    ExpectPos(bar.startPoint, 1, 2);
    ExpectPos(bar.endPoint, 3, 4);
    EXPECT_FLOAT_EQ(bar.penWidth, 1.0f);
    EXPECT_DOUBLE_EQ(bar.hookRadius, 2.0);
}

TEST_F(Gangjin, WorkedExampleHooksAreSemicirclesBulgingAwayFromTheBar)
{
    CGangjin rebar(CVklPos(0, 0), CVklPos(100, 0));
    rebar.SetPenColor(0x0000FF);
    rebar.SetLayer(4);
    const vkl::PartList parts = vkl::PartsOf(rebar);
    ASSERT_EQ(parts.size(), 3u);
    ExpectLine(parts[0].get(), {0, 0}, {100, 0});
    // The three points are the foot on the bar, the free end and the middle of the bulge. With
    // radius 2 the free end lies 2 × 2 = 4 above the bar, and the bulge reaches x = 0 − 2 = −2
    // here and 100 + 2 = 102 at the other end.
    ExpectArc(parts[1].get(), {0, 0}, {0, 4}, {-2, 2});
    ExpectArc(parts[2].get(), {100, 0}, {100, 4}, {102, 2});
    // Every part carries the rebar's whole style.
    for (const auto& part : parts) {
        EXPECT_EQ(part->penColor, 0x0000FF);
        EXPECT_FLOAT_EQ(part->penWidth, 1.0f);
        EXPECT_EQ(part->layer, 4);
        EXPECT_EQ(part->displayName, QStringLiteral("钢筋"));
    }
}

TEST_F(Gangjin, HookEndsChooseWhichHooksAreBuilt)
{
    struct Case {
        std::int32_t ends;
        bool start;
        bool end;
    };
    // 0 builds both hooks, 1 the start hook and 2 the end hook. The values −1 and 3 lie on either
    // side of that range and give the bare bar.
    const Case cases[] = {{0, true, true}, {1, true, false}, {2, false, true}, {-1, false, false}, {3, false, false}};
    for (const Case& c : cases) {
        CGangjin rebar(CVklPos(0, 0), CVklPos(100, 0));
        rebar.hookEnds = c.ends;
        const vkl::PartList parts = vkl::PartsOf(rebar);
        ASSERT_EQ(parts.size(), 1u + c.start + c.end) << c.ends;
        if (c.start) {
            EXPECT_TRUE(SamePos(parts[1]->GetStartPoint(), CVklPos(0, 0))) << c.ends;
        }
        if (c.end) {
            // back() finds the end hook whether it stands at index 2 after a start hook or at
            // index 1 on its own.
            EXPECT_TRUE(SamePos(parts.back()->GetStartPoint(), CVklPos(100, 0))) << c.ends;
        }
    }
}

TEST_F(Gangjin, WithoutHooksOnlyTheBarIsBoundedAndHit)
{
    CGangjin rebar(CVklPos(0, 0), CVklPos(100, 0));
    rebar.hookEnds = CGangjin::HookNoEnd;
    CBoundRect box;
    rebar.GetBoundRect(box);
    EXPECT_DOUBLE_EQ(box.minX, 0);
    EXPECT_DOUBLE_EQ(box.maxX, 100);
    EXPECT_DOUBLE_EQ(box.maxY, 0);
    EntityTestContext ctx;
    // This is the middle of the start hook's bulge, about 2.8 from the nearest point of the bar,
    // so only a hook could make it a hit.
    EXPECT_FALSE(rebar.HitTest(ctx.dm, CVklPos(-2, 2), vkl::test::kScreenPickTolerancePx));
    EXPECT_TRUE(rebar.HitTest(ctx.dm, CVklPos(50, 0.2), vkl::test::kScreenPickTolerancePx));
}

TEST_F(Gangjin, StraightHooksAreTwiceTheRadiusLongAndUnknownKindsMakeNone)
{
    CGangjin rebar(CVklPos(0, 0), CVklPos(100, 0));
    rebar.hookKind = CGangjin::HookStraight;
    vkl::PartList parts = vkl::PartsOf(rebar);
    ASSERT_EQ(parts.size(), 3u);
    // The length is 2 × 2 = 4, so a straight hook ends where the curved one would: (0, 4) and
    // (100, 4).
    ExpectLine(parts[1].get(), {0, 0}, {0, 4});
    ExpectLine(parts[2].get(), {100, 0}, {100, 4});

    rebar.hookKind = 7;
    parts = vkl::PartsOf(rebar);
    ASSERT_EQ(parts.size(), 1u);
    // An unknown kind gives a null hook even though hookEnds still asks for both, so a caller has
    // to test the pointer before using it.
    EXPECT_EQ(rebar.MakeStartHook(), nullptr);
}

TEST_F(Gangjin, NegativeRadiusPutsTheHooksOnTheRight)
{
    CGangjin rebar(CVklPos(0, 0), CVklPos(100, 0));
    rebar.hookRadius = -2.0;
    const vkl::PartList parts = vkl::PartsOf(rebar);
    // The sign picks the side across the bar and nothing else: the free end moves to y = 2 × −2 =
    // −4, while the bulge still points outwards, to x = −2 and x = 102.
    ExpectArc(parts[1].get(), {0, 0}, {0, -4}, {-2, -2});
    ExpectArc(parts[2].get(), {100, 0}, {100, -4}, {102, -2});
}

TEST_F(Gangjin, ZeroLengthBarTakesDirectionZeroSoItsHooksPointUp)
{
    const CGangjin rebar(CVklPos(5, 5), CVklPos(5, 5));
    // Both hooks share their feet and free ends, 5 + 4 = 9, and differ only in the bulge, 5 − 2 =
    // 3 against 5 + 2 = 7.
    ExpectArc(rebar.MakeStartHook().get(), {5, 5}, {5, 9}, {3, 7});
    ExpectArc(rebar.MakeEndHook().get(), {5, 5}, {5, 9}, {7, 7});
}

TEST_F(Gangjin, MirrorGivesTheMirrorImageAndTwiceRestores)
{
    const CGangjin original(CVklPos(0, 0), CVklPos(10, 0));
    CGangjin mirrored(original);
    // About the horizontal y = −5: the bar lands on y = −10 and its hooks,
    // which pointed up, now point down.
    mirrored.Mirror(CVklPos(0, -5), CVklPos(1, -5));
    // The mirrored bar still runs towards +x, so its left side is still up. Without the change of
    // sign the hook would end at y = −6 instead of −10 − 4 = −14.
    EXPECT_DOUBLE_EQ(mirrored.hookRadius, -2.0);
    ExpectArc(mirrored.MakeStartHook().get(), {0, -10}, {0, -14}, {-2, -12});
    mirrored.Mirror(CVklPos(0, -5), CVklPos(1, -5));
    EXPECT_TRUE(mirrored.IsEqual(original));
}

TEST_F(Gangjin, ScaleGrowsTheRadiusByTheMeanFactorAndRotationKeepsIt)
{
    CGangjin rebar(CVklPos(0, 0), CVklPos(10, 0));
    // The mean of 2 and 1 is 1.5, so the radius becomes 2 × 1.5 = 3, while the end point takes the
    // x factor alone and goes from 10 to 20.
    rebar.Scale(CVklPos(0, 0), 2.0, 1.0);
    ExpectPos(rebar.endPoint, 20, 0);
    EXPECT_DOUBLE_EQ(rebar.hookRadius, 3.0);

    CGangjin turned(CVklPos(0, 0), CVklPos(10, 0));
    turned.Rotate(CVklPos(0, 0), Pi * 0.5);
    EXPECT_DOUBLE_EQ(turned.hookRadius, 2.0);
    // The hooks turn with the bar: left of +y is −x.
    ExpectArc(turned.MakeStartHook().get(), {0, 0}, {-4, 0}, {-2, -2});
}

TEST_F(Gangjin, BoxReachesTheHookDiameterAboveAndTheRadiusBeyondEachEnd)
{
    const CGangjin rebar(CVklPos(0, 0), CVklPos(100, 0));
    CBoundRect box;
    rebar.GetBoundRect(box);
    EXPECT_NEAR(box.minX, -2, 1e-9);
    EXPECT_NEAR(box.maxX, 102, 1e-9);
    EXPECT_NEAR(box.minY, 0, 1e-9);
    EXPECT_NEAR(box.maxY, 4, 1e-9);
    // The box −2..102 by 0..4 fits inside this window with a margin of 1 on every side.
    EXPECT_TRUE(rebar.IsInsideRect(-3, -1, 103, 5));
    // A window round the bar alone leaves the hooks out.
    EXPECT_FALSE(rebar.IsInsideRect(-1, -1, 101, 3));
}

TEST_F(Gangjin, AClickOnAHookSelectsTheRebar)
{
    const CGangjin rebar(CVklPos(0, 0), CVklPos(100, 0));
    EntityTestContext ctx;
    EXPECT_TRUE(rebar.HitTest(ctx.dm, CVklPos(-2, 2), vkl::test::kScreenPickTolerancePx));
    // This point lies 0.1 outside the arc and so relies on the pick tolerance. The next one is
    // inside the box but 2 above the bar, which shows that being in the box is not enough for a
    // hit.
    EXPECT_TRUE(rebar.HitTest(ctx.dm, CVklPos(102.1, 2), vkl::test::kScreenPickTolerancePx));
    EXPECT_FALSE(rebar.HitTest(ctx.dm, CVklPos(50, 2), vkl::test::kScreenPickTolerancePx));
}

TEST_F(Gangjin, EqualityToleratesTinyRadiusDifferencesOnly)
{
    const CGangjin a(CVklPos(0, 0), CVklPos(10, 0));
    CGangjin b(a);
    b.hookRadius += 1e-9;
    EXPECT_TRUE(a.IsEqual(b));
    // Set afresh from a, so the two differences do not add up. The tolerance for the radius lies
    // between 1e-9 and 1e-7.
    b.hookRadius = a.hookRadius + 1e-7;
    EXPECT_FALSE(a.IsEqual(b));
    CGangjin c(a);
    c.hookKind = CGangjin::HookStraight;
    EXPECT_FALSE(a.IsEqual(c));
    CGangjin d(a);
    d.hookEnds = CGangjin::HookEndOnly;
    EXPECT_FALSE(a.IsEqual(d));
    EXPECT_TRUE(a.Clone()->IsEqual(a));
    EXPECT_FALSE(a.IsEqual(CLine(CVklPos(0, 0), CVklPos(10, 0))));
}

TEST_F(Gangjin, DrawsTheBarAndItsHooksInThePen)
{
    EntityTestContext ctx;
    CGangjin rebar(CVklPos(-20, 0), CVklPos(20, 0));
    rebar.hookRadius = 3.0;
    rebar.SetPenColor(0x0000FF);
    rebar.Draw(ctx.dm);
    const QImage& image = ctx.Finish();
    EXPECT_TRUE(vkl::test::Inked(ctx, image, 0, 0));
    // The bulges of both hooks, and the hooks' far ends above the bar.
    EXPECT_TRUE(vkl::test::Inked(ctx, image, -23, 3));
    EXPECT_TRUE(vkl::test::Inked(ctx, image, 23, 3));
    EXPECT_TRUE(vkl::test::Inked(ctx, image, -20, 6));
    // Nothing below the bar or inside a hook.
    EXPECT_FALSE(vkl::test::Inked(ctx, image, -21, -3));
    // The point is inside the half circle round (−20, 3), 2 short of the arc and 1 from the line
    // joining its ends, so a filled hook would fail here.
    EXPECT_FALSE(vkl::test::Inked(ctx, image, -21, 3));
}

} // namespace
