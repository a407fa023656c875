// The beam: defaults and the box constructor's section, the outlines of the
// worked example and of wide webs and thick slabs, the drags of the
// characteristic points, grips and hits of the outline polygon, the scale
// and mirror rules, equality and drawing with the tool's hatch.
#include "ConstructionTestSupport.h"
#include "PickTolerance.h"

#include "entities/construction/CLiang.h"
#include "entities/core/CPolygon.h"
#include "entities/core/EntityTypes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPoints;
using vkl::test::ExpectPos;

class Liang : public vkl::test::ConstructionTest {
protected:
    // The worked example: the box (0, 0)-(20, 10), slab 2, web 6.
    static CLiang Example(std::int32_t kind)
    {
        CLiang beam(CRectangle(CVklPos(0, 0), CVklPos(20, 10)));
        beam.slabThickness = 2;
        beam.webWidth = 6;
        beam.beamKind = kind;
        return beam;
    }
    void SetUp() override
    {
        ConstructionTest::SetUp();
        // The context picks as the fixture always did.
        ctx.dm.PickTolerancePx = vkl::test::kScreenPickTolerancePx;
    }
    EntityTestContext ctx;
};

TEST_F(Liang, DefaultsAndTheBoxConstructorsSection)
{
    const std::unique_ptr<CEntity> made = CreateEntityByType(vkl::TypeLiang);
    const auto* beam = dynamic_cast<const CLiang*>(made.get());
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->GetType(), 30);
    EXPECT_EQ(beam->displayName, QStringLiteral("梁"));
    EXPECT_EQ(beam->beamKind, CLiang::BeamT);
    EXPECT_DOUBLE_EQ(beam->slabThickness, 1.0);
    EXPECT_DOUBLE_EQ(beam->webWidth, 1.0);
    EXPECT_EQ(beam->fillStyle, vkl::FillStyleNone);
    EXPECT_FLOAT_EQ(beam->penWidth, 0.5f);

    CRectangle box(CVklPos(0, 0), CVklPos(40, 20));
    box.SetFillStyle(37);
    const CLiang fromBox(box);
    EXPECT_DOUBLE_EQ(fromBox.slabThickness, 6.0);
    EXPECT_DOUBLE_EQ(fromBox.webWidth, 12.0);
    EXPECT_EQ(fromBox.fillStyle, vkl::FillStyleNone);
    ExpectPos(fromBox.topRight, 40, 20);
}

TEST_F(Liang, InitDefaultsKeepsStyleAndCorners)
{
    CLiang beam = Example(CLiang::BeamEdge);
    beam.SetPenColor(0x0000FF);
    beam.InitDefaults();
    EXPECT_EQ(beam.penColor, 0x0000FF);
    ExpectPos(beam.topRight, 20, 10);
    EXPECT_EQ(beam.beamKind, CLiang::BeamT);
    EXPECT_DOUBLE_EQ(beam.slabThickness, 1.0);
}

TEST_F(Liang, WorkedExampleOutlines)
{
    ExpectPoints(Example(CLiang::BeamT).GetOutlinePoints(),
                 {{0, 10}, {0, 8}, {7, 8}, {7, 0}, {13, 0}, {13, 8}, {20, 8}, {20, 10}});
    ExpectPoints(Example(CLiang::BeamEdge).GetOutlinePoints(),
                 {{0, 10}, {0, 8}, {14, 8}, {14, 0}, {20, 0}, {20, 8}, {20, 10}});
    ExpectPoints(Example(CLiang::BeamIndependent).GetOutlinePoints(), {{0, 10}, {0, 0}, {20, 0}, {20, 10}});
    EXPECT_TRUE(Example(3).GetOutlinePoints().empty());
}

TEST_F(Liang, AWebWiderThanTheSlabAndASlabThickerThanTheSection)
{
    CLiang t = Example(CLiang::BeamT);
    t.webWidth = 30;
    const std::vector<CVklPos> p = t.GetOutlinePoints();
    ExpectPos(p[2], -5, 8);
    ExpectPos(p[6], 20, 8);
    CLiang edge = Example(CLiang::BeamEdge);
    edge.webWidth = 30;
    ExpectPos(edge.GetOutlinePoints()[2], 10, 8);
    // The web of a slab thicker than the section points upwards.
    CLiang thick = Example(CLiang::BeamT);
    thick.slabThickness = 14;
    ExpectPos(thick.GetOutlinePoints()[3], 7, 0);
    ExpectPos(thick.GetOutlinePoints()[2], 7, -4);
}

TEST_F(Liang, DraggingTheCharacteristicPoints)
{
    struct Case {
        std::int32_t kind;
        CVklPos from;
        CVklPos to;
        double slab;
        double web;
        CVklPos topLeft;
        CVklPos bottomRight;
    };
    const Case cases[] = {
        // T-beam: a web top corner sets the slab and, symmetrically, the web.
        {CLiang::BeamT, {7, 8}, {5, 6}, 4, 10, {0, 10}, {20, 0}},
        {CLiang::BeamT, {13, 8}, {12, 7}, 3, 4, {0, 10}, {20, 0}},
        {CLiang::BeamT, {7, 8}, {-30, -3}, 10, 20, {0, 10}, {20, 0}}, // clamped to H and W
        {CLiang::BeamT, {0, 8}, {-3, 5}, 2, 6, {-3, 10}, {20, 0}},
        {CLiang::BeamT, {20, 8}, {25, 8}, 2, 6, {0, 10}, {25, 0}},
        {CLiang::BeamT, {13, 0}, {13, -2}, 2, 6, {0, 10}, {20, -2}},
        // Edge beam: the web's top-left corner measures from the right side.
        {CLiang::BeamEdge, {14, 8}, {12, 5}, 5, 8, {0, 10}, {20, 0}},
        {CLiang::BeamEdge, {0, 8}, {2, 8}, 2, 6, {2, 10}, {20, 0}},
        {CLiang::BeamEdge, {20, 8}, {23, 8}, 2, 6, {0, 10}, {23, 0}},
        {CLiang::BeamEdge, {14, 0}, {14, -1}, 2, 6, {0, 10}, {20, -1}},
        // Other points drag like the box: the top side by its midpoint, a corner.
        {CLiang::BeamT, {10, 10}, {10, 12}, 2, 6, {0, 12}, {20, 0}},
        {CLiang::BeamIndependent, {20, 0}, {22, -1}, 2, 6, {0, 10}, {22, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " from " << c.from.x << "," << c.from.y);
        CLiang beam = Example(c.kind);
        beam.MoveOrStretch(ctx.dm, c.from, c.to, MoveGrip);
        EXPECT_NEAR(beam.slabThickness, c.slab, 1e-9);
        EXPECT_NEAR(beam.webWidth, c.web, 1e-9);
        ExpectPos(beam.topLeft, c.topLeft.x, c.topLeft.y, 1e-6);
        ExpectPos(beam.bottomRight, c.bottomRight.x, c.bottomRight.y, 1e-6);
    }
    CLiang moved = Example(CLiang::BeamT);
    moved.MoveOrStretch(ctx.dm, CVklPos(7, 8), CVklPos(8, 9), MoveWhole);
    ExpectPos(moved.topLeft, 1, 11);
    EXPECT_DOUBLE_EQ(moved.slabThickness, 2);
}

TEST_F(Liang, GripsAndHitsAreTheOutlinePolygons)
{
    const CLiang beam = Example(CLiang::BeamT);
    CVklPos grip;
    EXPECT_EQ(beam.GetGripAt(ctx.dm, CVklPos(7.2, 8), grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, 7, 8);
    // The closing edge's midpoint is the polygon's grip; the box's rotation
    // grip is none of the beam's.
    EXPECT_EQ(beam.GetGripAt(ctx.dm, CVklPos(10, 10), grip, vkl::test::kScreenPickTolerancePx), GripShape);
    EXPECT_EQ(beam.GetGripAt(ctx.dm, beam.GetRotateGripPoint(ctx.dm), grip, vkl::test::kScreenPickTolerancePx),
              GripNone);

    EXPECT_TRUE(beam.HitTest(ctx.dm, CVklPos(7.1, 4), vkl::test::kScreenPickTolerancePx));
    EXPECT_TRUE(beam.HitTest(ctx.dm, CVklPos(3, 8.1), vkl::test::kScreenPickTolerancePx));
    // Inside the slab, and on the box's bottom side beside the web.
    EXPECT_FALSE(beam.HitTest(ctx.dm, CVklPos(10, 9), vkl::test::kScreenPickTolerancePx));
    EXPECT_FALSE(beam.HitTest(ctx.dm, CVklPos(3, 0), vkl::test::kScreenPickTolerancePx));
    EXPECT_FALSE(Example(9).HitTest(ctx.dm, CVklPos(0, 5), vkl::test::kScreenPickTolerancePx));
}

TEST_F(Liang, ScaleTakesTheSlabVerticallyAndTheWebHorizontally)
{
    CLiang beam = Example(CLiang::BeamT);
    beam.Scale(CVklPos(0, 0), 2, 3);
    EXPECT_DOUBLE_EQ(beam.slabThickness, 6);
    EXPECT_DOUBLE_EQ(beam.webWidth, 12);
    EXPECT_DOUBLE_EQ(beam.GetHeight(), 30);
}

TEST_F(Liang, AMirroredEdgeBeamKeepsItsWebAtTheRight)
{
    CLiang beam = Example(CLiang::BeamEdge);
    beam.Mirror(CVklPos(-5, 0), CVklPos(-5, 1));
    // The box spans x −30 to −10; the web stands on its right side.
    const std::vector<CVklPos> p = beam.GetOutlinePoints();
    ExpectPos(p[3], -16, 0, 1e-9);
    ExpectPos(p[4], -10, 0, 1e-9);
}

TEST_F(Liang, EqualityComparesTheSectionToEightDecimals)
{
    const CLiang a = Example(CLiang::BeamT);
    CLiang b(a);
    b.slabThickness += 5e-9;
    b.webWidth -= 5e-9;
    EXPECT_TRUE(a.IsEqual(b));
    b.webWidth = a.webWidth + 2e-8;
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_FALSE(a.IsEqual(Example(CLiang::BeamEdge)));
    EXPECT_TRUE(a.Clone()->IsEqual(a));
}

TEST_F(Liang, DrawsTheSectionWithTheHatchInsideTheOutlineOnly)
{
    CLiang beam(CRectangle(CVklPos(-20, -20), CVklPos(20, 20)));
    beam.slabThickness = 10;
    beam.webWidth = 16;
    beam.SetFillStyle(37);
    beam.SetFillColor(0);
    beam.Draw(ctx.dm);
    const QImage& image = ctx.Finish();
    // The outline: the slab's top and the web's sides.
    EXPECT_TRUE(vkl::test::Inked(ctx, image, 0, 20));
    EXPECT_TRUE(vkl::test::Inked(ctx, image, -8, -5));
    EXPECT_TRUE(vkl::test::Inked(ctx, image, 8, -5));
    // The speckled fill inside the web and the slab, nothing beside the web.
    const auto area = [&](double x, double y) {
        const QPoint p = ctx.Pixel(x, y);
        return QRect(p.x() - 6, p.y() - 6, 12, 12);
    };
    EXPECT_GT(vkl::test::CountDifferent(image, area(0, -8)), 0);
    EXPECT_GT(vkl::test::CountDifferent(image, area(-14, 15)), 0);
    EXPECT_TRUE(vkl::test::IsBlank(image, area(-14, -10)));
    EXPECT_TRUE(vkl::test::IsBlank(image, area(14, -10)));
}

} // namespace
