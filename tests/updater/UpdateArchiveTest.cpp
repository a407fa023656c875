// Unpacking update packages: what is installed where, and every hostile or
// broken archive refused with the folder left exactly as it was.
#include "updater/UpdateArchive.h"
#include "updater/UpSoftError.h"

#include "UpdaterTestSupport.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using upsoft::ExtractLimits;
using upsoft::TUpdateArchive;
using upsoft::UpSoftError;
using upsoft::test::Snapshot;
using upsoft::test::ZipItem;

// Works on one temporary directory: the tests put old files in place with WriteInstalled, build a
// package with Zip, run Install and compare Everything from before and after. The install folder
// is a subfolder of that directory, so an entry that climbs out of it by one level still lands
// where Everything sees it.
class UpdateArchiveTest : public vkl::test::TempDirTest {
protected:
    UpdateArchiveTest() { QDir().mkpath(Folder()); }

    // Ends with a slash because the tests append relative paths to it directly.
    QString Folder() const { return TempPath(QStringLiteral("install")) + QLatin1Char('/'); }

    // Each call reuses the same scratch file, but the result is a copy of its bytes, so one test
    // can hold several archives at once.
    QByteArray Zip(const std::vector<ZipItem>& items) const
    {
        return upsoft::test::BuildZip(items, TempPath(QStringLiteral("scratch.zip")));
    }

    // Null when the bytes are not accepted as a zip archive.
    static std::unique_ptr<TUpdateArchive> Open(const QByteArray& bytes)
    {
        return TUpdateArchive::Open(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    }

    // Installs `bytes` into the folder; the error's text, empty on success.
    QString Install(const QByteArray& bytes, const ExtractLimits& limits = {}) const
    {
        // An archive that does not open gives a text too, so a test expecting the empty string
        // fails on it instead of passing by accident. Exceptions other than UpSoftError are not
        // caught here and fail the test.
        const auto archive = Open(bytes);
        if (!archive)
            return QStringLiteral("<not a zip archive>");
        try {
            archive->InstallInto(Folder(), limits);
        } catch (const UpSoftError& error) {
            return error.Text();
        }
        return {};
    }

    void WriteInstalled(const QString& path, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(Folder() + path).absolutePath());
        // ASSERT_TRUE needs a function returning void and leaves only this helper: the test is
        // marked failed but runs on.
        ASSERT_TRUE(vkl::test::WriteFileBytes(Folder() + path, bytes));
    }

    // The whole test folder but the scratch archive.
    std::map<QString, QByteArray> Everything() const { return Snapshot(TempFolder(), {QStringLiteral("scratch.zip")}); }
};

TEST_F(UpdateArchiveTest, UnpacksIntoTheFolderAndOverwritesWhatIsThere)
{
    WriteInstalled(QStringLiteral("ZqtrVkl"), "old program");
    WriteInstalled(QStringLiteral("图库类别.ini"), "user's own file, not in the package");
    // Names go in as raw bytes. The GBK name is not valid UTF-8 as a whole, so the folder 图库
    // checked below appears only if the install decodes it from the other encoding.
    const QByteArray zip = Zip({
        {"ZqtrVkl", "new program"},
        {"lib\\libvkl.so", "library"}, // Windows separator
        {"填充图库/", {}, ZipItem::Kind::Directory},
        {"\xcd\xbc\xbf\xe2/Tuku1.ztk", "block"}, // "图库/" in GBK
        {"empty.txt", ""},
    });

    EXPECT_EQ(Install(zip), QString());
    EXPECT_EQ(vkl::test::ReadFileBytes(Folder() + "ZqtrVkl"), "new program");
    EXPECT_EQ(vkl::test::ReadFileBytes(Folder() + "lib/libvkl.so"), "library");
    // No entry lies inside this folder, so it exists only if directory entries are created for
    // themselves.
    EXPECT_TRUE(QFileInfo(Folder() + QStringLiteral("填充图库")).isDir());
    EXPECT_EQ(vkl::test::ReadFileBytes(Folder() + QStringLiteral("图库/Tuku1.ztk")), "block");
    // An entry of zero bytes must still produce a file, so its existence is what is checked.
    EXPECT_TRUE(QFileInfo::exists(Folder() + "empty.txt"));
    EXPECT_EQ(vkl::test::ReadFileBytes(Folder() + QStringLiteral("图库类别.ini")),
              "user's own file, not in the package");
    // Nothing of the staging is left behind.
    const QStringList hidden = QDir(Folder()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot);
    // No name in the package or among the old files starts with a dot, so a dot name here would
    // come from the install itself.
    for (const QString& name : hidden)
        EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << name.toStdString();
}

TEST_F(UpdateArchiveTest, KeepsTheEntriesTimeAndSafePermissionBits)
{
    WriteInstalled(QStringLiteral("plain.txt"), "old");
    ASSERT_EQ(::chmod(QFile::encodeName(Folder() + "plain.txt").constData(), 0640), 0);
    // Zip's DOS times count in steps of two seconds. This value is even, so it can come back
    // exactly.
    const std::time_t when = 1262347200; // 2010-01-01 12:00 UTC
    const QByteArray zip = Zip({
        ZipItem("ZqtrVkl", "program").Mode(0755).Modified(when),
        ZipItem("setid", "x").Mode(06777),
        {"plain.txt", "new"}, // no Unix bits stored: keeps those of the file it replaces
    });

    ASSERT_EQ(Install(zip), QString());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(Folder() + "ZqtrVkl").constData(), &st), 0);
    // The mask 07777 drops the file type but keeps the set-id and sticky bits, so a leftover
    // set-id bit would show.
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    EXPECT_EQ(st.st_mtime, when);
    // The entry asks for 06777. Without the set-id bits (06000) and without write access for group
    // and others (022), 0755 remains.
    ASSERT_EQ(::stat(QFile::encodeName(Folder() + "setid").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u) << "no set-id bits, no write access for others";
    ASSERT_EQ(::stat(QFile::encodeName(Folder() + "plain.txt").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(UpdateArchiveTest, ReplacesAProgramWhileItRuns)
{
    // Writing a running binary in place fails ("text file busy"); the
    // install moves the new file over it instead.
    const QString program = Folder() + QStringLiteral("ZqtrVkl");
    // A real binary is needed, since only a file being executed is locked against writing. Its 30
    // seconds of sleep outlast the install.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
    QProcess running;
    running.start(program, {QStringLiteral("30")});
    ASSERT_TRUE(running.waitForStarted());

    EXPECT_EQ(Install(Zip({{"ZqtrVkl", "the new program"}})), QString());
    EXPECT_EQ(vkl::test::ReadFileBytes(program), "the new program");
    // Moving a file over the name leaves the old file's data alive for the process that has it
    // open, so the old program runs on while the path already gives the new content.
    EXPECT_EQ(running.state(), QProcess::Running);
    running.kill();
    running.waitForFinished();
}

// One bad entry. The item named "<absolute>" is a placeholder that the test body fills in, which
// is why its shownName is empty.
struct HostileCase {
    const char* name;
    ZipItem item;
    const char* shownName; // what the message names
};

// GoogleTest calls this to print a parameter; the short name replaces a dump of the struct's
// bytes.
void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.name;
}

class HostileEntryTest : public UpdateArchiveTest, public ::testing::WithParamInterface<HostileCase> {};

// A good entry comes first: it must not be written either.
TEST_P(HostileEntryTest, IsRefusedAndNothingIsWritten)
{
    // Gives the good entry something to overwrite, so that a partial install changes the snapshot.
    WriteInstalled(QStringLiteral("ZqtrVkl"), "old program");
    ZipItem item = GetParam().item;
    QString shown = QString::fromUtf8(GetParam().shownName);
    // The temporary directory is known only at run time, so the absolute name is built here. It
    // points inside the test folder, where a stray write would be found.
    if (item.name == "<absolute>") {
        item.name = QFile::encodeName(TempPath(QStringLiteral("abs.txt")));
        shown = TempPath(QStringLiteral("abs.txt"));
    }
    const QByteArray zip = Zip({{"ZqtrVkl", "new program"}, item});
    const auto before = Everything();

    const QString error = Install(zip);
    // A successful install returns an empty text, which contains none of these names, so this line
    // also proves the refusal.
    EXPECT_TRUE(error.contains(shown)) << error.toStdString();
    EXPECT_EQ(Everything(), before);
    // Where the climbing names lead: from install/, "../x" is x in the test folder, and
    // "sub/../../x" goes down one level and up two to the same place.
    EXPECT_FALSE(QFileInfo::exists(TempPath(QStringLiteral("x"))));
    EXPECT_FALSE(QFileInfo::exists(TempPath(QStringLiteral("abs.txt"))));
}

// The first five cases are bad by their name, the last three by the file type in their Unix
// attributes. For the symbolic link the data is the link's target. The lambda turns each case's
// name into the test's suffix, so names must be unique and without punctuation.
INSTANTIATE_TEST_SUITE_P(
    Entries, HostileEntryTest,
    ::testing::Values(HostileCase{"ParentFolder", {"../x", "outside"}, "../x"},
                      HostileCase{"ParentFolderBackslash", {"..\\x", "outside"}, "..\\x"},
                      HostileCase{"ClimbsAfterAFolder", {"sub/../../x", "outside"}, "sub/../../x"},
                      HostileCase{"AbsolutePath", {"<absolute>", "outside"}, ""},
                      HostileCase{"DriveLetter", {"C:/x", "outside"}, "C:/x"},
                      HostileCase{"SymbolicLink", {"link", "../x", ZipItem::Kind::Symlink}, "link"},
                      HostileCase{"Device", {"tty", "", ZipItem::Kind::CharDevice}, "tty"},
                      HostileCase{"Fifo", {"pipe", "", ZipItem::Kind::Fifo}, "pipe"}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

TEST_F(UpdateArchiveTest, CapsTheEntryCountAndTheUnpackedSize)
{
    // Four entries of one byte each break only the count cap of 3, not the 1000 bytes.
    const QByteArray four = Zip({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}});
    // Two entries of 60 bytes make 120: each alone fits into 100, so only the running total can
    // refuse them.
    const QByteArray big = Zip({{"a", QByteArray(60, 'a')}, {"b", QByteArray(60, 'b')}});
    const auto before = Everything();

    EXPECT_TRUE(Install(four, ExtractLimits{3, 1000}).contains(QStringLiteral("3")));
    EXPECT_TRUE(Install(big, ExtractLimits{10, 100}).contains(QStringLiteral("100")));
    EXPECT_EQ(Everything(), before);
    EXPECT_EQ(Install(big, ExtractLimits{2, 120}), QString()); // the caps themselves are allowed
}

// One entry may not take the whole allowance: each has its own cap.
TEST_F(UpdateArchiveTest, CapsEachEntry)
{
    // With a cap of 59 per entry, "a" (10 bytes) passes and "b" (60) does not, while the total of
    // 70 stays far below 1000. The message must therefore name "b".
    const QByteArray big = Zip({{"a", QByteArray(10, 'a')}, {"b", QByteArray(60, 'b')}});
    const auto before = Everything();
    const QString refused = Install(big, ExtractLimits{10, 1000, 59});
    EXPECT_TRUE(refused.contains(QStringLiteral("“b”"))) << refused.toStdString();
    EXPECT_TRUE(refused.contains(QStringLiteral("59"))) << refused.toStdString();
    EXPECT_EQ(Everything(), before);
    EXPECT_EQ(Install(big, ExtractLimits{10, 1000, 60}), QString());
}

TEST_F(UpdateArchiveTest, ADamagedEntryLeavesTheFolderAsItWas)
{
    WriteInstalled(QStringLiteral("ZqtrVkl"), "old program");
    const QByteArray content(4000, 'z');
    // Stored without compression, so that the 4000 bytes can be found in the archive as they are.
    QByteArray zip = Zip({{"ZqtrVkl", "new program"}, ZipItem("data.bin", content).Stored()});
    const qsizetype at = zip.indexOf(content);
    ASSERT_GE(at, 0);
    // One byte changes and no length does, so the headers still fit and the damage lies only in
    // the second entry's data, after a good first entry.
    zip[at + 100] = 'y'; // the CRC no longer matches
    const auto before = Everything();

    const QString error = Install(zip);
    EXPECT_TRUE(error.contains(QStringLiteral("data.bin"))) << error.toStdString();
    EXPECT_EQ(Everything(), before);
}

TEST_F(UpdateArchiveTest, AFailureHalfWayThroughPutsEverythingBack)
{
    // "x" is a folder of the installation and a file in the package: moving
    // it fails after "a.txt" was replaced and "new/deep.txt" was added.
    WriteInstalled(QStringLiteral("a.txt"), "old a");
    WriteInstalled(QStringLiteral("x/keep.txt"), "kept");
    // The order matters: "x" comes last, so two entries are already in place when its move fails.
    const QByteArray zip = Zip({{"a.txt", "new a"}, {"new/deep.txt", "deep"}, {"x", "a file now"}});
    const auto before = Everything();

    const QString error = Install(zip);
    EXPECT_TRUE(error.contains(QStringLiteral("“x”"))) << error.toStdString();
    // The snapshot lists folders as well, so the added folder "new/" must be gone again, not just
    // the file in it.
    EXPECT_EQ(Everything(), before);
}

TEST_F(UpdateArchiveTest, AnArchiveHoldingANameTwiceIsRefused)
{
    // libzip refuses to add a name twice, so the duplicate is made by patching the finished bytes.
    // Both names have five characters, which keeps all offsets valid.
    QByteArray zip = Zip({{"a.txt", "first"}, {"b.txt", "second"}});
    zip.replace("b.txt", "a.txt"); // local header and central directory
    const auto before = Everything();

    // Passes whether the archive is refused on opening or during the install, since Install
    // returns a text for both.
    EXPECT_NE(Install(zip), QString()); // libzip's consistency checks already refuse it
    EXPECT_EQ(Everything(), before);
}

TEST_F(UpdateArchiveTest, OnlyZipArchivesOpen)
{
    const QByteArray zip = Zip({{"a.txt", "content"}});
    EXPECT_NE(Open(zip), nullptr);
    EXPECT_EQ(Open(QByteArray()), nullptr);
    EXPECT_EQ(Open("<html>404 Not Found</html>"), nullptr);
    // Cuts into the end record, which takes the last 22 bytes of an archive without a comment.
    EXPECT_EQ(Open(zip.left(zip.size() - 10)), nullptr);
    QByteArray badDirectory = zip;
    // The third byte of the signature is changed; the local header and the end record stay intact,
    // so the directory itself has to be checked.
    badDirectory[badDirectory.indexOf("PK\x01\x02") + 2] = 'X'; // the central directory's signature
    EXPECT_EQ(Open(badDirectory), nullptr);
}

} // namespace
