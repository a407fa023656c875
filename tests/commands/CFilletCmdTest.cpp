// The fillet tool: two polylines joined by an arc through the third click
// (the arc and the trimmed copies selected, the picked ones gone), a kind
// that does not fit, a corner of one entity picked by two clicks on one
// spot, a first click on empty space ignored, a second one ending the tool,
// and the right button cancelling.
#include "commands/tools/CFilletCmd.h"

#include "document/TVklGra.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CRectangle.h"
#include "support/ToolWindowDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using vkl::test::ToolWindowDriver;

class FilletTool : public ::testing::Test {
protected:
    // Vertices are given in pixels and converted with the window's current mapping, so a later
    // click on the same pixels hits the polyline.
    CEntity* AddPolyline(std::initializer_list<QPoint> pixels)
    {
        std::vector<CVklPos> points;
        for (const QPoint& p : pixels)
            points.push_back(ui.Drawing(p));
        return Add(std::make_unique<CBreakLine>(points));
    }
    CEntity* Add(std::unique_ptr<CEntity> entity)
    {
        // The plain pointer is taken before the move, which leaves the unique pointer empty. The
        // document owns the entity from then on.
        CEntity* added = entity.get();
        ui.Document().AddEntity(std::move(entity));
        return added;
    }
    // Compares addresses only and never looks into the entity, so it can be asked about one that
    // the tool has already removed.
    bool InDrawing(const CEntity* e) const
    {
        const auto& list = ui.Document().entities;
        return std::any_of(list.begin(), list.end(), [e](const auto& x) { return x.get() == e; });
    }

    ToolWindowDriver ui;
};

TEST_F(FilletTool, TwoPolylinesGiveTheArcAndTrimmedCopiesSelected)
{
    CEntity* horizontal = AddPolyline({{100, 300}, {400, 300}});
    // The vertical line starts 30 pixels below the end of the horizontal one, so the two share no
    // vertex and the arc has to bridge the gap. The third click at (380, 320) lies inside that
    // corner.
    CEntity* vertical = AddPolyline({{400, 330}, {400, 560}});
    CFilletCmd& tool = ui.host.Install(std::make_unique<CFilletCmd>());
    EXPECT_EQ(tool.GetCmdType(), 51);
    ui.Click(QPoint(180, 300));
    ui.Move(QPoint(400, 500));
    ui.Click(QPoint(400, 500));
    EXPECT_EQ(tool.step, 2);
    ui.Click(QPoint(380, 320));

    EXPECT_FALSE(InDrawing(horizontal));
    EXPECT_FALSE(InDrawing(vertical));
    const TVklGra& document = ui.Document();
    // Equal sizes mean that everything left in the drawing is selected. With both originals gone,
    // that is the arc and at least two trimmed copies.
    EXPECT_EQ(document.selection.size(), document.entities.size());
    EXPECT_GE(document.entities.size(), 3u);
    const auto arcs = std::count_if(document.entities.begin(), document.entities.end(),
                                    [](const auto& e) { return e->GetType() == vkl::TypeArc; });
    EXPECT_EQ(arcs, 1);
    EXPECT_NE(document.modified, 0);
    EXPECT_NE(ui.host.SelectTool(), nullptr);
}

TEST_F(FilletTool, KindsThatDoNotFitChangeNothing)
{
    CEntity* polyline = AddPolyline({{100, 300}, {400, 300}});
    const CVklPos a = ui.Drawing(QPoint(450, 200));
    const CVklPos b = ui.Drawing(QPoint(600, 450));
    CEntity* box = Add(std::make_unique<CRectangle>(a.x, a.y, b.x, b.y));
    ui.host.Install(std::make_unique<CFilletCmd>());
    ui.Click(QPoint(180, 300));
    // This hits the left edge of the rectangle, which runs along x = 450 from y = 200 to 450. The
    // step is not checked here, so the test leaves open at which click the tool gives up.
    ui.Click(QPoint(450, 350));
    ui.Click(QPoint(420, 320));
    ASSERT_EQ(ui.Document().entities.size(), 2u);
    EXPECT_TRUE(InDrawing(polyline));
    EXPECT_TRUE(InDrawing(box));
    EXPECT_NE(ui.host.SelectTool(), nullptr);
}

TEST_F(FilletTool, TwoClicksOnOneSpotTakeTheSegmentUnderIt)
{
    CEntity* corner = AddPolyline({{100, 300}, {400, 300}, {400, 560}});
    // The copy is made before the tool runs because the original is expected to leave the drawing.
    // It supplies both the expected pieces and the pen colour to compare with.
    const std::unique_ptr<CEntity> copy = corner->Clone();
    CFilletCmd& tool = ui.host.Install(std::make_unique<CFilletCmd>());
    ui.Click(QPoint(250, 300));
    ui.Click(QPoint(250, 300));
    // Both clicks were at (250, 300), but the picks become the two ends of the segment under them,
    // not the clicked point.
    EXPECT_EQ(tool.firstPick, ui.Drawing(QPoint(100, 300)));
    EXPECT_EQ(tool.secondPick, ui.Drawing(QPoint(400, 300)));
    const CVklPos third = ui.Drawing(QPoint(300, 330));
    // Computed before the third click, while the tool still holds its picks, since that click
    // finishes the command.
    const std::vector<std::unique_ptr<CEntity>> expected =
        copy->FilletCorner(ui.window->GetDrawMode(), tool.firstPick, tool.secondPick, third);
    ui.Click(QPoint(300, 330));

    // Without this check an empty result would match an empty drawing, and the loop below would
    // compare nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_FALSE(InDrawing(corner));
    ASSERT_EQ(ui.Document().entities.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(ui.Document().entities[i]->GetType(), expected[i]->GetType());
        EXPECT_EQ(ui.Document().entities[i]->penColor, copy->penColor);
    }
}

TEST_F(FilletTool, EmptySpaceAndTheRightButton)
{
    AddPolyline({{100, 300}, {400, 300}});
    CFilletCmd& tool = ui.host.Install(std::make_unique<CFilletCmd>());
    // A first click on nothing is ignored.
    ui.Click(QPoint(600, 100));
    EXPECT_EQ(tool.step, 0);
    EXPECT_EQ(CurrentCommand.get(), &tool);
    // A second click on nothing ends the tool.
    ui.Click(QPoint(200, 300));
    // The click before this one picked the polyline, so the tool is at its second pick and a miss
    // now ends it. The polyline has to stay in the drawing.
    ui.Click(QPoint(600, 100));
    EXPECT_NE(ui.host.SelectTool(), nullptr);
    EXPECT_EQ(ui.Document().entities.size(), 1u);

    // The previous tool has ended, so the right button needs a new one, again with one pick made.
    ui.host.Install(std::make_unique<CFilletCmd>());
    ui.Click(QPoint(200, 300));
    ui.Press(QPoint(300, 300), {}, Qt::RightButton);
    EXPECT_NE(ui.host.SelectTool(), nullptr);
    EXPECT_EQ(ui.Document().entities.size(), 1u);
}

} // namespace
