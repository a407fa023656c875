#include "app/WindowCommandsController.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

#include <algorithm>

namespace vkl {

namespace {

using Id = MainCommand;

} // namespace

WindowCommandsController::WindowCommandsController(QMdiArea& area, QMenu& windowMenu, MainCommandTable& commands)
    : area_(area), menu_(windowMenu), commands_(commands)
{
    commands_.SetHandler(Id::WindowCascade, [this] { Cascade(); });
    commands_.SetHandler(Id::WindowTileHorizontal, [this] { Tile(Qt::Horizontal); });
    commands_.SetHandler(Id::WindowTileVertical, [this] { Tile(Qt::Vertical); });
    commands_.SetHandler(Id::WindowMinimizeAll, [this] { MinimizeAll(); });
    commands_.SetHandler(Id::WindowArrangeAll, [this] { ArrangeAll(); });
    connect(&menu_, &QMenu::aboutToShow, this, [this] { BuildWindowList(); });
}

// The window commands are there only while a document window is open.
void WindowCommandsController::UpdateActions()
{
    // A window being closed is hidden before it leaves the list.
    const QList<QMdiSubWindow*> windows = area_.subWindowList();
    const bool any = std::any_of(windows.begin(), windows.end(), [](const QMdiSubWindow* w) { return !w->isHidden(); });
    for (const Id id : {Id::WindowCascade, Id::WindowTileHorizontal, Id::WindowTileVertical, Id::WindowMinimizeAll,
                        Id::WindowArrangeAll})
        commands_.Action(id)->setEnabled(any);
    commands_.Action(Id::FileClose)->setEnabled(area_.currentSubWindow() != nullptr);
}

// The list of open document windows under the window commands, built afresh
// whenever the menu opens; the active one is checked.
void WindowCommandsController::BuildWindowList()
{
    UpdateActions();
    for (QAction* item : windowListItems_) {
        menu_.removeAction(item);
        item->deleteLater();
    }
    windowListItems_.clear();
    const QList<QMdiSubWindow*> windows = area_.subWindowList();
    if (windows.isEmpty())
        return;
    QAction* separator = menu_.addSeparator();
    windowListItems_.push_back(separator);
    int number = 1;
    for (QMdiSubWindow* window : windows) {
        QAction* item = menu_.addAction(QStringLiteral("%1 %2").arg(number++).arg(window->windowTitle()));
        item->setCheckable(true);
        item->setChecked(window == area_.currentSubWindow());
        connect(item, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(window)] {
            if (window)
                area_.setActiveSubWindow(window);
        });
        windowListItems_.push_back(item);
    }
}

void WindowCommandsController::Cascade()
{
    area_.cascadeSubWindows();
}

// Horizontal tiling stacks the windows one above the other, each as wide as
// the area; vertical tiling sets them side by side. Minimised windows stay
// where they are.
void WindowCommandsController::Tile(Qt::Orientation orientation)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area_.subWindowList()) {
        if (window->isVisible() && !window->isMinimized())
            windows.push_back(window);
    }
    if (windows.isEmpty())
        return;
    const QRect area = area_.viewport()->rect();
    const int count = static_cast<int>(windows.size());
    for (int i = 0; i < count; ++i) {
        QRect place;
        if (orientation == Qt::Horizontal) {
            const int top = area.height() * i / count, bottom = area.height() * (i + 1) / count;
            place = QRect(0, top, area.width(), bottom - top);
        } else {
            const int left = area.width() * i / count, right = area.width() * (i + 1) / count;
            place = QRect(left, 0, right - left, area.height());
        }
        windows[i]->showNormal();
        windows[i]->setGeometry(place);
    }
}

void WindowCommandsController::MinimizeAll()
{
    for (QMdiSubWindow* window : area_.subWindowList())
        window->showMinimized();
}

// Lines the minimised windows up along the bottom of the area, left to right
// and upwards when a row is full.
void WindowCommandsController::ArrangeAll()
{
    const QRect area = area_.viewport()->rect();
    int x = 0;
    int y = area.bottom() + 1;
    int rowHeight = 0;
    for (QMdiSubWindow* window : area_.subWindowList()) {
        if (!window->isMinimized())
            continue;
        const QSize size = window->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= rowHeight;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, size.height());
        window->move(x, y - size.height());
        x += size.width();
    }
}

} // namespace vkl
