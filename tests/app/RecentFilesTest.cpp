// The recent-files list: its ini section, its order and limit, and its items
// in the File menu of the main window.
#include "app/TAddFileMenu.h"
#include "app/TfmZqvklMain.h"
#include "foundation/io/IniFile.h"
#include "support/MainWindowHelpers.h"
#include "support/TempDir.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using vkl::test::ReadFileBytes;
using vkl::test::WriteFileBytes;

// Checks the in-memory recent-files list against an ini file in a temporary folder. Adding a path
// changes the list and the file together, so tests compare the entries with keys read back from
// disk; reading and saving are tried on ini bytes written by hand. The newest path stands at key 0
// and the value -1 marks the end. The two main window tests depend on order: the menu takes its
// items from the ini while the window is constructed, so the ini has to be filled before the
// window under test is made.
class RecentFilesTest : public vkl::test::TempDirTest {
protected:
    QString IniPath() const { return TempPath(QStringLiteral("zqvklIniFile.INI")); }

    // A drawing file that exists.
    QString Drawing(const QString& name) const
    {
        const QString path = TempPath(name);
        // An ASSERT macro returns without a value, so a helper that returns a QString can only use
        // EXPECT. The content does not matter to the list; the file has to exist because reading
        // drops paths that are missing on disk.
        EXPECT_TRUE(WriteFileBytes(path, "vkl"));
        return path;
    }

    // Opens the ini anew for each call, so the answer comes from the disk and not from the list
    // under test. The fallback text tells an absent key from one that is empty or holds the marker
    // -1.
    QString Key(const QString& key) const
    {
        return vkl::IniFile(IniPath()).ReadString(QStringLiteral("menuname"), key, QStringLiteral("<none>"));
    }

    static std::vector<QString> Entries(const TAddFileMenu& list) { return {list.entries.begin(), list.entries.end()}; }
};

TEST_F(RecentFilesTest, ElevenFilesKeepTheNewestTenAndEndTheSection)
{
    TAddFileMenu list;
    std::vector<QString> paths;
    // One file more than the list holds: plan0 to plan10 go in, and plan0, the oldest, has to drop
    // out at the last step.
    for (int i = 0; i < 11; ++i) {
        paths.push_back(Drawing(QStringLiteral("plan%1.vkl").arg(i)));
        ASSERT_TRUE(AddRecentFile(list, IniPath(), paths.back()));
    }
    ASSERT_EQ(list.entries.size(), 10u);
    EXPECT_EQ(list.entries.front(), paths[10]);
    EXPECT_EQ(list.entries.back(), paths[1]);
    // Keys run opposite to the order of adding: key 0 holds paths[10] and key 9 holds paths[1].
    for (int key = 0; key < 10; ++key)
        EXPECT_EQ(Key(QString::number(key)), paths[static_cast<size_t>(10 - key)]) << key;
    EXPECT_EQ(Key(QStringLiteral("10")), QStringLiteral("-1"));
    // Searches the raw bytes, so a dropped path left under any key or in another section would be
    // found too.
    EXPECT_FALSE(ReadFileBytes(IniPath()).contains("plan0.vkl"));
    EXPECT_TRUE(ReadFileBytes(IniPath()).startsWith("[menuname]\r\n0="));
}

TEST_F(RecentFilesTest, ReopeningMovesAnEntryToTheFrontAndCaseCounts)
{
    TAddFileMenu list;
    const QString a = Drawing(QStringLiteral("a.vkl"));
    const QString b = Drawing(QStringLiteral("b.vkl"));
    AddRecentFile(list, IniPath(), a);
    AddRecentFile(list, IniPath(), b);
    // Adding a again must move it, not list it twice: the order b, a becomes a, b.
    AddRecentFile(list, IniPath(), a);
    EXPECT_EQ(Entries(list), std::vector<QString>({a, b}));
    // Nothing is written under this name, so the add is expected to work without checking the
    // disk, and to treat A.VKL and a.vkl as two entries.
    const QString upper = TempPath(QStringLiteral("A.VKL"));
    AddRecentFile(list, IniPath(), upper);
    EXPECT_EQ(Entries(list), std::vector<QString>({upper, a, b}));
    // An empty name changes nothing, nor does one that would break the ini
    // line it is written in.
    EXPECT_TRUE(AddRecentFile(list, IniPath(), QString()));
    EXPECT_TRUE(AddRecentFile(list, IniPath(), TempPath(QStringLiteral("x\n[menuname]\n0=y.vkl"))));
    EXPECT_EQ(list.entries.size(), 3u);
    // Three entries take keys 0 to 2, so the marker still at key 3 shows that the refused names
    // took no place in the file.
    EXPECT_EQ(Key(QStringLiteral("3")), QStringLiteral("-1"));
}

TEST_F(RecentFilesTest, ReadingStopsAtTheMarkerSkipsGapsAndMissingFiles)
{
    const QString kept = Drawing(QStringLiteral("kept.vkl"));
    // This file exists, so in the first case only the marker at key 2 can keep key 3 out of the
    // result.
    const QString after = Drawing(QStringLiteral("after.vkl"));
    const struct {
        const char* name;
        QByteArray ini;
        // Paths in key order. Reading keeps a path that is listed twice, unlike adding, which
        // moves the earlier entry.
        std::vector<QString> expected;
    } cases[] = {
        {"empty key 0, marker after one file",
         "[menuname]\r\n0=\r\n1=" + kept.toUtf8() + "\r\n2=-1\r\n3=" + after.toUtf8() + "\r\n",
         {kept}},
        {"missing file dropped", "[menuname]\r\n0=/no/such/plan.vkl\r\n1=" + kept.toUtf8() + "\r\n2=-1\r\n", {kept}},
        {"the same path twice",
         "[menuname]\r\n0=" + kept.toUtf8() + "\r\n1=" + kept.toUtf8() + "\r\n2=-1\r\n",
         {kept, kept}},
        {"no section", "[other]\r\n0=" + kept.toUtf8() + "\r\n", {}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteFileBytes(IniPath(), c.ini));
        std::vector<QString> found;
        for (const auto& [position, path] : ReadRecentFileEntries(IniPath(), 10))
            found.push_back(path);
        EXPECT_EQ(found, c.expected) << c.name;
    }
}

TEST_F(RecentFilesTest, OnlyTheFirstTenKeysAreLookedAt)
{
    QByteArray ini = "[menuname]\r\n";
    std::vector<QString> paths;
    // Thirteen existing files and no marker, so only the limit passed to the read can end it.
    for (int i = 0; i < 13; ++i) {
        paths.push_back(Drawing(QStringLiteral("p%1.vkl").arg(i)));
        ini += QByteArray::number(i) + '=' + paths.back().toUtf8() + "\r\n";
    }
    ASSERT_TRUE(WriteFileBytes(IniPath(), ini));
    const auto found = ReadRecentFileEntries(IniPath(), 10);
    ASSERT_EQ(found.size(), 10u);
    // The count alone would not show which ten were taken; the last one has to be p9, from key 9.
    EXPECT_EQ(found.rbegin()->second, paths[9]);
}

TEST_F(RecentFilesTest, SavingRenumbersAndKeepsTheRestOfTheFile)
{
    const QString kept = Drawing(QStringLiteral("kept.vkl"));
    // The only usable entry sits at key 1 behind an empty key 0. Saving has to move it to key 0
    // and the marker from key 2 to key 1.
    ASSERT_TRUE(WriteFileBytes(IniPath(), "[menuname]\r\n0=\r\n1=" + kept.toUtf8() +
                                              "\r\n2=-1\r\n5=/old/entry.vkl\r\n[other]\r\nx=1\r\n"));
    TAddFileMenu list;
    LoadRecentFiles(list, IniPath(), nullptr, 0, {});
    ASSERT_EQ(Entries(list), std::vector<QString>({kept}));
    ASSERT_TRUE(SaveRecentFiles(list, IniPath()));
    EXPECT_EQ(Key(QStringLiteral("0")), kept);
    EXPECT_EQ(Key(QStringLiteral("1")), QStringLiteral("-1"));
    // Keys past the marker and other sections stay as they were.
    EXPECT_EQ(Key(QStringLiteral("5")), QStringLiteral("/old/entry.vkl"));
    EXPECT_EQ(vkl::IniFile(IniPath()).ReadString(QStringLiteral("other"), QStringLiteral("x")), QStringLiteral("1"));
}

TEST_F(RecentFilesTest, AnIniFileThatCannotBeWrittenIsReported)
{
    TAddFileMenu list;
    // A folder with the name of the ini file cannot be opened for writing, even by root, whom file
    // permissions would not stop.
    const QString folderInTheWay = TempPath(QStringLiteral("blocked.INI"));
    ASSERT_TRUE(QDir().mkpath(folderInTheWay));
    EXPECT_FALSE(AddRecentFile(list, folderInTheWay, Drawing(QStringLiteral("a.vkl"))));
}

TEST_F(RecentFilesTest, MainWindowShowsTheListAboveExitAfterARestart)
{
    std::vector<QString> paths;
    {
        TfmZqvklMain first(TempFolder());
        for (int i = 0; i < 11; ++i) {
            paths.push_back(Drawing(QStringLiteral("图%1 & plan.vkl").arg(i)));
            ASSERT_TRUE(AddRecentFile(first.RecentFiles(), first.RecentFilesIniPath(), paths.back()));
        }
        // The menu of a running window is built only at its start.
        EXPECT_EQ(vkl::test::Control<QMenu>(first, "File1")
                      ->actions()
                      .indexOf(vkl::test::Control<QAction>(first, "FileExitItem")),
                  14);
    }
    TfmZqvklMain restarted(TempFolder());
    const QList<QAction*> items = vkl::test::Control<QMenu>(restarted, "File1")->actions();
    const qsizetype exitAt = items.indexOf(vkl::test::Control<QAction>(restarted, "FileExitItem"));
    // Exit moves from index 14 to 25: ten file items at 14 to 23 and one new separator at 24. The
    // separator at 13 belongs to the fixed part of the menu.
    ASSERT_EQ(exitAt, 14 + 11);
    EXPECT_TRUE(items[exitAt - 1]->isSeparator());
    EXPECT_TRUE(items[exitAt - 12]->isSeparator());
    for (int i = 0; i < 10; ++i) {
        QAction* item = items[exitAt - 11 + i];
        // Item i counts from the top, so i = 0 is the newest path, paths[10], and i = 9 is
        // paths[1]. The path read back from the item is compared without the doubled '&' of its
        // text.
        EXPECT_EQ(vkl::RecentFileOfItem(item), paths[static_cast<size_t>(10 - i)]);
        // The '&' of the path shows as it is.
        EXPECT_EQ(item->text(), QString(paths[static_cast<size_t>(10 - i)]).replace(u'&', QStringLiteral("&&")));
    }
    QSignalSpy opened(&restarted, &TfmZqvklMain::openDocumentRequested);
    items[exitAt - 11]->trigger();
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened[0][0].toString(), paths[10]);
}

TEST_F(RecentFilesTest, ListOfVanishedFilesAddsNothingToTheMenu)
{
    ASSERT_TRUE(WriteFileBytes(IniPath(), "[menuname]\r\n0=/gone/a.vkl\r\n1=/gone/b.vkl\r\n2=-1\r\n"));
    TfmZqvklMain window(TempFolder());
    // Exit keeps its index, so an empty list must not leave a lone separator behind either.
    EXPECT_EQ(vkl::test::Control<QMenu>(window, "File1")
                  ->actions()
                  .indexOf(vkl::test::Control<QAction>(window, "FileExitItem")),
              14);
    EXPECT_TRUE(window.RecentFiles().entries.empty());
}

} // namespace
