// The Bézier curve tool: the committed curve passes through the clicked
// points (not through the pointer of the right click), the curve is built
// at each release, "撤销" drops the last clicked point while the curve keeps
// its shape until the next release, a curve reopened from an existing one,
// and "完成" before a whole segment builds nothing.
#include "commands/tools/CCreateBezierLine.h"

#include "document/TVklGra.h"
#include "entities/core/CBezierLine.h"
#include "entities/core/EntityTypes.h"
#include "support/ToolWindowDriver.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::ExpectSamePos;
using vkl::test::ToolWindowDriver;

class BezierTool : public ::testing::Test {
protected:
    // Points with no two on one horizontal or vertical, clicked with Shift
    // held so that no direction tracking pulls them.
    const std::vector<QPoint> clicks{{150, 300}, {280, 220}, {420, 330}, {560, 240}};
    void ClickAll()
    {
        for (const QPoint& c : clicks)
            ui.Click(c, Qt::ShiftModifier);
    }
    // The curve's control points are rounded to whole device pixels.
    double Pixel() const { return 1.5 * ui.window->GetDrawMode().WorldPerPixel(); }

    ToolWindowDriver ui;
};

TEST_F(BezierTool, CommittedCurvePassesThroughTheClicks)
{
    CCreateBezierLine& tool = ui.host.Install(std::make_unique<CCreateBezierLine>());
    EXPECT_EQ(tool.GetCmdType(), 15);
    ClickAll();
    EXPECT_EQ(tool.curve.GetAnchorPoints().size(), 4u);
    // The right click far from the last point: it does not become a point.
    ui.RightClickChoosing(QPoint(700, 500), "btn2");

    ASSERT_EQ(ui.Document().entities.size(), 1u);
    auto* curve = dynamic_cast<CBezierLine*>(ui.Document().entities[0].get());
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetType(), vkl::TypeBezierLine);
    const std::vector<CVklPos> anchors = curve->GetAnchorPoints();
    ASSERT_EQ(anchors.size(), clicks.size());
    for (std::size_t i = 0; i < clicks.size(); ++i)
        ExpectSamePos(anchors[i], ui.Drawing(clicks[i]), Pixel());
    EXPECT_EQ(curve->GetPointList().size(), 10u);
    EXPECT_EQ(ui.Document().selection, vkl::EntityPtrList{curve});
    EXPECT_NE(ui.host.SelectTool(), nullptr);
}

TEST_F(BezierTool, UndoDropsTheLastPointAndTheCurveFollowsAtTheNextRelease)
{
    CCreateBezierLine& tool = ui.host.Install(std::make_unique<CCreateBezierLine>());
    ClickAll();
    ui.RightClickChoosing(clicks.back(), "btn3");
    EXPECT_EQ(tool.vertices.size(), 3u);
    // The curve keeps the four anchors until the next release.
    EXPECT_EQ(tool.curve.GetAnchorPoints().size(), 4u);
    ui.Click(QPoint(520, 420), Qt::ShiftModifier);
    const std::vector<CVklPos> anchors = tool.curve.GetAnchorPoints();
    ASSERT_EQ(anchors.size(), 4u);
    ExpectSamePos(anchors[3], ui.Drawing(QPoint(520, 420)), Pixel());

    // Undo down to no point at all, then a finish builds nothing more than
    // the curve of the last release.
    for (int i = 0; i < 5; ++i)
        ui.RightClickChoosing(QPoint(520, 420), "btn3");
    EXPECT_TRUE(tool.vertices.empty());
    EXPECT_EQ(CurrentCommand.get(), &tool);
}

TEST_F(BezierTool, FinishBeforeAWholeSegmentBuildsNothing)
{
    ui.host.Install(std::make_unique<CCreateBezierLine>());
    ui.Click(clicks[0], Qt::ShiftModifier);
    ui.RightClickChoosing(clicks[1], "btn2");
    EXPECT_TRUE(ui.Document().entities.empty());
    EXPECT_NE(ui.host.SelectTool(), nullptr);
}

TEST_F(BezierTool, ReopenedCurveWaitsForItsLastAnchor)
{
    const CBezierLine existing(
        {{0, 0}, {10, 5}, {20, 5}, {30, 0}, {40, -5}, {50, -5}, {60, 0}, {70, 5}, {80, 5}, {90, 0}});
    const CCreateBezierLine tool(existing);
    EXPECT_EQ(tool.vertices, (std::vector<CVklPos>{{0, 0}, {30, 0}, {60, 0}}));
    EXPECT_EQ(tool.step, 3);
    ExpectSamePos(tool.lastPoint, CVklPos(60, 0));
    EXPECT_EQ(tool.curve.GetPointList(), existing.GetPointList());
}

} // namespace
