// The names that list and ini files hand to the file system.
#include "library/LibraryNames.h"

#include "support/TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Checks the name rules that stand between stored text and file paths, in two tables of accepted
// and refused names, and then the lookup that ignores case. The tables need no files; the lookup
// runs on a temporary folder with one file in it.
TEST(LibraryNames, CategoryNamesAreOnePlainFolderName)
{
    // Only the exact names "." and ".." are special, so "..." passes, while a separator or control
    // character is refused wherever it stands.
    const struct {
        const char16_t* name;
        bool safe;
    } cases[] = {
        {u"临建设施", true}, {u"Site 1", true}, {u"a.b", true},   {u"", false},     {u".", false},
        {u"..", false},      {u"../x", false},  {u"x/..", false}, {u"/etc", false}, {u"a\\b", false},
        {u"C:", false},      {u"a\nb", false},  {u"\x7f", false}, {u"...", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vkl::IsSafeCategoryName(QString::fromUtf16(c.name)), c.safe)
            << QString::fromUtf16(c.name).toStdString();
}

TEST(LibraryNames, BlockFileNamesAreTukuDigitsZtk)
{
    // One to nine digits are accepted, the tenth is refused. The row ending in a newline catches a
    // pattern whose end anchor also matches before a final line break.
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"Tuku0.ztk", true},    {"tuku12.ZTK", true},     {"TUKU123456789.ztk", true}, {"Tuku1234567890.ztk", false},
        {"Tuku.ztk", false},    {"Tuku1.ztk.bak", false}, {"../Tuku1.ztk", false},     {"Tuku1.ztk\n", false},
        {"/etc/passwd", false}, {"Tuku-1.ztk", false},    {"xTuku1.ztk", false},       {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vkl::IsLibraryFileName(QString::fromLatin1(c.name)), c.valid) << c.name;
    EXPECT_EQ(vkl::LibraryFileNameOf(7), QStringLiteral("Tuku7.ztk"));
}

class FolderNames : public vkl::test::TempDirTest {};

TEST_F(FolderNames, ANameIsFoundInAnyCase)
{
    ASSERT_TRUE(vkl::test::WriteFileBytes(TempPath(QStringLiteral("Tuku3.ztk")), "x"));
    const QString folder = TempFolder();
    EXPECT_EQ(vkl::ResolveInFolder(folder, QStringLiteral("tuku3.ZTK")), folder + QStringLiteral("Tuku3.ztk"));
    // A name without a file comes back as given, so the result can still serve as the path of a
    // new file.
    EXPECT_EQ(vkl::ResolveInFolder(folder, QStringLiteral("Tuku4.ztk")), folder + QStringLiteral("Tuku4.ztk"));
    EXPECT_TRUE(vkl::FolderHasName(folder, QStringLiteral("TUKU3.ztk")));
    EXPECT_FALSE(vkl::FolderHasName(folder, QStringLiteral("Tuku4.ztk")));
    EXPECT_EQ(vkl::FolderOfPath(folder + QStringLiteral("TukuList.lst")), folder);
}

} // namespace
