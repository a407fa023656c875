// The compound polyline tool: a polyline run and an arc finished as one
// compound entity of copies; three arcs in a row (three clicks for the
// first, two for each further one, each starting at the end of the one
// before); "撤销" stepping back inside a segment and then reopening the
// previous one; a curve segment; "完成" with nothing drawn and "取消".
#include "commands/tools/CCreateAllEntity.h"

#include "commands/tools/CCreateArc.h"
#include "commands/tools/CCreateBreakLine.h"
#include "document/TVklGra.h"
#include "entities/annotation/CAllEntity.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CArc.h"
#include "support/ToolWindowDriver.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::ExpectSamePos;
using vkl::test::ToolWindowDriver;

class CompoundTool : public ::testing::Test {
protected:
    // Clicks with Shift held: no direction tracking pulls the points.
    void Click(QPoint at) { ui.Click(at, Qt::ShiftModifier); }
    CCreateAllEntity& Install() { return ui.host.Install(std::make_unique<CCreateAllEntity>()); }
    std::vector<std::int32_t> SegmentTypes(const CCreateAllEntity& tool) const
    {
        std::vector<std::int32_t> types;
        for (const auto& s : tool.segments)
            types.push_back(s->GetType());
        return types;
    }

    ToolWindowDriver ui;
};

TEST_F(CompoundTool, LineThenArcFinishAsOneCompoundEntity)
{
    CCreateAllEntity& tool = Install();
    EXPECT_EQ(tool.GetCmdType(), 23);
    Click(QPoint(100, 300));
    Click(QPoint(250, 240));
    ui.RightClickChoosing(QPoint(250, 240), "btnArc");
    EXPECT_EQ(ui.popupTexts.size(), 8u);
    EXPECT_EQ(SegmentTypes(tool), std::vector<std::int32_t>{vkl::TypeBreakLine});
    ASSERT_EQ(tool.inner->GetCmdType(), 5);
    Click(QPoint(450, 260));
    Click(QPoint(350, 180));
    EXPECT_EQ(SegmentTypes(tool), (std::vector<std::int32_t>{vkl::TypeBreakLine, vkl::TypeArc}));
    // The arc the inner tool adds on its own goes nowhere.
    EXPECT_TRUE(ui.Document().entities.empty());
    ui.RightClickChoosing(QPoint(600, 400), "btn2");

    ASSERT_EQ(ui.Document().entities.size(), 1u);
    auto* compound = dynamic_cast<CAllEntity*>(ui.Document().entities[0].get());
    ASSERT_NE(compound, nullptr);
    EXPECT_EQ(compound->GetType(), vkl::TypeAllEntity);
    ASSERT_EQ(compound->children.size(), 2u);
    EXPECT_EQ(compound->children[0]->GetType(), vkl::TypeBreakLine);
    EXPECT_EQ(compound->children[1]->GetType(), vkl::TypeArc);
    ExpectSamePos(compound->children[0]->GetStartPoint(), ui.Drawing(QPoint(100, 300)));
    ExpectSamePos(compound->children[1]->GetStartPoint(), ui.Drawing(QPoint(250, 240)));
    ExpectSamePos(compound->children[1]->GetEndPoint(), ui.Drawing(QPoint(450, 260)), 1e-6);
    EXPECT_EQ(ui.Document().selection, vkl::EntityPtrList{compound});
    EXPECT_NE(ui.Document().modified, 0);
    // The tool is gone with its own segments; the compound keeps its copies.
    EXPECT_NE(ui.host.SelectTool(), nullptr);
    EXPECT_EQ(compound->children.size(), 2u);
}

TEST_F(CompoundTool, ArcsInARowStartAtTheEndOfTheOneBefore)
{
    CCreateAllEntity& tool = Install();
    Click(QPoint(100, 300));
    ui.RightClickChoosing(QPoint(100, 300), "btnArc");
    // The first arc: the first click (taken by the polyline run) and two more.
    Click(QPoint(200, 300));
    Click(QPoint(150, 250));
    ASSERT_EQ(tool.segments.size(), 1u);
    // Each further arc: two clicks.
    Click(QPoint(300, 300));
    Click(QPoint(250, 350));
    Click(QPoint(400, 300));
    Click(QPoint(350, 250));
    ASSERT_EQ(SegmentTypes(tool), std::vector<std::int32_t>(3, vkl::TypeArc));
    for (std::size_t i = 1; i < tool.segments.size(); ++i)
        ExpectSamePos(tool.segments[i]->GetStartPoint(), tool.segments[i - 1]->GetEndPoint(), 1e-6);
    ExpectSamePos(tool.segments.front()->GetStartPoint(), ui.Drawing(QPoint(100, 300)));
}

TEST_F(CompoundTool, UndoStepsBackInsideASegmentThenReopensThePreviousOne)
{
    CCreateAllEntity& tool = Install();
    Click(QPoint(100, 300));
    Click(QPoint(250, 240));
    ui.RightClickChoosing(QPoint(250, 240), "btnArc");
    Click(QPoint(450, 260));
    Click(QPoint(350, 180));
    ASSERT_EQ(tool.segments.size(), 2u);

    // The new arc has only its start: the finished arc is reopened, waiting
    // for its third point.
    ui.RightClickChoosing(QPoint(450, 260), "btn3");
    ASSERT_EQ(tool.segments.size(), 1u);
    ASSERT_EQ(tool.inner->GetCmdType(), 5);
    EXPECT_EQ(tool.inner->step, 2);
    // Then back to its start point.
    ui.RightClickChoosing(QPoint(450, 260), "btn3");
    EXPECT_EQ(tool.inner->step, 1);
    // Then the polyline run is reopened with both its vertices.
    ui.RightClickChoosing(QPoint(450, 260), "btn3");
    EXPECT_TRUE(tool.segments.empty());
    auto* polyline = dynamic_cast<CCreateBreakLine*>(tool.inner.get());
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->vertices.size(), 2u);
    // Its last vertex, and then nothing more to undo.
    ui.RightClickChoosing(QPoint(450, 260), "btn3");
    EXPECT_EQ(polyline->vertices.size(), 1u);
    ui.RightClickChoosing(QPoint(450, 260), "btn3");
    EXPECT_EQ(CurrentCommand.get(), &tool);
    EXPECT_FALSE(tool.inner->finished);

    ui.RightClickChoosing(QPoint(450, 260), "btn2");
    EXPECT_TRUE(ui.Document().entities.empty());
}

TEST_F(CompoundTool, CurveSegmentStartsAtTheEndOfTheRunBefore)
{
    CCreateAllEntity& tool = Install();
    Click(QPoint(100, 300));
    Click(QPoint(250, 240));
    ui.RightClickChoosing(QPoint(250, 240), "btnBezierline");
    ASSERT_EQ(tool.inner->GetCmdType(), 15);
    Click(QPoint(380, 330));
    Click(QPoint(520, 210));
    ui.RightClickChoosing(QPoint(600, 400), "btn2");
    ASSERT_EQ(ui.Document().entities.size(), 1u);
    auto& compound = dynamic_cast<CAllEntity&>(*ui.Document().entities[0]);
    ASSERT_EQ(compound.children.size(), 2u);
    EXPECT_EQ(compound.children[1]->GetType(), vkl::TypeBezierLine);
    const double pixel = 1.5 * ui.window->GetDrawMode().WorldPerPixel();
    ExpectSamePos(compound.children[1]->GetStartPoint(), ui.Drawing(QPoint(250, 240)), pixel);
    ExpectSamePos(compound.children[1]->GetEndPoint(), ui.Drawing(QPoint(520, 210)), pixel);
}

TEST_F(CompoundTool, FinishWithNothingAndCancelAddNothing)
{
    for (const char* button : {"btn2", "btnCancel"}) {
        Install();
        ui.RightClickChoosing(QPoint(300, 300), button);
        EXPECT_TRUE(ui.Document().entities.empty()) << button;
        EXPECT_NE(ui.host.SelectTool(), nullptr) << button;
    }
    Install();
    Click(QPoint(100, 300));
    Click(QPoint(250, 240));
    ui.RightClickChoosing(QPoint(300, 300), "btnCancel");
    EXPECT_TRUE(ui.Document().entities.empty());
}

} // namespace
