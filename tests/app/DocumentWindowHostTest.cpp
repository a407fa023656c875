// The main window as the host of its document windows (read-outs, the select
// button, the autosave timer, saving, the popup's commands and paste), and
// the tools its tool commands install.
#include "app/DocumentsController.h"
#include "app/MainWindowHost.h"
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
#include "support/MainWindowHelpers.h"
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

class DocumentWindowHostTest : public vkl::test::MainWindowFixture {
protected:
    vkl::IDocumentWindowHost& Host() const { return *vkl::DocumentWindowHost(); }

    Tvklfm* OpenDrawing()
    {
        return window->Documents().CreateChildWindow(std::make_unique<TVklGra>(),
                                                     QStringLiteral("平面图%1").arg(++drawings));
    }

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

    int drawings = 0;
};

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
    EXPECT_EQ(vkl::test::Control<QLabel>(*window, "stabarPanel")->text(), QStringLiteral("长度：12.50 mm"));
    Host().ShowInputBox(QStringLiteral("请输入长度"));
    EXPECT_TRUE(vkl::test::Control<QWidget>(*window, "paneltishi")->isVisible());
    EXPECT_EQ(vkl::test::Control<QLineEdit>(*window, "lbtishi")->text(), QStringLiteral("请输入长度"));
    Host().HideInputBox();
    EXPECT_FALSE(vkl::test::Control<QWidget>(*window, "paneltishi")->isVisible());
    vkl::test::Control<TUpDown>(*window, "udLineW")->setValue(7);
    Host().ResetLineWidthStepper();
    EXPECT_EQ(vkl::test::Control<TUpDown>(*window, "udLineW")->value(), 0);
    Host().SetLineWidthText(QStringLiteral("0.35"));
    EXPECT_EQ(vkl::test::Control<QLineEdit>(*window, "edtLineW")->text(), QStringLiteral("0.35"));
}

TEST_F(DocumentWindowHostTest, SelectButtonAndAutosaveTimer)
{
    OpenDrawing();
    vkl::test::Control<QToolButton>(*window, "rotatebut")->click();
    vkl::test::Control<QToolButton>(*window, QStringLiteral("Breaklinebut"))->click();
    EXPECT_FALSE(Host().IsSelectToolDown());
    Host().ClickSelectTool();
    EXPECT_EQ(CurrentTool(), CmdSelect);
    EXPECT_TRUE(Host().IsSelectToolDown());
    EXPECT_TRUE(vkl::test::Control<QToolButton>(*window, "movebut1")->isChecked());
    vkl::test::Control<QToolButton>(*window, QStringLiteral("Circlebut"))->click();
    Host().SetSelectToolDown();
    EXPECT_TRUE(vkl::test::Control<QToolButton>(*window, "movebut")->isChecked());

    EXPECT_TRUE(Host().IsSaveTimerActive());
    window->Documents().TimeSaveTimer();
    EXPECT_FALSE(Host().IsSaveTimerActive());
    Host().StartSaveTimer();
    EXPECT_TRUE(vkl::test::Control<QTimer>(*window, "TimeSave")->isActive());
    EXPECT_EQ(vkl::test::Control<QTimer>(*window, "TimeSave")->interval(), 60000);
}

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
    const struct {
        vkl::PopupCommand popup;
        const char* name; // the window's action or menu item it runs
    } commands[] = {
        {vkl::PopupCommand::Copy, "actEditCopy"},       {vkl::PopupCommand::Cut, "actEditCut"},
        {vkl::PopupCommand::Delete, "actEditDelete"},   {vkl::PopupCommand::SelectAll, "actAllsel"},
        {vkl::PopupCommand::Group, "zuhemenu"},         {vkl::PopupCommand::Ungroup, "cancelzuhemenu"},
        {vkl::PopupCommand::Compose, "hechengsubmenu"}, {vkl::PopupCommand::Decompose, "fenjiesubmenu"},
        {vkl::PopupCommand::SaveBlock, "menusavetuku"}, {vkl::PopupCommand::SaveFillStyle, "mniSavebsStyle"},
    };
    for (const auto& c : commands) {
        QAction* action = window->CommandAction(vkl::MainCommandOfPopup(c.popup));
        ASSERT_NE(action, nullptr) << c.name;
        EXPECT_EQ(action->objectName(), QString::fromLatin1(c.name));
        QSignalSpy triggered(action, &QAction::triggered);
        Host().TriggerMainCommand(c.popup);
        EXPECT_EQ(triggered.count(), 1) << c.name;
    }
}

TEST_F(DocumentWindowHostTest, PasteCentresClonesOfTheClipboardOnThePoint)
{
    Tvklfm* view = OpenDrawing();
    TVklGra& document = *view->GetDocument();
    window->Clipboard().push_back(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(10, 0)));
    window->Clipboard().push_back(std::make_unique<CLine>(CVklPos(0, 4), CVklPos(10, 4)));
    const int snapshots = view->SnapshotCount();

    Host().PasteEntities(CVklPos(100, 50));
    Host().PasteEntities(CVklPos(100, 50));
    ASSERT_EQ(document.GetEntityCount(), 4);
    ASSERT_EQ(document.selection.size(), 2u);
    EXPECT_EQ(document.selection[0], document.Entities()[2].get());
    EXPECT_EQ(document.selection[1], document.Entities()[3].get());
    CBoundRect box;
    GetEntitiesBoundRect(document.selection, box);
    EXPECT_DOUBLE_EQ((box.minX + box.maxX) / 2, 100.0);
    EXPECT_DOUBLE_EQ((box.minY + box.maxY) / 2, 50.0);
    EXPECT_EQ(window->Clipboard().size(), 2u);
    EXPECT_EQ(view->SnapshotCount(), snapshots + 2);

    // An empty clipboard adds nothing, empties the selection and is still an
    // undo step.
    window->Clipboard().clear();
    Host().PasteEntities(CVklPos(0, 0));
    EXPECT_EQ(document.GetEntityCount(), 4);
    EXPECT_TRUE(document.selection.empty());
    EXPECT_EQ(view->SnapshotCount(), snapshots + 3);
}

TEST_F(DocumentWindowHostTest, ConnectedToolCommandsInstallTheirTools)
{
    // Chosen with no drawing open, the polyline tool waits for the first
    // window, which keeps it.
    vkl::test::Control<QToolButton>(*window, QStringLiteral("Breaklinebut"))->click();
    EXPECT_EQ(CurrentTool(), CmdBreakLine);
    vkl::test::MenuItemNamed(*window, QStringLiteral("movemenu"))->trigger();
    EXPECT_EQ(CurrentTool(), CmdBreakLine);
    OpenDrawing();
    EXPECT_EQ(CurrentTool(), CmdBreakLine);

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
        CurrentCommand->state = Marked;
        if (c.menuItem)
            vkl::test::MenuItemNamed(*window, name)->trigger();
        else
            vkl::test::Control<QToolButton>(*window, name)->click();
        EXPECT_EQ(CurrentTool(), c.tool) << c.control;
        ASSERT_NE(CurrentCommand, nullptr) << c.control;
        EXPECT_NE(CurrentCommand->state, Marked) << c.control;
    }
    EXPECT_FALSE(vkl::ConnectTool(*window, vkl::MainCommand::EditCopy, [] { return nullptr; }));
}

TEST_F(DocumentWindowHostTest, ReplacingAToolDeletesTheOldOneFirst)
{
    int deleted = 0;
    CurrentCommand = std::make_unique<DeletionCountingTool>(deleted);
    int deletedWhenMade = 0;
    vkl::ReplaceCurrentTool([&] {
        deletedWhenMade = deleted;
        return std::make_unique<DeletionCountingTool>(deleted);
    });
    EXPECT_EQ(deletedWhenMade, 1);
    EXPECT_EQ(CurrentTool(), 99);
    CurrentCommand.reset();
}

TEST_F(DocumentWindowHostTest, AWindowWithoutAToolGetsTheSelectTool)
{
    ASSERT_EQ(CurrentCommand, nullptr);
    OpenDrawing();
    EXPECT_EQ(CurrentTool(), CmdSelect);
    EXPECT_TRUE(vkl::test::Control<QToolButton>(*window, "movebut")->isChecked());
}

TEST_F(DocumentWindowHostTest, ClosingADocumentWindowOrTheMainWindowDeletesTheTool)
{
    OpenDrawing();
    int deleted = 0;
    CurrentCommand = std::make_unique<DeletionCountingTool>(deleted);
    Prompts().Script(vkl::PromptAnswer::No);
    window->ActiveDocumentWindow()->close();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(CurrentCommand, nullptr);

    deleted = 0;
    CurrentCommand = std::make_unique<DeletionCountingTool>(deleted);
    window->close();
    EXPECT_EQ(deleted, 1);
}

TEST_F(DocumentWindowHostTest, APolylineFromThePaletteEndsInTheSelectToolAndAnAutosaveCopy)
{
    Tvklfm* view = OpenDrawing();
    window->Documents().TimeSaveTimer();
    vkl::test::Control<QToolButton>(*window, QStringLiteral("Breaklinebut"))->click();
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
    const auto* polyline = dynamic_cast<const CBreakLine*>(document.Entities()[0].get());
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->vertices.size(), 3u);
    EXPECT_EQ(CurrentTool(), CmdSelect);
    EXPECT_TRUE(vkl::test::Control<QToolButton>(*window, "movebut")->isChecked());
    EXPECT_FALSE(vkl::test::Control<QWidget>(*window, "paneltishi")->isVisible());
    // The timer was idle: the finished tool's snapshot went to the autosave
    // folder and started it again.
    const QStringList copies = QDir(window->Documents().AutoSaveFolder()).entryList({QStringLiteral("vklbaktmp*.vkl")});
    EXPECT_EQ(copies.size(), 1);
    EXPECT_TRUE(vkl::test::Control<QTimer>(*window, "TimeSave")->isActive());
    TVklGra copy;
    ASSERT_TRUE(copy.LoadFromFile(window->Documents().AutoSaveFolder() + QLatin1Char('/') + copies.value(0)));
    EXPECT_EQ(copy.GetEntityCount(), 1);
}

} // namespace
