// Command-line unquoting, file dates, joining files, the rotating autosave
// names, the open-dialog helper and grid sizing.
#include "foundation/base/Utilities.h"
#include "foundation/base/GridFit.h"
#include "foundation/io/FileDialogs.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <vector>

namespace {

using vkl::test::ReadFileBytes;
using vkl::test::WriteFileBytes;

// The two ends are handled independently, so an unbalanced quote goes as well. Only one is taken
// from each end: a doubled pair around x leaves a single pair. For a lone quote the first removal
// leaves an empty string, and the look at the other end has to cope with that.
TEST(UnquoteParam, RemovesOneQuoteAtEachEnd)
{
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {QStringLiteral("\"/home/user/施工 图/a.vkl\""), QStringLiteral("/home/user/施工 图/a.vkl")},
        {QStringLiteral("\"/tmp/a.vkl"), QStringLiteral("/tmp/a.vkl")},
        {QStringLiteral("/tmp/a.vkl\""), QStringLiteral("/tmp/a.vkl")},
        {QStringLiteral("/tmp/a.vkl"), QStringLiteral("/tmp/a.vkl")},
        {QStringLiteral("\"\"x\"\""), QStringLiteral("\"x\"")},
        {QStringLiteral("\""), QString()},
        {QStringLiteral("\"\""), QString()},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnquoteParam(c.in), c.out) << c.in.toStdString();
    }
}

// Adds nothing to the base; it gives these tests the temporary folder and a suite name of their
// own.
class FileUtilitiesTest : public vkl::test::TempDirTest {};

TEST_F(FileUtilitiesTest, FileDateIsTheLocalDateOfTheLastWrite)
{
    const QString path = TempPath(QStringLiteral("newver.txt"));
    ASSERT_TRUE(WriteFileBytes(path, "x"));
    {
        // setFileTime needs an open file. The inner block closes it again before GetFileDateInt
        // looks the file up by its path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QDateTime written(QDate(2023, 4, 9), QTime(13, 30), Qt::LocalTime);
        ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    // The date is packed as year * 10000 + month * 100 + day: 20230000 + 400 + 9.
    EXPECT_EQ(GetFileDateInt(path), 20230409);
}

TEST_F(FileUtilitiesTest, FileTimesAreLocalSerialDates)
{
    const QString path = TempPath(QStringLiteral("a.vkl"));
    ASSERT_TRUE(WriteFileBytes(path, "x"));
    // Write and access get different days and different times of day, so outputs passed on in the
    // wrong order would be noticed.
    const QDateTime written(QDate(2024, 2, 29), QTime(18, 0), Qt::LocalTime);
    const QDateTime read(QDate(2024, 3, 1), QTime(6, 0), Qt::LocalTime);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
        ASSERT_TRUE(file.setFileTime(read, QFileDevice::FileAccessTime));
    }
    // The outputs start below any date expected here, so one that was never filled in fails its
    // check.
    TDateTimeValue created(-1.0);
    TDateTimeValue lastAccess(-1.0);
    TDateTimeValue lastWrite(-1.0);
    ASSERT_TRUE(GetFileTimes(path, created, lastAccess, lastWrite));
    // 29 February 2024 is day 45351 after 30 December 1899; 18:00 is 0.75 of a day.
    EXPECT_DOUBLE_EQ(lastWrite.value, 45351.75);
    // 1 March follows the leap day, so it is day 45352, and 06:00 adds 0.25.
    EXPECT_DOUBLE_EQ(lastAccess.value, 45352.25);
    EXPECT_GT(created.value, 45000.0); // the file was made today, after the dates set above
}

TEST_F(FileUtilitiesTest, FileTimesOfAMissingFileLeaveTheOutputsAlone)
{
    // Three different starting values show both an overwritten output and a swapped pair.
    TDateTimeValue created(1.0);
    TDateTimeValue lastAccess(2.0);
    TDateTimeValue lastWrite(3.0);
    EXPECT_FALSE(GetFileTimes(TempPath(QStringLiteral("missing.vkl")), created, lastAccess, lastWrite));
    // A folder exists and has times of its own, yet it is refused like a missing file.
    EXPECT_FALSE(GetFileTimes(TempFolder(), created, lastAccess, lastWrite));
    EXPECT_EQ(created.value, 1.0);
    EXPECT_EQ(lastAccess.value, 2.0);
    EXPECT_EQ(lastWrite.value, 3.0);
}

TEST_F(FileUtilitiesTest, FileDateOfAMissingFileOrAFolderIsMinusOne)
{
    // No packed date is negative, so -1 cannot be mistaken for one. An existing folder and an
    // empty path give the same answer as a missing file.
    EXPECT_EQ(GetFileDateInt(TempPath(QStringLiteral("missing.txt"))), -1);
    EXPECT_EQ(GetFileDateInt(TempFolder()), -1);
    EXPECT_EQ(GetFileDateInt(QString()), -1);
}

TEST_F(FileUtilitiesTest, JoinFilesCopiesFirstThenSecond)
{
    const QString a = TempPath(QStringLiteral("a.bin"));
    const QString b = TempPath(QStringLiteral("b.bin"));
    const QString out = TempPath(QStringLiteral("out.bin"));
    // The length is given because the data starts with a zero byte; without it the constructor
    // would stop there and make an empty array.
    const QByteArray first("\x00\x01\x02", 3);
    const QByteArray second(200000, '\xfe'); // several copy chunks
    ASSERT_TRUE(WriteFileBytes(a, first));
    ASSERT_TRUE(WriteFileBytes(b, second));
    // The output already exists, so the result must replace its content rather than be added to
    // it.
    ASSERT_TRUE(WriteFileBytes(out, "old output, longer than nothing"));

    EXPECT_TRUE(JoinFiles(a, b, out));
    EXPECT_EQ(ReadFileBytes(out), first + second);
}

TEST_F(FileUtilitiesTest, JoinFilesIntoOneOfItsInputs)
{
    const QString a = TempPath(QStringLiteral("a.bin"));
    const QString b = TempPath(QStringLiteral("b.bin"));
    ASSERT_TRUE(WriteFileBytes(a, "head"));
    ASSERT_TRUE(WriteFileBytes(b, "tail"));
    // The output is also the first input. Its bytes must be taken before the output is truncated,
    // or "head" would be lost and only "tail" remain.
    EXPECT_TRUE(JoinFiles(a, b, a));
    EXPECT_EQ(ReadFileBytes(a), QByteArray("headtail"));
}

TEST_F(FileUtilitiesTest, JoinFilesNeedsBothInputs)
{
    const QString a = TempPath(QStringLiteral("a.bin"));
    const QString missing = TempPath(QStringLiteral("missing.bin"));
    const QString out = TempPath(QStringLiteral("out.bin"));
    ASSERT_TRUE(WriteFileBytes(a, "data"));

    // Both inputs have to be checked before the output is opened. Here the first is fine and only
    // the second fails, yet no output file may appear.
    EXPECT_FALSE(JoinFiles(a, missing, out));
    EXPECT_FALSE(JoinFiles(missing, a, out));
    EXPECT_FALSE(JoinFiles(a, TempFolder(), out)); // a folder is not a file
    EXPECT_FALSE(QFile::exists(out));

    // A failed join must also leave an existing output as it was, not emptied or half written.
    ASSERT_TRUE(WriteFileBytes(out, "keep"));
    EXPECT_FALSE(JoinFiles(missing, a, out));
    EXPECT_EQ(ReadFileBytes(out), QByteArray("keep"));
}

TEST_F(FileUtilitiesTest, JoinFilesReportsAnOutputThatCannotBeWritten)
{
    const QString a = TempPath(QStringLiteral("a.bin"));
    ASSERT_TRUE(WriteFileBytes(a, "data"));
    // Both inputs are readable, so the failure can come only from the output. JoinFiles does not
    // create missing folders, unlike NextBackupFileName.
    EXPECT_FALSE(JoinFiles(a, a, TempPath(QStringLiteral("no/such/folder/out.bin"))));
}

// Fixture for the autosave rotation. The files on disk are the only state carried from one call to
// the next: a number counts as used when its file exists.
class BackupNameTest : public vkl::test::TempDirTest {
protected:
    // Only names the folder; it does not exist until NextBackupFileName or a test makes it.
    QString Folder() const { return TempFolder() + QStringLiteral("autosave/"); }
    // Must spell prefix, number and extension exactly as they are passed to NextBackupFileName, or
    // the tests would look at the wrong files.
    QString Copy(int number) const { return Folder() + QStringLiteral("vklbaktmp%1.vkl").arg(number); }

    // One autosave as the document window does it: ask for the name, write it.
    QString SaveCopy(int count)
    {
        // The call only chooses a name and clears the number after it. The write below is what
        // marks the number as used; without it the next call would find the same number free.
        const QString name = NextBackupFileName(Folder(), QStringLiteral("vklbaktmp"), QStringLiteral(".vkl"), count);
        EXPECT_TRUE(WriteFileBytes(name, "copy"));
        return name;
    }

    std::vector<int> Existing(int upTo) const
    {
        std::vector<int> numbers;
        // Probes the numbers one by one, so a copy above upTo is not seen. The tests pass 5,
        // beyond the count of 3.
        for (int n = 1; n <= upTo; ++n) {
            if (QFile::exists(Copy(n))) {
                numbers.push_back(n);
            }
        }
        return numbers;
    }
};

TEST_F(BackupNameTest, CopiesRotateThroughOneToCount)
{
    // The gap in the numbers carries the position. With 1 and 2 on disk, 3 is free: it is returned
    // and 1 is deleted. With 2 and 3 on disk, 1 is returned and 2 is deleted, and so on round.
    const int expected[] = {1, 2, 3, 1, 2, 3, 1};
    for (int number : expected) {
        EXPECT_EQ(SaveCopy(3), Copy(number));
        // With a count of 3, one number is always kept free for the next save, so at most two
        // copies exist at once.
        EXPECT_LE(Existing(5).size(), 2u);
    }
    // After the seventh copy (number 1) number 2 was deleted, 3 remains.
    EXPECT_EQ(Existing(5), (std::vector<int>{1, 3}));
}

TEST_F(BackupNameTest, CreatesTheFolderAndKeepsTheNextNumberFree)
{
    // The folder must be missing at this point, or the check that the call creates it would prove
    // nothing.
    ASSERT_FALSE(QFileInfo::exists(Folder()));
    EXPECT_EQ(NextBackupFileName(Folder(), QStringLiteral("vklbaktmp"), QStringLiteral(".vkl"), 15), Copy(1));
    EXPECT_TRUE(QFileInfo(Folder()).isDir());

    ASSERT_TRUE(WriteFileBytes(Copy(1), "1"));
    ASSERT_TRUE(WriteFileBytes(Copy(3), "3"));
    // 2 is the first free number; 3 after it is deleted.
    EXPECT_EQ(NextBackupFileName(Folder(), QStringLiteral("vklbaktmp"), QStringLiteral(".vkl"), 15), Copy(2));
    // Copy 3 is gone although 15 copies are allowed: the number after the chosen one is cleared
    // whatever the count. Copy 2 is absent because only its name was handed out.
    EXPECT_EQ(Existing(5), (std::vector<int>{1}));
}

TEST_F(BackupNameTest, LeftoverCopiesBeyondTheCountRestartAtOne)
{
    // The old copies are written before the first call that would create the folder, so the test
    // makes it.
    QDir().mkpath(Folder());
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(WriteFileBytes(Copy(n), "old"));
    }
    // With 1 to 4 all present, the first free number is 5, although the count is 3. Past the count
    // the next number is 1, so copy 1 is the one deleted, and the following save finds 1 free.
    EXPECT_EQ(NextBackupFileName(Folder(), QStringLiteral("vklbaktmp"), QStringLiteral(".vkl"), 3), Copy(5));
    EXPECT_EQ(Existing(5), (std::vector<int>{2, 3, 4}));
}

// Stands in for the dialog with a fixed answer and list. SelectedFiles returns its list even after
// a refusal, so GetOpenDialogFiles has to go by the result of Execute.
class FakeOpenDialog : public vkl::IOpenFileDialog {
public:
    FakeOpenDialog(bool accept, QStringList files) : accept_(accept), files_(std::move(files)) {}
    bool Execute() override
    {
        ++runs;
        return accept_;
    }
    QStringList SelectedFiles() const override { return files_; }
    int runs = 0;

private:
    bool accept_;
    QStringList files_;
};

TEST(GetOpenDialogFiles, CancelledDialogLeavesTheListAlone)
{
    // The cancelled dialog still offers a file, which must not reach the list.
    FakeOpenDialog dialog(false, {QStringLiteral("/tmp/a.png")});
    QStringList files{QStringLiteral("earlier")};
    EXPECT_FALSE(GetOpenDialogFiles(dialog, files));
    EXPECT_EQ(dialog.runs, 1);
    EXPECT_EQ(files, QStringList{QStringLiteral("earlier")});
}

TEST(GetOpenDialogFiles, AppendsTheChosenFilesInOrder)
{
    // The files are deliberately not in alphabetical order, so a sorted result would fail.
    FakeOpenDialog dialog(true, {QStringLiteral("/tmp/b.png"), QStringLiteral("/tmp/a.png")});
    QStringList files{QStringLiteral("earlier")};
    EXPECT_TRUE(GetOpenDialogFiles(dialog, files));
    EXPECT_EQ(files,
              (QStringList{QStringLiteral("earlier"), QStringLiteral("/tmp/b.png"), QStringLiteral("/tmp/a.png")}));

    // The return value reports that the dialog was accepted, not that files were added: an empty
    // choice still gives true and the list keeps its three entries.
    FakeOpenDialog empty(true, {});
    EXPECT_TRUE(GetOpenDialogFiles(empty, files));
    EXPECT_EQ(files.size(), 3);
}

TEST_F(FileUtilitiesTest, VersionTextIsOursOnlyForTheRunningProgram)
{
    EXPECT_EQ(GetFileVersionText(QCoreApplication::applicationFilePath()), QStringLiteral(VKL_VERSION_STRING));
    // Keeps the comparison above from passing merely because both texts are empty.
    EXPECT_FALSE(GetFileVersionText(QCoreApplication::applicationFilePath()).isEmpty());
    // Another file carries no version block; a missing one neither.
    const QString other = TempPath(QStringLiteral("其他.exe"));
    // The content begins like a Windows executable, but those two letters alone must not yield a
    // version.
    ASSERT_TRUE(WriteFileBytes(other, QByteArray("MZ not ours")));
    EXPECT_EQ(GetFileVersionText(other), QString());
    EXPECT_EQ(GetFileVersionText(TempPath(QStringLiteral("missing.exe"))), QString());
    EXPECT_EQ(GetFileVersionText(QString()), QString());
}

TEST(FitGrid, SumsCellsAndGridLines)
{
    vkl::GridSizing grid;
    grid.columnWidths = {64, 64};
    grid.rowHeights = {24, 24, 24};
    grid.gridLineWidth = 1;
    // Two columns of 64 plus (2 + 3) line widths of 1 give 133. The height stays 0 because each
    // function sets only its own dimension.
    FitGridWidth(grid);
    EXPECT_EQ(grid.width, 133);
    EXPECT_EQ(grid.height, 0);
    FitGridHeight(grid);
    // The same rule for rows: 3 * 24 plus (3 + 3) line widths.
    EXPECT_EQ(grid.height, 72 + 6);

    grid.gridLineWidth = 2;
    // With no columns the three extra line widths remain: 3 * 2 = 6.
    grid.columnWidths.clear();
    FitGridWidth(grid);
    EXPECT_EQ(grid.width, 6);
}

TEST(FitGrid, AGridFillingItsParentIsLeftAlone)
{
    vkl::GridSizing grid;
    // With this flag set, both functions must return without touching the size, although the
    // columns and rows would give far smaller values than 500 and 300.
    grid.alignedToClient = true;
    grid.columnWidths = {64, 64};
    grid.rowHeights = {24};
    grid.width = 500;
    grid.height = 300;
    FitGridWidth(grid);
    FitGridHeight(grid);
    EXPECT_EQ(grid.width, 500);
    EXPECT_EQ(grid.height, 300);
}

} // namespace
