// What the libraries tell the user when a file lets them down: a list or
// block file that could not be written, a block file that is damaged or
// cannot be read, and list entries or category names that cannot be used.
// Every message has the caption "警告".
#pragma once

#include "library/TSymbolLibrary.h"

#include <QString>

namespace vkl {

// "无法保存图库文件：" with the path and the reason.
void ReportLibraryWriteFailure(const QString& path, const QString& reason);

// Tells about a damaged block file (how many blocks could be read) or one
// that cannot be opened; nothing for a loaded or missing one.
void ReportTukuFileLoad(const QString& path, TukuFileLoad result, const QString& reason, int blocksRead);

// The text about list rows whose file name is no block-file name.
QString UnusableListEntriesText(const QString& listPath, const QStringList& fileNames);
// The text about a list file that ends before its count, after `rowsRead` rows.
QString DamagedListText(const QString& listPath, int rowsRead);
// The text about category names that cannot name a folder.
QString UnusableCategoriesText(const QStringList& names);

// Shows a text of the above (nothing for an empty one).
void ReportLibraryProblem(const QString& text);

} // namespace vkl
