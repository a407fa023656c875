// The list file of a category: its bytes, damaged and hostile lists, and the
// library operations (new, rename, delete, backup, import, adding a block),
// with the names a list may hand to the file system.
#include "LibraryFixtures.h"

#include "foundation/io/FileStream.h"
#include "library/TSymbolLibrary.h"
#include "support/TestPrompts.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using vkl::test::Prompts;
using vkl::test::ReadFileBytes;
using vkl::test::RecordBytes;
using vkl::test::WriteFileBytes;

// Tests the list of libraries and the operations on it, mostly through List(), which gives a fresh
// object on the same path for each call. Nothing carries over in memory between steps, so what one
// operation stored is what the next one reads. Tests write a list and, where needed, block files,
// run one operation, and then compare rows, bytes and recorded prompts. Questions need their
// answer scripted before the operation that asks them.
class TukuListTest : public vkl::test::CategoryTest {
protected:
    // Reads the list from disk again, so it shows what was stored.
    std::vector<QString> Names() const
    {
        std::vector<QString> names;
        for (const TTukuListItem& row : List().ReadTukuList())
            names.push_back(row.name);
        return names;
    }
    // Names the blocks 块0, 块1 and so on, so a test can tell which of them survived. The path may
    // lie outside the category folder.
    void WriteBlocks(const QString& path, int count) const
    {
        TSymbolLibrary library;
        for (int i = 0; i < count; ++i)
            library.blocks.push_back(vkl::test::BoxBlock(QStringLiteral("块%1").arg(i)));
        ASSERT_TRUE(library.SaveTukuFile(path));
    }
};

TEST_F(TukuListTest, WritesTheListByteForByte)
{
    // The empty name is there because an empty string is stored in a form of its own.
    const TTukuListItems rows = {{QStringLiteral("门窗"), QStringLiteral("Tuku0.ztk")},
                                 {QString(), QStringLiteral("Tuku1.ztk")}};
    ASSERT_TRUE(List().WriteTukuList(rows));
    // After a zero and the row count come the strings: a length in UTF-16 units, the units and a
    // two-byte terminator, so nine characters take 20 bytes. An empty string is just the length 0.
    // In the literal, \0000 is the octal escape \000 followed by the digit 0.
    const QByteArray expected = RecordBytes()
                                    .Int(0)
                                    .Int(2)
                                    .Int(2)
                                    .Raw(QByteArray("\xe8\x95\x97\x7a\x00\x00", 6))
                                    .Int(9)
                                    .Raw(QByteArray("T\0u\0k\0u\0000\0.\0z\0t\0k\0\0\0", 20))
                                    .Int(0)
                                    .WideString(QStringLiteral("Tuku1.ztk"));
    EXPECT_EQ(ReadFileBytes(ListPath()), expected);
    EXPECT_EQ(List().ReadTukuList(), rows);
}

TEST_F(TukuListTest, ShortAndEmptyListsReadAsEmpty)
{
    // A count of zero, no count at all, an empty file and a negative count.
    const QByteArray cases[] = {RecordBytes().Int(0).Int(0), RecordBytes().Int(0), QByteArray(),
                                RecordBytes().Int(0).Int(-5)};
    for (const QByteArray& bytes : cases) {
        ASSERT_TRUE(WriteFileBytes(ListPath(), bytes));
        QString problem;
        EXPECT_TRUE(List().ReadTukuList(&problem).empty()) << bytes.toHex().constData();
        // None of these is reported as damage; they count as lists without rows.
        EXPECT_TRUE(problem.isEmpty());
    }
    QFile::remove(ListPath());
    EXPECT_TRUE(List().ReadTukuList().empty());
}

TEST_F(TukuListTest, ACountBeyondTheEndGivesTheCompleteRowsAndSaysSo)
{
    // The count is the largest int, but two complete rows follow and then a length of 40 without
    // its characters. Reading has to stop there and must not reserve memory by the count.
    QByteArray bytes = RecordBytes()
                           .Int(0)
                           .Int(0x7FFFFFFF)
                           .WideString(QStringLiteral("甲"))
                           .WideString(QStringLiteral("Tuku0.ztk"))
                           .WideString(QStringLiteral("乙"))
                           .WideString(QStringLiteral("Tuku1.ztk"))
                           .Int(40); // a name cut short
    ASSERT_TRUE(WriteFileBytes(ListPath(), bytes));
    QString problem;
    const TTukuListItems rows = List().ReadTukuList(&problem);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].name, QStringLiteral("乙"));
    EXPECT_TRUE(problem.contains(QStringLiteral("已损坏"))) << problem.toStdString();
    // The message gives the number of rows recovered, not the number claimed.
    EXPECT_TRUE(problem.contains(QStringLiteral("2 个图库")));
}

TEST_F(TukuListTest, NewLibrariesTakeTheFirstFreeFileFromTheRowCount)
{
    // A variable and not a literal, because the operation may change the name it is given.
    QString name = QStringLiteral("图库0");
    ASSERT_TRUE(List().NewTukuLibrary(name));
    EXPECT_EQ(List().ReadTukuList().back().fileName, QStringLiteral("Tuku0.ztk"));
    // No block file is made for a new library.
    EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("Tuku0.ztk")));

    // Two rows make the search start at Tuku2, which row b already uses, so the new library gets
    // Tuku3.
    WriteList({{QStringLiteral("a"), QStringLiteral("Tuku0.ztk")}, {QStringLiteral("b"), QStringLiteral("Tuku2.ztk")}});
    name = QStringLiteral("c");
    ASSERT_TRUE(List().NewTukuLibrary(name));
    EXPECT_EQ(List().ReadTukuList().back().fileName, QStringLiteral("Tuku3.ztk"));

    // A block file that no row names is not taken over by a new library.
    WriteList({{QStringLiteral("a"), QStringLiteral("Tuku0.ztk")}});
    // One row makes the search start at Tuku1. The stray file differs in case but still blocks
    // that number; taking it would give the new library someone else's blocks.
    ASSERT_TRUE(WriteFileBytes(Folder() + QStringLiteral("tuku1.ztk"), RecordBytes().Int(0)));
    name = QStringLiteral("d");
    ASSERT_TRUE(List().NewTukuLibrary(name));
    EXPECT_EQ(List().ReadTukuList().back().fileName, QStringLiteral("Tuku2.ztk"));
}

TEST_F(TukuListTest, TakenNamesPileUpDigits)
{
    WriteList({{QStringLiteral("图库0"), QStringLiteral("Tuku0.ztk")},
               {QStringLiteral("图库01"), QStringLiteral("Tuku1.ztk")}});
    // 图库0 is taken, so 1 is appended; 图库01 is taken too, so 2 is appended to that, giving 图库012.
    // The caller sees the final name through the argument.
    QString name = QStringLiteral("图库0");
    ASSERT_TRUE(List().NewTukuLibrary(name));
    EXPECT_EQ(name, QStringLiteral("图库012"));
    EXPECT_EQ(Names().back(), QStringLiteral("图库012"));
}

TEST_F(TukuListTest, RenameRefusesATakenNameAndLeavesTheFileForTheSameName)
{
    WriteList(
        {{QStringLiteral("甲"), QStringLiteral("Tuku0.ztk")}, {QStringLiteral("乙"), QStringLiteral("Tuku1.ztk")}});
    const QByteArray before = ReadFileBytes(ListPath());
    {
        QFile file(ListPath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Backdated so that a rewrite with identical bytes would still show in the file time.
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
    }
    // The same name counts as success, not as a clash with its own row, and nothing is written.
    EXPECT_TRUE(List().RenameTukuLibrary(QStringLiteral("甲"), QStringLiteral("甲")));
    EXPECT_EQ(QFileInfo(ListPath()).lastModified().date().year(), 2001);

    EXPECT_FALSE(List().RenameTukuLibrary(QStringLiteral("甲"), QStringLiteral("乙")));
    ASSERT_EQ(Prompts().Texts(), std::vector<QString>{QStringLiteral("该图库名称已经存在！")});
    EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(ReadFileBytes(ListPath()), before);

    // No row is called 丙, so there is nothing to rename; the name is therefore still free for the
    // next call.
    EXPECT_FALSE(List().RenameTukuLibrary(QStringLiteral("丙"), QStringLiteral("丁")));
    EXPECT_TRUE(List().RenameTukuLibrary(QStringLiteral("乙"), QStringLiteral("丙")));
    EXPECT_EQ(Names(), (std::vector<QString>{QStringLiteral("甲"), QStringLiteral("丙")}));
}

TEST_F(TukuListTest, DeleteAsksOnceAndRemovesTheRowAndItsFile)
{
    WriteList(
        {{QStringLiteral("甲"), QStringLiteral("Tuku0.ztk")}, {QStringLiteral("乙"), QStringLiteral("Tuku1.ztk")}});
    WriteBlocks(Folder() + QStringLiteral("Tuku0.ztk"), 1);
    Prompts().Script(vkl::PromptAnswer::No);
    EXPECT_FALSE(List().DeleteTukuLibrary(QStringLiteral("甲")));
    ASSERT_EQ(Prompts().Records().size(), 1u);
    EXPECT_EQ(Prompts().Records()[0].text, QStringLiteral("真的要删除《甲》图库吗？"));
    // With No as the default, pressing Enter by habit does not delete the library.
    EXPECT_EQ(Prompts().Records()[0].defaultButton, vkl::PromptAnswer::No);
    // Declining must leave both halves in place, the row and its block file.
    EXPECT_EQ(Names().size(), 2u);
    EXPECT_TRUE(QFileInfo::exists(Folder() + QStringLiteral("Tuku0.ztk")));

    Prompts().Script(vkl::PromptAnswer::Yes);
    EXPECT_TRUE(List().DeleteTukuLibrary(QStringLiteral("甲")));
    EXPECT_EQ(Names(), std::vector<QString>{QStringLiteral("乙")});
    EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("Tuku0.ztk")));

    // Drops the records of the two questions above, so the check that follows concerns the unknown
    // name alone.
    Prompts().Clear();
    EXPECT_FALSE(List().DeleteTukuLibrary(QStringLiteral("无此图库")));
    EXPECT_TRUE(Prompts().Records().empty());
}

TEST_F(TukuListTest, ListEntriesOutsideTheFolderNeverReachTheFileSystem)
{
    // Lies one level above the category folder, exactly where "../outside.ztk" leads from there.
    const QString outside = TempPath(QStringLiteral("outside.ztk"));
    WriteBlocks(outside, 2);
    const QByteArray outsideBytes = ReadFileBytes(outside);
    // A step upwards, two absolute paths, a valid name followed by steps upwards, and a valid name
    // with a line break at its end.
    const QString entries[] = {QStringLiteral("../outside.ztk"), outside, QStringLiteral("/etc/passwd"),
                               QStringLiteral("Tuku1.ztk/../../outside.ztk"), QStringLiteral("Tuku1.ztk\n")};
    for (const QString& entry : entries) {
        WriteList({{QStringLiteral("坏"), entry}});
        // The text "-1" stands for no usable file; it is also the answer for a row number out of
        // range.
        EXPECT_EQ(List().GetLibraryFileName(0), QStringLiteral("-1")) << entry.toStdString();
        QString problem;
        List().ReadTukuList(&problem);
        EXPECT_TRUE(problem.contains(QStringLiteral("不是图库文件名"))) << entry.toStdString();
        // The backup may succeed or fail; what must not happen is a copy that holds the outside
        // file's bytes.
        EXPECT_FALSE(List().BackupTukuLibrary(QStringLiteral("坏"), TempPath(QStringLiteral("copy.ztk"))) &&
                     ReadFileBytes(TempPath(QStringLiteral("copy.ztk"))) == outsideBytes);
        // Scripted in each round, because each deletion asks again.
        Prompts().Script(vkl::PromptAnswer::Yes);
        // The bad row can still be removed from the list; just the file it names is left alone.
        EXPECT_TRUE(List().DeleteTukuLibrary(QStringLiteral("坏")));
        EXPECT_EQ(ReadFileBytes(outside), outsideBytes) << entry.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("/etc/passwd")));
}

TEST_F(TukuListTest, LibraryFileNamesAreFoundWhateverTheirCase)
{
    WriteList(
        {{QStringLiteral("甲"), QStringLiteral("tuku3.ztk")}, {QStringLiteral("乙"), QStringLiteral("Tuku4.ztk")}});
    WriteBlocks(Folder() + QStringLiteral("Tuku3.ztk"), 2);
    // The result has the spelling found on disk, not that of the list; on a case-sensitive file
    // system the listed spelling would open nothing.
    EXPECT_EQ(List().GetLibraryFileName(0), Folder() + QStringLiteral("Tuku3.ztk"));
    // A file that is not there yet keeps the list's spelling.
    EXPECT_EQ(List().GetLibraryFileName(1), Folder() + QStringLiteral("Tuku4.ztk"));
    EXPECT_EQ(List().GetLibraryFileName(-1), QStringLiteral("-1"));
    EXPECT_EQ(List().GetLibraryFileName(2), QStringLiteral("-1"));

    // Storing into the library writes the file that is there, not a twin.
    auto block = vkl::test::CircleBlock(QStringLiteral("井"));
    // Takes the resolved path; with the list's spelling a second file could appear beside the
    // first.
    ASSERT_TRUE(List().AddSymbolToLibrary(List().GetLibraryFileName(0), QStringLiteral("水井"), *block));
    // The filter ignores case, so a twin in another spelling would show up here.
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files).filter(QStringLiteral("ztk"), Qt::CaseInsensitive),
              QStringList{QStringLiteral("Tuku3.ztk")});
    TSymbolLibrary library;
    ASSERT_EQ(library.LoadTukuFile(Folder() + QStringLiteral("Tuku3.ztk")), TukuFileLoad::Loaded);
    // The two blocks already there come first and the added one goes to the end.
    ASSERT_EQ(library.blocks.size(), 3u);
    EXPECT_EQ(library.blocks[2]->displayName, QStringLiteral("水井"));
    // The block passed in takes the new name too; it was 井 before the call.
    EXPECT_EQ(block->displayName, QStringLiteral("水井"));
}

TEST_F(TukuListTest, ImportNamesTheLibraryAfterTheFileAndCopiesItsBlocks)
{
    WriteList({{QStringLiteral("门窗"), QStringLiteral("Tuku0.ztk")}});
    const QString source = TempPath(QStringLiteral("门窗.ztk"));
    WriteBlocks(source, 2);
    ASSERT_TRUE(List().ImportTukuLibrary(source));
    const TTukuListItems rows = List().ReadTukuList();
    ASSERT_EQ(rows.size(), 2u);
    // The file's base name is already in the list, so it gets a digit like any other new library.
    EXPECT_EQ(rows[1].name, QStringLiteral("门窗1"));
    EXPECT_EQ(ReadFileBytes(Folder() + rows[1].fileName), ReadFileBytes(source));

    // Just the last suffix is removed, so a.b.ztk gives a.b, and a name without a suffix stays
    // whole.
    const struct {
        const char16_t* file;
        const char16_t* name;
    } names[] = {{u"a.b.ztk", u"a.b"}, {u"无后缀", u"无后缀"}};
    for (const auto& c : names) {
        const QString path = TempPath(QString::fromUtf16(c.file));
        WriteBlocks(path, 1);
        ASSERT_TRUE(List().ImportTukuLibrary(path));
        EXPECT_EQ(Names().back(), QString::fromUtf16(c.name));
    }
    // A file that is not there gives an empty library.
    ASSERT_TRUE(List().ImportTukuLibrary(TempPath(QStringLiteral("没有.ztk"))));
    EXPECT_EQ(Names().back(), QStringLiteral("没有"));
    // The row is added although there was nothing to copy, and no block file is created for it.
    EXPECT_FALSE(QFileInfo::exists(Folder() + List().ReadTukuList().back().fileName));
}

TEST_F(TukuListTest, BackupRewritesTheLibraryThroughItsRecords)
{
    WriteList(
        {{QStringLiteral("甲"), QStringLiteral("Tuku0.ztk")}, {QStringLiteral("空"), QStringLiteral("Tuku1.ztk")}});
    WriteBlocks(Folder() + QStringLiteral("Tuku0.ztk"), 3);
    const QString target = TempPath(QStringLiteral("备份.ztk"));
    ASSERT_TRUE(List().BackupTukuLibrary(QStringLiteral("甲"), target));
    // The blocks were loaded and saved again on the way, so equal bytes show that this loses
    // nothing.
    EXPECT_EQ(ReadFileBytes(target), ReadFileBytes(Folder() + QStringLiteral("Tuku0.ztk")));
    // A library without a block file backs up as a count of 0.
    ASSERT_TRUE(List().BackupTukuLibrary(QStringLiteral("空"), target));
    // The target held three blocks from the backup before, so this also shows that an existing
    // file is replaced completely.
    EXPECT_EQ(ReadFileBytes(target), QByteArray(RecordBytes().Int(0)));
    EXPECT_FALSE(List().BackupTukuLibrary(QStringLiteral("无此图库"), target));
}

TEST_F(TukuListTest, SaveLibraryWritesRowNOnly)
{
    WriteList({{QStringLiteral("甲"), QStringLiteral("Tuku0.ztk")}});
    TSymbolLibrary library;
    library.blocks.push_back(vkl::test::BoxBlock(QStringLiteral("门")));
    // With one row, 0 is the only valid index; 1 and -1 are refused before a file is made.
    EXPECT_FALSE(List().SaveLibrary(library, 1));
    EXPECT_FALSE(List().SaveLibrary(library, -1));
    EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("Tuku0.ztk")));
    ASSERT_TRUE(List().SaveLibrary(library, 0));
    const QByteArray expected = RecordBytes().Int(1).Raw(
        vkl::test::GroupRecordBytes(TempPath(QStringLiteral("record.bin")), *library.blocks[0]));
    EXPECT_EQ(ReadFileBytes(Folder() + QStringLiteral("Tuku0.ztk")), expected);
}

TEST_F(TukuListTest, WritesThatFailAreToldAndKeepTheOldFile)
{
    // A list in a folder that does not exist cannot be written.
    const TTukuList nowhere(TempPath(QStringLiteral("无此文件夹/TukuList.lst")));
    QString name = QStringLiteral("图库0");
    // The name is free and the failure comes from the write, which is told once.
    EXPECT_FALSE(nowhere.NewTukuLibrary(name));
    ASSERT_EQ(Prompts().Records().size(), 1u);
    EXPECT_TRUE(Prompts().Records()[0].text.startsWith(QStringLiteral("无法保存图库文件")));
    EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("警告"));

    // A block file whose place is taken by a folder keeps it.
    WriteList({{QStringLiteral("甲"), QStringLiteral("Tuku0.ztk")}});
    // A folder under the file's name makes writing the blocks impossible, whatever rights the user
    // has.
    ASSERT_TRUE(QDir(Folder()).mkdir(QStringLiteral("Tuku0.ztk")));
    auto block = vkl::test::BoxBlock(QStringLiteral("门"));
    Prompts().Clear();
    EXPECT_FALSE(List().AddSymbolToLibrary(List().GetLibraryFileName(0), QStringLiteral("门"), *block));
    EXPECT_EQ(Prompts().Records().size(), 1u);
    // The failed operation must not have removed the folder to make room.
    EXPECT_TRUE(QFileInfo(Folder() + QStringLiteral("Tuku0.ztk")).isDir());
}

TEST_F(TukuListTest, ABlockFileThatCannotBeReadIsNotReplaced)
{
    WriteList({{QStringLiteral("甲"), QStringLiteral("Tuku0.ztk")}});
    const QString path = Folder() + QStringLiteral("Tuku0.ztk");
    WriteBlocks(path, 2);
    const QByteArray before = ReadFileBytes(path);
    auto block = vkl::test::BoxBlock(QStringLiteral("门"));
    {
        // The inner scope limits the lock, because the bytes are read again for the comparison at
        // the end.
        const vkl::ScopedUnreadableFile unreadable(path);
        // Going on as if the library were empty would replace its two blocks with the new one, so
        // the operation has to stop.
        EXPECT_FALSE(List().AddSymbolToLibrary(path, QStringLiteral("门"), *block));
    }
    ASSERT_EQ(Prompts().Records().size(), 1u);
    EXPECT_TRUE(Prompts().Records()[0].text.startsWith(QStringLiteral("无法打开图库文件")));
    // The system's own reason is passed on, so the user can tell a rights problem from damage.
    EXPECT_TRUE(Prompts().Records()[0].text.contains(QStringLiteral("Permission denied")));
    EXPECT_EQ(ReadFileBytes(path), before);
}

TEST_F(TukuListTest, AddingToADamagedFileKeepsItsCompleteBlocksAndSaysSo)
{
    const QString path = Folder() + QStringLiteral("Tuku0.ztk");
    WriteBlocks(path, 3);
    const QByteArray whole = ReadFileBytes(path);
    // Ten bytes less cut into the third record, leaving 块0 and 块1 complete.
    ASSERT_TRUE(WriteFileBytes(path, whole.left(whole.size() - 10)));
    auto block = vkl::test::CircleBlock(QStringLiteral("井"));
    // Unlike an unreadable file, a damaged one does not stop the operation: what could be read is
    // kept and the loss is told.
    ASSERT_TRUE(List().AddSymbolToLibrary(path, QStringLiteral("井"), *block));
    ASSERT_EQ(Prompts().Records().size(), 1u);
    EXPECT_TRUE(Prompts().Records()[0].text.contains(QStringLiteral("只读出了其中的 2 个图块")));
    TSymbolLibrary library;
    // The file was written anew with a matching count, two recovered blocks and the added one, so
    // it no longer loads as damaged.
    ASSERT_EQ(library.LoadTukuFile(path), TukuFileLoad::Loaded);
    ASSERT_EQ(library.blocks.size(), 3u);
    EXPECT_EQ(library.blocks[1]->displayName, QStringLiteral("块1"));
    EXPECT_EQ(library.blocks[2]->displayName, QStringLiteral("井"));
}

} // namespace
