// The recent-files list of the main window: at most ten drawing files, newest
// first, kept in the ini file "zqvklIniFile.INI" (section "menuname", keys
// "0", "1", ... in list order, then the end marker "-1" under the key that
// follows the last entry) and shown in the File menu above "退出".
#pragma once

#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>

class QAction;
class QMenu;

class TAddFileMenu {
public:
    TAddFileMenu() = default;
    ~TAddFileMenu() { entries.clear(); }

    // Full file paths; front = newest, back = oldest.
    std::deque<QString> entries;
    // Most entries kept.
    std::int32_t maximum = 10;
};

namespace vkl {

// The ini section and the value that ends the list.
QString RecentFilesSection();
QString RecentFilesEndMarker();

// The path a recent-file menu item stands for.
QString RecentFileOfItem(const QAction* item);

} // namespace vkl

// Reads the list from the ini: keys "0" up to `maximum` - 1, stopping at the
// value "-1"; empty values and paths whose file no longer exists are skipped.
// Positions are the keys' numbers.
std::map<int, QString> ReadRecentFileEntries(const QString& iniPath, std::int32_t maximum);

// Fills the list from the ini file and, when it is not empty, inserts the
// items into `menu` before its item at position `index` (the "退出" item):
// first a separator, then the paths, newest first, above it. Each item calls
// `onClick` with itself. A missing ini file leaves list and menu alone.
void LoadRecentFiles(TAddFileMenu& list, const QString& iniPath, QMenu* menu, int index,
                     const std::function<void(QAction*)>& onClick);

// Puts `fileName` at the front of the list (moving it there when it is listed
// already, dropping the oldest entry beyond the maximum) and saves the list.
// An empty name, or one with a line break (which no ini line can hold),
// changes nothing. False when the ini file could not be
// written.
bool AddRecentFile(TAddFileMenu& list, const QString& iniPath, const QString& fileName);

// Writes the entries under keys "0" .. n - 1 and "-1" under key n, keeping the
// rest of the file. False when it could not be written.
bool SaveRecentFiles(const TAddFileMenu& list, const QString& iniPath);
