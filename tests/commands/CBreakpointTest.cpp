// The break tool through a real window: the selection it needs, Shift+click
// at one point, two-point breaks of a circle, a rectangle, a polygon, a pie
// and a polyline, and the right button after the first point.
#include "commands/tools/CBreakpoint.h"

#include "document/TVklGra.h"
#include "entities/annotation/CAllEntity.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CPolygon.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CPie.h"
#include "entities/shapes/CRectangle.h"
#include "support/TestPrompts.h"
#include "support/ToolWindowDriver.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::ExpectSamePos;
using vkl::test::Prompts;
using vkl::test::ToolWindowDriver;

// Each break test adds a selected entity, starts the tool and clicks on the outline, then examines
// what the document holds. A break either trims the entity in place or puts others into the
// document, so results are looked up by index and class, and an old pointer is used again just
// where the entity survives. ChainLength adds up the distances between neighbouring points, giving
// 0 for fewer than two, so that the removed length can be checked without listing every vertex.
// Clicks are rounded to pixels, so exact expectations are computed from the pixel converted back
// to drawing coordinates.
double ChainLength(const std::vector<CVklPos>& points)
{
    double length = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += PosDistance(points[i - 1], points[i]);
    return length;
}

class BreakTool : public ::testing::Test {
protected:
    // Adds to the selection without clearing it, so two calls leave two entities selected. The
    // returned pointer is not an owner and is valid until a break replaces the entity.
    template <typename T> T* AddSelected(std::unique_ptr<T> entity)
    {
        T* raw = entity.get();
        ui.Document().AddEntity(std::move(entity));
        ui.Document().selection.push_back(raw);
        return raw;
    }
    // The snapshot count is taken after the install, so that a later difference belongs to the
    // break itself.
    void StartTool()
    {
        ui.host.Install(std::make_unique<CBreakpoint>());
        snapshots = ui.window->SnapshotCount();
    }
    QPoint At(double x, double y) const { return ui.ViewPixel(CVklPos(x, y)); }
    CEntity* EntityAt(std::size_t index) const { return ui.Document().entities.at(index).get(); }
    // Gives null when the entity has another class, which is how tests find out that a shape was
    // replaced by a polyline or a compound.
    template <typename T> T* As(std::size_t index) const { return dynamic_cast<T*>(EntityAt(index)); }

    ToolWindowDriver ui;
    int snapshots = 0;
};

TEST_F(BreakTool, NeedsExactlyOneSelectedEntity)
{
    auto* a = AddSelected(std::make_unique<CBreakLine>(std::vector<CVklPos>{CVklPos(0, 0), CVklPos(40, 0)}));
    AddSelected(std::make_unique<CBreakLine>(std::vector<CVklPos>{CVklPos(0, 20), CVklPos(40, 20)}));
    // The first pass has two entities selected and the second has none; both must be refused with
    // the same message.
    for (const bool twoSelected : {true, false}) {
        if (!twoSelected)
            ui.Document().ClearSelection();
        // Without this the second pass would find two records, its own and that of the first pass.
        Prompts().Clear();
        // The refusal ends the tool, so each pass has to install a new one.
        StartTool();
        ui.Click(At(20, 0));
        ASSERT_EQ(Prompts().Records().size(), 1u);
        EXPECT_EQ(Prompts().Records()[0].text, QStringLiteral("请先选中一个要打断的图元!"));
        EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("提示"));
        EXPECT_EQ(CurrentCommand->GetCmdType(), CmdSelect) << "the tool ended";
    }
    EXPECT_EQ(ui.Document().GetEntityCount(), 2);
    EXPECT_EQ(a->vertices.size(), 2u);
}

TEST_F(BreakTool, ShiftClickLeavesTwoPolylinesMeetingAtThePoint)
{
    auto* path =
        AddSelected(std::make_unique<CBreakLine>(std::vector<CVklPos>{CVklPos(0, 0), CVklPos(40, 0), CVklPos(40, 30)}));
    StartTool();
    const QPoint at = At(15, 0);
    ui.Click(at, Qt::ShiftModifier);
    ASSERT_EQ(ui.Document().GetEntityCount(), 2);
    // The original polyline is shortened in place to (0, 0), (15, 0), and the remainder (15, 0),
    // (40, 0), (40, 30) is added behind it at index 1. That is why "path" may still be read below.
    auto* rest = As<CBreakLine>(1);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->GetType(), vkl::TypeBreakLine);
    ASSERT_EQ(path->vertices.size(), 2u);
    ExpectSamePos(path->vertices.front(), CVklPos(0, 0));
    ExpectSamePos(path->vertices.back(), rest->vertices.front());
    EXPECT_NEAR(path->vertices.back().x, ui.Drawing(at).x, 1e-9);
    ASSERT_EQ(rest->vertices.size(), 3u);
    ExpectSamePos(rest->vertices.back(), CVklPos(40, 30));
    // Cutting the original and adding the remainder count as a single snapshot.
    EXPECT_EQ(ui.window->SnapshotCount(), snapshots + 1);
}

TEST_F(BreakTool, CircleBrokenAtTwoPointsLeavesTwoArcsTheFirstSelected)
{
    AddSelected(std::make_unique<CCircle>(CVklPos(0, 0), 20.0));
    StartTool();
    // Clicked 0.3 off the grip at (20, 0); the arcs must still end exactly on the grip.
    ui.Click(At(20, 0.3));
    EXPECT_EQ(ui.Document().GetEntityCount(), 1) << "nothing happens before the second point";
    ui.Click(At(0.3, 20));
    ASSERT_EQ(ui.Document().GetEntityCount(), 2);
    EXPECT_EQ(EntityAt(0)->GetType(), vkl::TypeArc);
    EXPECT_EQ(EntityAt(1)->GetType(), vkl::TypeArc);
    // Just the first arc is selected afterwards, although both came from the selected circle.
    EXPECT_EQ(ui.Document().selection, vkl::EntityPtrList{EntityAt(0)});
    // The arcs meet at the two points, which landed on the circle's grips.
    for (std::size_t i : {0u, 1u}) {
        const CVklPos s = EntityAt(i)->GetStartPoint();
        const CVklPos e = EntityAt(i)->GetEndPoint();
        // Which arc comes first and which way it runs is left open, so either order of the two end
        // points is accepted.
        EXPECT_TRUE((SamePos(s, CVklPos(20, 0)) && SamePos(e, CVklPos(0, 20))) ||
                    (SamePos(s, CVklPos(0, 20)) && SamePos(e, CVklPos(20, 0))))
            << "arc " << i << " from (" << s.x << ", " << s.y << ") to (" << e.x << ", " << e.y << ")";
    }
}

TEST_F(BreakTool, RectangleLosesExactlyThePartOfASideBetweenTheClicks)
{
    // The sides are 40 and 20 long, which gives the outline of 120 used below.
    AddSelected(std::make_unique<CRectangle>(CVklPos(-20, 10), CVklPos(20, -10)));
    StartTool();
    const QPoint a = At(-12, 10);
    const QPoint b = At(8, 10);
    ui.Click(a);
    ui.Click(b);
    ASSERT_EQ(ui.Document().GetEntityCount(), 1);
    auto* rest = As<CBreakLine>(0);
    ASSERT_NE(rest, nullptr);
    // Nominally 8 - (-12) = 20, but measured between the pixels really clicked, so that the
    // tolerance can stay at 1e-6. About 100 of the outline is left.
    const double removed = ui.Drawing(b).x - ui.Drawing(a).x;
    EXPECT_NEAR(ChainLength(rest->vertices), 120 - removed, 1e-6);
    // The rectangle was replaced, and the polyline that takes its place is not selected.
    EXPECT_TRUE(ui.Document().selection.empty());
}

TEST_F(BreakTool, PolygonLosesTheWholeEdgeUnderTheMidpoint)
{
    AddSelected(std::make_unique<CPolygon>(
        std::vector<CVklPos>{CVklPos(-20, -10), CVklPos(20, -10), CVklPos(20, 10), CVklPos(-20, 10)}));
    StartTool();
    // The clicks are 10 apart on the right-hand edge and their midpoint is (20, 1). Unlike the
    // rectangle, the polygon loses the full edge of 20 and not just the 10 between the clicks.
    ui.Click(At(20, -4));
    ui.Click(At(20, 6));
    ASSERT_EQ(ui.Document().GetEntityCount(), 1);
    auto* rest = As<CBreakLine>(0);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->GetType(), vkl::TypeBreakLine);
    EXPECT_NEAR(ChainLength(rest->vertices), 120 - 20, 1e-9);
    // The remaining chain starts at one end of the removed edge and runs round the other three
    // sides to its other end.
    ExpectSamePos(rest->vertices.front(), CVklPos(20, 10));
    ExpectSamePos(rest->vertices.back(), CVklPos(20, -10));
}

TEST_F(BreakTool, PieBecomesACompoundPolylineOfWhatIsLeftOfItsOutline)
{
    // All three points are 30 from the origin; 21.2132 is 30 times the cosine of 45 degrees.
    auto* pie = AddSelected(std::make_unique<CPie>(CVklPos(30, 0), CVklPos(0, 30), CVklPos(21.2132, 21.2132)));
    // Set to check that the compound replacing the pie takes over its pen colour.
    pie->penColor = 0x0000FF;
    StartTool();
    // Both points on the arc, away from its grips.
    ui.Click(At(29.0, 7.8));
    // The clicks lie at about 15 and 75 degrees, so a piece of arc is left at each end besides the
    // straight part of the outline. The lower bound of 3 on the children leaves open how that part
    // is divided.
    ui.Click(At(7.8, 29.0));
    ASSERT_EQ(ui.Document().GetEntityCount(), 1);
    auto* compound = As<CAllEntity>(0);
    ASSERT_NE(compound, nullptr);
    EXPECT_EQ(compound->GetType(), vkl::TypeAllEntity);
    EXPECT_EQ(compound->displayName, QStringLiteral("多段线"));
    EXPECT_EQ(compound->penColor, 0x0000FF);
    EXPECT_GE(compound->GetChildren().size(), 3u);
}

TEST_F(BreakTool, SecondPointOffThePolylineLeavesTheFirstAsAVertex)
{
    auto* path = AddSelected(std::make_unique<CBreakLine>(std::vector<CVklPos>{CVklPos(0, 0), CVklPos(40, 0)}));
    StartTool();
    ui.Click(At(15, 0));
    // This point is 30 units away from the line, so no second break point is found on it.
    ui.Click(At(25, 30));
    EXPECT_EQ(ui.Document().GetEntityCount(), 1);
    // The vertices are now (0, 0), the first click and (40, 0): the line has gained a vertex but
    // kept its shape.
    ASSERT_EQ(path->vertices.size(), 3u);
    EXPECT_NEAR(path->vertices[1].y, 0, 1e-9);
    EXPECT_NEAR(path->vertices.back().x, 40, 1e-9);
}

TEST_F(BreakTool, RightButtonAfterTheFirstPointEndsWithoutAChange)
{
    auto* path = AddSelected(std::make_unique<CBreakLine>(std::vector<CVklPos>{CVklPos(0, 0), CVklPos(40, 0)}));
    StartTool();
    ui.Click(At(15, 0));
    // The move gives the tool a possible second point on the line before the right button is
    // pressed.
    ui.Move(At(25, 0));
    ui.Press(At(25, 0), {}, Qt::RightButton);
    EXPECT_EQ(CurrentCommand->GetCmdType(), CmdSelect);
    EXPECT_EQ(ui.Document().GetEntityCount(), 1);
    // Still two vertices, unlike the case of a second click off the line: the first click alone
    // does not change the polyline.
    EXPECT_EQ(path->vertices.size(), 2u);
}

} // namespace
