// The three-point arc, chord and pie tools: the points of the last moves
// (the chord's start from its own snapped click), the second click on the
// start that ends the tool, the half-circle and arc previews, the right
// button, and what the compound tool uses: the arc reopened from an entity,
// BuildEntity after the commit and the step back.
#include "commands/tools/CCreateArc.h"

#include "commands/tools/CCreateChord.h"
#include "commands/tools/CCreatePie.h"
#include "document/TVklGra.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CArc.h"
#include "support/TestCanvas.h"
#include "support/ToolWindowDriver.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using vkl::test::ExpectSamePos;
using vkl::test::ToolWindowDriver;

const QPoint S(250, 350);
const QPoint E(550, 350);
const QPoint T(400, 220);

class ArcTool : public ::testing::Test {
protected:
    // Pixels of the view that differ between two grabs within the area.
    static int Changed(const QImage& before, const QImage& after, QRect area)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += vkl::test::PixelRgb(before, x, y) != vkl::test::PixelRgb(after, x, y);
        return n;
    }
    QImage View() const { return ui.window->paintbox->grab().toImage(); }

    ToolWindowDriver ui;
};

TEST_F(ArcTool, ThreeClicksMakeTheEntityOfEachTool)
{
    const struct {
        std::int32_t tool;
        std::int32_t type;
        std::function<std::unique_ptr<CCreateArc>()> make;
    } cases[] = {
        {5, vkl::TypeArc, [] { return std::make_unique<CCreateArc>(); }},
        {6, vkl::TypeChord, [] { return std::make_unique<CCreateChord>(); }},
        {7, vkl::TypePie, [] { return std::make_unique<CCreatePie>(); }},
    };
    for (const auto& c : cases) {
        ui.Document().entities.clear();
        ui.Document().selection.clear();
        CCreateArc& tool = ui.host.Install(c.make());
        EXPECT_EQ(tool.GetCmdType(), c.tool);
        ui.Click(S);
        ui.Click(E);
        EXPECT_TRUE(ui.Document().entities.empty());
        ui.Click(T);
        ASSERT_EQ(ui.Document().entities.size(), 1u) << c.tool;
        auto* arc = dynamic_cast<CArc*>(ui.Document().entities[0].get());
        ASSERT_NE(arc, nullptr);
        EXPECT_EQ(arc->GetType(), c.type);
        ExpectSamePos(arc->startPoint, ui.Drawing(S));
        ExpectSamePos(arc->endPoint, ui.Drawing(E));
        ExpectSamePos(arc->thirdPoint, ui.Drawing(T));
        EXPECT_EQ(ui.Document().selection, vkl::EntityPtrList{arc});
        EXPECT_NE(ui.host.SelectTool(), nullptr);
    }
}

TEST_F(ArcTool, PointsComeFromTheLastMoveButTheChordStartsAtItsClick)
{
    CCreateArc& arc = ui.host.Install(std::make_unique<CCreateArc>());
    ui.Move(S);
    ui.Press(S + QPoint(30, 30));
    ExpectSamePos(arc.startPoint, ui.Drawing(S));

    CCreateArc& chord = ui.host.Install(std::make_unique<CCreateChord>());
    ui.Move(S);
    ui.Press(S + QPoint(30, 30));
    ExpectSamePos(chord.startPoint, ui.Drawing(S + QPoint(30, 30)));
    ui.Move(E);
    ui.Press(E + QPoint(30, 30));
    ExpectSamePos(chord.endPoint, ui.Drawing(E));
}

TEST_F(ArcTool, SecondClickOnTheStartEndsWithoutAnEntity)
{
    for (auto make : std::vector<std::function<std::unique_ptr<CCreateArc>()>>{
             [] { return std::make_unique<CCreateArc>(); }, [] { return std::make_unique<CCreateChord>(); },
             [] { return std::make_unique<CCreatePie>(); }}) {
        CCreateArc& tool = ui.host.Install(make());
        ui.Click(S);
        ui.Click(S);
        EXPECT_NE(CurrentCommand.get(), &tool);
        EXPECT_NE(ui.host.SelectTool(), nullptr);
        EXPECT_TRUE(ui.Document().entities.empty());
    }
}

TEST_F(ArcTool, RightButtonEndsAtAnyStep)
{
    for (int clicks = 0; clicks < 3; ++clicks) {
        ui.host.Install(std::make_unique<CCreatePie>());
        const QPoint points[] = {S, E};
        for (int i = 0; i < clicks && i < 2; ++i)
            ui.Click(points[i]);
        ui.Press(T, {}, Qt::RightButton);
        EXPECT_NE(ui.host.SelectTool(), nullptr) << clicks;
        EXPECT_TRUE(ui.Document().entities.empty()) << clicks;
    }
}

TEST_F(ArcTool, PreviewIsAHalfCircleThenTheArcThroughThePointer)
{
    ui.host.Install(std::make_unique<CCreateArc>());
    ui.Click(S);
    const QImage plain = View();
    // The half circle over S–E about their middle (400, 350), radius 150
    // pixels, runs clockwise from the start (y up): over the top. Probes at
    // x = 330, off the crosshair through the pointer.
    ui.Move(E);
    const QImage half = View();
    EXPECT_GT(Changed(plain, half, QRect(325, 207, 11, 20)), 0);
    EXPECT_EQ(Changed(plain, half, QRect(325, 473, 11, 20)), 0);

    ui.Click(E);
    ui.Move(T);
    const QImage arc = View();
    // The arc through T about (400, 371.5), radius 151.5: at x = 330 it
    // passes y = 237 and never reaches the lower side of its circle.
    EXPECT_GT(Changed(plain, arc, QRect(325, 228, 11, 20)), 0);
    EXPECT_EQ(Changed(plain, arc, QRect(325, 495, 11, 20)), 0);
}

TEST(ArcToolSteps, BuildEntityAfterTheCommitAndTheStepBack)
{
    TVklGra document;
    CCreateArc tool;
    CVklDrawMode dm;
    EXPECT_EQ(tool.BuildEntity(), nullptr);
    const CVklPos s(0, 0), e(20, 0), t(10, 10);
    for (const CVklPos& p : {s, e, t}) {
        tool.OnMouseMove(dm, document, 0, p);
        tool.OnLButtonDown(dm, document, 0, p);
    }
    EXPECT_TRUE(tool.finished);
    EXPECT_EQ(tool.step, 3);
    ASSERT_EQ(document.entities.size(), 1u);
    const std::unique_ptr<CEntity> again = tool.BuildEntity();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again.get(), document.entities[0].get());
    EXPECT_TRUE(again->IsEqual(*document.entities[0]));

    EXPECT_TRUE(tool.StepBack());
    EXPECT_EQ(tool.step, 1);
    EXPECT_FALSE(tool.finished);
    ExpectSamePos(tool.endPoint, s);
    EXPECT_FALSE(tool.StepBack());
    EXPECT_EQ(tool.BuildEntity(), nullptr);
}

TEST(ArcToolSteps, ReopenedArcWaitsForItsThirdPoint)
{
    const CArc existing(CVklPos(0, 0), CVklPos(30, 0), CVklPos(15, -8));
    CCreateArc tool(existing);
    EXPECT_EQ(tool.step, 2);
    ExpectSamePos(tool.startPoint, existing.startPoint);
    ExpectSamePos(tool.endPoint, existing.GetEndPoint());

    TVklGra document;
    CVklDrawMode dm;
    tool.OnMouseMove(dm, document, 0, CVklPos(15, 12));
    tool.OnLButtonDown(dm, document, 0, CVklPos(15, 12));
    const std::unique_ptr<CEntity> built = tool.BuildEntity();
    ASSERT_NE(built, nullptr);
    ExpectSamePos(dynamic_cast<CArc&>(*built).thirdPoint, CVklPos(15, 12));
}

} // namespace
