// The link tool: an end dragged onto the end of another polyline of the
// same kind joins them into the released-on one (which keeps its style) and
// deletes the pressed one, in each of the four end pairings; inner
// vertices, other kinds and a release on nothing link nothing, and the tool
// ends either way.
#include "commands/tools/CLinkbreakline.h"

#include "document/TVklGra.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CDBbreakLine.h"
#include "entities/core/EntityTypes.h"
#include "support/ToolWindowDriver.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::ToolWindowDriver;

class LinkTool : public ::testing::Test {
protected:
    std::vector<CVklPos> Points(std::initializer_list<QPoint> pixels) const
    {
        std::vector<CVklPos> points;
        for (const QPoint& p : pixels)
            points.push_back(ui.Drawing(p));
        return points;
    }
    // Works for a polyline class that can be built from a point list. The returned pointer is only
    // for looking, as the document owns the line.
    template <typename Line> Line* Add(std::initializer_list<QPoint> pixels)
    {
        auto line = std::make_unique<Line>(Points(pixels));
        Line* added = line.get();
        ui.Document().AddEntity(std::move(line));
        return added;
    }

    ToolWindowDriver ui;
};

TEST_F(LinkTool, EndsJoinIntoTheReleasedOnPolyline)
{
    const QPoint a0(100, 300), a1(200, 250), a2(280, 200);
    const QPoint b0(420, 320), b1(500, 260), b2(600, 230);
    const struct {
        QPoint press;   // on B
        QPoint release; // on A
        std::vector<QPoint> joined;
    } cases[] = {
        {b0, a2, {a0, a1, a2, b1, b2}}, // A's end on B's start
        {b2, a0, {b0, b1, a0, a1, a2}}, // A's start on B's end
        {b0, a0, {a2, a1, a0, b1, b2}}, // both starts
        {b2, a2, {b0, b1, a2, a1, a0}}, // both ends
    };
    // Six vertices become five: the dragged end of B is dropped and the vertex of A it was
    // released on stays. B keeps its direction, while A is turned round when two starts or two
    // ends meet. With b2 on a2 the result is b0, b1, a2, a1, a0.
    for (const auto& c : cases) {
        ui.Document().entities.clear();
        ui.Document().selection.clear();
        auto* a = Add<CBreakLine>({a0, a1, a2});
        // Only A gets this colour, so finding it on the joined line shows that the style of the
        // released-on polyline survived.
        a->SetPenColor(0x0000FF);
        Add<CBreakLine>({b0, b1, b2});
        CLinkbreakline& tool = ui.host.Install(std::make_unique<CLinkbreakline>());
        EXPECT_EQ(tool.GetCmdType(), 53);
        ui.Drag(c.press, c.release);

        ASSERT_EQ(ui.Document().entities.size(), 1u);
        // The same object must remain, not a new one with the joined points. This also makes it
        // valid to read through the pointer below.
        ASSERT_EQ(ui.Document().entities[0].get(), a);
        std::vector<CVklPos> expected;
        for (const QPoint& p : c.joined)
            expected.push_back(ui.Drawing(p));
        EXPECT_EQ(a->GetPointList(), expected);
        EXPECT_EQ(a->penColor, 0x0000FF);
        EXPECT_NE(ui.Document().modified, 0);
        EXPECT_NE(ui.host.SelectTool(), nullptr);
    }
}

TEST_F(LinkTool, InnerVerticesOtherKindsAndEmptySpaceLinkNothing)
{
    const struct {
        const char* what;
        bool doubleLine;
        QPoint press;
        QPoint release;
    } cases[] = {
        {"inner vertex of the target", false, {420, 320}, {200, 250}},
        {"inner vertex of the source", false, {500, 260}, {280, 200}},
        {"a double line", true, {420, 320}, {280, 200}},
        {"nothing", false, {420, 320}, {300, 500}},
    };
    // The double-line case uses the end pairing that links two plain polylines in the test above,
    // so only the difference in kind can stop it.
    for (const auto& c : cases) {
        ui.Document().entities.clear();
        ui.Document().selection.clear();
        if (c.doubleLine)
            Add<CDBbreakLine>({{100, 300}, {200, 250}, {280, 200}});
        else
            Add<CBreakLine>({{100, 300}, {200, 250}, {280, 200}});
        Add<CBreakLine>({{420, 320}, {500, 260}, {600, 230}});
        // The cast to a reference throws if it does not fit, so the double line must also be a
        // CBreakLine. A cast alone therefore cannot tell the two kinds apart.
        const std::vector<CVklPos> before = dynamic_cast<CBreakLine&>(*ui.Document().entities[0]).GetPointList();
        ui.host.Install(std::make_unique<CLinkbreakline>());
        ui.Drag(c.press, c.release);
        EXPECT_EQ(ui.Document().entities.size(), 2u) << c.what;
        EXPECT_EQ(dynamic_cast<CBreakLine&>(*ui.Document().entities[0]).GetPointList(), before) << c.what;
        EXPECT_NE(ui.host.SelectTool(), nullptr) << c.what;
    }
}

TEST_F(LinkTool, ModesOfTheEndPairings)
{
    // The arguments are a vertex index and a vertex count for each of the two polylines. The mode
    // adds 2 when the first index is the last vertex and 1 when the second is: indexes 2 of 3 and
    // 3 of 4 give 3.
    EXPECT_EQ(CLinkbreakline::LinkModeFor(0, 3, 0, 4), 0);
    EXPECT_EQ(CLinkbreakline::LinkModeFor(0, 3, 3, 4), 1);
    EXPECT_EQ(CLinkbreakline::LinkModeFor(2, 3, 0, 4), 2);
    EXPECT_EQ(CLinkbreakline::LinkModeFor(2, 3, 3, 4), 3);
    // Index 1 of 3 and index 2 of 4 are inner vertices, and -1 is no vertex, so none of these has
    // a mode.
    EXPECT_EQ(CLinkbreakline::LinkModeFor(1, 3, 0, 4), -1);
    EXPECT_EQ(CLinkbreakline::LinkModeFor(0, 3, 2, 4), -1);
    EXPECT_EQ(CLinkbreakline::LinkModeFor(-1, 3, 0, 4), -1);
}

} // namespace
