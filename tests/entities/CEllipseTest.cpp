// The ellipse: line crossings in its own frame, the radial hit test, the
// break into two elliptic arcs, the outline and region of a turned ellipse,
// and drawing with a hatch fill.
#include "EntityTestContext.h"
#include "PickTolerance.h"
#include "ShapeTestSupport.h"

#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CEllipse.h"
#include "entities/shapes/CEllipseArc.h"

#include "support/EntityContract.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPos;

const double Deg = Pi / 180.0;

// The flat ellipse among the entity contract's states.
[[maybe_unused]] const bool kFlatEllipseSample = vkl::test::AddContractSample(
    vkl::TypeEllipse, "half axes 2 and 1", [] { return std::make_unique<CEllipse>(CVklPos(-2, 1), CVklPos(2, -1)); });

class Ellipse : public ::testing::Test {
protected:
    void SetUp() override
    {
        vkl::test::SetScreenGlobals();
        // The context picks as the fixture always did.
        ctx.dm.PickTolerancePx = vkl::test::kScreenPickTolerancePx;
    }
    EntityTestContext ctx;
    // topLeft (−2, 1), bottomRight (2, −1): half axes 2 and 1.
    CEllipse flat{CVklPos(-2, 1), CVklPos(2, -1)};
};

TEST_F(Ellipse, DefaultsAndTwoPointConstructor)
{
    EXPECT_EQ(flat.GetType(), 8);
    EXPECT_EQ(flat.displayName, QStringLiteral("椭圆"));
    ExpectPos(flat.bottomLeft, -2, -1);
    ExpectPos(flat.topRight, 2, 1);
    // Not sorted: p1 to the right of p2 turns the box by π.
    const CEllipse reversed(CVklPos(2, 1), CVklPos(-2, -1));
    EXPECT_NEAR(reversed.GetAngle(), Pi, 1e-12);
}

TEST_F(Ellipse, CrossingsWithUnboundedLines)
{
    std::vector<CVklPos> points;
    flat.IntersectionsWithInfiniteLine(vkl::Segment{CVklPos(-5, 0), CVklPos(5, 0)}, points);
    ASSERT_EQ(points.size(), 2u);
    ExpectPos(points[0], 2, 0);
    ExpectPos(points[1], -2, 0);

    points.clear();
    flat.IntersectionsWithInfiniteLine(vkl::Segment{CVklPos(0, -3), CVklPos(0, 3)}, points);
    ASSERT_EQ(points.size(), 2u);
    ExpectPos(points[0], 0, 1);
    ExpectPos(points[1], 0, -1);

    points.clear();
    flat.IntersectionsWithInfiniteLine(vkl::Segment{CVklPos(-5, 2), CVklPos(5, 2)}, points);
    EXPECT_TRUE(points.empty());

    // A short line counts as unbounded.
    points.clear();
    flat.IntersectionsWithInfiniteLine(vkl::Segment{CVklPos(0.1, 0), CVklPos(0.2, 0)}, points);
    EXPECT_EQ(points.size(), 2u);
}

TEST_F(Ellipse, SteepLinesMeetTheCurveWhereTheyCrossIt)
{
    // Lines close to vertical but not within the vertical test's 1e-8: the
    // crossings of x ≈ 1 lie at y = ±√0.75 on the half axes 2 and 1.
    const double y = std::sqrt(0.75);
    for (const double dx : {1e-7, 1e-6, 1e-5}) {
        std::vector<CVklPos> points;
        flat.IntersectionsWithInfiniteLine(vkl::Segment{CVklPos(1, -5), CVklPos(1 + dx, 5)}, points);
        ASSERT_EQ(points.size(), 2u) << dx;
        ExpectPos(points[0], 1 + 0.5 * dx * (1 + y / 5), y, 1e-5);
        ExpectPos(points[1], 1 + 0.5 * dx * (1 - y / 5), -y, 1e-5);
        for (const CVklPos& p : points)
            EXPECT_NEAR(p.x * p.x / 4 + p.y * p.y, 1.0, 1e-12) << dx;
    }
    // A click on the top of the curve a fraction of a micrometre beside the
    // vertical through the centre.
    EXPECT_TRUE(flat.HitTest(ctx.dm, CVklPos(1e-7, 1.05), vkl::test::kScreenPickTolerancePx));
    CVklPos near;
    ASSERT_TRUE(flat.NearestPoint(ctx.dm, CVklPos(-4e-7, -1.05), near));
    ExpectPos(near, 0, -1);
}

TEST_F(Ellipse, CrossingsTurnWithTheBox)
{
    CEllipse turned(flat);
    turned.Rotate(CVklPos(0, 0), 30 * Deg);
    std::vector<CVklPos> points;
    turned.IntersectionsWithInfiniteLine(vkl::Segment{CVklPos(0, 0), PolarPos(CVklPos(0, 0), 1, 30 * Deg)}, points);
    ASSERT_EQ(points.size(), 2u);
    const CVklPos e1 = RotatePos(CVklPos(2, 0), CVklPos(0, 0), 30 * Deg);
    const CVklPos e2 = RotatePos(CVklPos(-2, 0), CVklPos(0, 0), 30 * Deg);
    EXPECT_TRUE((IsNearPos(points[0], e1, 1e-6) && IsNearPos(points[1], e2, 1e-6)) ||
                (IsNearPos(points[0], e2, 1e-6) && IsNearPos(points[1], e1, 1e-6)));
}

TEST_F(Ellipse, DegenerateBoxMeetsNothing)
{
    const CEllipse dot(CVklPos(1, 1), CVklPos(1, 1));
    std::vector<CVklPos> points;
    dot.IntersectionsWithInfiniteLine(vkl::Segment{CVklPos(0, 1), CVklPos(2, 1)}, points);
    EXPECT_TRUE(points.empty());
    EXPECT_FALSE(dot.HitTest(ctx.dm, CVklPos(1, 1), vkl::test::kScreenPickTolerancePx));
}

TEST_F(Ellipse, HitOnTheCurveOnly)
{
    EXPECT_TRUE(flat.HitTest(ctx.dm, CVklPos(2.1, 0), vkl::test::kScreenPickTolerancePx));
    EXPECT_TRUE(flat.HitTest(ctx.dm, CVklPos(0, -1.1), vkl::test::kScreenPickTolerancePx));
    EXPECT_FALSE(flat.HitTest(ctx.dm, CVklPos(0, 0), vkl::test::kScreenPickTolerancePx));
    EXPECT_FALSE(flat.HitTest(ctx.dm, CVklPos(0.8, 0.1), vkl::test::kScreenPickTolerancePx));
    CVklPos a;
    CVklPos b;
    EXPECT_FALSE(flat.HitSegment(ctx.dm, CVklPos(2, 0), vkl::test::kScreenPickTolerancePx, a, b));
    CVklPos near;
    ASSERT_TRUE(flat.NearestPoint(ctx.dm, CVklPos(2.2, 0), near));
    ExpectPos(near, 2, 0);
}

TEST_F(Ellipse, BreakGivesTwoArcsThatCoverTheEllipse)
{
    CEllipse ellipse(flat);
    ellipse.SetPenColor(0x00FF00);
    ellipse.SetLayer(5);
    auto [first, second] = ellipse.BreakClosedBetween(ctx.dm, CVklPos(2.1, 0), CVklPos(0, -1.05));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const auto* a = dynamic_cast<const CEllipseArc*>(first.get());
    const auto* b = dynamic_cast<const CEllipseArc*>(second.get());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(a->startAngle, 0, 1e-6);
    EXPECT_NEAR(a->sweepAngle, 90, 1e-6);
    EXPECT_NEAR(b->startAngle, 0, 1e-6);
    EXPECT_NEAR(b->sweepAngle, -270, 1e-6);
    ExpectPos(a->GetEndPoint(), 0, -1);
    ExpectPos(b->GetEndPoint(), 0, -1);
    // The pieces keep the ellipse's colours and layer and are elliptic arcs.
    for (const auto* arc : {a, b}) {
        EXPECT_EQ(arc->penColor, 0x00FF00);
        EXPECT_EQ(arc->layer, 5);
        EXPECT_EQ(arc->GetType(), 46);
        EXPECT_EQ(arc->displayName, QStringLiteral("椭圆弧"));
    }

    auto [none1, none2] = ellipse.BreakClosedBetween(ctx.dm, CVklPos(2.1, 0), CVklPos(0, 0));
    EXPECT_EQ(none1, nullptr);
    EXPECT_EQ(none2, nullptr);
}

TEST_F(Ellipse, OutlineAndRegionOfATurnedEllipseFollowItsRotation)
{
    // Long axis 40 along x, short 10, turned upright.
    CEllipse upright(CVklPos(0, 0), 40, 10, 90 * Deg);
    QPainterPath path;
    upright.AddOutlineToPath(ctx.dm, path);
    const QPainterPath region = upright.CreateRegion(ctx.dm);
    const CVklPos high = upright.WorldToScreenPoint(ctx.dm, CVklPos(0, 15));
    const CVklPos wide = upright.WorldToScreenPoint(ctx.dm, CVklPos(15, 0));
    for (const QPainterPath* p : {static_cast<const QPainterPath*>(&path), &region}) {
        EXPECT_TRUE(p->contains(QPointF(high.x, high.y)));
        EXPECT_FALSE(p->contains(QPointF(wide.x, wide.y)));
    }
    // Unturned, the outline's box starts at the converted topLeft.
    QPainterPath plain;
    flat.AddOutlineToPath(ctx.dm, plain);
    const CVklPos tl = flat.WorldToScreenPoint(ctx.dm, flat.topLeft);
    EXPECT_NEAR(plain.boundingRect().left(), tl.x, 1e-3);
    EXPECT_NEAR(plain.boundingRect().top(), tl.y, 1e-3);
}

TEST_F(Ellipse, HatchFilledTurnedEllipseLandsWhereItIsDrawn)
{
    CEllipse upright(CVklPos(0, 0), 40, 12, 90 * Deg);
    upright.SetFillStyle(7);        // diagonal-cross hatch
    upright.SetFillColor(0x0000FF); // red lines
    upright.SetPenStyle(5);         // no outline
    upright.Draw(ctx.dm);
    const QImage& image = ctx.Finish();
    const auto redIn = [&](double x, double y) {
        const QPoint p = ctx.Pixel(x, y);
        int red = 0;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx)
                red += vkl::test::PixelRgb(image, p.x() + dx, p.y() + dy) == 0xFF0000u ? 1 : 0;
        return red;
    };
    EXPECT_GT(redIn(0, 14), 10);
    EXPECT_GT(redIn(0, -14), 10);
    EXPECT_EQ(redIn(14, 0), 0);
    EXPECT_EQ(redIn(-14, 0), 0);
}

} // namespace
