// The circle and circular-stirrup tools: centre and rim from the snapped
// clicks, the radius read-out from the snapped pointer, the second click on
// the centre (no circle, but a stirrup of radius 0) and the right button.
#include "commands/tools/CCreateCircle.h"

#include "commands/tools/CCreateCircleGangjin.h"
#include "document/TVklGra.h"
#include "entities/construction/CCircleGangjin.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CCircle.h"
#include "support/ToolWindowDriver.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::ExpectSamePos;
using vkl::test::ToolWindowDriver;

// In view pixels Rim lies 120 right of Centre and 90 above it, so the two are 150 pixels apart;
// expected values go through ui.Drawing, which turns pixels into drawing coordinates.
const QPoint Centre(400, 300);
const QPoint Rim(520, 210);

class CircleTool : public ::testing::Test {
protected:
    ToolWindowDriver ui;
};

TEST_F(CircleTool, CentreAndRimMakeASelectedCircle)
{
    CCreateCircle& tool = ui.host.Install(std::make_unique<CCreateCircle>());
    EXPECT_EQ(tool.GetCmdType(), 3);
    ui.Click(Centre);
    ui.Click(Rim);
    ASSERT_EQ(ui.Document().entities.size(), 1u);
    auto* circle = dynamic_cast<CCircle*>(ui.Document().entities[0].get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->GetType(), vkl::TypeCircle);
    ExpectSamePos(circle->centre, ui.Drawing(Centre));
    EXPECT_NEAR(circle->radius, PosDistance(ui.Drawing(Centre), ui.Drawing(Rim)), 1e-9);
    // The whole list is compared, so the circle has to be the sole selected entity.
    EXPECT_EQ(ui.Document().selection, vkl::EntityPtrList{circle});
    EXPECT_NE(ui.host.SelectTool(), nullptr);
}

TEST_F(CircleTool, ClicksSnapTheClickedPointAndTheReadOutTheSnappedPointer)
{
    ui.Document().SetDisplayUnit(QStringLiteral("m"));
    // A line end near the rim: the pointer near it snaps to it.
    const CVklPos end = ui.Drawing(Rim);
    // The line's start sits exactly on Rim's drawing point. Being added first, it takes index 0
    // and leaves index 1 for the circle.
    ui.Document().AddEntity(std::make_unique<CLine>(end, end + CVklPos(40, 0)));
    ui.host.Install(std::make_unique<CCreateCircle>());
    ui.Move(QPoint(700, 500));
    ui.Press(Centre);
    ui.Release(Centre);
    ui.Move(Rim + QPoint(2, 1));
    // Measured to the line's end, not to the pointer 2 and 1 pixels away, so a read-out of the raw
    // pointer would differ. A radius of 37.5 would read "半径：37.50 m".
    const double r = PosDistance(ui.Drawing(Centre), end);
    EXPECT_EQ(ui.host.inputBox, QStringLiteral("半径：%1 m").arg(r, 0, 'f', 2));
    EXPECT_TRUE(ui.host.inputBoxVisible);
    // The pointer leaves the line end before the press, so the second click must snap its own
    // position and can't reuse the last snapped move.
    ui.Move(QPoint(100, 500));
    ui.Press(Rim + QPoint(2, 1));
    ui.Release(Rim + QPoint(2, 1));
    ASSERT_EQ(ui.Document().entities.size(), 2u);
    auto& circle = dynamic_cast<CCircle&>(*ui.Document().entities[1]);
    ExpectSamePos(circle.centre, ui.Drawing(Centre));
    EXPECT_NEAR(circle.radius, r, 1e-9);
    EXPECT_FALSE(ui.host.inputBoxVisible);
}

TEST_F(CircleTool, SecondClickOnTheCentreEndsWithoutACircle)
{
    // Taken before the tool is installed: the whole run must raise the count by exactly one, even
    // though no circle results.
    const int snapshots = ui.window->SnapshotCount();
    ui.host.Install(std::make_unique<CCreateCircle>());
    ui.Click(Centre);
    ui.Click(Centre);
    EXPECT_TRUE(ui.Document().entities.empty());
    EXPECT_NE(ui.host.SelectTool(), nullptr);
    EXPECT_EQ(ui.window->SnapshotCount(), snapshots + 1);
}

TEST_F(CircleTool, StirrupOnTheCentreHasRadiusZero)
{
    CCreateCircle& tool = ui.host.Install(std::make_unique<CCreateCircleGangjin>());
    EXPECT_EQ(tool.GetCmdType(), 30);
    ui.Click(Centre);
    ui.Click(Centre);
    ASSERT_EQ(ui.Document().entities.size(), 1u);
    auto* stirrup = dynamic_cast<CCircleGangjin*>(ui.Document().entities[0].get());
    ASSERT_NE(stirrup, nullptr);
    EXPECT_EQ(stirrup->GetType(), vkl::TypeCircleGangjin);
    // Both clicks hit the same pixel and give the same point, so the distance is exactly 0 and
    // needs no tolerance.
    EXPECT_EQ(stirrup->GetRadius(), 0.0);
    EXPECT_EQ(ui.Document().selection, vkl::EntityPtrList{stirrup});

    // The first stirrup stays in the document, so the one drawn here is entity 1.
    ui.host.Install(std::make_unique<CCreateCircleGangjin>());
    ui.Click(Centre);
    ui.Click(Rim);
    ASSERT_EQ(ui.Document().entities.size(), 2u);
    auto& second = dynamic_cast<CCircleGangjin&>(*ui.Document().entities[1]);
    ExpectSamePos(second.GetStartPoint(), ui.Drawing(Centre));
    ExpectSamePos(second.GetEndPoint(), ui.Drawing(Rim));
}

TEST_F(CircleTool, RightButtonEndsWithoutAnEntity)
{
    ui.host.Install(std::make_unique<CCreateCircleGangjin>());
    ui.Click(Centre);
    ui.Move(Rim);
    // One point is already set and the pointer has moved, so the press has to drop a half-drawn
    // stirrup; no release is sent.
    ui.Press(Rim, {}, Qt::RightButton);
    EXPECT_TRUE(ui.Document().entities.empty());
    EXPECT_NE(ui.host.SelectTool(), nullptr);
    EXPECT_FALSE(ui.host.inputBoxVisible);
}

} // namespace
