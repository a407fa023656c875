// The symbol placement tool through a document window: a click-click on one
// spot places the block at its own size, a dragged box fits it in, the
// group is committed without fill, the name label is a separate text under
// the group, and the block is asked for only at the second click.
#include "commands/tools/CCreatetuku.h"

#include "document/TVklGra.h"
#include "entities/annotation/CZuhe.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CMText.h"
#include "entities/shapes/CRectangle.h"
#include "foundation/draw/StyleCodes.h"
#include "support/TestPrompts.h"
#include "support/ToolWindowDriver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vkl::test::ExpectSamePos;
using vkl::test::Prompts;
using vkl::test::ToolWindowDriver;

// A block of a 40 × 20 box with a solid fill and its diagonal, named `name`.
std::unique_ptr<CZuhe> GateBlock(const QString& name)
{
    CRectangle box(CVklPos(100, 220), CVklPos(140, 200));
    CLine diagonal(CVklPos(100, 200), CVklPos(140, 220));
    auto block = std::make_unique<CZuhe>(vkl::EntityPtrList{&box, &diagonal});
    block->displayName = name;
    block->SetFillStyle(vkl::FillStyleSolid);
    return block;
}

CRectangle ShapeBox(const CZuhe& entity)
{
    CRectangle box;
    entity.GetShapeBox(box);
    return box;
}

class PlacementTool : public ::testing::Test {
protected:
    CCreatetuku& Install()
    {
        return ui.host.Install(std::make_unique<CCreatetuku>([this]() -> const CZuhe* {
            ++asked;
            return chosen;
        }));
    }

    std::unique_ptr<CZuhe> gate = GateBlock(QStringLiteral("大门"));
    const CZuhe* chosen = gate.get();
    int asked = 0;
    ToolWindowDriver ui;
};

TEST_F(PlacementTool, TwoClicksOnOneSpotPlaceTheBlockAtItsOwnSizeWithoutFill)
{
    CCreatetuku& tool = Install();
    EXPECT_EQ(tool.GetCmdType(), 25);
    const QPoint spot(300, 250);
    ui.Click(spot);
    EXPECT_EQ(asked, 0);
    Prompts().Script(vkl::PromptAnswer::No);
    ui.Click(spot);
    EXPECT_EQ(asked, 1);

    TVklGra& document = ui.Document();
    ASSERT_EQ(document.entities.size(), 1u);
    auto* group = dynamic_cast<CZuhe*>(document.entities[0].get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetType(), vkl::TypeZuhe);
    EXPECT_EQ(group->fillStyle, vkl::FillStyleNone);
    EXPECT_EQ(group->displayName, QStringLiteral("大门"));
    EXPECT_EQ(group->members.size(), 2u);
    const CRectangle box = ShapeBox(*group);
    ExpectSamePos(box.GetTopLeft(), ui.Drawing(spot), 1e-6);
    EXPECT_NEAR(std::fabs(box.GetWidth()), 40.0, 1e-6);
    EXPECT_NEAR(std::fabs(box.GetHeight()), 20.0, 1e-6);
    EXPECT_EQ(document.selection, vkl::EntityPtrList{group});
    EXPECT_EQ(document.modified, 1);
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>{QStringLiteral("需要显示该图块的名称吗?")});
    EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("提示"));
    // The block in the library is untouched.
    EXPECT_EQ(gate->fillStyle, vkl::FillStyleSolid);
    ExpectSamePos(ShapeBox(*gate).GetTopLeft(), CVklPos(100, 220));
    // The tool is done: the window has installed the select tool.
    EXPECT_NE(ui.host.SelectTool(), nullptr);
}

TEST_F(PlacementTool, ADraggedBoxFitsTheBlockIntoItAndYesAddsTheNameUnderIt)
{
    Install();
    const QPoint from(200, 150);
    const QPoint to(500, 400);
    ui.Click(from);
    ui.Move(to);
    EXPECT_TRUE(ui.host.inputBox.startsWith(QStringLiteral("长：")));
    Prompts().Script(vkl::PromptAnswer::Yes);
    ui.Click(to);

    TVklGra& document = ui.Document();
    ASSERT_EQ(document.entities.size(), 2u);
    auto* group = dynamic_cast<CZuhe*>(document.entities[0].get());
    auto* label = dynamic_cast<CMText*>(document.entities[1].get());
    ASSERT_NE(group, nullptr);
    ASSERT_NE(label, nullptr);
    const CRectangle box = ShapeBox(*group);
    ExpectSamePos(box.GetTopLeft(), ui.Drawing(from), 1e-6);
    // Fitted into the box at the block's proportions: the wider side fills it.
    EXPECT_NEAR(box.GetBottomRight().x, ui.Drawing(to).x, 1e-6);
    EXPECT_NEAR(std::fabs(box.GetWidth()), 2.0 * std::fabs(box.GetHeight()), 1e-6);
    EXPECT_GT(box.GetBottomRight().y, ui.Drawing(to).y);

    EXPECT_EQ(label->GetLines(), std::vector<QString>{QStringLiteral("大门")});
    EXPECT_EQ(label->font.faceName, QStringLiteral("宋体"));
    EXPECT_FLOAT_EQ(label->font.pointSize, 10.0f);
    EXPECT_EQ(label->font.color, 0);
    // The label's top edge runs along the group's bottom edge; it hangs below.
    ExpectSamePos(label->GetTopLeft(), box.GetBottomLeft(), 1e-6);
    ExpectSamePos(label->GetTopRight(), box.GetBottomRight(), 1e-6);
    EXPECT_LE(label->GetBottomLeft().y, box.GetBottomLeft().y);
    // Only the group is selected; the label is no member of it.
    EXPECT_EQ(document.selection, vkl::EntityPtrList{group});
    EXPECT_EQ(group->members.size(), 2u);
}

TEST_F(PlacementTool, TheBlockChosenAtTheSecondClickIsPlacedAndNoneEndsTheTool)
{
    Install();
    auto hut = GateBlock(QStringLiteral("板房"));
    ui.Click(QPoint(300, 300));
    chosen = hut.get(); // another thumbnail picked in between
    Prompts().Script(vkl::PromptAnswer::No);
    ui.Click(QPoint(300, 300));
    ASSERT_EQ(ui.Document().entities.size(), 1u);
    EXPECT_EQ(static_cast<CZuhe&>(*ui.Document().entities[0]).displayName, QStringLiteral("板房"));

    // The choice cleared (or the library reloaded) before the second click.
    ui.Document().entities.clear();
    ui.Document().selection.clear();
    Prompts().Clear();
    Install();
    ui.Click(QPoint(300, 300));
    chosen = nullptr;
    ui.Click(QPoint(350, 320));
    EXPECT_NE(ui.host.SelectTool(), nullptr);
    EXPECT_TRUE(ui.Document().entities.empty());
    EXPECT_TRUE(Prompts().Records().empty());
    EXPECT_FALSE(ui.host.inputBoxVisible);
}

TEST_F(PlacementTool, TheRightButtonCancelsBeforeTheBlockIsAskedFor)
{
    Install();
    ui.Click(QPoint(300, 300));
    ui.Move(QPoint(400, 380));
    ui.Press(QPoint(400, 380), {}, Qt::RightButton);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(ui.Document().entities.empty());
    EXPECT_FALSE(ui.host.inputBoxVisible);
}

} // namespace
