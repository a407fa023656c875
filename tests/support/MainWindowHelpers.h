// Looking up the main window's menu items by their object names, for the tests
// that check which item is which (commands themselves are run by their ids,
// TfmZqvklMain::RunCommand and CommandAction).
#pragma once

#include "app/TfmZqvklMain.h"

#include <QAction>
#include <QMenuBar>

namespace vkl::test {

// The item of the menu bar named `name`; null when there is none.
inline QAction* MenuItemNamed(const TfmZqvklMain& window, const QString& name)
{
    const QList<QAction*> found = window.menuBar()->findChildren<QAction*>(name);
    return found.isEmpty() ? nullptr : found.front();
}

} // namespace vkl::test
