// The buttons and menu items of the text, flow-chart, table, legend,
// picture, junction, curve, compound polyline, connector, fillet and link
// tools install their tools; each flow-chart button gives a tool with its
// own shape kind.
#include "app/TfmZqvklMain.h"
#include "commands/tools/CCommand.h"
#include "commands/tools/CCreateFlowChart.h"
#include "support/TempDir.h"

#include <QAction>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Clicks buttons and triggers menu items of a real main window, then looks at CurrentCommand, the
// shared pointer to the active tool. Tools are told apart by their GetCmdType number; the
// flow-chart tools share number 21 and are told apart by shapeKind. CurrentCommand outlives a
// test, so TearDown clears it, and it does so before the fixture destroys the window.
class ShapeAndCurveToolButtons : public vkl::test::TempDirTest {
protected:
    void SetUp() override { window = std::make_unique<TfmZqvklMain>(TempFolder()); }
    void TearDown() override { CurrentCommand.reset(); }

    std::unique_ptr<TfmZqvklMain> window;
};

TEST_F(ShapeAndCurveToolButtons, ButtonsInstallTheirTools)
{
    const struct {
        const char* button;
        std::int32_t tool;
    } cases[] = {
        {"BezierLinebut", 15},    {"AllEntitybut", 23},         {"MTextbut", 18},
        {"picturebut", 26},       {"btnCreateGrid", 43},        {"tulibut", 24},
        {"btnCreateDBCross", 39}, {"btnCreateDBThreefork", 40}, {"btnCreateFlowLine", 22},
    };
    // The previous tool is not cleared between clicks, but the numbers in the table all differ, so
    // a button that does nothing still fails on the type.
    for (const auto& c : cases) {
        QToolButton* button = window->ToolButton(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr) << c.button;
        button->click();
        ASSERT_NE(CurrentCommand, nullptr) << c.button;
        EXPECT_EQ(CurrentCommand->GetCmdType(), c.tool) << c.button;
        EXPECT_TRUE(button->isChecked()) << c.button;
    }
    for (const auto& [item, tool] : {std::pair("BezierLinemenu", 15), std::pair("Mtextmenu", 18),
                                     std::pair("menuCreateDBCross", 39), std::pair("menuCreateDBThreefork", 40)}) {
        // Cleared first, so that an item which installs nothing leaves null and is caught by the
        // check after the trigger.
        CurrentCommand.reset();
        QAction* action = window->MenuItem(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
        ASSERT_NE(CurrentCommand, nullptr) << item;
        EXPECT_EQ(CurrentCommand->GetCmdType(), tool) << item;
    }
}

TEST_F(ShapeAndCurveToolButtons, FlowChartButtonsCarryTheirShapeKinds)
{
    // The shape numbers do not follow the captions: 图2 is shape 2 and 图3 is shape 1.
    const struct {
        const char* button;
        const char* caption;
        std::int32_t shape;
    } cases[] = {
        {"btnCreateRectFlowChart", "图1", 0},     {"btnCreateDiamondFlowChart", "图2", 2},
        {"btnCreateRRectFlowChart", "图3", 1},    {"btnCreateEllipseFlowChart", "图4", 3},
        {"btnCreateRoudRectFlowChart", "图5", 4}, {"btnCrtCircleFlowChart", "图6", 5},
    };
    for (const auto& c : cases) {
        QToolButton* button = window->ToolButton(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr) << c.button;
        EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
        button->click();
        // The cast gives null both when no tool is set and when it is of another class, so one
        // check covers both.
        auto* tool = dynamic_cast<CCreateFlowChart*>(CurrentCommand.get());
        ASSERT_NE(tool, nullptr) << c.button;
        EXPECT_EQ(tool->GetCmdType(), 21);
        EXPECT_EQ(tool->shapeKind, c.shape) << c.button;
    }
}

} // namespace
