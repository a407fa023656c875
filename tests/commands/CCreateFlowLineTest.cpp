// The flow-chart connector tool: two clicks from one shape's side midpoint
// to another's at another height give horizontal-vertical-horizontal, with
// the vertical part halfway; the ends stay attached when a shape moves; a
// click straight on extends the last segment; the pointer is routed
// horizontally or vertically over empty space; nothing below two vertices.
#include "commands/tools/CCreateFlowLine.h"

#include "commands/tools/CMove.h"
#include "document/TVklGra.h"
#include "entities/annotation/CFlowChart.h"
#include "entities/annotation/CFlowLine.h"
#include "entities/core/EntityTypes.h"
#include "support/ToolWindowDriver.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::ExpectSamePos;
using vkl::test::ToolWindowDriver;

class FlowLineTool : public ::testing::Test {
protected:
    // A shape over two view pixels, added to the drawing.
    CFlowChart& AddShape(QPoint topLeft, QPoint bottomRight)
    {
        const CVklPos a = ui.Drawing(topLeft);
        const CVklPos b = ui.Drawing(bottomRight);
        const CRectangle box(a.x, a.y, b.x, b.y);
        auto shape = std::make_unique<CFlowChart>(box, FlowChartRectangle, std::vector<QString>{QStringLiteral("文本")},
                                                  TFontRec());
        CFlowChart& added = *shape;
        ui.Document().AddEntity(std::move(shape));
        return added;
    }
    static CVklPos RightMid(const CRectangle& r) { return (r.GetTopRight() + r.GetBottomRight()) * 0.5; }
    static CVklPos LeftMid(const CRectangle& r) { return (r.GetTopLeft() + r.GetBottomLeft()) * 0.5; }
    const CFlowLine* Connector() const
    {
        for (const auto& e : ui.Document().entities)
            if (e->GetType() == vkl::TypeFlowLine)
                return dynamic_cast<const CFlowLine*>(e.get());
        return nullptr;
    }

    ToolWindowDriver ui;
};

TEST_F(FlowLineTool, TwoClicksBetweenShapesGiveHorizontalVerticalHorizontal)
{
    CFlowChart& a = AddShape(QPoint(100, 100), QPoint(220, 160));
    CFlowChart& b = AddShape(QPoint(450, 300), QPoint(570, 360));
    CCreateFlowLine& tool = ui.host.Install(std::make_unique<CCreateFlowLine>());
    EXPECT_EQ(tool.GetCmdType(), 22);
    const CVklPos from = RightMid(a);
    const CVklPos to = LeftMid(b);
    // Near the midpoints, not on them: the snap puts the ends there.
    ui.Click(ui.ViewPixel(from) + QPoint(1, 2));
    EXPECT_TRUE(tool.keyInput.isNull());
    ui.Click(ui.ViewPixel(to) + QPoint(-1, -2));
    EXPECT_FALSE(ui.host.inputBoxVisible);
    ui.RightClickChoosing(QPoint(650, 500), "btn2");

    const CFlowLine* line = Connector();
    ASSERT_NE(line, nullptr);
    const std::vector<CVklPos> v = line->GetPointList();
    ASSERT_EQ(v.size(), 4u);
    const double mx = (from.x + to.x) / 2;
    ExpectSamePos(v[0], from);
    ExpectSamePos(v[1], CVklPos(mx, from.y));
    ExpectSamePos(v[2], CVklPos(mx, to.y));
    ExpectSamePos(v[3], to);
    EXPECT_EQ(ui.Document().selection, vkl::EntityPtrList{const_cast<CFlowLine*>(line)});

    // Moving shape A drags the connector's first end along.
    ui.host.Install(std::make_unique<CMove>());
    ui.Document().ClearSelection();
    const QPoint inside = ui.ViewPixel(a.GetCentre());
    ui.Drag(inside, inside + QPoint(0, -40));
    const CFlowLine* moved = Connector();
    ASSERT_NE(moved, nullptr);
    ExpectSamePos(moved->GetPointList().front(), RightMid(a), 1e-6);
    EXPECT_GT(RightMid(a).y, from.y);
    ExpectSamePos(moved->GetPointList().back(), to, 1e-6);
}

TEST_F(FlowLineTool, StraightOnClickExtendsTheLastSegmentAndTurnsKeepRightAngles)
{
    CCreateFlowLine& tool = ui.host.Install(std::make_unique<CCreateFlowLine>());
    ui.Click(QPoint(100, 300));
    // Off the horizontal by a few pixels: routed onto it.
    ui.Click(QPoint(250, 310));
    ASSERT_EQ(tool.vertices.size(), 2u);
    EXPECT_NEAR(tool.vertices[1].y, tool.vertices[0].y, 1e-6);
    // Further along the same direction: the corner moves on, none is added.
    ui.Click(QPoint(400, 295));
    ASSERT_EQ(tool.vertices.size(), 2u);
    EXPECT_NEAR(tool.vertices[1].x, ui.Drawing(QPoint(400, 295)).x, 1e-6);
    // Then down: a right angle.
    ui.Click(QPoint(395, 450));
    ASSERT_EQ(tool.vertices.size(), 3u);
    EXPECT_NEAR(tool.vertices[2].x, tool.vertices[1].x, 1e-6);
    ui.RightClickChoosing(QPoint(395, 450), "btn2");
    const CFlowLine* line = Connector();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetPointList().size(), 3u);
}

TEST_F(FlowLineTool, SegmentPointsRunHorizontallyOrVerticallyOverEmptySpace)
{
    CCreateFlowLine& tool = ui.host.Install(std::make_unique<CCreateFlowLine>());
    ui.Click(QPoint(300, 300));
    const struct {
        QPoint to;
        bool horizontal;
    } cases[] = {{{420, 340}, true}, {{330, 180}, false}, {{190, 260}, true}, {{280, 450}, false}};
    for (const auto& c : cases) {
        ui.Move(c.to);
        const CVklPos start = tool.vertices.back();
        if (c.horizontal)
            EXPECT_NEAR(tool.curPoint.y, start.y, 1e-6) << c.to.x();
        else
            EXPECT_NEAR(tool.curPoint.x, start.x, 1e-6) << c.to.x();
    }
}

TEST_F(FlowLineTool, OneVertexFinishesWithNothing)
{
    ui.host.Install(std::make_unique<CCreateFlowLine>());
    ui.Click(QPoint(300, 300));
    ui.RightClickChoosing(QPoint(400, 300), "btn2");
    EXPECT_EQ(Connector(), nullptr);
    EXPECT_NE(ui.host.SelectTool(), nullptr);
}

TEST_F(FlowLineTool, VerticalStraightConnectorBecomesVerticalHorizontalVertical)
{
    // Within 45° of the vertical; "继续" keeps the reshaped vertices.
    ui.host.Install(std::make_unique<CCreateFlowLine>()).vertices = {{0, 0}, {10, -40}};
    ui.RightClickChoosing(QPoint(400, 300), "btn1");
    auto* current = dynamic_cast<CCreateFlowLine*>(CurrentCommand.get());
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->vertices, (std::vector<CVklPos>{{0, 0}, {0, -20}, {10, -20}, {10, -40}}));
}

} // namespace
