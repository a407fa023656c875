// The vertex tools through a real window: add-vertex lands on a crossing
// near the pointer, goes into the first selected entity that takes it and
// says so when nothing is selected; delete-vertex takes the vertex under the
// click from the one selected entity and ends at once with any other
// selection.
#include "commands/tools/CAddpoint.h"
#include "commands/tools/CDelpoint.h"

#include "document/TVklGra.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"
#include "support/TestPrompts.h"
#include "support/ToolWindowDriver.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::ExpectSamePos;
using vkl::test::Prompts;
using vkl::test::ToolWindowDriver;

// Each test builds polylines in the driver's document, sets the selection, installs a tool and
// then sends it a pointer event. The result is read from three places: the vertices of the
// polylines, the recorded prompts, and the host's count of returns to the selection tool, which
// shows that the tool has ended. The selection is filled before the tool is installed, and its
// order matters where several entities could take the vertex.
class VertexTools : public ::testing::Test {
protected:
    // The plain pointer is taken before ownership moves to the document, and is valid for as long
    // as the document keeps the polyline.
    CBreakLine* AddPolyline(const std::vector<CVklPos>& points)
    {
        auto polyline = std::make_unique<CBreakLine>(points);
        CBreakLine* raw = polyline.get();
        ui.Document().AddEntity(std::move(polyline));
        return raw;
    }
    // The result is a whole pixel, so a click may land slightly off the given point. Tests that
    // need the exact spot convert the pixel back with ui.Drawing.
    QPoint At(double x, double y) const { return ui.ViewPixel(CVklPos(x, y)); }

    ToolWindowDriver ui;
};

TEST_F(VertexTools, AddedVertexNearACrossingLandsExactlyOnIt)
{
    CBreakLine* path = AddPolyline({CVklPos(0, 0), CVklPos(40, 0), CVklPos(40, 30)});
    ui.Document().AddEntity(std::make_unique<CLine>(CVklPos(20.25, -10), CVklPos(20.25, 10)));
    ui.Document().selection.push_back(path);
    ui.host.Install(std::make_unique<CAddpoint>());
    // Counted after the install, so the one extra snapshot expected below comes from the click.
    const int snapshots = ui.window->SnapshotCount();

    // The click is 0.35 to the right of the crossing and 0.3 above it, about 0.46 away. The new
    // vertex must still be at (20.25, 0) to within 1e-6, and between the first two vertices.
    ui.Click(At(20.6, 0.3));
    ASSERT_EQ(path->vertices.size(), 4u);
    ExpectSamePos(path->vertices[1], CVklPos(20.25, 0), 1e-6);
    EXPECT_EQ(ui.host.selectToolClicks, 1);
    EXPECT_EQ(ui.window->SnapshotCount(), snapshots + 1);
}

TEST_F(VertexTools, AddedVertexGoesIntoTheFirstSelectedEntityThatTakesIt)
{
    CBreakLine* upper = AddPolyline({CVklPos(0, 20), CVklPos(40, 20)});
    CBreakLine* lower = AddPolyline({CVklPos(0, 0), CVklPos(40, 0)});
    // The upper polyline comes first but lies 20 units from the click, so the tool has to pass
    // over it and go on to the lower one.
    ui.Document().selection = {upper, lower};
    ui.host.Install(std::make_unique<CAddpoint>());
    const QPoint on = At(10, 0);
    ui.Click(on);
    EXPECT_EQ(upper->vertices.size(), 2u);
    ASSERT_EQ(lower->vertices.size(), 3u);
    // Off every crossing the vertex is the pointer's point on the segment.
    EXPECT_NEAR(lower->vertices[1].x, ui.Drawing(on).x, 1e-9);
    // The height must be exactly on the segment even if the clicked pixel lies slightly above or
    // below it.
    EXPECT_NEAR(lower->vertices[1].y, 0, 1e-9);
}

TEST_F(VertexTools, AddVertexWithNothingSelectedSaysSoAndEnds)
{
    // The polyline runs right under the click but is not selected, so the tool must not pick it up
    // by position.
    CBreakLine* path = AddPolyline({CVklPos(0, 0), CVklPos(40, 0)});
    ui.host.Install(std::make_unique<CAddpoint>());
    ui.Click(At(10, 0));
    ASSERT_EQ(Prompts().Records().size(), 1u);
    EXPECT_EQ(Prompts().Records()[0].text, QStringLiteral("请先选中一个要加点的图元!"));
    EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(Prompts().Records()[0].icon, vkl::PromptIcon::Warning);
    EXPECT_EQ(path->vertices.size(), 2u);
    EXPECT_EQ(ui.host.selectToolClicks, 1);
}

TEST_F(VertexTools, DeleteVertexTakesTheVertexUnderTheClick)
{
    CBreakLine* path = AddPolyline({CVklPos(0, 0), CVklPos(20, 0), CVklPos(20, 20), CVklPos(40, 20)});
    ui.Document().selection.push_back(path);
    ui.host.Install(std::make_unique<CDelpoint>());
    // About 0.42 from the third vertex, (20, 20). Once that is gone, the old fourth vertex moves
    // up to index 2.
    ui.Click(At(20.3, 19.7));
    ASSERT_EQ(path->vertices.size(), 3u);
    ExpectSamePos(path->vertices[1], CVklPos(20, 0));
    ExpectSamePos(path->vertices[2], CVklPos(40, 20));
    EXPECT_EQ(ui.host.selectToolClicks, 1);
}

TEST_F(VertexTools, DeleteVertexOnATwoVertexPolylineIsRefused)
{
    CBreakLine* path = AddPolyline({CVklPos(0, 0), CVklPos(20, 0)});
    ui.Document().selection.push_back(path);
    ui.host.Install(std::make_unique<CDelpoint>());
    // The click hits an end vertex exactly, so the refusal comes from the vertex count and not
    // from a miss.
    ui.Click(At(20, 0));
    EXPECT_EQ(path->vertices.size(), 2u);
    ASSERT_EQ(Prompts().Records().size(), 1u);
    EXPECT_EQ(Prompts().Records()[0].text, QStringLiteral("折线节点数小于3，不能删除该该点!"));
}

TEST_F(VertexTools, DeleteVertexWithTwoSelectedEndsOnTheFirstMove)
{
    CBreakLine* a = AddPolyline({CVklPos(0, 0), CVklPos(20, 0), CVklPos(20, 20), CVklPos(40, 20)});
    CBreakLine* b = AddPolyline({CVklPos(0, 40), CVklPos(20, 40), CVklPos(20, 60), CVklPos(40, 60)});
    ui.Document().selection = {a, b};
    ui.host.Install(std::make_unique<CDelpoint>());
    // A move without a press is enough to end the tool. The pointer is over a vertex of the first
    // polyline, so a tool that was still active would have a target there.
    ui.Move(At(20, 0));
    EXPECT_EQ(ui.host.selectToolClicks, 1) << "the tool ended";
    EXPECT_EQ(a->vertices.size(), 4u);
    EXPECT_EQ(b->vertices.size(), 4u);
}

} // namespace
