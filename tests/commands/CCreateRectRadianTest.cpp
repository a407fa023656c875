// The three-point ellipse and rounded-rectangle tool: the axis from the
// first two clicks gives the width and the rotation, the third click the
// height; shapes without width or height are not built, the right button
// and the keys do nothing, and clicks take the point of the last move.
#include "commands/tools/CCreateRectRadian.h"

#include "commands/dialogs/TfmKeyInput.h"
#include "document/TVklGra.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CEllipse.h"
#include "entities/shapes/CRoudRect.h"
#include "foundation/geometry/Geometry.h"
#include "support/ToolWindowDriver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vkl::test::ExpectSamePos;
using vkl::test::ToolWindowDriver;

// An axis far from the 45° directions, and a third point off it.
const QPoint A(250, 400);
// From A the axis goes 300 pixels right and 150 up, about 26.6°. A direction near 45° could be
// turned, and the expected width and angle would no longer follow from the raw points.
const QPoint B(550, 250);
// C lies about 112 pixels from the line through A and B, which makes the finished shape about 224
// pixels high.
const QPoint C(460, 420);

class ShapeTool : public ::testing::Test {
protected:
    // The kind chooses the entity that is built, and the tool also reports it as its command
    // number.
    CCreateRectRadian& Install(std::int32_t kind) { return ui.host.Install(std::make_unique<CCreateRectRadian>(kind)); }

    ToolWindowDriver ui;
};

TEST_F(ShapeTool, ThreeClicksMakeTheTurnedEllipseOrRoundedRectangle)
{
    const struct {
        std::int32_t kind;
        std::int32_t type;
    } cases[] = {{55, vkl::TypeEllipse}, {56, vkl::TypeRoudRect}};
    for (const auto& c : cases) {
        ui.Document().entities.clear();
        ui.Document().selection.clear();
        CCreateRectRadian& tool = Install(c.kind);
        EXPECT_EQ(tool.GetCmdType(), c.kind);
        ui.Click(A);
        ui.Click(B);
        // Two clicks fix only the axis. The height is still open, so nothing may be in the
        // document yet.
        EXPECT_TRUE(ui.Document().entities.empty());
        ui.Click(C);

        ASSERT_EQ(ui.Document().entities.size(), 1u) << c.kind;
        // The ellipse and the rounded rectangle share this base, so one set of checks covers both.
        auto* shape = dynamic_cast<CRectangle*>(ui.Document().entities[0].get());
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->GetType(), c.type);
        const CVklPos a = ui.Drawing(A);
        const CVklPos b = ui.Drawing(B);
        const CVklPos p = ui.Drawing(C);
        EXPECT_NEAR(std::fabs(shape->GetWidth()), PosDistance(a, b), 1e-6);
        // The third point marks half the height: its distance from the axis counts once on each
        // side. Where it lies along the axis makes no difference.
        EXPECT_NEAR(std::fabs(shape->GetHeight()), 2.0 * std::fabs(CLine(a, b).SignedDistance(p)), 1e-6);
        EXPECT_NEAR(shape->GetAngle(), PosAngle(a, b), 1e-9);
        // The centre is the middle of the first two points, so the third click does not move it.
        ExpectSamePos(shape->GetCentre(), (a + b) * 0.5, 1e-6);
        EXPECT_EQ(ui.Document().selection, vkl::EntityPtrList{shape});
        EXPECT_NE(ui.host.SelectTool(), nullptr);
    }
}

TEST_F(ShapeTool, AxisFromRightToLeftTurnsByAHalfTurn)
{
    Install(55);
    ui.Click(B);
    ui.Click(A);
    ui.Click(C);
    ASSERT_EQ(ui.Document().entities.size(), 1u);
    auto& shape = dynamic_cast<CRectangle&>(*ui.Document().entities[0]);
    // The direction of the first two clicks is kept, not reduced to an upright position. Swapping
    // A and B turns the angle by 180° and leaves the width the same.
    EXPECT_NEAR(shape.GetAngle(), PosAngle(ui.Drawing(B), ui.Drawing(A)), 1e-9);
    EXPECT_NEAR(std::fabs(shape.GetWidth()), PosDistance(ui.Drawing(A), ui.Drawing(B)), 1e-6);
}

TEST_F(ShapeTool, NoShapeWithoutWidthOrHeight)
{
    // The third point on the axis: no height.
    Install(55);
    ui.Click(QPoint(200, 300));
    ui.Click(QPoint(600, 300));
    // The axis is level at y = 300 and so is this point. Its distance is 0, which gives a height
    // of 0.
    ui.Click(QPoint(400, 300));
    EXPECT_TRUE(ui.Document().entities.empty());
    // Refusing to build the shape still ends the tool, so the user is not left in a half-finished
    // command.
    EXPECT_NE(ui.host.SelectTool(), nullptr);

    // The first two on one spot: no width.
    Install(56);
    ui.Click(A);
    // The second click on the same spot gives an axis of length 0. The third click is still needed
    // before the tool gives up.
    ui.Click(A);
    ui.Click(C);
    EXPECT_TRUE(ui.Document().entities.empty());
    EXPECT_NE(ui.host.SelectTool(), nullptr);
}

TEST_F(ShapeTool, RightButtonAndKeysDoNothing)
{
    CCreateRectRadian& tool = Install(55);
    // The right button is tried both before the first point and between the first and the second.
    ui.Press(A, {}, Qt::RightButton);
    ui.Click(A);
    ui.Move(B);
    ui.Press(B, {}, Qt::RightButton);
    ui.Release(B, {}, Qt::RightButton);
    ui.Type("25");
    ui.Key(Qt::Key_Return);
    ui.Key(Qt::Key_Escape);
    // The address is compared, so this shows that the same tool is still running and was not
    // replaced.
    EXPECT_EQ(CurrentCommand.get(), &tool);
    // One step and one stored point, both from the left click on A: neither the right presses nor
    // the keys have added a point.
    EXPECT_EQ(tool.step, 1);
    EXPECT_EQ(tool.vertices.size(), 1u);
    EXPECT_EQ(tool.keyInput, nullptr);
    // The two missing points still finish the shape, so the ignored input has left the tool in
    // working order.
    ui.Click(B);
    ui.Click(C);
    EXPECT_EQ(ui.Document().entities.size(), 1u);
}

TEST_F(ShapeTool, ClicksTakeThePointOfTheLastMove)
{
    CCreateRectRadian& tool = Install(56);
    ui.Move(A);
    // Press and Release are sent on their own, 40 pixels off, with no move to the new spot. If the
    // tool read the position of the press, both points would be off by that distance.
    ui.Press(A + QPoint(40, 40));
    ui.Release(A + QPoint(40, 40));
    ui.Move(B);
    ui.Press(B + QPoint(40, 40));
    ui.Release(B + QPoint(40, 40));
    // Checked after two points, while the tool is still waiting for the third and can be
    // inspected.
    ASSERT_EQ(tool.vertices.size(), 2u);
    ExpectSamePos(tool.vertices[0], ui.Drawing(A));
    ExpectSamePos(tool.vertices[1], ui.Drawing(B));
}

// MakeShape is const and takes all its values as arguments, so this test needs no window and no
// clicks.
TEST(ShapeToolMaking, MakeShapeByKind)
{
    const CCreateRectRadian ellipse(55);
    // The centre comes first, then two sizes and the rotation in radians; π/6 is 30°.
    const std::unique_ptr<CEntity> e = ellipse.MakeShape(CVklPos(1, 2), 30, 10, Pi / 6);
    ASSERT_NE(dynamic_cast<CEllipse*>(e.get()), nullptr);
    EXPECT_EQ(e->GetType(), vkl::TypeEllipse);
    const CCreateRectRadian rounded(56);
    const std::unique_ptr<CEntity> r = rounded.MakeShape(CVklPos(1, 2), 30, 10, Pi / 6);
    ASSERT_NE(dynamic_cast<CRoudRect*>(r.get()), nullptr);
    auto& box = dynamic_cast<CRectangle&>(*r);
    EXPECT_NEAR(box.GetAngle(), Pi / 6, 1e-12);
    // The rotation turns the shape about its own centre, so the centre stays at (1, 2).
    ExpectSamePos(box.GetCentre(), CVklPos(1, 2), 1e-9);
}

} // namespace
