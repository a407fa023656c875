// The main window's controls by their component names, for the tests that
// check the window's widgets (commands themselves are run by their ids,
// TfmZqvklMain::RunCommand and CommandAction).
#pragma once

#include "app/TfmZqvklMain.h"

#include <QAction>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace vkl::test {

// The window's control (widget, menu, item, timer, dialog) named `name`, of
// class T; a test fails when there is none.
template <typename T> T* Control(const QObject& window, const QString& name)
{
    T* control = window.findChild<T*>(name);
    if (!control)
        ADD_FAILURE() << "no control " << name.toStdString();
    return control;
}

template <typename T> T* Control(const QObject& window, const char* name)
{
    return Control<T>(window, QString::fromLatin1(name));
}

// The item of the menu bar named `name`; null when there is none.
inline QAction* MenuItemNamed(const TfmZqvklMain& window, const QString& name)
{
    const QList<QAction*> found = window.menuBar()->findChildren<QAction*>(name);
    return found.isEmpty() ? nullptr : found.front();
}

} // namespace vkl::test
