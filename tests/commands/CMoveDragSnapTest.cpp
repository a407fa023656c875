// The snapping of the select tool's drags: a dragged end vertex pulled onto
// the extension of its end segment with a red guide (not with a modifier
// held), onto a tangent to a circle from its neighbour, the perpendicular
// and tangent snaps refused for an inner vertex, alignments with the
// polyline's own vertices only marked, a single box lining up its centre
// with other boxes or (by a grip) staying out of the general snap, the
// general snap for a selection of several, and a connector end taking the
// side midpoint of a shape.
#include "commands/tools/CMove.h"

#include "document/TVklGra.h"
#include "entities/annotation/CFlowChart.h"
#include "entities/annotation/CFlowLine.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CRectangle.h"
#include "foundation/draw/ZCanvas.h"
#include "support/TestCanvas.h"
#include "support/ToolWindowDriver.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::CountDifferent;
using vkl::test::ExpectSamePos;
using vkl::test::MakeImage;
using vkl::test::PixelRgb;

// An 800 × 600 picture at 96 dpi with the drawing origin in its middle and
// one drawing unit per millimetre.
class DragSnap : public ::testing::Test {
protected:
    DragSnap() : image(MakeImage(800, 600)), canvas(&image) { dm.Set(&canvas, 0, 1.0, 1.0, 400.0, 300.0, 0.0, 0.0); }

    QPoint Pixel(const CVklPos& p) const
    {
        double x = p.x;
        double y = p.y;
        dm.WorldToDevice(x, y);
        return {static_cast<int>(x), static_cast<int>(y)};
    }
    template <typename Entity> Entity* Add(std::unique_ptr<Entity> entity)
    {
        Entity* raw = entity.get();
        document.AddEntity(std::move(entity));
        return raw;
    }
    CBreakLine* AddPolyline(std::vector<CVklPos> points)
    {
        return Add(std::make_unique<CBreakLine>(std::move(points)));
    }
    // Starts a grip drag (or a move) of the selection from the origin.
    void Drag(std::vector<CEntity*> selected, const CVklPos& origin, bool grip = true)
    {
        document.selection = std::move(selected);
        tool.pt3 = origin;
        tool.gripMode = grip;
    }
    bool RedNear(const CVklPos& p) const
    {
        const QPoint at = Pixel(p);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if ((PixelRgb(image, at.x() + dx, at.y() + dy) & 0xFFFFFF) == 0xFF0000)
                    return true;
        return false;
    }

    QImage image;
    ZCanvas canvas;
    CVklDrawMode dm;
    TVklGra document;
    CMove tool;
};

TEST_F(DragSnap, EndVertexFollowsTheExtensionOfItsSegmentUnlessAModifierIsHeld)
{
    CBreakLine* line = AddPolyline({{0, 0}, {50, 0}, {50, 40}});
    Drag({line}, {0, 0});
    CVklPos point(-30, 0.6);
    tool.GripDragSnap(point, document, ModifierNone, dm);
    ExpectSamePos(point, CVklPos(-30, 0), 1e-6);
    // The red dotted guide runs along the extension.
    EXPECT_TRUE(RedNear({-20, 0}) || RedNear({-21, 0}));

    image.fill(Qt::white);
    for (const int modifier : {ModifierShift, ModifierCtrl}) {
        CVklPos held(-30, 0.6);
        tool.GripDragSnap(held, document, modifier, dm);
        ExpectSamePos(held, CVklPos(-30, 0.6), 1e-5);
    }
}

TEST_F(DragSnap, EndVertexTakesATangentToACircleFromItsNeighbour)
{
    CBreakLine* line = AddPolyline({{0, 0}, {60, 0}});
    const CCircle* circle = Add(std::make_unique<CCircle>(CVklPos(60, 40), 10.0));
    CVklPos t1;
    CVklPos t2;
    ASSERT_TRUE(circle->TangentPoints({0, 0}, t1, t2));
    Drag({line}, {60, 0});
    CVklPos point = t2 + CVklPos(0.2, -0.15);
    EXPECT_TRUE(tool.GripDragSnap(point, document, ModifierNone, dm));
    ExpectSamePos(point, t2, 1e-5);
    // Both tangent points are marked.
    EXPECT_GT(CountDifferent(image, QRect(Pixel(t1) - QPoint(4, 4), QSize(9, 9))), 0);
}

TEST_F(DragSnap, InnerVertexTakesNoPerpendicularOrTangent)
{
    CBreakLine* line = AddPolyline({{0, 0}, {50, 0}, {100, 0}});
    AddPolyline({{40, 30}, {80, 30}});
    Add(std::make_unique<CCircle>(CVklPos(50, -40), 10.0));
    Drag({line}, {50, 0});
    CVklPos point(60, 30.4);
    EXPECT_FALSE(tool.SnapPerpendicularFromNeighbour(*line, point, vkl::EntityPointers(document), dm));
    EXPECT_FALSE(tool.SnapTangentFromNeighbour(*line, point, vkl::EntityPointers(document), dm));
    ExpectSamePos(point, CVklPos(60, 30.4), 1e-12);

    // From an end the perpendicular from the neighbour applies.
    Drag({line}, {100, 0});
    CVklPos end(50.3, 30.2);
    EXPECT_TRUE(tool.SnapPerpendicularFromNeighbour(*line, end, vkl::EntityPointers(document), dm));
    ExpectSamePos(end, CVklPos(50, 30), 1e-5);
}

TEST_F(DragSnap, AlignmentWithOwnVerticesIsOnlyMarked)
{
    CBreakLine* line = AddPolyline({{0, 0}, {50, 0}, {50, 40}});
    Drag({line}, {0, 0});
    CVklPos point(-30.3, 40.4);
    EXPECT_FALSE(tool.GripDragSnap(point, document, ModifierShift, dm));
    ExpectSamePos(point, CVklPos(-30.3, 40.4), 1e-12);
    // The red cross at the vertex on the same horizontal.
    EXPECT_GT(CountDifferent(image, QRect(Pixel({50, 40}) - QPoint(4, 4), QSize(9, 9))), 0);
}

TEST_F(DragSnap, MovedBoxLinesUpItsCentreWithOtherBoxes)
{
    CRectangle* a = Add(std::make_unique<CRectangle>(0.0, 10.0, 20.0, 0.0));
    Add(std::make_unique<CRectangle>(100.0, 70.0, 130.0, 50.0));
    // The moved centre near the vertical through the other centre (115, 60).
    Drag({a}, {10, 5}, false);
    CVklPos point(115.4, 30.0);
    EXPECT_TRUE(tool.GripDragSnap(point, document, ModifierNone, dm));
    ExpectSamePos(point, CVklPos(115, 30), 1e-5);
    // Near both the vertical and the horizontal: both apply.
    CVklPos both(114.7, 60.3);
    EXPECT_TRUE(tool.GripDragSnap(both, document, ModifierNone, dm));
    ExpectSamePos(both, CVklPos(115, 60), 1e-5);
}

TEST_F(DragSnap, GripOfASingleBoxStaysOutOfTheGeneralSnap)
{
    CRectangle* a = Add(std::make_unique<CRectangle>(0.0, 10.0, 20.0, 0.0));
    Add(std::make_unique<CLine>(CVklPos(60, 60), CVklPos(90, 60)));
    Drag({a}, {20, 10});
    CVklPos point(60.3, 60.2);
    EXPECT_TRUE(tool.GripDragSnap(point, document, ModifierNone, dm));
    ExpectSamePos(point, CVklPos(60.3, 60.2), 1e-12);

    // With two selected the general snap takes the line's end.
    CRectangle* b = Add(std::make_unique<CRectangle>(200.0, 10.0, 220.0, 0.0));
    Drag({a, b}, {20, 10});
    CVklPos general(60.3, 60.2);
    EXPECT_TRUE(tool.GripDragSnap(general, document, ModifierNone, dm));
    ExpectSamePos(general, CVklPos(60, 60), 1e-5);
}

TEST_F(DragSnap, ConnectorEndTakesTheSideMidpointOfAShape)
{
    const CRectangle box(100.0, 40.0, 140.0, 20.0);
    Add(std::make_unique<CFlowChart>(box, FlowChartRectangle, std::vector<QString>{}, TFontRec()));
    CFlowLine* connector = Add(std::make_unique<CFlowLine>(std::vector<CVklPos>{{0, 0}, {50, 0}, {50, 10}}));
    Drag({connector}, {50, 10});
    CVklPos point(100.2, 30.6);
    EXPECT_TRUE(tool.GripDragSnap(point, document, ModifierNone, dm));
    ExpectSamePos(point, CVklPos(100, 30), 1e-6);
}

TEST(DragSnapInWindow, ReleasedEndVertexLiesOnTheExtension)
{
    vkl::test::ToolWindowDriver ui;
    const CVklPos a = ui.Drawing(QPoint(300, 300));
    const CVklPos b = ui.Drawing(QPoint(450, 300));
    const CVklPos c = ui.Drawing(QPoint(450, 200));
    auto polyline = std::make_unique<CBreakLine>(std::vector<CVklPos>{a, b, c});
    CBreakLine* line = polyline.get();
    ui.Document().AddEntity(std::move(polyline));
    ui.Document().selection = {line};
    ui.host.Install(std::make_unique<CMove>());
    ui.Drag(QPoint(300, 300), QPoint(200, 302));
    ASSERT_EQ(line->GetPointList().size(), 3u);
    EXPECT_NEAR(line->GetPointList()[0].y, a.y, 1e-5);
    EXPECT_NEAR(line->GetPointList()[0].x, ui.Drawing(QPoint(200, 302)).x, 1e-6);
}

} // namespace
