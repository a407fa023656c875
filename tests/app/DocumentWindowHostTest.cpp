// The main window as the host of its document windows (read-outs, the select
// button, the autosave timer, saving, the popup's commands and paste), and
// the tools its tool commands install.
#include "app/TUpDown.h"
#include "app/TfmZqvklMain.h"
#include "app/ToolCommands.h"
#include "commands/dialogs/TfmTransformCmd.h"
#include "commands/tools/CCommand.h"
#include "commands/tools/IDocumentWindowHost.h"
#include "commands/window/Tvklfm.h"
#include "document/TVklGra.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityListHelpers.h"
#include "support/DeletionCountingTool.h"
#include "support/TempDir.h"
#include "support/TestPrompts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using vkl::test::DeletionCountingTool;
using vkl::test::Prompts;

// Reaches the main window through the host interface that document windows use, and compares the
// result with the window's own widgets. The installed tool sits in the global CurrentCommand,
// which is shared between tests and has to be put in a known state at the start.
class DocumentWindowHostTest : public vkl::test::TempDirTest {
protected:
    void SetUp() override
    {
        // Drops a tool left by an earlier test; otherwise a new window would keep it and not
        // install the select tool.
        CurrentCommand.reset();
        window = std::make_unique<TfmZqvklMain>(TempFolder());
        window->resize(1280, 860);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Destroys the window here, while the rest of the fixture still exists.
    void TearDown() override { window.reset(); }

    // Dereferences without a check, so it may be called only while the window lives; after that
    // the host pointer is null.
    vkl::IDocumentWindowHost& Host() const { return *vkl::DocumentWindowHost(); }

    // Adds an empty drawing directly, without the settings form. The counter is raised first, so
    // the titles run 平面图1, 平面图2 and so on. The window owns the view; the pointer returned is just
    // for looking.
    Tvklfm* OpenDrawing()
    {
        return window->CreateChildWindow(std::make_unique<TVklGra>(), QStringLiteral("平面图%1").arg(++drawings));
    }

    // Gives -1 when no tool is installed, so a test can compare types without checking for null
    // first.
    std::int32_t CurrentTool() const { return CurrentCommand ? CurrentCommand->GetCmdType() : -1; }

    // Pointer events on a document window's view, moves first as a mouse
    // has them (clicks take the point of the last move).
    static void Send(Tvklfm& view, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint at)
    {
        QMouseEvent event(type, at, view.paintbox->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view.paintbox, &event);
    }
    static void Click(Tvklfm& view, QPoint at)
    {
        Send(view, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, at);
        Send(view, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
        Send(view, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
    }

    std::unique_ptr<TfmZqvklMain> window;
    int drawings = 0;
};

// The host pointer has to be cleared when the window is destroyed, or callers would be left with a
// dangling one.
TEST_F(DocumentWindowHostTest, TheWindowIsTheHostWhileItLives)
{
    ASSERT_NE(vkl::DocumentWindowHost(), nullptr);
    EXPECT_EQ(Host().AppDir(), TempFolder());
    window.reset();
    EXPECT_EQ(vkl::DocumentWindowHost(), nullptr);
}

TEST_F(DocumentWindowHostTest, ReadOutsReachTheBottomStrip)
{
    Host().ShowPrompt(QStringLiteral("长度：12.50 mm"));
    EXPECT_EQ(window->stabarPanel->text(), QStringLiteral("长度：12.50 mm"));
    Host().ShowInputBox(QStringLiteral("请输入长度"));
    EXPECT_TRUE(window->paneltishi->isVisible());
    EXPECT_EQ(window->lbtishi->text(), QStringLiteral("请输入长度"));
    Host().HideInputBox();
    EXPECT_FALSE(window->paneltishi->isVisible());
    // Set away from zero first, so that the reset has something to change.
    window->udLineW->setValue(7);
    Host().ResetLineWidthStepper();
    EXPECT_EQ(window->udLineW->value(), 0);
    Host().SetLineWidthText(QStringLiteral("0.35"));
    EXPECT_EQ(window->edtLineW->text(), QStringLiteral("0.35"));
}

// Checks that the select button can be pressed through the host and that the autosave timer can be
// stopped and started again.
TEST_F(DocumentWindowHostTest, SelectButtonAndAutosaveTimer)
{
    OpenDrawing();
    window->rotatebut->click();
    window->ToolButton(QStringLiteral("Breaklinebut"))->click();
    EXPECT_FALSE(Host().IsSelectToolDown());
    Host().ClickSelectTool();
    EXPECT_EQ(CurrentTool(), CmdSelect);
    EXPECT_TRUE(Host().IsSelectToolDown());
    // The second select button follows the first, so both show the same mode.
    EXPECT_TRUE(window->movebut1->isChecked());
    window->ToolButton(QStringLiteral("Circlebut"))->click();
    Host().SetSelectToolDown();
    EXPECT_TRUE(window->movebut->isChecked());

    EXPECT_TRUE(Host().IsSaveTimerActive());
    // Called directly in place of waiting for a timeout; afterwards the timer is idle until
    // something starts it.
    window->TimeSaveTimer();
    EXPECT_FALSE(Host().IsSaveTimerActive());
    Host().StartSaveTimer();
    EXPECT_TRUE(window->TimeSave->isActive());
    // The interval is in milliseconds, so 60000 is one minute.
    EXPECT_EQ(window->TimeSave->interval(), 60000);
}

// The two host calls divide the work: the dialog hands back the path as typed, host.txt, and
// SaveAsFile corrects it and returns the name really written, host.vkl. The document needs no
// window for this.
TEST_F(DocumentWindowHostTest, SaveDialogAndSaveAsAreTheWindowsOwn)
{
    QString asked;
    window->SetFileDialogRunner([&](QFileDialog& dialog, QString& file) {
        asked = dialog.objectName();
        file = TempPath(QStringLiteral("host.txt"));
        return true;
    });
    QString path;
    ASSERT_TRUE(Host().ExecuteSaveDialog(path));
    EXPECT_EQ(asked, QStringLiteral("SaveDialog"));
    TVklGra document;
    EXPECT_EQ(Host().SaveAsFile(document, path), TempPath(QStringLiteral("host.vkl")));
    EXPECT_TRUE(document.hasFile);
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>{QStringLiteral("后缀名应该为.vkl！")});
}

TEST_F(DocumentWindowHostTest, PopupCommandsRunTheWindowsActionsAndItems)
{
    const char* names[] = {"actEditCopy",    "actEditCut",     "actEditDelete", "actAllsel",    "zuhemenu",
                           "cancelzuhemenu", "hechengsubmenu", "fenjiesubmenu", "menusavetuku", "mniSavebsStyle"};
    for (const char* name : names) {
        const QString text = QString::fromLatin1(name);
        // A name may belong to an action that is a direct child of the window or to a menu item,
        // so both places are tried, in that order.
        QAction* action = window->findChild<QAction*>(text, Qt::FindDirectChildrenOnly);
        if (!action)
            action = window->MenuItem(text);
        ASSERT_NE(action, nullptr) << name;
        // Counting the signal shows that the command was passed on exactly once, whatever the
        // command does without a drawing.
        QSignalSpy triggered(action, &QAction::triggered);
        Host().TriggerMainCommand(text);
        EXPECT_EQ(triggered.count(), 1) << name;
    }
    // An unknown name is reported by the return value.
    EXPECT_FALSE(window->TriggerCommand(QStringLiteral("noSuchCommand")));
}

TEST_F(DocumentWindowHostTest, PasteCentresClonesOfTheClipboardOnThePoint)
{
    Tvklfm* view = OpenDrawing();
    TVklGra& document = *view->GetDocument();
    // The two lines span x 0 to 10 and y 0 to 4, so their centre is (5, 2). Pasting at (100, 50)
    // moves them by (95, 48), to x 95 to 105 and y 48 and 52.
    window->FClipEntities.push_back(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(10, 0)));
    window->FClipEntities.push_back(std::make_unique<CLine>(CVklPos(0, 4), CVklPos(10, 4)));
    const int snapshots = view->SnapshotCount();

    Host().PasteEntities(CVklPos(100, 50));
    Host().PasteEntities(CVklPos(100, 50));
    ASSERT_EQ(document.GetEntityCount(), 4);
    // Four entities but two selected: the second paste replaces the selection of the first,
    // leaving entities 2 and 3.
    ASSERT_EQ(document.selection.size(), 2u);
    EXPECT_EQ(document.selection[0], document.entities[2].get());
    EXPECT_EQ(document.selection[1], document.entities[3].get());
    CBoundRect box;
    GetEntitiesBoundRect(document.selection, box);
    EXPECT_DOUBLE_EQ((box.minX + box.maxX) / 2, 100.0);
    EXPECT_DOUBLE_EQ((box.minY + box.maxY) / 2, 50.0);
    // The clipboard still has its own two lines, since what went into the drawing were clones.
    EXPECT_EQ(window->FClipEntities.size(), 2u);
    EXPECT_EQ(view->SnapshotCount(), snapshots + 2);

    // An empty clipboard adds nothing, empties the selection and is still an
    // undo step.
    window->FClipEntities.clear();
    Host().PasteEntities(CVklPos(0, 0));
    EXPECT_EQ(document.GetEntityCount(), 4);
    EXPECT_TRUE(document.selection.empty());
    EXPECT_EQ(view->SnapshotCount(), snapshots + 3);
}

// Tool buttons and menu items must each install a new tool object, and the tool must survive the
// opening of the first window.
TEST_F(DocumentWindowHostTest, ConnectedToolCommandsInstallTheirTools)
{
    // Chosen with no drawing open, the polyline tool waits for the first
    // window, which keeps it.
    window->ToolButton(QStringLiteral("Breaklinebut"))->click();
    EXPECT_EQ(CurrentTool(), CmdBreakLine);
    window->MenuItem(QStringLiteral("movemenu"))->trigger();
    // With no drawing open the move menu leaves the polyline tool in place.
    EXPECT_EQ(CurrentTool(), CmdBreakLine);
    OpenDrawing();
    EXPECT_EQ(CurrentTool(), CmdBreakLine);

    // The entries alternate between the two tools, starting with select after the polyline tool,
    // so each one has to change the current type.
    const struct {
        const char* control;
        bool menuItem;
        std::int32_t tool;
    } controls[] = {
        {"movebut", false, CmdSelect},         {"breaklinemenu", true, CmdBreakLine}, {"movebut1", false, CmdSelect},
        {"Breaklinebut", false, CmdBreakLine}, {"movemenu", true, CmdSelect},
    };
    for (const auto& c : controls) {
        const QString name = QString::fromLatin1(c.control);
        // The tool before is marked: a new tool does not carry the mark
        // (its address may well be the old one's).
        ASSERT_NE(CurrentCommand, nullptr) << c.control;
        constexpr std::int32_t Marked = 12345;
        // The mark tells the old object from a new one without comparing addresses, since a freed
        // address may be used again.
        CurrentCommand->state = Marked;
        if (c.menuItem)
            window->MenuItem(name)->trigger();
        else
            window->ToolButton(name)->click();
        EXPECT_EQ(CurrentTool(), c.tool) << c.control;
        ASSERT_NE(CurrentCommand, nullptr) << c.control;
        EXPECT_NE(CurrentCommand->state, Marked) << c.control;
    }
    // Connecting to a control that does not exist is refused with false.
    EXPECT_FALSE(vkl::ConnectTool(*window, QStringLiteral("noSuchClick"), [] { return nullptr; }));
}

// The old tool must be gone before the factory runs, not just after the new one is stored.
TEST_F(DocumentWindowHostTest, ReplacingAToolDeletesTheOldOneFirst)
{
    int deleted = 0;
    CurrentCommand = std::make_unique<DeletionCountingTool>(deleted);
    int deletedWhenMade = 0;
    vkl::ReplaceCurrentTool([&] {
        // Read inside the factory, so 1 here means the old tool was destroyed before its successor
        // was built.
        deletedWhenMade = deleted;
        return std::make_unique<DeletionCountingTool>(deleted);
    });
    EXPECT_EQ(deletedWhenMade, 1);
    EXPECT_EQ(CurrentTool(), 99);
    // The tool holds a reference to the local counter, so it is deleted before that counter goes
    // out of scope.
    CurrentCommand.reset();
}

TEST_F(DocumentWindowHostTest, AWindowWithoutAToolGetsTheSelectTool)
{
    ASSERT_EQ(CurrentCommand, nullptr);
    OpenDrawing();
    EXPECT_EQ(CurrentTool(), CmdSelect);
    EXPECT_TRUE(window->movebut->isChecked());
}

TEST_F(DocumentWindowHostTest, ClosingADocumentWindowOrTheMainWindowDeletesTheTool)
{
    OpenDrawing();
    int deleted = 0;
    // Takes the place of the select tool that opening the drawing installed, so that its deletion
    // can be counted.
    CurrentCommand = std::make_unique<DeletionCountingTool>(deleted);
    Prompts().Script(vkl::PromptAnswer::No);
    window->ActiveDocumentWindow()->close();
    // Checked straight after close(), without running deferred deletions, so the tool goes with
    // the close itself.
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(CurrentCommand, nullptr);

    deleted = 0;
    CurrentCommand = std::make_unique<DeletionCountingTool>(deleted);
    window->close();
    EXPECT_EQ(deleted, 1);
}

// Draws with real pointer events from choosing the tool to finishing, and then follows the result
// into the document, the buttons and the autosave folder.
TEST_F(DocumentWindowHostTest, APolylineFromThePaletteEndsInTheSelectToolAndAnAutosaveCopy)
{
    Tvklfm* view = OpenDrawing();
    // Makes the autosave timer idle beforehand; the copy and the restart checked at the end depend
    // on it.
    window->TimeSaveTimer();
    window->ToolButton(QStringLiteral("Breaklinebut"))->click();
    Click(*view, QPoint(200, 200));
    Click(*view, QPoint(400, 200));
    Click(*view, QPoint(400, 350));
    // The segment popup: 完成.
    QTimer::singleShot(0, [] {
        auto* popup = qobject_cast<TfmTransformCmd*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        QTest::mouseClick(popup->findChild<QToolButton*>(QStringLiteral("btn2")), Qt::LeftButton);
    });
    Send(*view, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPoint(450, 380));
    Send(*view, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPoint(450, 380));

    TVklGra& document = *view->GetDocument();
    ASSERT_EQ(document.GetEntityCount(), 1);
    const auto* polyline = dynamic_cast<const CBreakLine*>(document.entities[0].get());
    ASSERT_NE(polyline, nullptr);
    // One vertex for each left click; the right click at (450, 380) ends the line and adds none.
    EXPECT_EQ(polyline->vertices.size(), 3u);
    EXPECT_EQ(CurrentTool(), CmdSelect);
    EXPECT_TRUE(window->movebut->isChecked());
    EXPECT_FALSE(window->paneltishi->isVisible());
    // The timer was idle: the finished tool's snapshot went to the autosave
    // folder and started it again.
    const QStringList copies = QDir(window->AutoSaveFolder()).entryList({QStringLiteral("vklbaktmp*.vkl")});
    EXPECT_EQ(copies.size(), 1);
    EXPECT_TRUE(window->TimeSave->isActive());
    TVklGra copy;
    // value(0) gives an empty string for an empty list, so a missing copy makes this load fail and
    // does not crash the test.
    ASSERT_TRUE(copy.LoadFromFile(window->AutoSaveFolder() + QLatin1Char('/') + copies.value(0)));
    EXPECT_EQ(copy.GetEntityCount(), 1);
}

} // namespace
