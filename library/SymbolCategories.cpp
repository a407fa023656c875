/*
 * Reads the symbol categories from their ini, makes their folders and stores the position chosen
 * last. The paths all derive from `appDir`, and a name must pass IsSafeCategoryName before it
 * becomes part of one. Without the ini, reading returns an empty list and creates nothing.
 */
#include "library/SymbolCategories.h"

#include "foundation/io/IniFile.h"
#include "library/LibraryNames.h"

#include <QDir>
#include <QFileInfo>

namespace vkl {

namespace {

const QString& CategorySection()
{
    static const QString section = QStringLiteral("类别");
    return section;
}

const QString& CurrentSection()
{
    static const QString section = QStringLiteral("当前图库");
    return section;
}

const QString& CurrentKey()
{
    static const QString key = QStringLiteral("序号");
    return key;
}

} // namespace

QString SymbolLibraryFolder(const QString& appDir)
{
    return appDir + QStringLiteral("平面图库/");
}

QString SymbolCategoryIniPath(const QString& appDir)
{
    return SymbolLibraryFolder(appDir) + QStringLiteral("图库类别.ini");
}

QString CategoryListPath(const QString& appDir, const QString& category)
{
    if (!IsSafeCategoryName(category))
        return {};
    return SymbolLibraryFolder(appDir) + category + QStringLiteral("/TukuList.lst");
}

SymbolCategoryList ReadSymbolCategories(const QString& appDir)
{
    SymbolCategoryList list;
    const QString iniPath = SymbolCategoryIniPath(appDir);
    const IniFile ini(iniPath);
    list.iniExists = ini.Exists();
    if (!list.iniExists)
        return list;
    const QString root = SymbolLibraryFolder(appDir);
    for (int key = 0; key < MaxSymbolCategories; ++key) {
        // The name is cut to its limit before the check, so what is checked is exactly what
        // becomes the folder name.
        const QString name = ini.ReadString(CategorySection(), QString::number(key)).left(MaxCategoryNameLength);
        if (name.isEmpty())
            continue;
        if (!IsSafeCategoryName(name)) {
            list.refused << name;
            continue;
        }
        // Positions count accepted names, not keys: with keys 0 and 2 filled and 1 empty, key 2
        // lands at position 1. A name whose folder cannot be made stays listed.
        list.names << name;
        if (!QFileInfo(root + name).isDir())
            QDir(root).mkdir(name);
    }
    // The stored position is passed on without comparing it to the number of names, so it may lie
    // outside the list.
    std::int32_t stored = 0;
    if (IniReadInt(iniPath, CurrentSection(), CurrentKey(), stored))
        list.storedIndex = stored;
    return list;
}

bool WriteCurrentCategory(const QString& appDir, std::int32_t position)
{
    return IniWriteInt(SymbolCategoryIniPath(appDir), CurrentSection(), CurrentKey(), position);
}

} // namespace vkl
