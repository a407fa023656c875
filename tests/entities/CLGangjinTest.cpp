// The L-shaped stirrup: defaults, the outline and hooks of the worked
// example for both sides, the crossing inner sides, the setters' clamps, the
// leg-width grips and their drags, the mirror and scale rules, hits, an
// unknown side, equality and drawing.
#include "ConstructionTestSupport.h"
#include "PickTolerance.h"

#include "entities/construction/CLGangjin.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/EntityTypes.h"

#include "foundation/geometry/Crossings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectArc;
using vkl::test::ExpectPoints;
using vkl::test::ExpectPos;

// Checks the L-shaped stirrup, whose shape follows from its box, two leg sizes, a hook radius and
// a side. GetOutlinePoints turns these into seven numbered points; the parts, hits and leg grips
// are tested against that outline, so the numbering matters throughout. Points 0 and 6 are the
// inner ends where the hooks start, points 1 and 5 carry the leg sizes, and points 2 to 4 are box
// corners. Most tests start from Example and change a single thing, and the drawing tests use
// boxes centred on the origin.
class LGangjin : public vkl::test::ConstructionTest {
protected:
    // The worked example's box: 20 × 20 from the origin, legs 10, hooks 2.
    static CLGangjin Example(std::int32_t side)
    {
        CLGangjin stirrup(CRectangle(CVklPos(0, 0), CVklPos(20, 20)));
        // Written straight to the field with no check, which lets a test pass a value that is
        // neither left nor right.
        stirrup.side = side;
        return stirrup;
    }
    EntityTestContext ctx;
};

TEST_F(LGangjin, DefaultsAndTheBoxConstructorsHalfLegs)
{
    const std::unique_ptr<CEntity> made = CreateEntityByType(vkl::TypeLGangjin);
    // The cast yields null both for a missing entity and for one of another type, so the one
    // assertion below covers both.
    const auto* stirrup = dynamic_cast<const CLGangjin*>(made.get());
    ASSERT_NE(stirrup, nullptr);
    EXPECT_EQ(stirrup->GetType(), 36);
    EXPECT_EQ(stirrup->displayName, QStringLiteral("L形箍筋"));
    EXPECT_FLOAT_EQ(stirrup->penWidth, 1.0f);
    EXPECT_DOUBLE_EQ(stirrup->verticalLegWidth, 10.0);
    EXPECT_DOUBLE_EQ(stirrup->horizontalLegHeight, 10.0);
    EXPECT_DOUBLE_EQ(stirrup->hookRadius, 2.0);
    EXPECT_EQ(stirrup->side, CLGangjin::SideLeft);

    CRectangle box(CVklPos(0, 0), CVklPos(30, 16));
    box.SetPenColor(0x0000FF);
    const CLGangjin fromBox(box);
    // Each leg takes half of its own box dimension: 30 / 2 = 15 across and 16 / 2 = 8 up. The
    // box's pen colour is not taken over.
    EXPECT_DOUBLE_EQ(fromBox.verticalLegWidth, 15.0);
    EXPECT_DOUBLE_EQ(fromBox.horizontalLegHeight, 8.0);
    EXPECT_EQ(fromBox.penColor, 0);
    ExpectPos(fromBox.topLeft, 0, 16);
}

TEST_F(LGangjin, WorkedExampleLeftL)
{
    const CLGangjin stirrup = Example(CLGangjin::SideLeft);
    // The walk runs down-to-up on the vertical leg's inner side, round the outer L, and back along
    // the horizontal leg's inner side. Both inner ends stop one hook radius short of the outer
    // side, hence the 2 in (10, 2) and (2, 10).
    ExpectPoints(stirrup.GetOutlinePoints(), {{10, 2}, {10, 20}, {0, 20}, {0, 0}, {20, 0}, {20, 10}, {2, 10}});
    const vkl::PartList parts = vkl::PartsOf(stirrup);
    ASSERT_EQ(parts.size(), 3u);
    // The hook is a half circle of radius 2 about (8, 2). It starts at point 0, ends at (6, 2) and
    // touches the bottom side at (8, 0).
    ExpectArc(parts[0].get(), {10, 2}, {6, 2}, {8, 0});
    const auto* polyline = dynamic_cast<const CBreakLine*>(parts[1].get());
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->vertices.size(), 7u);
    // The second hook has its centre at (2, 8) and touches the left side at (0, 8).
    ExpectArc(parts[2].get(), {2, 10}, {2, 6}, {0, 8});
}

TEST_F(LGangjin, RightLIsTheMirroredWalk)
{
    const CLGangjin stirrup = Example(CLGangjin::SideRight);
    // Each x becomes 20 − x while the order stays, so points 1 and 5 still stand for the vertical
    // and the horizontal leg. Point 0 does not move because a leg of 10 is half the box.
    ExpectPoints(stirrup.GetOutlinePoints(), {{10, 2}, {10, 20}, {20, 20}, {20, 0}, {0, 0}, {0, 10}, {18, 10}});
    const vkl::PartList parts = vkl::PartsOf(stirrup);
    ExpectArc(parts[0].get(), {10, 2}, {14, 2}, {12, 0});
    ExpectArc(parts[2].get(), {18, 10}, {18, 6}, {20, 8});
}

TEST_F(LGangjin, TheTwoInnerSidesCross)
{
    CLGangjin stirrup = Example(CLGangjin::SideLeft);
    // Unequal legs, so that swapping the two sizes would move the crossing.
    stirrup.verticalLegWidth = 6;
    stirrup.horizontalLegHeight = 7;
    const std::vector<CVklPos> p = stirrup.GetOutlinePoints();
    // Points 0 and 1 span the line x = 6, points 5 and 6 the line y = 7, and they meet at (6, 7).
    const auto crossing = vkl::SegmentCrossing({p[0], p[1]}, {p[5], p[6]});
    ASSERT_TRUE(crossing.has_value());
    ExpectPos(*crossing, 6, 7, 1e-9);
}

TEST_F(LGangjin, SettersClampTheLegsToTheBox)
{
    CLGangjin stirrup = Example(CLGangjin::SideLeft);
    // The calls build on one another. Widening the box leaves the leg at 10, while shrinking it to
    // 4 pulls the leg down to 4.
    stirrup.SetStirrupLength(30);
    EXPECT_DOUBLE_EQ(stirrup.GetWidth(), 30);
    EXPECT_DOUBLE_EQ(stirrup.verticalLegWidth, 10);
    stirrup.SetStirrupLength(4);
    EXPECT_DOUBLE_EQ(stirrup.verticalLegWidth, 4);
    // The stirrup's width is the height of its box, so it limits the horizontal leg and not the
    // vertical one.
    stirrup.SetStirrupWidth(5);
    EXPECT_DOUBLE_EQ(stirrup.GetHeight(), 5);
    EXPECT_DOUBLE_EQ(stirrup.horizontalLegHeight, 5);
    // The box is now 4 × 5, so 50 is cut to 4 here and 9 is cut to 5 below, while 2 fits and is
    // kept.
    stirrup.SetVerticalLegWidth(50);
    EXPECT_DOUBLE_EQ(stirrup.verticalLegWidth, 4);
    stirrup.SetHorizontalLegHeight(2);
    EXPECT_DOUBLE_EQ(stirrup.horizontalLegHeight, 2);
    stirrup.SetHorizontalLegHeight(9);
    EXPECT_DOUBLE_EQ(stirrup.horizontalLegHeight, 5);
}

TEST_F(LGangjin, LegGripsDragTheLegSizes)
{
    struct Case {
        std::int32_t side;
        CVklPos from;
        CVklPos to;
        double vertical;
        double horizontal;
    };
    // Only the coordinate across the leg counts: dragging point 1 to (6, 23) gives 6 and ignores
    // the 23. For the right L, a drag to x = 14 gives 20 − 14 = 6.
    const Case cases[] = {
        // Left L: point 1 measures from the left side, point 5 from the bottom.
        {CLGangjin::SideLeft, {10, 20}, {6, 23}, 6, 10},
        {CLGangjin::SideLeft, {10, 20}, {25, 20}, 20, 10}, // beyond the far side: the box width
        {CLGangjin::SideLeft, {10, 20}, {-3, 15}, 3, 10},  // outside on the near side: the distance
        {CLGangjin::SideLeft, {20, 10}, {18, 4}, 10, 4},
        {CLGangjin::SideLeft, {20, 10}, {20, 30}, 10, 20},
        // Right L: point 1 measures from the right side.
        {CLGangjin::SideRight, {10, 20}, {14, 20}, 6, 10},
        {CLGangjin::SideRight, {0, 10}, {1, 3}, 10, 3},
    };
    for (const Case& c : cases) {
        // A fresh stirrup for each case, as the drag changes the leg sizes.
        CLGangjin stirrup = Example(c.side);
        CVklPos grip;
        EXPECT_EQ(stirrup.GetGripAt(ctx.dm, c.from, grip, vkl::test::kScreenPickTolerancePx), GripShape);
        ExpectPos(grip, c.from.x, c.from.y);
        // The drag is told where it began, and that point must be the grip, because it decides
        // which leg is resized.
        stirrup.MoveOrStretch(ctx.dm, c.from, c.to, MoveGrip);
        EXPECT_DOUBLE_EQ(stirrup.verticalLegWidth, c.vertical) << c.to.x << " " << c.to.y;
        EXPECT_DOUBLE_EQ(stirrup.horizontalLegHeight, c.horizontal) << c.to.x << " " << c.to.y;
        // The box stays as it was.
        ExpectPos(stirrup.topRight, 20, 20);
        ExpectPos(stirrup.bottomLeft, 0, 0);
    }
}

TEST_F(LGangjin, TheBoxGripsAreFoundAfterTheLegGripsAndReshapeTheBox)
{
    CLGangjin stirrup = Example(CLGangjin::SideLeft);
    CVklPos grip;
    // The left side's midpoint is a box grip only.
    EXPECT_EQ(stirrup.GetGripAt(ctx.dm, CVklPos(0.2, 10), grip, vkl::test::kScreenPickTolerancePx), GripShape);
    // The pick was 0.2 off, but the grip comes back as the exact midpoint.
    ExpectPos(grip, 0, 10);
    stirrup.MoveOrStretch(ctx.dm, CVklPos(0, 10), CVklPos(-5, 10), MoveGrip);
    ExpectPos(stirrup.topLeft, -5, 20);
    // The box is now 25 wide, yet the leg is neither halved anew nor scaled with it.
    EXPECT_DOUBLE_EQ(stirrup.verticalLegWidth, 10);
    // A whole move translates.
    stirrup.MoveOrStretch(ctx.dm, CVklPos(10, 20), CVklPos(11, 21), MoveWhole);
    ExpectPos(stirrup.topLeft, -4, 21);
    EXPECT_DOUBLE_EQ(stirrup.verticalLegWidth, 10);
}

TEST_F(LGangjin, GripsAreDrawnAtTheInnerOutlinePointsOnly)
{
    CLGangjin stirrup(CRectangle(CVklPos(-10, -10), CVklPos(10, 10)));
    // Draw is not called, so all ink in the image comes from the grips.
    stirrup.DrawGrips(ctx.dm);
    const QImage& image = ctx.Finish();
    // Points 1 to 5: (0, 10), (−10, 10), (−10, −10), (10, −10), (10, 0).
    for (const CVklPos& p : {CVklPos(0, 10), CVklPos(-10, 10), CVklPos(-10, -10), CVklPos(10, -10), CVklPos(10, 0)})
        EXPECT_TRUE(vkl::test::Inked(ctx, image, p.x, p.y)) << p.x << " " << p.y;
    // Neither end of the polyline, nor the box's own left-side grip.
    EXPECT_FALSE(vkl::test::Inked(ctx, image, 0, -8));
    EXPECT_FALSE(vkl::test::Inked(ctx, image, -8, 0));
    EXPECT_FALSE(vkl::test::Inked(ctx, image, -10, 0));
}

TEST_F(LGangjin, MirrorGivesTheMirrorImageAboutEitherAxis)
{
    const CLGangjin original = Example(CLGangjin::SideLeft);
    for (const auto& [a1, a2] : {std::pair{CVklPos(0, 0), CVklPos(0, 1)}, std::pair{CVklPos(0, -3), CVklPos(1, -3)}}) {
        CLGangjin mirrored(original);
        mirrored.Mirror(a1, a2);
        // A reflection swaps left and right handedness whichever way its axis runs, so the side
        // changes for the horizontal axis too.
        EXPECT_EQ(mirrored.side, CLGangjin::SideRight);
        std::vector<CVklPos> expected;
        for (const CVklPos& p : original.GetOutlinePoints())
            expected.push_back(MirrorPos(p, a1, a2));
        // The points are compared in order, so the mirrored stirrup must also keep the numbering
        // that the grips rely on.
        ExpectPoints(mirrored.GetOutlinePoints(), expected);
        // Mirroring twice about the same axis must restore the side, the leg sizes and the hooks.
        mirrored.Mirror(a1, a2);
        EXPECT_TRUE(mirrored.IsEqual(original));
    }
    // About a horizontal axis the horizontal leg lies at the visual top.
    CLGangjin flipped(original);
    flipped.Mirror(CVklPos(0, 0), CVklPos(1, 0));
    // Point 5 goes from (20, 10) to (20, −10). The box now spans y from −20 to 0, and the
    // horizontal leg takes its upper half.
    ExpectPos(flipped.GetOutlinePoints()[5], 20, -10);
}

TEST_F(LGangjin, ScaleUsesEachLegsOwnAxis)
{
    CLGangjin stirrup = Example(CLGangjin::SideLeft);
    stirrup.Scale(CVklPos(0, 0), 2, 1);
    EXPECT_DOUBLE_EQ(stirrup.verticalLegWidth, 20);
    EXPECT_DOUBLE_EQ(stirrup.horizontalLegHeight, 10);
    // The radius has no axis of its own and grows by the mean of the two factors: 2 × (2 + 1) / 2
    // = 3.
    EXPECT_DOUBLE_EQ(stirrup.hookRadius, 3);
}

TEST_F(LGangjin, HitsTheDrawnLinesButNotTheInsideAndIsBoundedByItsBox)
{
    const CLGangjin stirrup = Example(CLGangjin::SideLeft);
    // The vertical leg's inner side is at x = 10, so this point is 0.1 beside it.
    EXPECT_TRUE(stirrup.HitTest(ctx.dm, CVklPos(10.1, 12), vkl::test::kScreenPickTolerancePx));
    EXPECT_TRUE(stirrup.HitTest(ctx.dm, CVklPos(8, 0.1), vkl::test::kScreenPickTolerancePx));
    // Inside the box but in the open corner that neither leg covers.
    EXPECT_FALSE(stirrup.HitTest(ctx.dm, CVklPos(15, 15), vkl::test::kScreenPickTolerancePx));
    CBoundRect box;
    stirrup.GetBoundRect(box);
    EXPECT_DOUBLE_EQ(box.maxX, 20);
    EXPECT_DOUBLE_EQ(box.maxY, 20);
    EXPECT_TRUE(stirrup.IsInsideRect(-1, -1, 21, 21));
}

TEST_F(LGangjin, AnUnknownSideHasNoShapeAndNoGrips)
{
    CLGangjin stirrup = Example(5);
    EXPECT_TRUE(stirrup.GetOutlinePoints().empty());
    EXPECT_TRUE(vkl::PartsOf(stirrup).empty());
    EXPECT_FALSE(stirrup.HitTest(ctx.dm, CVklPos(0, 10), vkl::test::kScreenPickTolerancePx));
    CVklPos grip;
    // The point is a corner of the box, but without an outline the box grips are not offered
    // either.
    EXPECT_EQ(stirrup.GetGripAt(ctx.dm, CVklPos(0, 0), grip, vkl::test::kScreenPickTolerancePx), GripNone);
    // A grip drag leaves the box alone, while the whole move below still shifts it.
    stirrup.MoveOrStretch(ctx.dm, CVklPos(0, 0), CVklPos(-5, -5), MoveGrip);
    ExpectPos(stirrup.bottomLeft, 0, 0);
    stirrup.MoveOrStretch(ctx.dm, CVklPos(0, 0), CVklPos(-5, -5), MoveWhole);
    ExpectPos(stirrup.bottomLeft, -5, -5);
    stirrup.Mirror(CVklPos(0, 0), CVklPos(0, 1));
    // An unknown side has no opposite, so mirroring keeps the value.
    EXPECT_EQ(stirrup.side, 5);
}

TEST_F(LGangjin, EqualityTolerances)
{
    const CLGangjin a = Example(CLGangjin::SideLeft);
    struct Case {
        double vertical;
        double horizontal;
        double hook;
        bool equal;
    };
    // Each row changes one value. A difference of 5e-9 is still equal for the vertical leg but not
    // for the horizontal leg or the hook, which are compared more tightly.
    const Case cases[] = {
        {5e-9, 0, 0, true},  {5e-8, 0, 0, false}, {0, 5e-10, 0, true},
        {0, 5e-9, 0, false}, {0, 0, 5e-10, true}, {0, 0, 5e-9, false},
    };
    for (const Case& c : cases) {
        CLGangjin b(a);
        b.verticalLegWidth += c.vertical;
        b.horizontalLegHeight += c.horizontal;
        b.hookRadius += c.hook;
        EXPECT_EQ(a.IsEqual(b), c.equal) << c.vertical << " " << c.horizontal << " " << c.hook;
    }
    CLGangjin other(a);
    other.side = CLGangjin::SideRight;
    EXPECT_FALSE(a.IsEqual(other));
    EXPECT_TRUE(a.Clone()->IsEqual(a));
}

TEST_F(LGangjin, DrawsThePolylineAndBothHooks)
{
    // The box halves to legs of 20, which puts the inner sides on x = 0 and y = 0.
    CLGangjin stirrup(CRectangle(CVklPos(-20, -20), CVklPos(20, 20)));
    stirrup.Draw(ctx.dm);
    const QImage& image = ctx.Finish();
    // The outer L, the two crossing inner sides, and the two hook bulges.
    EXPECT_TRUE(vkl::test::Inked(ctx, image, -20, 0));
    EXPECT_TRUE(vkl::test::Inked(ctx, image, 0, -20));
    EXPECT_TRUE(vkl::test::Inked(ctx, image, 0, 10));
    EXPECT_TRUE(vkl::test::Inked(ctx, image, 10, 0));
    // The first hook starts at (0, −18) and has its lowest point here; the second has its leftmost
    // point at (−20, −2).
    EXPECT_TRUE(vkl::test::Inked(ctx, image, -2, -20));
    EXPECT_TRUE(vkl::test::Inked(ctx, image, -20, -2));
    // The right side above the horizontal leg and the top beyond the
    // vertical leg are open.
    EXPECT_FALSE(vkl::test::Inked(ctx, image, 20, 10));
    EXPECT_FALSE(vkl::test::Inked(ctx, image, 10, 20));
    EXPECT_FALSE(vkl::test::Inked(ctx, image, 10, 10));
}

} // namespace
