// Ini files: profile semantics, encodings, the int and string helpers, and
// the program's data folder.
#include "foundation/io/IniFile.h"
#include "foundation/base/TextCodec.h"
#include "foundation/io/AppPaths.h"

#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using vkl::test::ReadFileBytes;
using vkl::test::WriteFileBytes;

class IniFileTest : public vkl::test::TempDirTest {
protected:
    // Writes the bytes to a fresh file and returns its path. The files of one test are t0.ini,
    // t1.ini and so on, so several can exist side by side.
    QString Ini(const QByteArray& bytes)
    {
        const QString path = TempPath(QStringLiteral("t%1.ini").arg(counter_++));
        // EXPECT is used because ASSERT needs a function that returns void.
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return path;
    }

private:
    // Starts at 0 in each test, since GoogleTest builds a new fixture object for every one.
    int counter_ = 0;
};

TEST_F(IniFileTest, ProfileSemantics)
{
    // "Width" and "width" are one key written twice, and "[main]" repeats "[Main]" in another
    // case. In both pairs the first one wins.
    const QString path = Ini("[Main]\r\n"
                             "  Width = 42 \r\n"
                             "width=7\r\n"
                             "Name=\"  quoted  \"\r\n"
                             "; note=1\r\n"
                             "[main]\r\n"
                             "Other=1\r\n");
    const vkl::IniFile ini(path);
    // Section and key match without regard to case, and the blanks around 42 are trimmed. The
    // later "width=7" is ignored.
    EXPECT_EQ(ini.ReadString(QStringLiteral("MAIN"), QStringLiteral("WIDTH")), QStringLiteral("42"));
    // One pair of quotes is removed after trimming, and the blanks inside them are kept.
    EXPECT_EQ(ini.ReadString(QStringLiteral("main"), QStringLiteral("name")), QStringLiteral("  quoted  "));
    // Only the first section of a name counts.
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("main"), QStringLiteral("Other")));
    // A line starting with a semicolon is a comment even when it contains an equals sign.
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("main"), QStringLiteral("; note")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    // Names are listed once, in the spelling of their first appearance. The repeated section, the
    // repeated key and the comment do not show up.
    EXPECT_EQ(ini.Sections(), QStringList{QStringLiteral("Main")});
    EXPECT_EQ(ini.Keys(QStringLiteral("main")), (QStringList{QStringLiteral("Width"), QStringLiteral("Name")}));
}

TEST_F(IniFileTest, ReadsGbkAndUtf8Files)
{
    const QByteArray gbkCategory = WStrToStr(QStringLiteral("类别"));
    const QByteArray gbkValue = WStrToStr(QStringLiteral("建筑平面"));
    // The same section and value are written four ways: GBK, UTF-8 without and with a byte-order
    // mark, and UTF-16. Each must read alike.
    const QString gbk = Ini("[" + gbkCategory + "]\r\n0=" + gbkValue + "\r\n");
    const QString utf8 = Ini(QStringLiteral("[类别]\n0=建筑平面\n").toUtf8());
    const QString utf8Bom = Ini("\xEF\xBB\xBF" + QStringLiteral("[类别]\n0=建筑平面\n").toUtf8());
    QByteArray utf16 = "\xFF\xFE";
    const QString text = QStringLiteral("[类别]\r\n0=建筑平面\r\n");
    // Each UTF-16 unit takes two bytes, hence size() * 2. utf16() gives the units in the machine's
    // own byte order, which matches the FF FE mark on a little-endian machine.
    utf16 += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const QString utf16Path = Ini(utf16);

    for (const QString& path : {gbk, utf8, utf8Bom, utf16Path}) {
        QString value;
        EXPECT_TRUE(IniReadString(path, QStringLiteral("类别"), QStringLiteral("0"), value)) << path.toStdString();
        EXPECT_EQ(value, QStringLiteral("建筑平面")) << path.toStdString();
    }
    // GBK text is reported as GB 18030, which extends GBK.
    EXPECT_EQ(vkl::IniFile(gbk).Encoding(), vkl::IniEncoding::Gb18030);
    EXPECT_EQ(vkl::IniFile(utf8).Encoding(), vkl::IniEncoding::Utf8);
    EXPECT_EQ(vkl::IniFile(utf16Path).Encoding(), vkl::IniEncoding::Utf16LE);
}

TEST(IniFromBytes, ReadsATextHeldInMemoryByTheSameRules)
{
    // The second section differs from the first in case alone, so its "second" must not replace
    // the first value.
    const QByteArray gbk = "[HTTP]\r\nHttp = " + WStrToStr(QStringLiteral("网站")) + " \r\n[http]\r\nhttp=second\r\n";
    vkl::IniFile ini = vkl::IniFile::FromBytes(gbk);
    // Exists() is true for text given in memory although there is no file and the path is empty.
    EXPECT_TRUE(ini.Exists());
    EXPECT_TRUE(ini.Path().isEmpty());
    EXPECT_EQ(ini.Encoding(), vkl::IniEncoding::Gb18030);
    EXPECT_EQ(ini.ReadString(QStringLiteral("http"), QStringLiteral("HTTP")), QStringLiteral("网站"));
    // Nothing to save it to.
    ini.WriteString(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    // The write before this changes the object in memory. Save() then fails because there is no
    // path.
    EXPECT_FALSE(ini.Save());

    // Bytes that are no ini text give no values.
    const vkl::IniFile page = vkl::IniFile::FromBytes("<html><body>Not here</body></html>");
    EXPECT_TRUE(page.Sections().isEmpty());
    // The length is passed because the array starts with a zero byte; without it the text would
    // end there and be empty.
    EXPECT_TRUE(vkl::IniFile::FromBytes(QByteArray("\0\xff\xfe", 3))
                    .ReadString(QStringLiteral("a"), QStringLiteral("b"))
                    .isEmpty());
}

TEST_F(IniFileTest, WritesBackInTheEncodingItRead)
{
    const QByteArray gbkSection = WStrToStr(QStringLiteral("当前图库"));
    const QString path = Ini("; kept\r\n[" + gbkSection + "]\r\nA=1\r\n\r\n[B]\r\nx=y\r\n");
    ASSERT_TRUE(IniWriteInt(path, QStringLiteral("当前图库"), QStringLiteral("序号"), 3));
    // "a" finds the existing "A". Its line keeps its place and the spelling of the key, and just
    // the value changes, from 1 to -12.
    ASSERT_TRUE(IniWriteInt(path, QStringLiteral("当前图库"), QStringLiteral("a"), -12));
    // The new key goes after the last entry of its section and before the blank line, so the
    // spacing between sections stays. The comment at the top is kept as well.
    EXPECT_EQ(ReadFileBytes(path), "; kept\r\n[" + gbkSection + "]\r\nA=-12\r\n" + WStrToStr(QStringLiteral("序号")) +
                                       "=3\r\n\r\n[B]\r\nx=y\r\n");

    // Pure ASCII is the same in GBK and UTF-8, and such a file is treated as UTF-8 when Chinese
    // text is added.
    const QString utf8 = Ini("[B]\nx=y\n");
    vkl::IniFile ini(utf8);
    ini.WriteString(QStringLiteral("新"), QStringLiteral("名"), QStringLiteral("值"));
    ASSERT_TRUE(ini.Save());
    // The added lines take over the file's plain line feeds. A new section goes at the end, with
    // no blank line before it.
    EXPECT_EQ(ReadFileBytes(utf8), QStringLiteral("[B]\nx=y\n[新]\n名=值\n").toUtf8());
}

TEST_F(IniFileTest, NewFilesAreUtf8)
{
    const QString path = TempPath(QStringLiteral("new.ini"));
    vkl::IniFile ini(path);
    // A missing file is no error here: the object starts empty and Save() creates the file.
    EXPECT_FALSE(ini.Exists());
    ini.WriteString(QStringLiteral("类别"), QStringLiteral("0"), QStringLiteral("图"));
    ASSERT_TRUE(ini.Save());
    // A new file gets CR LF line ends and no byte-order mark.
    EXPECT_EQ(ReadFileBytes(path), QStringLiteral("[类别]\r\n0=图\r\n").toUtf8());
}

TEST_F(IniFileTest, DeleteAndErase)
{
    const QString path = Ini("[a]\r\nk=1\r\nj=2\r\n[b]\r\nk=3\r\n[A]\r\nz=4\r\n");
    vkl::IniFile ini(path);
    ini.DeleteKey(QStringLiteral("A"), QStringLiteral("K"));
    // Reading uses the first section of a name, but erasing removes every one. Both "[a]" and the
    // later "[A]" go, and "[b]" between them stays.
    ini.EraseSection(QStringLiteral("a"));
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(ReadFileBytes(path), QByteArray("[b]\r\nk=3\r\n"));
}

TEST_F(IniFileTest, IntAndStringHelpersOnMissingFiles)
{
    const QString missing = TempPath(QStringLiteral("missing.ini"));
    // Unlike IniFile::Save(), the helper refuses to create a missing file.
    EXPECT_FALSE(IniWriteInt(missing, QStringLiteral("s"), QStringLiteral("k"), 5));
    EXPECT_FALSE(QFile::exists(missing));
    int32_t value = 9;
    EXPECT_FALSE(IniReadInt(missing, QStringLiteral("s"), QStringLiteral("k"), value));
    // On a missing file the two readers differ: the integer is set to 0, while the string keeps
    // what it held.
    EXPECT_EQ(value, 0);
    QString text = QStringLiteral("unchanged");
    EXPECT_FALSE(IniReadString(missing, QStringLiteral("s"), QStringLiteral("k"), text));
    EXPECT_EQ(text, QStringLiteral("unchanged"));

    const QString path = Ini("[s]\r\nother=1\r\n");
    value = 9;
    // The file exists but has no such key, and the result is still true with 0 or an empty text.
    // True therefore does not mean that the key was found.
    EXPECT_TRUE(IniReadInt(path, QStringLiteral("s"), QStringLiteral("k"), value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(IniReadString(path, QStringLiteral("s"), QStringLiteral("k"), text));
    EXPECT_EQ(text, QString());
}

TEST_F(IniFileTest, LeadingIntegerOfTheValue)
{
    // The number is read from the start of the value up to the first character that does not fit,
    // so "-12abc" gives -12. "x1" and "-" have no digits at the start and give 0. 99999999999 is
    // held at the largest 32-bit value.
    const QString path = Ini("[s]\r\na=  -12abc\r\nb=+7\r\nc=x1\r\nd=99999999999\r\ne=-\r\n");
    const struct {
        const char* key;
        int32_t value;
    } cases[] = {{"a", -12}, {"b", 7}, {"c", 0}, {"d", 2147483647}, {"e", 0}};
    for (const auto& c : cases) {
        // Starts at a value no case expects, so an expected 0 must really have been written.
        int32_t value = -5;
        EXPECT_TRUE(IniReadInt(path, QStringLiteral("s"), QString::fromLatin1(c.key), value));
        EXPECT_EQ(value, c.value) << c.key;
    }
}

// Files that are not wholly one encoding: a stray byte, or lines of both.
struct MixedFileCase {
    const char* what;
    QByteArray bytes;
    // The encoding reported for the whole file; single lines may still be read in another one.
    vkl::IniEncoding encoding;
    // A Chinese section and value that must still read.
    QString section;
    // The value expected under key "0" of that section.
    QString value;
};

std::vector<MixedFileCase> MixedFileCases()
{
    const QByteArray gbkCategory = WStrToStr(QStringLiteral("类别"));
    const QByteArray gbkValue = WStrToStr(QStringLiteral("建筑平面"));
    const QByteArray utf8Category = QStringLiteral("类别").toUtf8();
    const QByteArray utf8Value = QStringLiteral("建筑平面").toUtf8();
    // The third entry is also picked by its index in OneBadByteCostsOnlyItsOwnLine, so new cases
    // belong at the end.
    return {
        {"GBK with a stray byte in a comment",
         "; note \xFF\r\n[" + gbkCategory + "]\r\n0=" + gbkValue + "\r\n[" + WStrToStr(QStringLiteral("道路")) +
             "]\r\n0=1\r\n",
         vkl::IniEncoding::Gb18030, QStringLiteral("类别"), QStringLiteral("建筑平面")},
        {"UTF-8 with a stray byte in a comment", "[" + utf8Category + "]\n; \xFF\xFE\n0=" + utf8Value + "\n",
         vkl::IniEncoding::Utf8, QStringLiteral("类别"), QStringLiteral("建筑平面")},
        // (Nine UTF-8 bytes: an odd count, so the line is no GB 18030.)
        {"GBK lines with one UTF-8 line",
         "[" + gbkCategory + "]\r\n0=" + gbkValue + "\r\n1=" + WStrToStr(QStringLiteral("围墙")) +
             "\r\n2=" + QStringLiteral("塔吊图").toUtf8() + "\r\n",
         vkl::IniEncoding::Gb18030, QStringLiteral("类别"), QStringLiteral("建筑平面")},
        {"UTF-8 with a byte-order mark and a stray byte",
         "\xEF\xBB\xBF[" + utf8Category + "]\r\n0=" + utf8Value + "\r\nx=\x80\r\n", vkl::IniEncoding::Utf8Bom,
         QStringLiteral("类别"), QStringLiteral("建筑平面")},
    };
}

TEST_F(IniFileTest, OneBadByteCostsOnlyItsOwnLine)
{
    for (const MixedFileCase& c : MixedFileCases()) {
        SCOPED_TRACE(c.what);
        const vkl::IniFile ini(Ini(c.bytes));
        EXPECT_EQ(ini.Encoding(), c.encoding);
        EXPECT_TRUE(ini.SectionExists(c.section));
        EXPECT_EQ(ini.ReadString(c.section, QStringLiteral("0")), c.value);
    }
    // Each line as whichever encoding it is in.
    const vkl::IniFile both(Ini(MixedFileCases()[2].bytes));
    // Key 1 is stored as GBK and key 2 as UTF-8 in the same file, and both must read correctly.
    EXPECT_EQ(both.ReadString(QStringLiteral("类别"), QStringLiteral("1")), QStringLiteral("围墙"));
    EXPECT_EQ(both.ReadString(QStringLiteral("类别"), QStringLiteral("2")), QStringLiteral("塔吊图"));
    // The bad line itself reads with the replacement character for its byte.
    const vkl::IniFile stray(Ini("[a]\r\nk=" + WStrToStr(QStringLiteral("图")) + "\xFF" +
                                 "\r\nj=" + WStrToStr(QStringLiteral("库")) + "\r\n"));
    // The valid character before the bad byte is kept, and the one byte FF becomes one replacement
    // character. The next line is not affected.
    EXPECT_EQ(stray.ReadString(QStringLiteral("a"), QStringLiteral("k")), QStringLiteral("图\uFFFD"));
    EXPECT_EQ(stray.ReadString(QStringLiteral("a"), QStringLiteral("j")), QStringLiteral("库"));
}

TEST_F(IniFileTest, RewritingAMixedFileKeepsItsBytesAndWritesNoQuestionMarks)
{
    for (const MixedFileCase& c : MixedFileCases()) {
        SCOPED_TRACE(c.what);
        const QString path = Ini(c.bytes);
        vkl::IniFile ini(path);
        // The section is new in all the files, so its lines are added at the end and the original
        // bytes should form an untouched start.
        ini.WriteString(QStringLiteral("最近文件"), QStringLiteral("文件1"), QStringLiteral("/图纸/平面图.vkl"));
        ASSERT_TRUE(ini.Save());
        const QByteArray saved = ReadFileBytes(path);
        // Every line it read is still there, byte for byte.
        EXPECT_TRUE(saved.startsWith(c.bytes)) << saved.toHex(' ').toStdString();
        // A question mark is what a character turns into when the target encoding cannot hold it.
        // Just the added part is searched.
        EXPECT_FALSE(saved.mid(c.bytes.size()).contains('?'));
        // Read again from disk, to show that the added lines have not upset how the encoding is
        // detected.
        const vkl::IniFile back(path);
        EXPECT_EQ(back.ReadString(QStringLiteral("最近文件"), QStringLiteral("文件1")),
                  QStringLiteral("/图纸/平面图.vkl"));
        EXPECT_EQ(back.ReadString(c.section, QStringLiteral("0")), c.value);
    }
}

TEST_F(IniFileTest, ChangedLinesOfAMixedFileTakeItsEncoding)
{
    const QByteArray gbkCategory = WStrToStr(QStringLiteral("类别"));
    const QString path = Ini("; \xFF\r\n[" + gbkCategory + "]\r\n0=a\r\n1=b\r\n");
    vkl::IniFile ini(path);
    // Just the line of key 0 is encoded anew, as GBK like the rest of the file. The FF in the
    // comment goes back as the same byte and not as a replacement character.
    ini.WriteString(QStringLiteral("类别"), QStringLiteral("0"), QStringLiteral("道路"));
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(ReadFileBytes(path),
              "; \xFF\r\n[" + gbkCategory + "]\r\n0=" + WStrToStr(QStringLiteral("道路")) + "\r\n1=b\r\n");

    // Bytes that are no text at all survive a rewrite.
    const QByteArray junk("\0\xFF\xFE\x81\n", 5);
    const QString junkPath = Ini(junk);
    vkl::IniFile junkIni(junkPath);
    junkIni.WriteString(QStringLiteral("设置"), QStringLiteral("网格"), QStringLiteral("1"));
    ASSERT_TRUE(junkIni.Save());
    // The new section is added after the junk, whose five bytes, the leading zero included, stay
    // as they were.
    EXPECT_TRUE(ReadFileBytes(junkPath).startsWith(junk));
}

class AppPathsTest : public vkl::test::TempDirTest {};

TEST_F(AppPathsTest, PathExists)
{
    // Folders and files both count as existing, and an empty path does not.
    EXPECT_TRUE(PathExists(TempFolder()));
    EXPECT_FALSE(PathExists(TempPath(QStringLiteral("nothing"))));
    EXPECT_FALSE(PathExists(QString()));
    ASSERT_TRUE(WriteFileBytes(TempPath(QStringLiteral("f")), "x"));
    EXPECT_TRUE(PathExists(TempPath(QStringLiteral("f"))));
}

TEST_F(AppPathsTest, AppDirIsTheProgramFolderWhenWritable)
{
    const QString dir = GetAppDir();
    EXPECT_TRUE(dir.endsWith(u'/'));
    // The path ends in exactly one slash, so a file name can be appended directly. This equality
    // needs the test program's own folder to be writable.
    EXPECT_EQ(dir, QDir::cleanPath(QCoreApplication::applicationDirPath()) + u'/');
    // With a writable program folder the path comes back unchanged and the user folder is not
    // used.
    EXPECT_EQ(vkl::ResolveAppDir(TempFolder(), true, TempPath(QStringLiteral("user"))), TempFolder());
    EXPECT_TRUE(vkl::IsFolderWritable(TempFolder()));
    // A folder that does not exist counts as not writable.
    EXPECT_FALSE(vkl::IsFolderWritable(TempPath(QStringLiteral("none"))));
}

TEST_F(AppPathsTest, ReadOnlyProgramFolderSeedsTheUserFolderOnce)
{
    const QString program = TempPath(QStringLiteral("program/"));
    // mkpath creates both nested levels, so the copy below has to go into subfolders too.
    QDir().mkpath(program + QStringLiteral("平面图库/建筑"));
    ASSERT_TRUE(WriteFileBytes(program + QStringLiteral("平面图库/建筑/TukuList.lst"), "list"));
    ASSERT_TRUE(WriteFileBytes(program + QStringLiteral("zqvklIniFile.INI"), "[a]\r\n"));
    ASSERT_TRUE(WriteFileBytes(program + QStringLiteral("ZqtrVkl"), "binary"));
    const QString user = TempPath(QStringLiteral("user"));

    // Writability is passed in as false, so the test does not depend on real permissions. The user
    // folder does not exist yet; the call must create it, fill it and add the closing slash.
    EXPECT_EQ(vkl::ResolveAppDir(program, false, user), user + u'/');
    EXPECT_EQ(ReadFileBytes(user + QStringLiteral("/平面图库/建筑/TukuList.lst")), QByteArray("list"));
    EXPECT_EQ(ReadFileBytes(user + QStringLiteral("/zqvklIniFile.INI")), QByteArray("[a]\r\n"));
    // The data is copied, but the program file itself is not.
    EXPECT_FALSE(QFile::exists(user + QStringLiteral("/ZqtrVkl")));

    // The user's changes survive later starts.
    ASSERT_TRUE(WriteFileBytes(user + QStringLiteral("/zqvklIniFile.INI"), "[mine]\r\n"));
    // This second call finds the ini file already there and must not copy the program's version
    // over it.
    EXPECT_EQ(vkl::ResolveAppDir(program, false, user), user + u'/');
    EXPECT_EQ(ReadFileBytes(user + QStringLiteral("/zqvklIniFile.INI")), QByteArray("[mine]\r\n"));
}

} // namespace
