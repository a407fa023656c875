// The select-and-move tool through a real window: hover, click and Ctrl
// click, the selection window, moves by the exact drag, grip stretches,
// the click-move-click drag with Shift, Delete with its question, the double
// click that opens the property form, and a snapshot after every finished
// action.
#include "commands/tools/CMove.h"

#include "document/TVklBitmap.h"
#include "document/TVklGra.h"
#include "entities/annotation/CFlowChart.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CDBbreakLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CRectangle.h"
#include "foundation/draw/StyleCodes.h"
#include "support/PropertyFormStandIn.h"
#include "support/TestPrompts.h"
#include "support/ToolWindowDriver.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::ExpectSamePos;
using vkl::test::PropertyFormStandIn;
using vkl::test::ToolWindowDriver;

class SelectTool : public ::testing::Test {
protected:
    SelectTool()
    {
        left = Add(CVklPos(-60, 30), CVklPos(-20, -10));
        right = Add(CVklPos(20, 30), CVklPos(60, -10));
        ui.host.selectToolMaker = [] { return std::make_unique<CMove>(); };
        ui.host.Install(std::make_unique<CMove>());
        snapshots = ui.window->SnapshotCount();
    }

    CRectangle* Add(const CVklPos& a, const CVklPos& b)
    {
        auto box = std::make_unique<CRectangle>(a, b);
        CRectangle* raw = box.get();
        ui.Document().AddEntity(std::move(box));
        return raw;
    }

    QPoint At(double x, double y) const { return ui.ViewPixel(CVklPos(x, y)); }
    CMove* Tool() const { return dynamic_cast<CMove*>(CurrentCommand.get()); }
    int NewSnapshots() const { return ui.window->SnapshotCount() - snapshots; }
    const vkl::EntityPtrList& Selection() const { return ui.Document().selection; }

    ToolWindowDriver ui;
    CRectangle* left;
    CRectangle* right;
    int snapshots = 0;
    // On the left side of each box, away from its grips, and a spot of the
    // sheet that nothing covers.
    const QPoint onLeft = At(-60, 20);
    const QPoint onRight = At(20, 20);
    const QPoint empty = At(0, 70);
};

TEST_F(SelectTool, HoverMakesTheEntityUnderThePointerHot)
{
    ui.Move(onRight);
    EXPECT_EQ(ui.Document().hotEntity, right);
    EXPECT_EQ(Tool()->gripKind, 0);
    EXPECT_TRUE(ui.host.prompt.isEmpty());
    ui.Move(empty);
    EXPECT_EQ(ui.Document().hotEntity, nullptr);
    EXPECT_EQ(Tool()->gripKind, -1);
    EXPECT_EQ(NewSnapshots(), 0);
}

TEST_F(SelectTool, ClickSelectsCtrlClickAddsAndEveryClickTakesASnapshot)
{
    CMove* first = Tool();
    ui.Click(onLeft);
    EXPECT_EQ(Selection(), vkl::EntityPtrList{left});
    EXPECT_NE(Tool(), first) << "a click finishes the tool";
    EXPECT_EQ(NewSnapshots(), 1);

    ui.Click(onRight, Qt::ControlModifier);
    EXPECT_EQ(Selection(), (vkl::EntityPtrList{left, right}));
    EXPECT_EQ(NewSnapshots(), 2);

    // A click on one of several selected keeps them all.
    ui.Click(onLeft);
    EXPECT_EQ(Selection(), (vkl::EntityPtrList{left, right}));

    // Ctrl on empty space keeps the selection, a plain click clears it.
    ui.Click(empty, Qt::ControlModifier);
    EXPECT_EQ(Selection(), (vkl::EntityPtrList{left, right}));
    ui.Click(empty);
    EXPECT_TRUE(Selection().empty());

    // A click on an unselected entity makes it the only one.
    ui.Click(onRight);
    ui.Click(onLeft);
    EXPECT_EQ(Selection(), vkl::EntityPtrList{left});
    EXPECT_EQ(NewSnapshots(), 7);
    // Nothing moved.
    ExpectSamePos(left->GetTopLeft(), CVklPos(-60, 30));
}

TEST_F(SelectTool, WindowSelectsWhatLiesWhollyInsideEitherWay)
{
    ui.Drag(At(-80, 50), At(0, -30));
    EXPECT_EQ(Selection(), vkl::EntityPtrList{left});
    EXPECT_EQ(NewSnapshots(), 1);
    ui.Click(empty);

    ui.Drag(At(80, -30), At(-80, 50));
    EXPECT_EQ(Selection(), (vkl::EntityPtrList{left, right}));

    // A window that cuts a box leaves it out.
    ui.Click(empty);
    ui.Drag(At(-80, 50), At(40, -30));
    EXPECT_EQ(Selection(), vkl::EntityPtrList{left});
    ExpectSamePos(left->GetTopLeft(), CVklPos(-60, 30));
    ExpectSamePos(right->GetTopLeft(), CVklPos(20, 30));
}

TEST_F(SelectTool, DragMovesTheSelectionByTheExactDelta)
{
    const QPoint to = At(-20, -40);
    const CVklPos delta = ui.Drawing(to) - ui.Drawing(onLeft);
    ui.Drag(onLeft, to);
    EXPECT_EQ(Selection(), vkl::EntityPtrList{left});
    ExpectSamePos(left->GetTopLeft(), CVklPos(-60, 30) + delta);
    ExpectSamePos(left->GetBottomRight(), CVklPos(-20, -10) + delta);
    ExpectSamePos(right->GetTopLeft(), CVklPos(20, 30));
    EXPECT_EQ(NewSnapshots(), 1);
    EXPECT_EQ(ui.Document().modified, 1);
    EXPECT_EQ(ui.host.prompt, QStringLiteral("按下Shift键以任意角度移动"));

    // Both selected: both move, in any direction.
    ui.Click(onRight, Qt::ControlModifier);
    const QPoint from = ui.ViewPixel(CVklPos(20, 20));
    const QPoint there = At(30, 55);
    const CVklPos second = ui.Drawing(there) - ui.Drawing(from);
    ui.Drag(from, there);
    ExpectSamePos(left->GetTopLeft(), CVklPos(-60, 30) + delta + second);
    ExpectSamePos(right->GetTopLeft(), CVklPos(20, 30) + second);
}

TEST_F(SelectTool, GripDragStretchesOnlyTheEntitiesWithThatGrip)
{
    ui.Click(onLeft);
    ui.Click(onRight, Qt::ControlModifier);
    const QPoint corner = At(-60, 30);
    ui.Move(corner);
    EXPECT_EQ(Tool()->gripKind, 1);
    const QPoint to = At(-80, 45);
    ui.Drag(corner, to);
    ExpectSamePos(left->GetTopLeft(), ui.Drawing(to), 1e-5);
    ExpectSamePos(left->GetBottomRight(), CVklPos(-20, -10), 1e-5);
    ExpectSamePos(right->GetTopLeft(), CVklPos(20, 30));
    ExpectSamePos(right->GetBottomRight(), CVklPos(60, -10));
}

TEST_F(SelectTool, ShiftKeepsTheDragGoingUntilTheNextClick)
{
    ui.Move(onLeft);
    ui.Press(onLeft);
    ui.Release(onLeft, Qt::ShiftModifier);
    CMove* tool = Tool();
    ASSERT_NE(tool, nullptr);
    EXPECT_FALSE(tool->finished);
    EXPECT_EQ(tool->step, 1);
    EXPECT_EQ(NewSnapshots(), 0);

    const QPoint to = At(-30, -35);
    ui.Move(At(-40, -20));
    ui.Move(to);
    ui.Press(to);
    ui.Move(to);
    ui.Release(to);
    const CVklPos delta = ui.Drawing(to) - ui.Drawing(onLeft);
    ExpectSamePos(left->GetTopLeft(), CVklPos(-60, 30) + delta);
    EXPECT_EQ(NewSnapshots(), 1);
    EXPECT_NE(Tool(), tool);
}

TEST_F(SelectTool, DeleteAsksAndRemovesTheSelectionWithASnapshot)
{
    ui.Click(onLeft);
    const int before = NewSnapshots();
    CMove* tool = Tool();

    vkl::test::Prompts().Script(vkl::PromptAnswer::No);
    ui.Key(Qt::Key_Delete);
    EXPECT_EQ(vkl::test::Prompts().Texts(), std::vector<QString>{QStringLiteral("真的要删除吗?")});
    EXPECT_EQ(ui.Document().entities.size(), 2u);
    EXPECT_EQ(Tool(), tool);
    EXPECT_EQ(NewSnapshots(), before);

    vkl::test::Prompts().Script(vkl::PromptAnswer::Yes);
    ui.Key(Qt::Key_Delete);
    ASSERT_EQ(ui.Document().entities.size(), 1u);
    EXPECT_EQ(ui.Document().entities[0].get(), right);
    EXPECT_TRUE(Selection().empty());
    EXPECT_EQ(NewSnapshots(), before + 1);
    EXPECT_NE(Tool(), tool);

    // Nothing selected: no question, nothing happens.
    vkl::test::Prompts().Clear();
    ui.Key(Qt::Key_Delete);
    EXPECT_TRUE(vkl::test::Prompts().Records().empty());
    EXPECT_EQ(ui.Document().entities.size(), 1u);
}

TEST_F(SelectTool, DoubleClickOpensThePropertyFormAndTheNextMoveTakesTheSnapshot)
{
    PropertyFormStandIn form(true);
    ui.DoubleClick(onLeft);
    ASSERT_EQ(form.shown.size(), 1u);
    EXPECT_EQ(form.shown[0], vkl::EntityPtrList{left});
    EXPECT_EQ(NewSnapshots(), 1) << "the first click's";
    CMove* tool = Tool();
    ASSERT_NE(tool, nullptr);
    EXPECT_FALSE(tool->finished);

    ui.Move(onLeft);
    EXPECT_EQ(NewSnapshots(), 2);
    EXPECT_NE(Tool(), tool);
    ExpectSamePos(left->GetTopLeft(), CVklPos(-60, 30));

    // Several selected: the form gets them all; nothing selected: no form.
    ui.Click(onRight, Qt::ControlModifier);
    ui.Send(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, onRight);
    ui.Release(onRight);
    ASSERT_EQ(form.shown.size(), 2u);
    EXPECT_EQ(form.shown[1], (vkl::EntityPtrList{left, right}));
    ui.Move(empty);
    ui.Click(empty);
    ui.Send(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, empty);
    ui.Release(empty);
    EXPECT_EQ(form.shown.size(), 2u);
}

// A connector between two points: a polyline of the connector's type code.
CBreakLine* AddConnector(TVklGra& document, const CVklPos& a, const CVklPos& b)
{
    auto line = std::make_unique<CBreakLine>(std::vector<CVklPos>{a, b});
    line->SetType(vkl::TypeFlowLine);
    CBreakLine* raw = line.get();
    document.AddEntity(std::move(line));
    return raw;
}

TEST_F(SelectTool, ConnectorsAttachedToAMovedShapeFollowItUnlessSelected)
{
    TVklGra& document = ui.Document();
    auto shape = std::make_unique<CFlowChart>(CRectangle(CVklPos(-40, -50), CVklPos(0, -90)), 0,
                                              std::vector<QString>{QStringLiteral("开始")}, TFontRec());
    CFlowChart* chart = shape.get();
    document.AddEntity(std::move(shape));
    // Attached at the right side's midpoint (0, -70) and the top's (-20, -50).
    CBreakLine* fromRight = AddConnector(document, CVklPos(0, -70), CVklPos(60, -70));
    CBreakLine* fromTop = AddConnector(document, CVklPos(-20, -50), CVklPos(-20, -30));

    ui.Click(At(-40, -80));
    ASSERT_EQ(Selection(), vkl::EntityPtrList{chart});
    ui.Click(At(-20, -35), Qt::ControlModifier);
    ASSERT_EQ(Selection(), (vkl::EntityPtrList{chart, fromTop}));

    const QPoint to = At(-30, -100);
    const CVklPos delta = ui.Drawing(to) - ui.Drawing(At(-40, -80));
    ui.Drag(At(-40, -80), to);
    ExpectSamePos(chart->GetTopLeft(), CVklPos(-40, -50) + delta);
    // The unselected connector keeps its far end and follows with the other.
    ExpectSamePos(fromRight->vertices.front(), CVklPos(0, -70) + delta);
    ExpectSamePos(fromRight->vertices.back(), CVklPos(60, -70));
    // The selected one moved whole with the selection.
    ExpectSamePos(fromTop->vertices.front(), CVklPos(-20, -50) + delta);
    ExpectSamePos(fromTop->vertices.back(), CVklPos(-20, -30) + delta);

    // Stretching the shape at its right side drags the end there too.
    ui.Click(empty);
    ui.Click(ui.ViewPixel(chart->GetTopLeft() + CVklPos(0, -10)));
    ASSERT_EQ(Selection(), vkl::EntityPtrList{chart});
    const CVklPos rightMid = (chart->GetTopRight() + chart->GetBottomRight()) * 0.5;
    const QPoint grip = ui.ViewPixel(rightMid);
    ui.Move(grip);
    ASSERT_EQ(Tool()->gripKind, 1);
    ui.Drag(grip, grip + QPoint(30, 0));
    const CVklPos newMid = (chart->GetTopRight() + chart->GetBottomRight()) * 0.5;
    EXPECT_GT(newMid.x, rightMid.x + 5.0);
    ExpectSamePos(fromRight->vertices.front(), newMid, 1e-6);
    ExpectSamePos(fromRight->vertices.back(), CVklPos(60, -70));
}

TEST_F(SelectTool, ASecondClickOnTheSameSpotWithoutAMoveIsAClickThere)
{
    // Two small boxes on either side of the sheet's centre: a window from the
    // centre to either spot below would take one of them.
    CRectangle* upper = Add(CVklPos(5, 10), CVklPos(10, 5));
    CRectangle* lower = Add(CVklPos(-10, -5), CVklPos(-5, -10));
    const struct {
        QPoint spot;
        vkl::EntityPtrList selected; // after the second click
    } cases[] = {
        {At(30, 70), {}},   // empty space: the selection stays empty
        {At(-40, -40), {}}, // the same on the other side of the centre
        {onLeft, {left}},   // on an entity: it stays the only one selected
        {onRight, {right}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spot.x() << "," << c.spot.y());
        ui.Click(c.spot);
        CMove* fresh = Tool();
        ASSERT_NE(fresh, nullptr);
        // Slower than a double click, with no move in between.
        ui.Press(c.spot);
        ui.Release(c.spot);
        EXPECT_EQ(Selection(), c.selected);
        EXPECT_NE(Tool(), fresh) << "the click finishes the tool";
        ExpectSamePos(left->GetTopLeft(), CVklPos(-60, 30));
        ExpectSamePos(right->GetTopLeft(), CVklPos(20, 30));
        ExpectSamePos(upper->GetTopLeft(), CVklPos(5, 10));
        ExpectSamePos(lower->GetTopLeft(), CVklPos(-10, -5));
    }
}

TEST_F(SelectTool, DragPreviewDrawsTheClonesAsTheyLook)
{
    // A filled double line: the guide drawing would leave its band empty.
    auto wall = std::make_unique<CDBbreakLine>(std::vector<CVklPos>{{-40, -40}, {40, -40}});
    wall->spacing = 20.0;
    wall->fillStyle = vkl::FillStyleSolid;
    wall->fillColor = 0x0000FF;
    CDBbreakLine* band = wall.get();
    ui.Document().AddEntity(std::move(wall));
    const QPoint onBand = At(-30, -30);
    ui.Click(onBand);
    ASSERT_EQ(Selection(), vkl::EntityPtrList{band});

    const QPoint from = At(-20, -40);
    const QPoint to = At(-20, -80);
    ui.Move(from);
    ui.Press(from);
    ui.Move(from + (to - from) / 2, {}, Qt::LeftButton);
    ui.Move(to, {}, Qt::LeftButton);
    const QImage* overlay = ui.window->FOverlay->Image();
    ASSERT_NE(overlay, nullptr);
    // The middle of the dragged band, off its centre line and outlines,
    // in view pixels of an unscrolled overlay.
    const QPoint middle =
        ui.ViewPixel(CVklPos(10, -76)) + QPoint(ui.window->GetHScrollPos(), ui.window->GetVScrollPos());
    const QColor seen = overlay->pixelColor(middle);
    EXPECT_EQ(seen.red(), 255);
    EXPECT_EQ(seen.green(), 0);
    EXPECT_EQ(seen.blue(), 0);
    ui.Release(to);
    ExpectSamePos(band->vertices.front(), ui.Drawing(to) - ui.Drawing(from) + CVklPos(-40, -40), 1e-6);
}

TEST_F(SelectTool, RightButtonPansAndItsReleaseEndsTheTool)
{
    CMove* tool = Tool();
    ui.Move(empty);
    ui.Press(empty, {}, Qt::RightButton);
    ui.Release(empty, {}, Qt::RightButton);
    EXPECT_TRUE(tool->finished);
    ui.Move(empty);
    EXPECT_NE(Tool(), tool);
    EXPECT_EQ(NewSnapshots(), 1);
}

} // namespace
