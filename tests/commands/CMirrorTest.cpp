// The mirror tool through a real window: the axis with its 45° pull, the
// question whether the originals go, and the right button.
#include "commands/tools/CMirror.h"

#include "document/TVklGra.h"
#include "entities/core/CLine.h"
#include "support/TestPrompts.h"
#include "support/ToolWindowDriver.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::ExpectSamePos;
using vkl::test::Prompts;
using vkl::test::ToolWindowDriver;

class MirrorTool : public ::testing::Test {
protected:
    MirrorTool()
    {
        // A line to reflect, and an unselected one whose end gives the axis
        // an exact first point.
        line = Add(CVklPos(10, 5), CVklPos(30, 20));
        Add(CVklPos(-60, 0), CVklPos(-40, 0));
        // Only the first line is selected, so the second must stay out of the reflection and serve
        // as a snap target alone.
        ui.Document().selection.push_back(line);
        ui.host.Install(std::make_unique<CMirror>());
        // Taken after the setup, so that a test counts only the snapshots its own clicks cause.
        snapshots = ui.window->SnapshotCount();
    }

    CLine* Add(const CVklPos& a, const CVklPos& b)
    {
        auto entity = std::make_unique<CLine>(a, b);
        CLine* raw = entity.get();
        ui.Document().AddEntity(std::move(entity));
        return raw;
    }
    // The result is in whole pixels, so a click seldom stands for exactly the given coordinates.
    // Exact results depend on the snap and the pull.
    QPoint At(double x, double y) const { return ui.ViewPixel(CVklPos(x, y)); }

    ToolWindowDriver ui;
    CLine* line;
    int snapshots = 0;
};

TEST_F(MirrorTool, AlmostHorizontalAxisSnapsAndReflectsTopToBottom)
{
    // The click is slightly off the end of the unselected line and is drawn onto it, which makes
    // (-40, 0) the first axis point.
    ui.Click(At(-40.5, 0.4));
    EXPECT_EQ(CurrentCommand->GetCmdType(), CmdMirror);
    EXPECT_EQ(CurrentCommand->GetStep(), 1);
    Prompts().Script(vkl::PromptAnswer::Yes);
    // 2.5 units off over 60: within the pull of the horizontal.
    ui.Click(At(20, 2.5));

    ASSERT_EQ(Prompts().Records().size(), 1u);
    EXPECT_EQ(Prompts().Records()[0].text, QStringLiteral("是否删除原对象?"));
    EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("警告"));
    EXPECT_EQ(ui.Document().GetEntityCount(), 2);
    // With the axis on y = 0 only the sign of y changes. The original line object is itself
    // reflected, which is why the count stays at two.
    ExpectSamePos(line->startPoint, CVklPos(10, -5), 1e-9);
    ExpectSamePos(line->endPoint, CVklPos(30, -20), 1e-9);
    EXPECT_EQ(ui.window->SnapshotCount(), snapshots + 1);
    EXPECT_EQ(ui.host.selectToolClicks, 1);
}

TEST_F(MirrorTool, NoKeepsTheOriginalsAndAddsReflectedCopies)
{
    ui.Click(At(-40.5, 0.4));
    Prompts().Script(vkl::PromptAnswer::No);
    // A diagonal axis through (-40, 0): y = x + 40.
    ui.Click(At(-20.3, 19.6));

    ASSERT_EQ(ui.Document().GetEntityCount(), 3);
    ExpectSamePos(line->startPoint, CVklPos(10, 5));
    auto* copy = dynamic_cast<CLine*>(ui.Document().entities.back().get());
    ASSERT_NE(copy, nullptr);
    // Reflection in y = x + 40 takes (x, y) to (y - 40, x + 40), so (10, 5) becomes (-35, 50) and
    // (30, 20) becomes (-20, 70).
    ExpectSamePos(copy->startPoint, CVklPos(-35, 50), 1e-5);
    ExpectSamePos(copy->endPoint, CVklPos(-20, 70), 1e-5);
    EXPECT_EQ(ui.Document().selection, vkl::EntityPtrList{line});
}

TEST_F(MirrorTool, ShiftTakesTheAxisAsGiven)
{
    ui.Click(At(-40.5, 0.4));
    Prompts().Script(vkl::PromptAnswer::Yes);
    const QPoint second = At(20, 2.5);
    ui.Click(second, Qt::ShiftModifier);
    // A horizontal axis would put the start at y = -5. The axis as clicked rises by about 2.4°,
    // which puts it near -0.8, far beyond the 0.05 margin.
    EXPECT_GT(std::abs(line->startPoint.y + 5), 0.05) << "the axis is not horizontal";
}

TEST_F(MirrorTool, RightButtonAfterTheFirstPointEndsWithoutAChange)
{
    ui.Click(At(-40.5, 0.4));
    ui.Move(At(20, 2.5));
    ui.Press(At(20, 2.5), {}, Qt::RightButton);
    EXPECT_TRUE(Prompts().Records().empty());
    EXPECT_EQ(ui.host.selectToolClicks, 1);
    EXPECT_EQ(ui.Document().GetEntityCount(), 2);
    ExpectSamePos(line->startPoint, CVklPos(10, 5));
    EXPECT_EQ(ui.window->paintbox->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
