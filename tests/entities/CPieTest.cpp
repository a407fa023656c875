// The pie: the sector's hit tests, grips and box, drawing, and taking the
// outline apart.
#include "EntityTestContext.h"
#include "PickTolerance.h"
#include "ShapeTestSupport.h"

#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"
#include "entities/core/CZqCusBrush.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CPie.h"

#include "support/EntityContract.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPos;

// Reduces the pieces to their type numbers in list order, so a single comparison checks the
// number, kind and sequence of pieces; ASSERT_EQ on it also guards the indexing that follows.
std::vector<int> TypesOf(const std::vector<std::unique_ptr<CEntity>>& pieces)
{
    std::vector<int> types;
    for (const auto& p : pieces)
        types.push_back(p->GetType());
    return types;
}

// The pie about the origin from the start to the end the short way round.
CPie ShortPie(const CVklPos& start, const CVklPos& end)
{
    const double r = PosDistance(CVklPos(0, 0), start);
    // Averaging the angles gives the short way round only while they differ by less than half a
    // turn. For (16, 12) and (12, 16) they are about 36.87 and 53.13 degrees, so the third point
    // lies at 45 degrees. The radius comes from the start alone, so the end must be equally far
    // from the origin.
    const double mid = 0.5 * (PosAngle(CVklPos(0, 0), start) + PosAngle(CVklPos(0, 0), end));
    return CPie(start, end, PolarPos(CVklPos(0, 0), r, mid));
}

// The pie of these tests among the entity contract's states.
[[maybe_unused]] const bool kPieSample =
    vkl::test::AddContractSample(vkl::TypePie, "short sector about the origin",
                                 [] { return std::make_unique<CPie>(ShortPie(CVklPos(16, 12), CVklPos(12, 16))); });

// Each test gets a fresh canvas and a radius 20 sector. Both members are built before SetUp sets
// the screen globals.
class Pie : public ::testing::Test {
protected:
    void SetUp() override { vkl::test::SetScreenGlobals(); }
    EntityTestContext ctx;
    CPie pie = ShortPie(CVklPos(16, 12), CVklPos(12, 16));
};

TEST_F(Pie, BoxIncludesTheCentre)
{
    // Radius 5. The arc alone spans 3 to 4 on both axes, so a minimum of 0 can only come from the
    // centre.
    const CPie small = ShortPie(CVklPos(4, 3), CVklPos(3, 4));
    ExpectPos(small.CircleThrough3Points(), 0, 0);
    CBoundRect box;
    small.GetBoundRect(box);
    EXPECT_NEAR(box.minX, 0, 1e-9);
    EXPECT_NEAR(box.minY, 0, 1e-9);
    EXPECT_NEAR(box.maxX, 4, 1e-9);
    EXPECT_NEAR(box.maxY, 4, 1e-9);
    // This rectangle holds the whole arc but not the centre, so the sector does not count as
    // inside.
    EXPECT_FALSE(small.IsInsideRect(2.9, 2.9, 4.1, 5.1));
    EXPECT_TRUE(small.IsInsideRect(-0.1, -0.1, 4.1, 5.1));
    EXPECT_EQ(small.GetType(), 7);
    EXPECT_EQ(small.displayName, QStringLiteral("扇型"));
}

TEST_F(Pie, RadiiHitAndTheCentreIsAGrip)
{
    EXPECT_TRUE(pie.HitTest(ctx.dm, CVklPos(8, 6.2), vkl::test::kScreenPickTolerancePx));
    EXPECT_TRUE(pie.HitTest(ctx.dm, CVklPos(6.2, 8), vkl::test::kScreenPickTolerancePx));
    // (10, 10) lies in the sector but 2 units from either radius and almost 6 from the arc: the
    // interior is no hit.
    EXPECT_FALSE(pie.HitTest(ctx.dm, CVklPos(10, 10), vkl::test::kScreenPickTolerancePx));
    CVklPos grip;
    EXPECT_EQ(pie.GetGripAt(ctx.dm, CVklPos(0.2, 0.1), grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, 0, 0);
    CVklPos near;
    ASSERT_TRUE(pie.NearestPoint(ctx.dm, CVklPos(8, 6.3), near));
    EXPECT_NEAR(std::fabs(CLine(CVklPos(0, 0), CVklPos(16, 12)).SignedDistance(near)), 0, 1e-6);
    std::vector<CVklPos> points;
    pie.IntersectionsWithInfiniteLine(vkl::Segment{CVklPos(-30, 14), CVklPos(30, 14)}, points);
    // The drawn outline meets y = 14 twice, at x = 10.5 on one radius and near 14.28 on the arc,
    // as the other radius stops at y = 12. The third point is not another crossing of the drawn
    // sector.
    EXPECT_EQ(points.size(), 3u);
}

TEST_F(Pie, DrawsTheFilledSectorAndItsRadii)
{
    CPie quarter(CVklPos(20, 0), CVklPos(0, 20), PolarPos(CVklPos(0, 0), 20, Pi / 4));
    quarter.SetFillStyle(0);
    quarter.SetFillColor(0x0000FF);
    quarter.Draw(ctx.dm);
    const QImage& image = ctx.Finish();
    const auto rgb = [&](double x, double y) {
        const QPoint p = ctx.Pixel(x, y);
        return vkl::test::PixelRgb(image, p.x(), p.y());
    };
    // Entity colours keep red in the low byte, while pixels read back as RGB, so 0x0000FF appears
    // as 0xFF0000.
    EXPECT_EQ(rgb(7, 7), 0xFF0000u);
    EXPECT_EQ(rgb(-7, 7), 0xFFFFFFu);
    EXPECT_EQ(rgb(7, -7), 0xFFFFFFu);
    // The radius along the x axis is stroked in black.
    const QPoint onRadius = ctx.Pixel(10, 0);
    int dark = 0;
    // Looks one pixel row either side, so rounding of the line's position does not matter.
    for (int dy = -1; dy <= 1; ++dy)
        dark += qRed(vkl::test::PixelRgb(image, onRadius.x(), onRadius.y() + dy)) < 100 ? 1 : 0;
    EXPECT_GE(dark, 1);
}

TEST_F(Pie, BreakBetweenTheOuterEndsLeavesTheArc)
{
    CVklPos a(16, 12);
    CVklPos b(12, 16);
    const auto pieces = pie.BreakOutlineBetween(ctx.dm, a, b);
    // With both picks on the arc's ends the two radii go, and the one arc left keeps the pie's
    // display name.
    ASSERT_EQ(TypesOf(pieces), (std::vector<int>{5}));
    EXPECT_EQ(pieces[0]->displayName, QStringLiteral("扇型"));
}

TEST_F(Pie, BreakOnOneRadius)
{
    CPie styled(pie);
    styled.SetLayer(3);
    // The first pick is slightly off the radius, which passes through (12, 9). The gap runs from
    // about 15 to 5 units from the centre, leaving the outer stub, the arc, and the rest up to
    // (12, 16).
    CVklPos a(12, 9.1);
    CVklPos b(4, 3);
    const auto pieces = styled.BreakOutlineBetween(ctx.dm, a, b);
    ASSERT_EQ(TypesOf(pieces), (std::vector<int>{9, 5, 9}));
    const auto& first = dynamic_cast<const CBreakLine&>(*pieces[0]);
    ExpectPos(first.vertices.front(), 16, 12);
    const auto& rest = dynamic_cast<const CBreakLine&>(*pieces[2]);
    ExpectPos(rest.vertices.back(), 12, 16);
    for (const auto& p : pieces)
        EXPECT_EQ(p->layer, 3);
}

TEST_F(Pie, BreakOnTheArcAndMixedPicks)
{
    CVklPos a = PolarPos(CVklPos(0, 0), 20, 40 * Pi / 180);
    CVklPos b = PolarPos(CVklPos(0, 0), 20, 50 * Pi / 180);
    const auto pieces = pie.BreakOutlineBetween(ctx.dm, a, b);
    ASSERT_EQ(TypesOf(pieces), (std::vector<int>{5, 9, 5}));
    ExpectPos(pieces[0]->GetStartPoint(), 16, 12);
    const auto& radii = dynamic_cast<const CBreakLine&>(*pieces[1]);
    // The uncut radii stay joined as one polyline with the centre as its middle vertex, between
    // the two arc remnants.
    ASSERT_EQ(radii.vertices.size(), 3u);
    ExpectPos(radii.vertices[1], 0, 0);
    ExpectPos(pieces[2]->GetEndPoint(), 12, 16);

    CVklPos onRadius(8, 6);
    CVklPos onArc = PolarPos(CVklPos(0, 0), 20, 45 * Pi / 180);
    // One pick on a radius and one on the arc yield no pieces.
    EXPECT_TRUE(pie.BreakOutlineBetween(ctx.dm, onRadius, onArc).empty());
}

TEST_F(Pie, PatternBrushFillsWithoutASecondFill)
{
    CPie quarter(CVklPos(20, 0), CVklPos(0, 20), PolarPos(CVklPos(0, 0), 20, Pi / 4));
    CZqCusBrush stripes;
    stripes.tiles.push_back(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(0, 4)));
    stripes.tiles.push_back(std::make_unique<CLine>(CVklPos(4, 0), CVklPos(4, 4)));
    quarter.SetCusBrush(&stripes);
    quarter.SetFillStyle(0);
    quarter.SetFillColor(0x0000FF);
    quarter.Draw(ctx.dm);
    const QImage& image = ctx.Finish();
    // The far corner is about 14.1 from the centre, well within radius 20, so no outline stroke
    // enters the count.
    const QRect inside(ctx.Pixel(4, 10), ctx.Pixel(10, 4));
    int red = 0;
    int white = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb c = vkl::test::PixelRgb(image, x, y);
            red += c == 0xFF0000u ? 1 : 0;
            white += c == 0xFFFFFFu ? 1 : 0;
        }
    }
    EXPECT_GT(red, 0);
    // White left between the red shows that no solid fill covered the pattern.
    EXPECT_GT(white, 0);
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(ctx.Pixel(-15, -3), ctx.Pixel(-3, -15))));
}

} // namespace
