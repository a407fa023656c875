// The rotate tool through a real window (centre, direction with its 45°
// pull, the question whether the originals go, the right button), the
// window's dialog rotation with chained copies, the scale dialog about the
// selection's box centre, and the move-copy dialog's chain of copies.
#include "commands/tools/CRotate.h"
#include "commands/tools/CZoomOut.h"

#include "commands/dialogs/TfmRotateSet.h"
#include "commands/dialogs/TfmZoomOutSet.h"
#include "commands/dialogs/Tmovefm.h"
#include "document/TVklGra.h"
#include "entities/core/CBoundRect.h"
#include "entities/core/CLine.h"
#include "entities/shapes/CRectangle.h"
#include "foundation/geometry/Geometry.h"
#include "support/TestPrompts.h"
#include "support/ToolWindowDriver.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vkl::test::ExpectSamePos;
using vkl::test::Prompts;
using vkl::test::ToolWindowDriver;

// Fixture with one selected horizontal line from (10, 0) to (30, 0). Its length of 20 and its box
// centre (20, 0) are what the expected positions below are worked out from.
class RotateTool : public ::testing::Test {
protected:
    RotateTool()
    {
        auto bar = std::make_unique<CLine>(CVklPos(10, 0), CVklPos(30, 0));
        line = bar.get();
        ui.Document().AddEntity(std::move(bar));
        ui.Document().selection.push_back(line);
        // Taken after the line is in place, so that a test can count the snapshots of its own
        // action alone.
        snapshots = ui.window->SnapshotCount();
    }

    QPoint At(double x, double y) const { return ui.ViewPixel(CVklPos(x, y)); }
    // Entity 0 is the fixture's line and added copies follow it, so the k-th copy is at index k.
    // An index past the end throws, and an entity that is not a line gives null.
    CLine* LineAt(std::size_t index) const { return dynamic_cast<CLine*>(ui.Document().entities.at(index).get()); }
    // Kept out of the constructor because the dialog tests start from a menu action and need no
    // rotate tool installed.
    void StartTool() { ui.host.Install(std::make_unique<CRotate>()); }

    ToolWindowDriver ui;
    CLine* line;
    int snapshots = 0;
};

// The second point lies 1.5 right of and 40 above the centre, about 88°, which is near enough to
// 90° to be pulled there. The end, 20 to the right of the centre, therefore lands 20 above it.
TEST_F(RotateTool, SecondClickAboveTheCentreTurnsTheSelectionByAQuarter)
{
    StartTool();
    // The centre snaps onto the line's start; the second point, a little off
    // the vertical, is pulled onto it.
    ui.Click(At(10.6, 0.4));
    EXPECT_EQ(CurrentCommand->GetStep(), 1);
    // The answer has to be scripted before the second click, since the question comes up while
    // that click is handled.
    Prompts().Script(vkl::PromptAnswer::Yes);
    ui.Click(At(11.5, 40));

    ASSERT_EQ(Prompts().Records().size(), 1u);
    EXPECT_EQ(Prompts().Records()[0].text, QStringLiteral("是否删除原对象?"));
    EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("警告"));
    ASSERT_EQ(ui.Document().GetEntityCount(), 1);
    // The start is the centre of the turn, so it stays exactly in place only if the first click
    // snapped from about (10.6, 0.4) to (10, 0).
    ExpectSamePos(line->startPoint, CVklPos(10, 0));
    ExpectSamePos(line->endPoint, CVklPos(10, 20));
    EXPECT_TRUE(ui.Document().modified);
    // The two clicks together make one snapshot, for the finished rotation.
    EXPECT_EQ(ui.window->SnapshotCount(), snapshots + 1);
    EXPECT_EQ(ui.host.selectToolClicks, 1) << "the tool has ended";
}

TEST_F(RotateTool, NoKeepsTheOriginalsAndAddsTurnedCopies)
{
    StartTool();
    ui.Click(At(10.6, 0.4));
    Prompts().Script(vkl::PromptAnswer::No);
    // Straight to the left of the centre: half a turn.
    ui.Click(At(-30, 0.8));

    ASSERT_EQ(ui.Document().GetEntityCount(), 2);
    ExpectSamePos(line->startPoint, CVklPos(10, 0));
    ExpectSamePos(line->endPoint, CVklPos(30, 0));
    ExpectSamePos(LineAt(1)->endPoint, CVklPos(-10, 0), 1e-9);
    // The turned copy is not selected; the selection stays with the original.
    EXPECT_EQ(ui.Document().selection, vkl::EntityPtrList{line});
}

TEST_F(RotateTool, ShiftTakesAnyAngle)
{
    StartTool();
    ui.Click(At(10.6, 0.4));
    Prompts().Script(vkl::PromptAnswer::Yes);
    const QPoint second = At(12, 40);
    ui.Click(second, Qt::ShiftModifier);
    // Worked out from the pixel that was clicked rather than from (12, 40), because rounding to
    // whole pixels shifts the point and no pull hides the difference here.
    const CVklPos p = ui.Drawing(second);
    const double angle = std::atan2(p.y, p.x - 10);
    ExpectSamePos(line->endPoint, CVklPos(10 + 20 * std::cos(angle), 20 * std::sin(angle)), 1e-9);
    // Shows that the angle was not pulled: at 90° the end's x would be exactly 10, while at about
    // 87° it is near 11.
    EXPECT_GT(std::abs(line->endPoint.x - 10), 0.5);
}

TEST_F(RotateTool, RightButtonEndsWithoutAChange)
{
    StartTool();
    ui.Click(At(10.6, 0.4));
    ui.Move(At(10, 40));
    // The press alone ends the tool; no release is sent before the checks.
    ui.Press(At(10, 40), {}, Qt::RightButton);
    EXPECT_TRUE(Prompts().Records().empty());
    EXPECT_EQ(ui.host.selectToolClicks, 1);
    ExpectSamePos(line->endPoint, CVklPos(30, 0));
    EXPECT_EQ(ui.Document().GetEntityCount(), 1);
}

// The rotate dialog answered with an angle and a count, or cancelled.
void AnswerRotateDialog(const char* angle, const char* count, bool ok = true)
{
    // Must be armed before the menu action is triggered, because the answer is given while the
    // dialog is open. The arguments are captured by value since the lambda runs after this
    // function has returned.
    ToolWindowDriver::WhenModal([=](QWidget* modal) {
        auto* dialog = qobject_cast<TfmRotateSet*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->edtAngle->setText(QString::fromLatin1(angle));
        dialog->edtNumber->setText(QString::fromLatin1(count));
        (ok ? dialog->btnOk : dialog->btnCancel)->click();
    });
}

// Each copy is turned 30° further than the one before: 30°, 60° and 90° about (20, 0). The first
// copy's start, for example, goes from (10, 0) to about (11.34, -5).
TEST_F(RotateTool, DialogLaysOutChainedCopiesAboutTheSelectionsBoxCentre)
{
    AnswerRotateDialog("30", "3");
    ui.window->mniRota->trigger();
    ASSERT_EQ(ui.Document().GetEntityCount(), 4);
    const CVklPos centre(20, 0);
    for (int k = 1; k <= 3; ++k) {
        const double angle = k * 30 * Pi / 180;
        ExpectSamePos(LineAt(k)->startPoint, RotatePos(CVklPos(10, 0), centre, angle), 1e-9);
        ExpectSamePos(LineAt(k)->endPoint, RotatePos(CVklPos(30, 0), centre, angle), 1e-9);
    }
    // The selected line itself stays, and nothing else is selected.
    ExpectSamePos(line->startPoint, CVklPos(10, 0));
    EXPECT_EQ(ui.Document().selection, vkl::EntityPtrList{line});
    EXPECT_TRUE(ui.Document().modified);
}

// With a count of 0 the line itself turns. Its start, 10 to the left of the centre (20, 0), goes
// to 10 above it, and its end to 10 below.
TEST_F(RotateTool, DialogWithoutCopiesTurnsTheSelectionClockwiseForANegativeAngle)
{
    AnswerRotateDialog("-90", "0");
    ui.window->mniRota->trigger();
    ASSERT_EQ(ui.Document().GetEntityCount(), 1);
    ExpectSamePos(line->startPoint, CVklPos(20, 10), 1e-9);
    ExpectSamePos(line->endPoint, CVklPos(20, -10), 1e-9);
}

TEST_F(RotateTool, CancelledDialogChangesNothingAndAnEmptySelectionIsTold)
{
    // Cleared first, so that a set flag afterwards could only come from the cancelled command.
    ui.Document().SetModified(0);
    AnswerRotateDialog("45", "2", false);
    ui.window->mniRota->trigger();
    EXPECT_EQ(ui.Document().GetEntityCount(), 1);
    ExpectSamePos(line->endPoint, CVklPos(30, 0));
    EXPECT_FALSE(ui.Document().modified);

    // No dialog answer is armed for this run: with nothing selected the command shows a message
    // instead.
    ui.Document().ClearSelection();
    ui.window->mniRota->trigger();
    ASSERT_EQ(Prompts().Records().size(), 1u);
    EXPECT_EQ(Prompts().Records()[0].text, QStringLiteral("请先选中图元！"));
    EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(ui.Document().GetEntityCount(), 1);
}

// The scale dialog answered with two factors, the same-for-both box set as
// given.
void AnswerScaleDialog(const char* x, const char* y, bool same, bool ok = true)
{
    ToolWindowDriver::WhenModal([=](QWidget* modal) {
        auto* dialog = qobject_cast<TfmZoomOutSet*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->chkZoom->setChecked(same);
        dialog->edtBili_x->setText(QString::fromLatin1(x));
        dialog->edtBili_y->setText(QString::fromLatin1(y));
        (ok ? dialog->btnOk : dialog->btnCancel)->click();
    });
}

// Adds a rectangle spanning x -10 to 30 and y -5 to 15, centre (10, 5), and selects it in place of
// the line, which stays in the drawing unselected.
class ScaleCommand : public RotateTool {
protected:
    ScaleCommand()
    {
        auto rect = std::make_unique<CRectangle>(CVklPos(-10, 15), CVklPos(30, -5));
        box = rect.get();
        ui.Document().AddEntity(std::move(rect));
        ui.Document().selection = {box};
        ui.Document().SetModified(0);
    }

    // Reads the extent afresh on each call, so the tests compare edges without depending on which
    // corner is stored first.
    CBoundRect Box() const
    {
        CBoundRect b;
        box->GetBoundRect(b);
        return b;
    }

    CRectangle* box;
};

// About (10, 5) the half width 20 doubles to 40, giving x -30 to 50, and the half height 10 halves
// to 5, giving y 0 to 10.
TEST_F(ScaleCommand, TwoFactorsStretchAboutTheBoxCentre)
{
    AnswerScaleDialog("2", "0.5", false);
    ui.window->mniZoom->trigger();
    const CBoundRect b = Box();
    EXPECT_NEAR(b.minX, -30, 1e-9);
    EXPECT_NEAR(b.maxX, 50, 1e-9);
    EXPECT_NEAR(b.minY, 0, 1e-9);
    EXPECT_NEAR(b.maxY, 10, 1e-9);
    EXPECT_TRUE(ui.Document().modified);
}

// The half height 10 doubles to 20, giving y -15 to 25. Had the 7 been used, y would run from -65
// to 75.
TEST_F(ScaleCommand, SameFactorBothWaysIgnoresTheVerticalBox)
{
    AnswerScaleDialog("2", "7", true);
    ui.window->mniZoom->trigger();
    const CBoundRect b = Box();
    EXPECT_NEAR(b.minX, -30, 1e-9);
    EXPECT_NEAR(b.maxX, 50, 1e-9);
    EXPECT_NEAR(b.minY, -15, 1e-9);
    EXPECT_NEAR(b.maxY, 25, 1e-9);
}

// The factor is 0 in both runs, so the first shows that OK refuses it and the second that
// cancelling changes nothing either.
TEST_F(ScaleCommand, ZeroFactorOrCancelLeavesTheDrawing)
{
    for (const bool ok : {true, false}) {
        AnswerScaleDialog("0", "1", true, ok);
        ui.window->mniZoom->trigger();
        const CBoundRect b = Box();
        EXPECT_NEAR(b.minX, -10, 1e-9);
        EXPECT_NEAR(b.maxX, 30, 1e-9);
        EXPECT_NEAR(b.maxY, 15, 1e-9);
        EXPECT_FALSE(ui.Document().modified);
    }
}

TEST_F(RotateTool, MoveCopyLaysOutChainedCopiesOrMovesTheSelection)
{
    // Arms the answer for one opening of the dialog, so it is called again before each trigger.
    const auto answer = [](const char* dx, const char* dy, const char* copies) {
        ToolWindowDriver::WhenModal([=](QWidget* modal) {
            auto* dialog = qobject_cast<Tmovefm*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("平移复制"));
            dialog->edtX->setText(QString::fromLatin1(dx));
            dialog->edtY->setText(QString::fromLatin1(dy));
            dialog->edtCopynumber->setText(QString::fromLatin1(copies));
            dialog->okbut->click();
        });
    };
    // Each copy stands 10 further right than the last, so the starts are at x 20, 30 and 40 while
    // the original stays at 10.
    answer("10", "0", "3");
    ui.window->mniMovecopy1->trigger();
    ASSERT_EQ(ui.Document().GetEntityCount(), 4);
    for (int k = 1; k <= 3; ++k)
        ExpectSamePos(LineAt(k)->startPoint, CVklPos(10 + 10 * k, 0));
    ExpectSamePos(line->startPoint, CVklPos(10, 0));

    // The original is still the selection after the first run, so with no copies asked for it
    // moves itself, from (10, 0) to (5, 2.5), and the count stays at 4.
    answer("-5", "2.5", "0");
    ui.window->mniMovecopy1->trigger();
    EXPECT_EQ(ui.Document().GetEntityCount(), 4);
    ExpectSamePos(line->startPoint, CVklPos(5, 2.5));
}

} // namespace
