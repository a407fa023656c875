// The chord: hit tests and grips of the arc with its chord line, the box,
// the outline path, and taking the outline apart.
#include "EntityTestContext.h"
#include "PickTolerance.h"
#include "ShapeTestSupport.h"

#include "entities/core/CBreakLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CChord.h"

#include "support/EntityContract.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPos;

// Checks a chord figure, an arc closed by the straight line between its ends, against hand-worked
// coordinates. The tests share one chord on a circle of radius 12.5 about (0, −7.5), rebuilt for
// each test by the framework. Picks and box checks query it directly, drawing goes through the
// canvas of `ctx` and is read back as pixels after `Finish`, and breaking returns a list of pieces
// whose type codes are checked before they are cast.
class Chord : public ::testing::Test {
protected:
    void SetUp() override { vkl::test::SetScreenGlobals(); }
    EntityTestContext ctx;
    // The minor arc over (−10, 0)–(10, 0) through (0, 5): centre (0, −7.5).
    CChord chord{CVklPos(-10, 0), CVklPos(10, 0), CVklPos(0, 5)};
};

// The chord of these tests among the entity contract's states.
[[maybe_unused]] const bool kChordSample =
    vkl::test::AddContractSample(vkl::TypeChord, "minor arc over (-10, 0)-(10, 0) through (0, 5)", [] {
        return std::make_unique<CChord>(CVklPos(-10, 0), CVklPos(10, 0), CVklPos(0, 5));
    });

// Lists the type codes in piece order, so one comparison checks count, kinds and sequence before a
// test indexes into the pieces.
std::vector<int> TypesOf(const std::vector<std::unique_ptr<CEntity>>& pieces)
{
    std::vector<int> types;
    for (const auto& p : pieces)
        types.push_back(p->GetType());
    return types;
}

TEST_F(Chord, Defaults)
{
    EXPECT_EQ(chord.GetType(), 6);
    EXPECT_EQ(chord.displayName, QStringLiteral("弧型"));
}

TEST_F(Chord, ChordLineHitsAndItsMidpointIsAGrip)
{
    EXPECT_TRUE(chord.HitTest(ctx.dm, CVklPos(5, 0.2), vkl::test::kScreenPickTolerancePx));
    EXPECT_TRUE(chord.HitTest(ctx.dm, CVklPos(0, 5.2), vkl::test::kScreenPickTolerancePx));
    // (0, 2.5) lies midway between chord line and arc, 2.5 from either, so the interior does not
    // count as a hit.
    EXPECT_FALSE(chord.HitTest(ctx.dm, CVklPos(0, 2.5), vkl::test::kScreenPickTolerancePx));
    CVklPos grip;
    EXPECT_EQ(chord.GetGripAt(ctx.dm, CVklPos(0.2, 0.1), grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, 0, 0);
    EXPECT_EQ(chord.GetGripAt(ctx.dm, CVklPos(0.2, -7.4), grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, 0, -7.5);
    CVklPos near;
    // At x = 5 the arc is at about y = 3.96, so the chord line is nearer and the result is the
    // foot on it.
    ASSERT_TRUE(chord.NearestPoint(ctx.dm, CVklPos(5, 0.3), near));
    ExpectPos(near, 5, 0);
}

TEST_F(Chord, WindowAndBox)
{
    EXPECT_TRUE(chord.IsInsideRect(-11, -1, 11, 6));
    EXPECT_FALSE(chord.IsInsideRect(-11, -1, 11, 4));
    CBoundRect box;
    chord.GetBoundRect(box);
    EXPECT_NEAR(box.minX, -10, 1e-9);
    // The full circle would reach down to y = −20; the box covers just the arc and its chord line.
    EXPECT_NEAR(box.minY, 0, 1e-9);
    EXPECT_NEAR(box.maxY, 5, 1e-9);
    std::vector<CVklPos> points;
    // x = 2 meets the chord line at y = 0 and the arc at about y = 4.84. The circle's lower
    // crossing near y = −19.84 is not on the figure and must not be counted.
    chord.IntersectionsWithInfiniteLine(vkl::Segment{CVklPos(2, -20), CVklPos(2, 20)}, points);
    EXPECT_EQ(points.size(), 2u);
}

TEST_F(Chord, OutlineIsOneClosedFigureAndIsFilled)
{
    QPainterPath path;
    chord.AddOutlineToPath(ctx.dm, path);
    const QPoint inside = ctx.Pixel(0, 2.5);
    // This point is below the chord line but still within the circle. A path closed through the
    // centre, as for a sector, would wrongly contain it.
    const QPoint outside = ctx.Pixel(0, -2.5);
    EXPECT_TRUE(path.contains(QPointF(inside)));
    EXPECT_FALSE(path.contains(QPointF(outside)));

    CChord filled(chord);
    filled.SetFillStyle(0);
    filled.SetFillColor(0x0000FF);
    filled.Draw(ctx.dm);
    const QImage& image = ctx.Finish();
    // The entity colour holds red in its low byte while the pixel is read as RRGGBB, so 0x0000FF
    // comes back as 0xFF0000.
    EXPECT_EQ(vkl::test::PixelRgb(image, inside.x(), inside.y()), 0xFF0000u);
    EXPECT_EQ(vkl::test::PixelRgb(image, outside.x(), outside.y()), 0xFFFFFFu);
}

TEST_F(Chord, DegenerateChordDrawsNothing)
{
    // With both ends on one point no single circle is fixed by the three points. The fill is
    // switched on so that a stray fill would show as well.
    CChord dot(CVklPos(1, 1), CVklPos(1, 1), CVklPos(2, 2));
    dot.SetFillStyle(0);
    dot.Draw(ctx.dm);
    EXPECT_TRUE(vkl::test::IsBlank(ctx.Finish(), ctx.Finish().rect()));
}

TEST_F(Chord, BreakOnTheChordLine)
{
    CChord styled(chord);
    styled.SetPenColor(0x00FF00);
    CVklPos a(-4, 0.1);
    CVklPos b(4, -0.1);
    // Both picks are snapped onto the outline in place. The stretch between them is dropped,
    // leaving line, arc, line.
    const auto pieces = styled.BreakClosedBetween(ctx.dm, a, b);
    ASSERT_EQ(TypesOf(pieces), (std::vector<int>{9, 5, 9}));
    ExpectPos(a, -4, 0);
    ExpectPos(b, 4, 0);
    const auto& first = dynamic_cast<const CBreakLine&>(*pieces[0]);
    ExpectPos(first.vertices.front(), -10, 0);
    ExpectPos(first.vertices.back(), -4, 0);
    const auto& last = dynamic_cast<const CBreakLine&>(*pieces[2]);
    ExpectPos(last.vertices.front(), 4, 0);
    ExpectPos(last.vertices.back(), 10, 0);
    const auto& arc = dynamic_cast<const CArc&>(*pieces[1]);
    ExpectPos(arc.thirdPoint, 0, 5);
    EXPECT_EQ(arc.displayName, QStringLiteral("弧型"));
    for (const auto& p : pieces)
        EXPECT_EQ(p->penColor, 0x00FF00);
}

TEST_F(Chord, BreakOnTheArcAndOtherCases)
{
    const CVklPos centre(0, -7.5);
    CVklPos a = PolarPos(centre, 12.5, (90 + 20) * Pi / 180);
    CVklPos b = PolarPos(centre, 12.5, (90 - 20) * Pi / 180);
    auto pieces = chord.BreakClosedBetween(ctx.dm, a, b);
    // The arc spans about 36.9° to 143.1°, so cuts at 110° and 70° leave an arc on either side
    // with the whole chord line between them.
    ASSERT_EQ(TypesOf(pieces), (std::vector<int>{5, 9, 5}));
    ExpectPos(pieces[0]->GetStartPoint(), -10, 0);
    ExpectPos(pieces[1]->GetStartPoint(), -10, 0);
    ExpectPos(pieces[1]->GetEndPoint(), 10, 0);
    ExpectPos(pieces[2]->GetEndPoint(), 10, 0);

    CVklPos onLine(3, 0);
    CVklPos onArc(0, 5);
    // One pick on the line and one on the arc give no pieces.
    EXPECT_TRUE(chord.BreakClosedBetween(ctx.dm, onLine, onArc).empty());

    CVklPos left(-10, 0);
    CVklPos right(10, 0);
    // The corners belong to line and arc alike. They are taken as lying on the line, so the whole
    // line goes, no zero-length remainders are returned, and the arc is left.
    pieces = chord.BreakClosedBetween(ctx.dm, left, right);
    ASSERT_EQ(TypesOf(pieces), (std::vector<int>{5}));
    EXPECT_EQ(pieces[0]->displayName, QStringLiteral("弧型"));
}

} // namespace
