// The main window's document commands: a new drawing after its settings
// form, opening (dialogs, recent files, missing and unreadable files), save
// and save as with the drawing extension, and the document windows they
// create.
#include "app/TfmZqvklMain.h"
#include "commands/window/TScrollBox.h"
#include "commands/window/Tvklfm.h"
#include "document/TVklGra.h"
#include "document/forms/Tsetvklgrafm.h"
#include "entities/core/CLine.h"
#include "foundation/io/IniFile.h"
#include "support/FileDialogTyping.h"
#include "support/TempDir.h"
#include "support/TestPrompts.h"
#include "support/WindowHelpers.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using vkl::test::Prompts;
using vkl::test::ReadFileBytes;
using vkl::test::WriteFileBytes;

// One run of a file dialog: which dialog, where it opened and what it
// offered.
struct DialogRun {
    // The dialog's object name, which the tests compare with "SaveDialog" or "OpenDialog" to tell
    // which one the command ran.
    QString name;
    // Absolute path of the folder the dialog points at when the runner is called, before an answer
    // is given.
    QString folder;
    QStringList filters;
    QString defaultSuffix;
    bool save = false;
};

// Runs each test against a real main window whose file dialogs are replaced by a runner. The
// runner logs a DialogRun and then plays back the next queued answer, so a test fills answers
// first, triggers an action, and then looks at runs, the recorded prompts and the files on disk.
class DocumentCommandsTest : public vkl::test::TempDirTest {
protected:
    void SetUp() override
    {
        // The temporary folder serves as the program's own folder, so the recent-files list and
        // the sample and autosave folders start out fresh for the test.
        window = std::make_unique<TfmZqvklMain>(TempFolder());
        // The run is recorded before an answer is looked for, so a cancelled dialog counts in runs
        // as well.
        window->SetFileDialogRunner([this](QFileDialog& dialog, QString& file) {
            runs.push_back({dialog.objectName(), dialog.directory().absolutePath(), dialog.nameFilters(),
                            dialog.defaultSuffix(), dialog.acceptMode() == QFileDialog::AcceptSave});
            // With no answer queued the dialog behaves as cancelled and file is left untouched.
            // Tests rely on this to cancel without any set-up.
            if (answers.empty())
                return false;
            // Answers are used up front to back, one per dialog, so a second save in the same test
            // needs its answer queued again.
            file = answers.front();
            answers.erase(answers.begin());
            // An empty string in the queue also stands for a cancel, which allows a cancel between
            // two accepted dialogs.
            return !file.isEmpty();
        });
        window->resize(1280, 860);
        window->show();
        // Sizes, visibility and grabs are checked later, and these are meaningful only once the
        // window is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // 新建 with its settings form answered by OK or Cancel; the form's
    // shown pages are recorded.
    void NewDrawing(bool ok = true)
    {
        // The handler has to be registered before the action is triggered, because the form is
        // modal and the trigger does not return until the form has been answered.
        vkl::test::WhenModal([this, ok](QWidget* modal) {
            auto* form = qobject_cast<Tsetvklgrafm*>(modal);
            ASSERT_NE(form, nullptr);
            // Cleared so that after several calls the list describes the last form shown and not
            // all of them together.
            formPages.clear();
            // Hidden tabs are passed over, so formPages holds what a user would see, in tab order.
            for (int i = 0; i < form->PagevklSet->count(); ++i) {
                if (form->PagevklSet->isTabVisible(i))
                    formPages << form->PagevklSet->tabText(i);
            }
            // Read before the click, while the form is still open on the page it started with.
            formCurrent = form->PagevklSet->currentIndex();
            (ok ? form->okbut : form->cancelbut)->click();
        });
        window->actFileNew->trigger();
    }

    // Sub-windows that are not hidden, in the order of subWindowList(), which by default is
    // creation order, so index 0 is the oldest. Skipping hidden ones leaves out a window that has
    // been closed but still waits in the list for its deletion.
    std::vector<QMdiSubWindow*> OpenWindows() const
    {
        std::vector<QMdiSubWindow*> open;
        for (QMdiSubWindow* w : window->MdiClient->subWindowList()) {
            if (!w->isHidden())
                open.push_back(w);
        }
        return open;
    }

    // A drawing file with `lines` lines in it.
    QString DrawingFile(const QString& name, int lines = 1) const
    {
        // The name may contain a subfolder, but that folder must already exist; the sample-folder
        // test creates it first.
        const QString path = TempPath(name);
        TVklGra document;
        // Line i stands upright at x = i from y = 0 to y = 10, so lines = 2 gives lines at x = 0
        // and x = 1 and an entity count of 2.
        for (int i = 0; i < lines; ++i)
            document.AddEntity(std::make_unique<CLine>(CVklPos(i, 0), CVklPos(i, 10)));
        // EXPECT and not ASSERT, since a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(document.SaveToFile(path));
        return path;
    }

    QString RecentKey(const QString& key) const
    {
        return vkl::IniFile(window->RecentFilesIniPath())
            .ReadString(QStringLiteral("menuname"), key, QStringLiteral("<none>"));
    }

    std::unique_ptr<TfmZqvklMain> window;
    // Dialogs in the order they ran. Nothing clears this during a test, so the size counts all
    // dialogs so far.
    std::vector<DialogRun> runs;
    // Paths still to be given to coming dialogs.
    std::vector<QString> answers;
    QStringList formPages;
    // Stays at -1 until NewDrawing has seen a form, so a form that did not appear cannot pass for
    // one opened on page 0.
    int formCurrent = -1;
};

// The form comes before the drawing: cancelling must leave neither a sub-window nor an active view
// behind.
TEST_F(DocumentCommandsTest, NewShowsTheSettingsFormFirstAndCancelCreatesNothing)
{
    NewDrawing(false);
    EXPECT_EQ(formPages,
              QStringList({QStringLiteral("图形设置"), QStringLiteral("图框、题栏"), QStringLiteral("图层设置")}));
    EXPECT_EQ(formCurrent, 0);
    EXPECT_TRUE(OpenWindows().empty());
    EXPECT_EQ(window->ActiveVklfm(), nullptr);
}

// Covers the title numbering, the maximised state and the initial zoom together, because all three
// are settled when the window is created.
TEST_F(DocumentCommandsTest, NewTwiceGivesNumberedDrawingsFittedInMaximisedWindows)
{
    NewDrawing();
    NewDrawing();
    const std::vector<QMdiSubWindow*> open = OpenWindows();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0]->windowTitle(), QStringLiteral("平面图1"));
    EXPECT_EQ(open[1]->windowTitle(), QStringLiteral("平面图2"));
    Tvklfm* active = window->ActiveVklfm();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->FFileName, QStringLiteral("平面图2"));
    EXPECT_TRUE(open[1]->isMaximized());
    // windowState() is a set of flags and may hold others, such as the active one, so the
    // maximised bit is masked out before comparing.
    EXPECT_EQ(open[1]->windowState() & Qt::WindowMaximized, Qt::WindowMaximized);
    // Fitted: the sheet fills the view one way and fits the other, with no
    // scroll bar.
    const QSize view = active->scbox->size();
    TVklGra* document = active->GetDocument();
    // Paper size is in millimetres and the zoom divides it; 96 / 25.4 turns millimetres into
    // pixels at 96 dpi. A width of 254 gives 960 pixels at zoom 1 and 480 at zoom 2.
    const double sheetWidth = document->paperWidth / active->GetZoom() * 96 / 25.4;
    const double sheetHeight = document->paperHeight / active->GetZoom() * 96 / 25.4;
    // The fit leaves 16 pixels of the view free in each direction, and the extra 1 allows for
    // rounding.
    EXPECT_LE(sheetWidth, view.width() - 16 + 1);
    EXPECT_LE(sheetHeight, view.height() - 16 + 1);
    // One direction has to be filled to within a pixel. Without this check a sheet drawn far too
    // small would pass the two upper limits above.
    EXPECT_TRUE(std::abs(sheetWidth - (view.width() - 16)) < 1 || std::abs(sheetHeight - (view.height() - 16)) < 1);
    EXPECT_FALSE(active->scrlbrH->isVisible());
    EXPECT_FALSE(active->scrlbrV->isVisible());
    EXPECT_TRUE(window->actEditCopy->isEnabled());
    EXPECT_TRUE(window->actEditCut->isEnabled());

    // Names count the open windows: closing the first and choosing 新建
    // again gives a second 平面图2.
    Prompts().Script(vkl::PromptAnswer::No);
    // The answer is scripted before the close, since closing the new drawing asks whether to save
    // it.
    open[0]->close();
    // Deferred deletions normally wait for the event loop. Running them here makes sure the closed
    // window is gone before the next drawing is named.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // One window is still open, so the next number is 1 + 1 = 2, although a drawing of that name
    // exists already.
    NewDrawing();
    QStringList titles;
    for (QMdiSubWindow* w : OpenWindows())
        titles << w->windowTitle();
    EXPECT_EQ(titles, QStringList({QStringLiteral("平面图2"), QStringLiteral("平面图2")}));
}

// Follows one drawing through its first save, which gives it a file, to a plain save, which must
// reuse that file.
TEST_F(DocumentCommandsTest, SaveAsCorrectsTheExtensionAndALaterSaveAsksNothing)
{
    NewDrawing();
    Tvklfm* view = window->ActiveVklfm();
    ASSERT_NE(view, nullptr);
    answers = {TempPath(QStringLiteral("plan.txt"))};
    window->actFileSaveAs->trigger();

    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].name, QStringLiteral("SaveDialog"));
    EXPECT_TRUE(runs[0].save);
    EXPECT_EQ(runs[0].filters, QStringList({QStringLiteral("vkl (*.vkl)")}));
    EXPECT_EQ(runs[0].defaultSuffix, QStringLiteral("vkl"));
    // Only the notice about the extension appears. No plan.vkl exists yet, so there is no question
    // about replacing one.
    ASSERT_EQ(Prompts().Records().size(), 1u);
    EXPECT_EQ(Prompts().Records()[0].text, QStringLiteral("后缀名应该为.vkl！"));
    EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(Prompts().Records()[0].icon, vkl::PromptIcon::Information);
    const QString plan = TempPath(QStringLiteral("plan.vkl"));
    EXPECT_TRUE(QFileInfo::exists(plan));
    EXPECT_FALSE(QFileInfo::exists(TempPath(QStringLiteral("plan.txt"))));
    EXPECT_EQ(view->windowTitle(), plan);
    EXPECT_EQ(view->FFileName, plan);
    EXPECT_EQ(RecentKey(QStringLiteral("0")), plan);
    EXPECT_FALSE(view->GetDocument()->modified);

    // A line drawn later goes into the same file without a dialog.
    const QByteArray before = ReadFileBytes(plan);
    view->GetDocument()->AddEntity(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(50, 0)));
    // Earlier records are dropped so that the check below sees just what the plain save raises.
    Prompts().Clear();
    window->actFileSave->trigger();
    // Still the one run from save as; a second entry would mean the plain save had asked for a
    // name.
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_TRUE(Prompts().Records().empty());
    EXPECT_NE(ReadFileBytes(plan), before);
    // Loaded into a separate document, so the count comes from the file. The new drawing was
    // empty, which makes the added line the one entity.
    TVklGra reread;
    ASSERT_TRUE(reread.LoadFromFile(plan));
    EXPECT_EQ(reread.GetEntityCount(), 1);
}

// One drawing is saved under four names in turn. The extension is matched without regard to case,
// and just the last one is exchanged: "site.plan.txt" keeps ".plan", and "draft." does not end up
// with two dots.
TEST_F(DocumentCommandsTest, SaveAsNamesAndTheirExtensions)
{
    const struct {
        const char* typed;
        const char* written;
        // Whether the notice about the extension is expected, that is, whether the typed name had
        // to be changed.
        bool told;
    } cases[] = {
        {"PLAN.VKL", "PLAN.VKL", false},
        {"plan", "plan.vkl", true},
        {"site.plan.txt", "site.plan.vkl", true},
        {"draft.", "draft.vkl", true},
    };
    NewDrawing();
    for (const auto& c : cases) {
        Prompts().Clear();
        answers = {TempPath(QString::fromUtf8(c.typed))};
        window->actFileSaveAs->trigger();
        const QString written = TempPath(QString::fromUtf8(c.written));
        EXPECT_TRUE(QFileInfo(written).isFile()) << c.typed;
        EXPECT_EQ(window->ActiveVklfm()->windowTitle(), written) << c.typed;
        EXPECT_EQ(Prompts().Records().size(), c.told ? 1u : 0u) << c.typed;
    }
}

// The name typed is plan.txt, which does not exist, so the question about replacing has to be
// asked for the corrected name plan.vkl, which does.
TEST_F(DocumentCommandsTest, SaveAsAsksBeforeReplacingTheCorrectedFile)
{
    const QString plan = TempPath(QStringLiteral("plan.vkl"));
    // The content is a marker and not a drawing; finding it unchanged later proves that nothing
    // was written.
    ASSERT_TRUE(WriteFileBytes(plan, "kept"));
    NewDrawing();
    Tvklfm* view = window->ActiveVklfm();

    answers = {TempPath(QStringLiteral("plan.txt"))};
    Prompts().Script(vkl::PromptAnswer::No);
    window->actFileSaveAs->trigger();
    // Record 0 is the notice about the extension and record 1 the question, so the name is
    // corrected before the existing file is looked for.
    ASSERT_EQ(Prompts().Records().size(), 2u);
    EXPECT_EQ(Prompts().Records()[1].kind, vkl::RecordingPromptService::Kind::YesNo);
    EXPECT_EQ(Prompts().Records()[1].text, QStringLiteral("plan.vkl 已存在。\n要替换它吗？"));
    EXPECT_EQ(Prompts().Records()[1].defaultButton, vkl::PromptAnswer::No);
    EXPECT_EQ(ReadFileBytes(plan), QByteArray("kept"));
    // A refused replacement must leave the title and the recent-files list as if save as had not
    // been chosen.
    EXPECT_EQ(view->windowTitle(), QStringLiteral("平面图1"));
    EXPECT_EQ(RecentKey(QStringLiteral("0")), QStringLiteral("<none>"));

    answers = {TempPath(QStringLiteral("plan.txt"))};
    Prompts().Script(vkl::PromptAnswer::Yes);
    window->actFileSaveAs->trigger();
    EXPECT_NE(ReadFileBytes(plan), QByteArray("kept"));
    EXPECT_EQ(view->windowTitle(), plan);
}

// A drawing without a file sends plain save to the save dialog. The first trigger has no answer
// queued and is cancelled; the second one names the file.
TEST_F(DocumentCommandsTest, SaveOfANewDrawingAsksForANameAndACancelChangesNothing)
{
    NewDrawing();
    Tvklfm* view = window->ActiveVklfm();
    window->actFileSave->trigger();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].name, QStringLiteral("SaveDialog"));
    EXPECT_EQ(view->windowTitle(), QStringLiteral("平面图1"));
    EXPECT_TRUE(QDir(TempFolder()).entryList({QStringLiteral("*.vkl")}).isEmpty());

    answers = {TempPath(QStringLiteral("first.vkl"))};
    window->actFileSave->trigger();
    EXPECT_TRUE(QFileInfo::exists(TempPath(QStringLiteral("first.vkl"))));
    EXPECT_EQ(view->FFileName, TempPath(QStringLiteral("first.vkl")));
}

TEST_F(DocumentCommandsTest, OpenedDrawingIsSavedToItsFileWithoutADialog)
{
    const QString path = DrawingFile(QStringLiteral("site.vkl"), 2);
    answers = {path};
    window->actFileOpen->trigger();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].name, QStringLiteral("OpenDialog"));
    EXPECT_FALSE(runs[0].save);
    EXPECT_EQ(runs[0].filters, QStringList({QStringLiteral("vkl (*.vkl)"), QStringLiteral("All (*)")}));
    Tvklfm* view = window->ActiveVklfm();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), path);
    EXPECT_EQ(view->FFileName, path);
    EXPECT_EQ(view->GetDocument()->GetEntityCount(), 2);

    // The file held 2 lines, so saving after this addition must give 3 when it is read back.
    view->GetDocument()->AddEntity(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(5, 5)));
    window->actFileSave->trigger();
    EXPECT_EQ(runs.size(), 1u);
    TVklGra reread;
    ASSERT_TRUE(reread.LoadFromFile(path));
    EXPECT_EQ(reread.GetEntityCount(), 3);

    // A cancelled open dialog opens nothing.
    window->actFileOpen->trigger();
    EXPECT_EQ(OpenWindows().size(), 1u);
}

// Filling the list one past its limit shows both the newest-first order and which entry drops out.
TEST_F(DocumentCommandsTest, ElevenOpenedFilesLeaveTheNewestTenInTheIni)
{
    std::vector<QString> paths;
    for (int i = 0; i < 11; ++i) {
        paths.push_back(DrawingFile(QStringLiteral("plan%1.vkl").arg(i)));
        ASSERT_NE(window->OpenDocumentFile(paths.back()), nullptr) << i;
    }
    EXPECT_EQ(OpenWindows().size(), 11u);
    // Key 0 holds the last file opened, paths[10], and key 9 holds paths[1]; paths[0] has fallen
    // off the list.
    for (int key = 0; key < 10; ++key)
        EXPECT_EQ(RecentKey(QString::number(key)), paths[static_cast<size_t>(10 - key)]) << key;
    EXPECT_EQ(RecentKey(QStringLiteral("10")), QStringLiteral("-1"));

    // The next start lists them above "退出", newest first.
    TfmZqvklMain restarted(TempFolder());
    const QList<QAction*> items = restarted.File1->actions();
    const auto exitAt = items.indexOf(restarted.FileExitItem);
    // Ten recent files and one separator have to fit before the exit item, so its index is at
    // least 11.
    ASSERT_GE(exitAt, 11);
    EXPECT_TRUE(items[exitAt - 1]->isSeparator());
    // Counting back from the exit item: 1 is the separator, 2 the oldest entry, paths[1], and 11
    // the newest, paths[10].
    EXPECT_EQ(items[exitAt - 11]->text(), paths[10]);
    EXPECT_EQ(items[exitAt - 2]->text(), paths[1]);
}

TEST_F(DocumentCommandsTest, MissingFileIsReportedAndLeavesTheListAlone)
{
    const QString listed = DrawingFile(QStringLiteral("listed.vkl"));
    ASSERT_NE(window->OpenDocumentFile(listed), nullptr);
    // The whole file is kept for comparison, so any rewrite that changes a byte shows up, not just
    // a change to key 0.
    const QByteArray ini = ReadFileBytes(window->RecentFilesIniPath());
    Prompts().Clear();

    const QString missing = TempPath(QStringLiteral("gone/missing.vkl"));
    EXPECT_EQ(window->OpenDocumentFile(missing), nullptr);
    ASSERT_EQ(Prompts().Records().size(), 1u);
    EXPECT_EQ(Prompts().Records()[0].text,
              missing + QStringLiteral("\n找不到要打开的文件\n请检查文件名是否正确，再重新打开！"));
    EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("打开文件"));
    EXPECT_EQ(Prompts().Records()[0].icon, vkl::PromptIcon::Information);
    EXPECT_EQ(ReadFileBytes(window->RecentFilesIniPath()), ini);
    EXPECT_EQ(OpenWindows().size(), 1u);

    // The command line, a later start and the recent files come the same way.
    Prompts().Clear();
    // The signal gives back no window to check, so the prompt is what shows that the request
    // reached the same opening code.
    Q_EMIT window->openDocumentRequested(missing);
    EXPECT_EQ(Prompts().Records().size(), 1u);
}

// Unlike a missing file, one that exists is entered in the recent list even though loading it
// fails.
TEST_F(DocumentCommandsTest, FileThatFailsToLoadTopsTheListAndOpensNoWindow)
{
    const QString broken = TempPath(QStringLiteral("broken.vkl"));
    ASSERT_TRUE(WriteFileBytes(broken, "no"));
    EXPECT_EQ(window->OpenDocumentFile(broken), nullptr);
    EXPECT_TRUE(OpenWindows().empty());
    EXPECT_EQ(Prompts().Records().size(), 1u);
    EXPECT_EQ(RecentKey(QStringLiteral("0")), broken);
}

// One answer serves two dialogs: the sample dialog opens the file, and the autosave dialog finds
// the queue empty and is cancelled, which leaves one window.
TEST_F(DocumentCommandsTest, SampleAndAutosaveFoldersOpenInTheirDialogs)
{
    const QString samples = TempPath(QStringLiteral("平面图示例"));
    const QString autosave = TempPath(QStringLiteral("自动保存文件"));
    ASSERT_TRUE(QDir().mkpath(samples));
    ASSERT_TRUE(QDir().mkpath(autosave));
    EXPECT_EQ(window->SampleFolder(), samples);
    EXPECT_EQ(window->AutoSaveFolder(), autosave);
    const QString sample = DrawingFile(QStringLiteral("平面图示例/示例.vkl"));

    answers = {sample};
    window->menuOpenSample->trigger();
    window->menuOpenAutoSavefile->trigger();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].folder, samples);
    EXPECT_EQ(runs[1].folder, autosave);
    for (const DialogRun& run : runs) {
        EXPECT_FALSE(run.save);
        EXPECT_EQ(run.filters, QStringList({QStringLiteral("vkl (*.vkl)")}));
    }
    ASSERT_EQ(OpenWindows().size(), 1u);
    EXPECT_EQ(window->ActiveVklfm()->windowTitle(), sample);
}

// Answering Yes on closing leads through the save dialog. The name has no extension, so "closing"
// is written as closing.vkl and listed under that name.
TEST_F(DocumentCommandsTest, CloseQuerySavesANewDrawingThroughTheSaveDialog)
{
    NewDrawing();
    answers = {TempPath(QStringLiteral("closing"))};
    Prompts().Script(vkl::PromptAnswer::Yes);
    OpenWindows().front()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(OpenWindows().empty());
    EXPECT_TRUE(QFileInfo::exists(TempPath(QStringLiteral("closing.vkl"))));
    EXPECT_EQ(RecentKey(QStringLiteral("0")), TempPath(QStringLiteral("closing.vkl")));
}

TEST_F(DocumentCommandsTest, GrabOfTheMainWindowWithANewDrawing)
{
    NewDrawing();
    // Lets pending layout and paint events run before the picture is taken.
    QTest::qWait(50);
    // A relative path, so the picture goes under the working directory of the test process and not
    // into the temporary folder.
    QDir().mkpath(QStringLiteral("app-grabs"));
    ASSERT_TRUE(window->grab().save(QStringLiteral("app-grabs/main-window-new-drawing.png")));
    // The fitted sheet is drawn in the middle of the view: white paper.
    Tvklfm* view = window->ActiveVklfm();
    const QImage shown = view->paintbox->grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::white));
}

// The real file dialog is used here, because the completion list belongs to it and the runner
// would bypass it.
TEST_F(DocumentCommandsTest, OpenWithATypedPathLeavesNoCompletionListOverTheDrawing)
{
    const QString path = DrawingFile(QStringLiteral("plan.vkl"), 2);
    // A second name beginning with "plan" gives the completion more than one file to offer.
    DrawingFile(QStringLiteral("plan2.vkl"));
    // The program's own open dialog, answered from the keyboard.
    window->SetFileDialogRunner({});
    bool listShowed = false;
    vkl::test::WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        listShowed = vkl::test::TypePathAndEnter(*dialog, path);
        // A dialog that is still open would keep the trigger below from returning, so it is
        // dismissed and the test can go on to fail normally.
        if (dialog->isVisible())
            dialog->reject();
    });
    window->actFileOpen->trigger();
    // Without a list during typing the checks for a leftover list would prove nothing.
    ASSERT_TRUE(listShowed);
    ASSERT_EQ(OpenWindows().size(), 1u);
    EXPECT_EQ(vkl::test::VisibleCompletionLists(), 0);
    // Looks again after 200 ms, in case a list comes up late, after the dialog has gone.
    QTest::qWait(200);
    EXPECT_EQ(vkl::test::VisibleCompletionLists(), 0);
}

} // namespace
