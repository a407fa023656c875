/*
 * Keeps the recent-files list in step between the ini file, the list in memory and the menu.
 * Loading reads the ini, drops unusable entries and builds the menu items; adding changes the list
 * and saves it at once, but leaves the menu as it is. Reader and writer share the section name and
 * the end marker, so both must change together.
 */
#include "app/TAddFileMenu.h"

#include "foundation/io/IniFile.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>

namespace vkl {

QString RecentFilesSection()
{
    return QStringLiteral("menuname");
}

QString RecentFilesEndMarker()
{
    return QStringLiteral("-1");
}

QString RecentFileOfItem(const QAction* item)
{
    return item ? item->data().toString() : QString();
}

} // namespace vkl

std::map<int, QString> ReadRecentFileEntries(const QString& iniPath, std::int32_t maximum)
{
    std::map<int, QString> found;
    const vkl::IniFile ini(iniPath);
    const QString section = vkl::RecentFilesSection();
    QString value = ini.ReadString(section, QStringLiteral("0"));
    // `value` belongs to key i - 1, and i is the key read next. The maximum also ends the loop
    // when the marker is missing. A skipped entry leaves a gap in the positions: with key 1
    // unusable, the result holds 0 and 2.
    for (int i = 1;; ++i) {
        if (value == vkl::RecentFilesEndMarker() || i - 1 >= maximum)
            break;
        if (!value.isEmpty() && QFileInfo(value).isFile())
            found[i - 1] = value;
        value = ini.ReadString(section, QString::number(i));
    }
    return found;
}

void LoadRecentFiles(TAddFileMenu& list, const QString& iniPath, QMenu* menu, int index,
                     const std::function<void(QAction*)>& onClick)
{
    if (!QFileInfo(iniPath).isFile())
        return;
    list.entries.clear();
    for (const auto& [position, path] : ReadRecentFileEntries(iniPath, list.maximum))
        list.entries.push_back(path);
    if (list.entries.empty() || !menu)
        return;
    // Looked up anew for each insertion, since every insertion shifts the items. A null result
    // makes insertAction append.
    const auto before = [menu, index]() -> QAction* {
        const QList<QAction*> items = menu->actions();
        return index >= 0 && index < items.size() ? items[index] : nullptr;
    };
    QAction* separator = new QAction(menu);
    separator->setSeparator(true);
    menu->insertAction(before(), separator);
    // Each insertion lands above the previous one, so going from oldest to newest puts the newest
    // on top. With index 5 the separator takes place 5, then the oldest path takes 5 and pushes
    // the separator to 6.
    for (auto it = list.entries.rbegin(); it != list.entries.rend(); ++it) {
        // The path is the item's text as it stands: an '&' would otherwise
        // mark a mnemonic and vanish.
        QAction* item = new QAction(QString(*it).replace(u'&', QStringLiteral("&&")), menu);
        // The data keeps the path without doubled '&', which is what RecentFileOfItem returns.
        item->setData(*it);
        QObject::connect(item, &QAction::triggered, menu, [item, onClick] {
            if (onClick)
                onClick(item);
        });
        menu->insertAction(before(), item);
    }
}

bool AddRecentFile(TAddFileMenu& list, const QString& iniPath, const QString& fileName)
{
    // A line break cannot be stored in an ini line: it would split the entry
    // and leave a stray line behind.
    if (fileName.isEmpty() || fileName.contains(u'\n') || fileName.contains(u'\r'))
        return true;
    // The comparison is exact, so paths that differ only in case are separate entries.
    const auto found = std::find(list.entries.begin(), list.entries.end(), fileName);
    if (found != list.entries.end()) {
        list.entries.erase(found);
        list.entries.push_front(fileName);
        return SaveRecentFiles(list, iniPath);
    }
    list.entries.push_front(fileName);
    if (static_cast<std::int64_t>(list.entries.size()) > list.maximum)
        list.entries.pop_back();
    return SaveRecentFiles(list, iniPath);
}

bool SaveRecentFiles(const TAddFileMenu& list, const QString& iniPath)
{
    vkl::IniFile ini(iniPath);
    const QString section = vkl::RecentFilesSection();
    int i = 0;
    for (const QString& entry : list.entries)
        ini.WriteString(section, QString::number(i++), entry);
    // Keys after the marker may remain from a longer list; the reader stops before them.
    ini.WriteString(section, QString::number(i), vkl::RecentFilesEndMarker());
    return ini.Save();
}
