// The categories of the symbol library: the folder "平面图库" in the program's
// data folder, its category ini "图库类别.ini" (section "类别", keys "0" to
// "49", each a category name that is also the category's folder name;
// section "当前图库", key "序号", the position of the category chosen last
// among the names read), and the list file of each category.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace vkl {

// The most category keys read ("0" .. "49") and the longest name kept.
inline constexpr int MaxSymbolCategories = 50;
inline constexpr int MaxCategoryNameLength = 1000;

// appDir + "平面图库/", appDir ending in '/'.
QString SymbolLibraryFolder(const QString& appDir);
QString SymbolCategoryIniPath(const QString& appDir);
// The list file "TukuList.lst" of a category; empty for a name that cannot
// name a folder.
QString CategoryListPath(const QString& appDir, const QString& category);

struct SymbolCategoryList {
    QStringList names;            // in key order, empty keys skipped
    QStringList refused;          // names that cannot name a folder, left out
    std::int32_t storedIndex = 0; // "序号", 0 when missing
    bool iniExists = false;
};

// Reads the categories; the folder of every category that has none yet is
// made (one level, inside "平面图库").
SymbolCategoryList ReadSymbolCategories(const QString& appDir);
// Writes "序号" into the ini, only when the ini exists.
bool WriteCurrentCategory(const QString& appDir, std::int32_t position);

} // namespace vkl
