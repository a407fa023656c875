// The main window's controls by their component names, for the tests that
// check the window's widgets (commands themselves are run by their ids,
// TfmZqvklMain::RunCommand and CommandAction).
#pragma once

#include "app/DocumentsController.h"
#include "app/TfmZqvklMain.h"
#include "commands/tools/CCommand.h"
#include "commands/window/Tvklfm.h"
#include "document/TVklGra.h"
#include "support/TempDir.h"

#include <QAction>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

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

// The fixture of the main window's tests: a main window on the test's own
// folder, shown at 1280 × 860 (unless the test asks for it hidden, or builds
// it itself once its folder holds what the window reads at start), and gone,
// with whatever tool was current, before the folder goes.
class MainWindowFixture : public TempDirTest {
public:
    enum class AtStart { Shown, Hidden, NoWindow };
    explicit MainWindowFixture(AtStart start = AtStart::Shown) : start_(start) {}

    void SetUp() override
    {
        CurrentCommand.reset();
        if (start_ == AtStart::NoWindow)
            return;
        CreateWindow();
        if (start_ == AtStart::Shown)
            ShowWindow();
    }
    void TearDown() override
    {
        window.reset();
        CurrentCommand.reset();
    }

    void CreateWindow() { window = std::make_unique<TfmZqvklMain>(TempFolder()); }
    void ShowWindow()
    {
        window->resize(1280, 860);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // A new document window on an empty drawing.
    Tvklfm* OpenDrawing(const QString& title = QStringLiteral("平面图1"))
    {
        return window->Documents().CreateChildWindow(std::make_unique<TVklGra>(), title);
    }

    // The type of the current tool; -1 without one.
    static std::int32_t CurrentTool() { return CurrentCommand ? CurrentCommand->GetCmdType() : -1; }

    std::unique_ptr<TfmZqvklMain> window;

private:
    AtStart start_;
};

} // namespace vkl::test
