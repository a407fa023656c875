// Stored entry names turned into paths below the target folder: the
// normalisations that keep an entry inside and every form that would leave it.
#include "updater/ZipEntryPath.h"

#include <gtest/gtest.h>

namespace {

using upsoft::CheckEntryPath;
using upsoft::DecodeEntryName;

struct Accepted {
    const char* stored;
    const char* path;
    bool isDirectory;
};

TEST(CheckEntryPath, KeepsNamesInsideTheFolder)
{
    const Accepted cases[] = {
        {"ZqtrVkl", "ZqtrVkl", false},
        {"lib/libvkl.so", "lib/libvkl.so", false},
        {"lib\\win\\style.ini", "lib/win/style.ini", false}, // Windows separators
        {"./a//b.txt", "a/b.txt", false},                    // empty and "." parts dropped
        {"sub/", "sub", true},
        {"sub\\", "sub", true},
        {"./", "", true},                // the folder itself
        {"ab:c.txt", "ab:c.txt", false}, // a colon past a drive letter is an ordinary character
        {"..a/b..", "..a/b..", false},   // dots inside a name are no parent reference
        {"填充图库/砖墙.zbr", "填充图库/砖墙.zbr", false},
    };
    for (const Accepted& c : cases) {
        const auto path = CheckEntryPath(QString::fromUtf8(c.stored));
        ASSERT_TRUE(path.has_value()) << c.stored;
        EXPECT_EQ(path->path, QString::fromUtf8(c.path)) << c.stored;
        EXPECT_EQ(path->isDirectory, c.isDirectory) << c.stored;
    }
}

TEST(CheckEntryPath, RefusesEveryWayOut)
{
    const char* refused[] = {
        "",
        "../x",
        "..\\x",
        "a/../../x",
        "a/..",
        "..",
        "/etc/passwd",
        "\\etc\\passwd",
        "//server/share/x",
        "\\\\server\\share\\x",
        "C:/Windows/x",
        "c:x",
        "D:\\x",
        "sub/../x",
    };
    for (const char* name : refused)
        EXPECT_FALSE(CheckEntryPath(QString::fromUtf8(name)).has_value()) << name;
}

TEST(DecodeEntryName, ReadsUtf8AndTheChineseWindowsCodePage)
{
    EXPECT_EQ(DecodeEntryName("ZqtrVkl"), QStringLiteral("ZqtrVkl"));
    EXPECT_EQ(DecodeEntryName("\xe5\x9b\xbe\xe5\xba\x93.ini"), QStringLiteral("图库.ini"));
    // "图库类别.ini" as a zip tool on Chinese Windows stores it (GBK).
    EXPECT_EQ(DecodeEntryName("\xcd\xbc\xbf\xe2\xc0\xe0\xb1\xf0.ini"), QStringLiteral("图库类别.ini"));
    // Neither UTF-8 nor GB18030: a lone lead byte at the end.
    EXPECT_FALSE(DecodeEntryName("abc\x81").has_value());
}

} // namespace
