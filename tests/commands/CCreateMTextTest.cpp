// The text and flow-chart shape tools: the default text and font a user who
// just presses OK gets, the box over the two corners (the text's snapped,
// the shape's as clicked), the six outline kinds, the circle that keeps to a
// square inside a wide box, and a cancelled form that adds nothing.
#include "commands/tools/CCreateMText.h"
#include "commands/tools/CCreateFlowChart.h"

#include "document/TVklGra.h"
#include "entities/annotation/CFlowChart.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"
#include "support/PropertyFormStandIn.h"
#include "support/ToolWindowDriver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vkl::test::ExpectSamePos;
using vkl::test::PropertyFormStandIn;
using vkl::test::ToolWindowDriver;

class TextTools : public ::testing::Test {
protected:
    ToolWindowDriver ui;
};

TEST_F(TextTools, TextGetsTheDefaultLineAndFontThroughTheForm)
{
    std::vector<QString> linesSeen;
    TFontRec fontSeen;
    // An editor of its own lets the test copy the text and font at the moment the form opens,
    // before anything could change them. Returning true counts as OK.
    vkl::SetEntityPropertiesEditor([&](const vkl::EntityPtrList& entities) {
        auto* text = dynamic_cast<CMText*>(entities.at(0));
        // For an entity of another class the copies stay empty, and the comparisons after the
        // clicks then fail.
        if (text) {
            linesSeen = text->GetLines();
            fontSeen = text->font;
        }
        return true;
    });
    CCreateMText& tool = ui.host.Install(std::make_unique<CCreateMText>());
    EXPECT_EQ(tool.GetCmdType(), 18);
    ui.Click(QPoint(200, 150));
    ui.Click(QPoint(420, 260));
    // The editor is shared by the whole program and the lambda refers to locals of this test, so
    // it must be removed before they go. Doing it before the first ASSERT also covers an early
    // return.
    vkl::SetEntityPropertiesEditor({});

    ASSERT_EQ(ui.Document().entities.size(), 1u);
    auto* text = dynamic_cast<CMText*>(ui.Document().entities[0].get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetType(), vkl::TypeMText);
    EXPECT_EQ(linesSeen, std::vector<QString>{QStringLiteral("文本")});
    // The text seen in the form and the text in the document are both checked: pressing OK without
    // typing must leave the default line in place.
    EXPECT_EQ(text->GetLines(), std::vector<QString>{QStringLiteral("文本")});
    EXPECT_EQ(fontSeen.faceName, QStringLiteral("宋体"));
    EXPECT_FLOAT_EQ(fontSeen.pointSize, 12.0f);
    EXPECT_EQ(fontSeen.color, 0);
    ExpectSamePos(text->GetTopLeft(), ui.Drawing(QPoint(200, 150)));
    EXPECT_EQ(ui.Document().selection, vkl::EntityPtrList{text});
    EXPECT_NE(ui.Document().modified, 0);
    EXPECT_NE(ui.host.SelectTool(), nullptr);
}

TEST_F(TextTools, CancelledFormAddsNothingAndEndsTheTool)
{
    for (const bool flowChart : {false, true}) {
        PropertyFormStandIn form(false);
        if (flowChart)
            ui.host.Install(std::make_unique<CCreateFlowChart>(2));
        else
            ui.host.Install(std::make_unique<CCreateMText>());
        ui.Click(QPoint(200, 150));
        ui.Click(QPoint(420, 260));
        EXPECT_EQ(form.shown.size(), 1u);
        EXPECT_TRUE(ui.Document().entities.empty());
        EXPECT_NE(ui.host.SelectTool(), nullptr) << flowChart;
    }
}

TEST_F(TextTools, TextTakesTheSnappedCornerAndTheShapeTheClickedOne)
{
    // A line end near the first corner: the text snaps onto it, the shape
    // keeps the click.
    const CVklPos end = ui.Drawing(QPoint(200, 150));
    // The line runs upwards from the corner, so its end is the near snap target for the first
    // click.
    ui.Document().AddEntity(std::make_unique<CLine>(end, ui.Drawing(QPoint(200, 50))));
    for (const bool flowChart : {false, true}) {
        PropertyFormStandIn form(true);
        if (flowChart)
            ui.host.Install(std::make_unique<CCreateFlowChart>(0));
        else
            ui.host.Install(std::make_unique<CCreateMText>());
        // 3 pixels right and 2 below the line's end: close enough for the text to snap, yet far
        // enough to tell the two corners apart.
        ui.Click(QPoint(203, 152));
        ui.Click(QPoint(420, 300));
        // Nothing is cleared between the passes. The line and the text make 2, and the shape then
        // makes 3.
        ASSERT_EQ(ui.Document().entities.size(), flowChart ? 3u : 2u);
        // Both classes are rectangles underneath, so one cast serves the text and the shape. The
        // newest entity is last in the list.
        auto& box = dynamic_cast<CRectangle&>(*ui.Document().entities.back());
        if (flowChart)
            ExpectSamePos(box.GetTopLeft(), ui.Drawing(QPoint(203, 152)));
        else
            ExpectSamePos(box.GetTopLeft(), end);
    }
}

TEST_F(TextTools, ShapeKindsOfTheSixButtons)
{
    PropertyFormStandIn form(true);
    // The kind given to the constructor must arrive unchanged in the entity, while the command
    // number stays 21 for all six kinds.
    for (std::int32_t kind = 0; kind <= 5; ++kind) {
        ui.Document().entities.clear();
        ui.Document().selection.clear();
        CCreateFlowChart& tool = ui.host.Install(std::make_unique<CCreateFlowChart>(kind));
        EXPECT_EQ(tool.GetCmdType(), 21);
        ui.Click(QPoint(200, 200));
        ui.Click(QPoint(330, 290));
        ASSERT_EQ(ui.Document().entities.size(), 1u);
        auto* shape = dynamic_cast<CFlowChart*>(ui.Document().entities[0].get());
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->GetType(), vkl::TypeFlowChart);
        EXPECT_EQ(shape->shapeKind, kind);
        // Shapes start with the same default text and font as the text tool.
        EXPECT_EQ(shape->GetLines(), std::vector<QString>{QStringLiteral("文本")});
        EXPECT_EQ(shape->font.faceName, QStringLiteral("宋体"));
        EXPECT_FLOAT_EQ(shape->font.pointSize, 12.0f);
    }
}

TEST_F(TextTools, CircleInAWideBoxBecomesASquareInsideIt)
{
    PropertyFormStandIn form(true);
    // Kind 5 is the circle. Its box is dragged 300 pixels wide and 100 high, so the shorter side
    // decides: the square is 100 pixels on a side, from x = 250 to 350 with the centre at (300,
    // 250).
    ui.host.Install(std::make_unique<CCreateFlowChart>(5));
    ui.Click(QPoint(150, 200));
    ui.Click(QPoint(450, 300));
    ASSERT_EQ(ui.Document().entities.size(), 1u);
    auto& shape = dynamic_cast<CFlowChart&>(*ui.Document().entities[0]);
    const CVklPos a = ui.Drawing(QPoint(150, 200));
    const CVklPos b = ui.Drawing(QPoint(450, 300));
    // Absolute values are used because the test does not depend on the sign of the width or
    // height.
    EXPECT_NEAR(std::fabs(shape.GetWidth()), std::fabs(shape.GetHeight()), 1e-6);
    EXPECT_NEAR(std::fabs(shape.GetHeight()), std::fabs(a.y - b.y), 1e-6);
    // The square stays in the middle of the dragged box instead of keeping the first corner.
    ExpectSamePos(shape.GetCentre(), CVklPos((a.x + b.x) / 2, (a.y + b.y) / 2), 1e-6);
}

} // namespace
