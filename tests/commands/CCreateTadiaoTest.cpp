// The tower-crane tool: mast and jib from the raw points of the last moves,
// the size from the drawing's scale, the preview, and the right button that
// does nothing.
#include "commands/tools/CCreateTadiao.h"

#include "document/TVklGra.h"
#include "entities/construction/CTadiao.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"
#include "support/ToolWindowDriver.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using vkl::test::ExpectSamePos;
using vkl::test::ToolWindowDriver;

// Window pixels, with y growing downwards, so the jib end lies to the right of the mast and above
// it.
const QPoint Mast(300, 320);
const QPoint Jib(560, 200);

class CraneTool : public ::testing::Test {
protected:
    // The host takes the tool over and hands back a reference to it. The tests read that reference
    // only up to the point where the second left click finishes the command.
    CCreateTadiao& Install() { return ui.host.Install(std::make_unique<CCreateTadiao>()); }

    ToolWindowDriver ui;
};

TEST_F(CraneTool, SizedByTheScaleDenominator)
{
    for (const double scale : {100.0, 1.0}) {
        // The selection holds plain pointers to entities, so it is emptied together with the list.
        // Otherwise the second pass would start with the crane of the first, and the count of one
        // would fail.
        ui.Document().entities.clear();
        ui.Document().selection.clear();
        ui.Document().settings.scale = scale;
        ui.window->FitToWindow();
        CCreateTadiao& tool = Install();
        EXPECT_EQ(tool.GetCmdType(), 41);
        ui.Click(Mast);
        ui.Click(Jib);
        ASSERT_EQ(ui.Document().entities.size(), 1u) << scale;
        auto* crane = dynamic_cast<CTadiao*>(ui.Document().entities[0].get());
        ASSERT_NE(crane, nullptr);
        EXPECT_EQ(crane->GetType(), vkl::TypeTadiao);
        // The expected crane is built after FitToWindow from the same pixels, so the check needs
        // no fixed drawing coordinates. The size is the scale itself: 100 for the first pass, 1
        // for the second.
        const CTadiao expected(ui.Drawing(Mast), ui.Drawing(Jib), scale);
        EXPECT_TRUE(crane->IsEqual(expected)) << scale;
        EXPECT_EQ(ui.Document().selection, vkl::EntityPtrList{crane});
        EXPECT_NE(ui.host.SelectTool(), nullptr);
    }
}

TEST_F(CraneTool, ADrawingWithoutAUsableScaleGetsACraneOfSizeOne)
{
    // NaN compares false with every number, so a plain test for zero or less would let it through
    // to the crane's size.
    ui.Document().settings.scale = std::numeric_limits<double>::quiet_NaN();
    Install();
    ui.Click(Mast);
    ui.Click(Jib);
    ASSERT_EQ(ui.Document().entities.size(), 1u);
    EXPECT_TRUE(ui.Document().entities[0]->IsEqual(CTadiao(ui.Drawing(Mast), ui.Drawing(Jib), 1.0)));
}

TEST_F(CraneTool, PointsAreTheRawPointerOfTheLastMove)
{
    // A line end right under the pointer: no snap pulls the points onto it.
    const CVklPos near = ui.Drawing(Mast + QPoint(3, 2));
    ui.Document().AddEntity(std::make_unique<CLine>(near, near + CVklPos(30, 0)));
    CCreateTadiao& tool = Install();
    ui.Move(Mast);
    // The press is 50 pixels off in both directions from the last move, yet the mast must land on
    // the move's position. The jib is checked the same way, with a press far away at (100, 500).
    ui.Press(Mast + QPoint(50, 50));
    ui.Release(Mast + QPoint(50, 50));
    ExpectSamePos(tool.mastCentre, ui.Drawing(Mast));
    ui.Move(Jib);
    ui.Press(QPoint(100, 500));
    ui.Release(QPoint(100, 500));
    ASSERT_EQ(ui.Document().entities.size(), 2u);
    auto& crane = dynamic_cast<CTadiao&>(*ui.Document().entities[1]);
    ExpectSamePos(crane.mastCentre, ui.Drawing(Mast));
    ExpectSamePos(crane.jibEnd, ui.Drawing(Jib), 1e-6);
}

TEST_F(CraneTool, RightButtonDoesNothing)
{
    CCreateTadiao& tool = Install();
    ui.Press(Mast, {}, Qt::RightButton);
    ui.Release(Mast, {}, Qt::RightButton);
    // Had the right click before this counted as a point, this click would complete a crane. Step
    // 1 and an empty drawing at the end rule that out.
    ui.Click(Mast);
    ui.Move(Jib);
    ui.Press(Jib, {}, Qt::RightButton);
    ui.Release(Jib, {}, Qt::RightButton);
    EXPECT_EQ(CurrentCommand.get(), &tool);
    EXPECT_EQ(tool.step, 1);
    EXPECT_TRUE(ui.Document().entities.empty());
}

TEST_F(CraneTool, PreviewFollowsThePointer)
{
    Install();
    ui.Click(Mast);
    const QImage before = ui.window->paintbox->grab().toImage();
    ui.Move(Jib);
    const QImage after = ui.window->paintbox->grab().toImage();
    // The jib lines run from behind the mast to the jib end: pixels change
    // halfway along, off the crosshair.
    const QPoint middle = (Mast + Jib) / 2;
    // The window is 25 by 25 pixels around (430, 260). It spans x 418 to 442 and y 248 to 272,
    // clear of the rows and columns through both pointer positions.
    int changed = 0;
    for (int y = middle.y() - 12; y <= middle.y() + 12; ++y)
        for (int x = middle.x() - 12; x <= middle.x() + 12; ++x)
            changed += before.pixel(x, y) != after.pixel(x, y);
    EXPECT_GT(changed, 0);
}

} // namespace
