// The window commands of the main window: cascade, tile across or down,
// minimise and arrange the document windows, the list of open windows under
// them in the window menu, and the commands' states (there only while a
// document window is shown; close only while one is active). It works on the
// document area and the window menu it is given and installs its handlers in
// the command table.
#pragma once

#include "app/MainCommandTable.h"

#include <QObject>

#include <vector>

class QAction;
class QMdiArea;
class QMenu;

namespace vkl {

class WindowCommandsController : public QObject {
public:
    WindowCommandsController(QMdiArea& area, QMenu& windowMenu, MainCommandTable& commands);

    // The commands' enabled states from the windows of the area.
    void UpdateActions();

private:
    void BuildWindowList();
    void Cascade();
    void Tile(Qt::Orientation orientation);
    void MinimizeAll();
    void ArrangeAll();

    QMdiArea& area_;
    QMenu& menu_;
    MainCommandTable& commands_;
    std::vector<QAction*> windowListItems_;
};

} // namespace vkl
