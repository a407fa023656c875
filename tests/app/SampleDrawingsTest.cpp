// The sample drawings the program ships: they read completely, are what
// their generator writes, the build places them beside the program, and
// 打开示例文件 opens them there.
#include "app/TfmZqvklMain.h"
#include "commands/window/Tvklfm.h"
#include "document/TVklGra.h"
#include "support/TempDir.h"
#include "support/TestPrompts.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using vkl::test::ReadFileBytes;

// Takes the drawings in the source folder as the reference and compares other results with them:
// what the document class loads and saves, what the generator writes and what the build has
// copied. The list is read from disk at each call and sorted by name, so it can be compared
// directly with a listing of the generator's folder. Paths come from macros set by the build, and
// the generator has to be built before these tests run. The window test opens copies in a
// temporary data folder instead.
QStringList SampleNames()
{
    return QDir(QStringLiteral(VKL_SAMPLES_SOURCE_DIR)).entryList({QStringLiteral("*.vkl")}, QDir::Files, QDir::Name);
}

TEST(SampleDrawings, EachReadsCompletelyWithItsTitleBlockFilledIn)
{
    const QStringList names = SampleNames();
    // A folder that is missing or empty gives an empty list, and the loop below would then pass
    // without checking a single drawing.
    ASSERT_GE(names.size(), 3);
    for (const QString& name : names) {
        TVklGra document;
        vkl::DocumentLoadNotes notes;
        ASSERT_TRUE(document.LoadFromFile(QDir(QStringLiteral(VKL_SAMPLES_SOURCE_DIR)).filePath(name), &notes))
            << name.toStdString();
        // The notes are checked apart from the return value, so that a successful load which had
        // to leave something out or fall back to defaults still fails here.
        EXPECT_FALSE(notes.incomplete) << name.toStdString();
        EXPECT_FALSE(notes.defaultsOnly) << name.toStdString();
        EXPECT_GE(document.GetEntityCount(), 10) << name.toStdString();
        EXPECT_EQ(document.GetDisplayUnit(), QStringLiteral("mm"));
        EXPECT_FALSE(document.modified);
        // Several kinds of entity, not one repeated.
        std::set<std::int32_t> kinds;
        // The set drops repeats: ten entities of one type would count as one kind.
        for (const auto& entity : document.entities)
            kinds.insert(entity->GetType());
        EXPECT_GE(kinds.size(), 4u) << name.toStdString();
        // The title block names the drawing after its file.
        bool named = false;
        // The empty check has to come first, since front() on an empty cell is undefined.
        // completeBaseName removes only the last suffix, so a file a.b.vkl would need a cell that
        // starts with a.b.
        for (const TVklCell& cell : document.titleBlock.cells)
            named = named || (!cell.lines.empty() && cell.lines.front() == QFileInfo(name).completeBaseName());
        EXPECT_TRUE(named) << name.toStdString();
    }
}

class SampleGeneratorTest : public vkl::test::TempDirTest {};

// The committed drawings are the generator's output: a change to the samples
// or to the document writer shows here until they are written again.
TEST_F(SampleGeneratorTest, CommittedDrawingsAreWhatTheGeneratorWritesNow)
{
    const QString folder = TempPath(QStringLiteral("made"));
    QProcess generator;
    generator.start(QStringLiteral(VKL_MAKE_SAMPLES), {folder});
    // Waits up to two minutes, as the default of QProcess is only 30 seconds.
    ASSERT_TRUE(generator.waitForFinished(120000));
    // Checked before the exit code, which means nothing after a crash.
    ASSERT_EQ(generator.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();
    const QStringList made = QDir(folder).entryList({QStringLiteral("*.vkl")}, QDir::Files, QDir::Name);
    // The loop below walks only the files just made, so a committed drawing that the generator no
    // longer writes is noticed here alone.
    EXPECT_EQ(made, SampleNames());
    for (const QString& name : made) {
        EXPECT_EQ(ReadFileBytes(QDir(folder).filePath(name)),
                  ReadFileBytes(QDir(QStringLiteral(VKL_SAMPLES_SOURCE_DIR)).filePath(name)))
            << name.toStdString() << " is out of date: run vkl_make_samples resources/平面图示例";
    }
}

// Opening a sample and saving it changes no byte of it.
TEST_F(SampleGeneratorTest, LoadingAndSavingASampleGivesItsBytesBack)
{
    const QStringList names = SampleNames();
    ASSERT_GE(names.size(), 3);
    for (const QString& name : names) {
        const QString committed = QDir(QStringLiteral(VKL_SAMPLES_SOURCE_DIR)).filePath(name);
        TVklGra document;
        ASSERT_TRUE(document.LoadFromFile(committed)) << name.toStdString();
        const QString saved = TempPath(name);
        ASSERT_TRUE(document.SaveToFile(saved)) << name.toStdString();
        const QByteArray before = ReadFileBytes(committed);
        const QByteArray after = ReadFileBytes(saved);
        // The loop below stops at the shorter of the two. With 100 bytes before and 102 after it
        // compares 100 pairs, and only this check reports the other two.
        EXPECT_EQ(after.size(), before.size()) << name.toStdString();
        // Counting the differences keeps a failure message to one number instead of two whole
        // drawings.
        qsizetype changed = 0;
        for (qsizetype i = 0; i < std::min(before.size(), after.size()); ++i)
            changed += before[i] != after[i] ? 1 : 0;
        EXPECT_EQ(changed, 0) << name.toStdString() << ": bytes changed by a load and save";
    }
}

TEST(SampleDrawings, TheBuildPlacesThemBesideTheProgram)
{
    // The folder name is joined to the macro by the compiler, so VKL_PROGRAM_DIR has to be a
    // string literal.
    const QDir placed(QStringLiteral(VKL_PROGRAM_DIR "/平面图示例"));
    for (const QString& name : SampleNames()) {
        EXPECT_EQ(ReadFileBytes(placed.filePath(name)),
                  ReadFileBytes(QDir(QStringLiteral(VKL_SAMPLES_SOURCE_DIR)).filePath(name)))
            << name.toStdString();
    }
}

class SampleWindowTest : public vkl::test::TempDirTest {};

TEST_F(SampleWindowTest, OpenSampleShowsEachDrawingFitted)
{
    // The data folder of an installation: the samples beside the program.
    const QString samples = TempPath(QStringLiteral("平面图示例"));
    ASSERT_TRUE(QDir().mkpath(samples));
    for (const QString& name : SampleNames())
        ASSERT_TRUE(
            QFile::copy(QDir(QStringLiteral(VKL_SAMPLES_SOURCE_DIR)).filePath(name), QDir(samples).filePath(name)));
    TfmZqvklMain window(TempFolder());
    QString answer;
    QString shownFolder;
    // Stands in for the user at the file dialog: true accepts it, and the chosen path goes back
    // through file. The lambda holds answer by reference, so setting answer before each trigger
    // picks the next drawing; both variables have to outlive the calls.
    window.SetFileDialogRunner([&](QFileDialog& dialog, QString& file) {
        shownFolder = dialog.directory().absolutePath();
        file = answer;
        return true;
    });
    window.resize(1280, 860);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Relative to the working folder of the test run. The pictures are saved for viewing and are
    // not compared with anything.
    QDir().mkpath(QStringLiteral("app-grabs"));
    int index = 0;
    for (const QString& name : SampleNames()) {
        answer = QDir(samples).filePath(name);
        window.menuOpenSample->trigger();
        EXPECT_EQ(shownFolder, samples);
        Tvklfm* view = window.ActiveVklfm();
        ASSERT_NE(view, nullptr) << name.toStdString();
        EXPECT_EQ(view->windowTitle(), answer);
        // Lets the event loop run briefly, so that pending layout and paint events are handled
        // before the grab.
        QTest::qWait(20);
        EXPECT_TRUE(window.grab().save(QStringLiteral("app-grabs/sample-%1.png").arg(index++)));
    }
    // Checked once after the loop, so a prompt raised by any of the drawings fails the test.
    EXPECT_TRUE(vkl::test::Prompts().Records().empty());
}

} // namespace
