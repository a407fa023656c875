// Undo snapshots, the autosave ring paced by the main window's timer, the
// close query and the move-copy of the selection.
#include "commands/window/Tvklfm.h"

#include "commands/dialogs/Tmovefm.h"
#include "document/TVklGra.h"
#include "entities/core/CLine.h"
#include "support/DocumentWindowTestHost.h"
#include "support/TempDir.h"
#include "support/TestPrompts.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using vkl::test::DocumentWindowTestHost;
using vkl::test::Prompts;

// Each test gets its own window, an empty drawing and a temporary folder. A test can tell which
// state is shown from the entity count alone, because each edit adds exactly one line.
class WindowUndo : public vkl::test::TempDirTest {
protected:
    WindowUndo() : host(TempFolder())
    {
        window = std::make_unique<Tvklfm>(nullptr, std::make_unique<TVklGra>());
        // The close query test expects this name in its prompt, and the save test expects both the
        // field and the title to change to the chosen path.
        window->FFileName = QStringLiteral("平面图1");
        window->setWindowTitle(window->FFileName);
    }

    // Asks the window on each call instead of keeping a reference, so it stays right if an undo
    // puts another document in place.
    TVklGra& Document() { return *window->GetDocument(); }

    // An edit: one more line, then the snapshot a finished tool takes.
    void Edit()
    {
        Document().AddEntity(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(1, 1)));
        window->PushUndoSnapshot(Document());
    }

    QString AutoSavePath(int n) const { return TempPath(QStringLiteral("自动保存文件/vklbaktmp%1.vkl").arg(n)); }

    // Declared before the window, so the window is destroyed first, while the host still exists.
    DocumentWindowTestHost host;
    std::unique_ptr<Tvklfm> window;
};

TEST_F(WindowUndo, TenSnapshotsAndNineUndosReachTheOldest)
{
    // Eleven edits overrun the limit of ten. The kept states hold 2 to 11 lines, so nine undos
    // from 11 reach 2.
    for (int i = 0; i < 11; ++i)
        Edit();
    EXPECT_EQ(window->SnapshotCount(), 10);
    // The oldest kept is the state after the second edit.
    for (int i = 0; i < 9; ++i)
        window->UndoSnapshot();
    EXPECT_EQ(window->UndoPosition(), 9);
    EXPECT_EQ(Document().GetEntityCount(), 2);
    // Further undos copy the oldest again.
    window->UndoSnapshot();
    EXPECT_EQ(Document().GetEntityCount(), 2);
    // One redo must already show 3 lines. If the extra undo had moved the position past the oldest
    // state, this redo would only come back to 2.
    window->RedoSnapshot();
    EXPECT_EQ(Document().GetEntityCount(), 3);
}

TEST_F(WindowUndo, AnEditAfterUndoDropsTheRedoStates)
{
    for (int i = 0; i < 5; ++i)
        Edit();
    window->UndoSnapshot();
    window->UndoSnapshot();
    EXPECT_EQ(Document().GetEntityCount(), 3);
    Edit();
    // Six snapshots stand before the undos, one more than the five edits. The two undone ones go
    // and the new one is added, which leaves five.
    EXPECT_EQ(window->SnapshotCount(), 6 - 2 + 1);
    EXPECT_EQ(Document().GetEntityCount(), 4);
    // Nothing newer is left to redo, so the count stays at 4. The undo after it returns to the 3
    // lines the edit was made on, not to the dropped state with 5.
    window->RedoSnapshot();
    EXPECT_EQ(Document().GetEntityCount(), 4);
    window->UndoSnapshot();
    EXPECT_EQ(Document().GetEntityCount(), 3);
}

TEST_F(WindowUndo, AnEditAfterUndoingToTheOldestKeepsTheOldest)
{
    for (int i = 0; i < 11; ++i)
        Edit();
    for (int i = 0; i < 9; ++i)
        window->UndoSnapshot();
    ASSERT_EQ(Document().GetEntityCount(), 2);
    // The history is full here, but the nine undone states go before the limit matters: one state
    // remains and the new one makes two. Dropping the oldest for the limit first would lose the
    // very state this edit started from.
    Edit();
    // Back to the state the edit was made on.
    window->UndoSnapshot();
    EXPECT_EQ(Document().GetEntityCount(), 2);
}

TEST_F(WindowUndo, UndoRightAfterOpeningDoesNothing)
{
    // The address is compared, not the content: neither call may put another document in place
    // when there is no state to go to.
    TVklGra* shown = window->GetDocument();
    window->UndoSnapshot();
    window->RedoSnapshot();
    EXPECT_EQ(window->GetDocument(), shown);
}

TEST_F(WindowUndo, UndoKeepsTheFileNameAndTakesTheFlagsFromTheSnapshot)
{
    Document().fileName = QStringLiteral("/drawings/site.vkl");
    Document().hasFile = 1;
    Document().SetModified(0);
    Edit(); // snapshot: modified, has a file
    Document().AddEntity(std::make_unique<CLine>(CVklPos(5, 5), CVklPos(6, 6)));
    // The live flags are set against those of the first snapshot, so the values of 1 after the
    // undo can only have come from that snapshot.
    Document().hasFile = 0;
    Document().SetModified(0);
    // The selection holds plain pointers to entities. The selected line does not exist in the
    // state undone to, so the selection has to come back empty.
    Document().selection = {Document().entities.back().get()};
    window->PushUndoSnapshot(Document());
    window->UndoSnapshot();
    EXPECT_EQ(Document().fileName, QStringLiteral("/drawings/site.vkl"));
    EXPECT_EQ(Document().hasFile, 1);
    EXPECT_EQ(Document().modified, 1);
    EXPECT_TRUE(Document().selection.empty());
    EXPECT_EQ(Document().GetEntityCount(), 1);
}

TEST_F(WindowUndo, UndoReplacesTheCurrentTool)
{
    host.Install(std::make_unique<vkl::test::RecordingTool>(77));
    Edit();
    window->UndoSnapshot();
    // A tool must be current after the undo, and it has to be the select tool, not the recorder
    // installed above.
    ASSERT_TRUE(CurrentCommand);
    EXPECT_EQ(CurrentCommand->GetCmdType(), CmdSelect);
}

TEST_F(WindowUndo, AutosaveWaitsForTheIdleTimer)
{
    // The timer runs from the start: nothing in the first minute.
    host.now = 30.0;
    Edit();
    EXPECT_FALSE(QFileInfo::exists(AutoSavePath(1)));
    host.now = 61.0;
    Edit();
    ASSERT_TRUE(QFileInfo::exists(AutoSavePath(1)));
    EXPECT_TRUE(host.IsSaveTimerActive());
    // The copy holds the drawing as it was.
    TVklGra copy;
    ASSERT_TRUE(copy.LoadFromFile(AutoSavePath(1)));
    // Both lines are in the copy, including the one from the edit at 30 that was too early to be
    // saved.
    EXPECT_EQ(copy.GetEntityCount(), 2);
    // Within the next minute no second copy.
    host.now = 100.0;
    Edit();
    EXPECT_FALSE(QFileInfo::exists(AutoSavePath(2)));
    // The last copy was made at 61, so 100 is only 39 seconds on, while 122 is 61 seconds on and
    // due again.
    host.now = 122.0;
    Edit();
    EXPECT_TRUE(QFileInfo::exists(AutoSavePath(2)));
}

TEST_F(WindowUndo, AutosaveRingKeepsAGap)
{
    QDir().mkpath(TempPath(QStringLiteral("自动保存文件")));
    for (int n : {1, 2, 3, 4, 6})
        ASSERT_TRUE(vkl::test::WriteFileBytes(AutoSavePath(n), QByteArray("old")));
    // With the timer not running, the next edit saves at once, and the clock need not be moved.
    host.timerRunning = false;
    Edit();
    // The copy goes into the gap at 5, and file 6 is deleted to open the next gap. That gap marks
    // where the ring continues, so a full ring would lose its place.
    EXPECT_TRUE(QFileInfo::exists(AutoSavePath(5)));
    EXPECT_FALSE(QFileInfo::exists(AutoSavePath(6)));
    EXPECT_EQ(vkl::test::ReadFileBytes(AutoSavePath(4)), QByteArray("old"));
}

TEST_F(WindowUndo, AutosaveLeavesTheSnapshotUnsaved)
{
    // A drawing that never had a file: its copy in the autosave folder does
    // not make it one that has.
    host.timerRunning = false;
    Edit();
    ASSERT_TRUE(QFileInfo::exists(AutoSavePath(1)));
    Edit();
    // Goes back to the snapshot taken by the edit that also wrote the autosave file. Had that save
    // marked it, the flag or the file name would show here.
    window->UndoSnapshot();
    EXPECT_EQ(Document().hasFile, 0);
    EXPECT_EQ(Document().modified, 1);
    EXPECT_EQ(Document().fileName, QString());
}

TEST_F(WindowUndo, CloseQueryAnswers)
{
    // No closes without saving, even when nothing changed.
    Prompts().Script(vkl::PromptAnswer::No);
    EXPECT_TRUE(window->FormCloseQuery());
    ASSERT_EQ(Prompts().Records().size(), 1u);
    EXPECT_EQ(Prompts().Records()[0].text, QStringLiteral("是否保存平面图1?"));
    EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("退出"));
    // Cancel keeps the window.
    Prompts().Script(vkl::PromptAnswer::Cancel);
    EXPECT_FALSE(window->FormCloseQuery());
    EXPECT_EQ(host.saveDialogRuns, 0);
}

TEST_F(WindowUndo, YesWithACancelledSaveDialogKeepsTheWindow)
{
    Edit();
    // Yes without a chosen file saves nothing, so the close has to be refused or the drawing would
    // be lost.
    host.saveDialogAnswer = false;
    Prompts().Script(vkl::PromptAnswer::Yes);
    EXPECT_FALSE(window->FormCloseQuery());
    EXPECT_EQ(host.saveDialogRuns, 1);
    EXPECT_EQ(Document().GetEntityCount(), 1);
}

TEST_F(WindowUndo, YesSavesANewDrawingUnderTheChosenName)
{
    Edit();
    host.saveDialogAnswer = true;
    host.saveDialogPath = TempPath(QStringLiteral("工地.vkl"));
    Prompts().Script(vkl::PromptAnswer::Yes);
    EXPECT_TRUE(window->FormCloseQuery());
    EXPECT_TRUE(QFileInfo::exists(host.saveDialogPath));
    EXPECT_EQ(window->FFileName, host.saveDialogPath);
    EXPECT_EQ(window->windowTitle(), host.saveDialogPath);

    // Saved once, Yes writes the file again without a dialog.
    Edit();
    Prompts().Script(vkl::PromptAnswer::Yes);
    EXPECT_TRUE(window->FormCloseQuery());
    // Still one run in total: the second Yes did not ask for a name. The two lines read back below
    // show that the file was really overwritten.
    EXPECT_EQ(host.saveDialogRuns, 1);
    TVklGra reread;
    ASSERT_TRUE(reread.LoadFromFile(host.saveDialogPath));
    EXPECT_EQ(reread.GetEntityCount(), 2);
}

TEST_F(WindowUndo, ClosingDeletesTheCurrentTool)
{
    host.Install(std::make_unique<vkl::test::RecordingTool>(77));
    Prompts().Script(vkl::PromptAnswer::No);
    window->show();
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(CurrentCommand);
    Prompts().Script(vkl::PromptAnswer::Cancel);
    // The accepted close hid the window, so it is shown again. This time the close is refused and
    // the tool must survive.
    window->show();
    host.Install(std::make_unique<vkl::test::RecordingTool>(77));
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(CurrentCommand);
}

// Answers the move dialog when it opens.
void AnswerMoveDialog(const QString& x, const QString& y, const QString& count, bool ok)
{
    // Call this before the code that opens the dialog: that code blocks, and the timer fires
    // inside the dialog's own event loop. The strings are captured by value because this function
    // has returned by then.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<Tmovefm*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("平移复制"));
        dialog->edtX->setText(x);
        dialog->edtY->setText(y);
        dialog->edtCopynumber->setText(count);
        // Cancel is given with the fields already filled in, so the caller must ignore the values
        // and not merely find them empty.
        if (ok)
            dialog->okbut->click();
        else
            dialog->reject();
    });
}

TEST_F(WindowUndo, MoveCopyLaysOutChainedCopies)
{
    Document().AddEntity(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(5, 0)));
    CEntity* original = Document().entities[0].get();
    Document().selection = {original};
    Document().SetModified(0);
    AnswerMoveDialog(QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("3"), true);
    window->MoveCopySelection(Document(), window->GetDrawMode());
    ASSERT_EQ(Document().GetEntityCount(), 4);
    // The original starts at x = 0 and each copy lies 10 further than the one before, so the
    // starts are 0, 10, 20 and 30.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Document().entities[static_cast<std::size_t>(k)]->GetStartPoint(), CVklPos(10.0 * k, 0)) << k;
    // The selection stays on the original and does not pass to the copies.
    const vkl::EntityPtrList selection{original};
    EXPECT_EQ(Document().selection, selection);
    EXPECT_TRUE(Document().modified);

    // Count 0 moves the selection itself; Cancel changes nothing.
    AnswerMoveDialog(QStringLiteral("0"), QStringLiteral("-2.5"), QStringLiteral("0"), true);
    window->MoveCopySelection(Document(), window->GetDrawMode());
    EXPECT_EQ(original->GetStartPoint(), CVklPos(0, -2.5));
    EXPECT_EQ(Document().GetEntityCount(), 4);
    // Cleared because the move above changed the drawing; otherwise the flag could not show that
    // Cancel leaves it alone.
    Document().SetModified(0);
    AnswerMoveDialog(QStringLiteral("50"), QStringLiteral("0"), QStringLiteral("2"), false);
    window->MoveCopySelection(Document(), window->GetDrawMode());
    EXPECT_EQ(Document().GetEntityCount(), 4);
    EXPECT_FALSE(Document().modified);
}

} // namespace
