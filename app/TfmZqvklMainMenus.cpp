// The main window's actions, its menu and the window commands.
#include "app/TfmZqvklMain.h"

#include "app/ToolGlyphs.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <algorithm>

namespace {

struct MenuEntry {
    const char* name;
    const char* caption;
};

template <size_t N> void AddItems(QMenu* menu, const MenuEntry (&entries)[N])
{
    for (const MenuEntry& entry : entries)
        menu->addAction(QString::fromUtf8(entry.caption))->setObjectName(QString::fromLatin1(entry.name));
}

} // namespace

QAction* TfmZqvklMain::NewAction(const char* name, const QString& caption, const char* category,
                                 const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setProperty("category", QString::fromLatin1(category));
    action->setShortcut(shortcut);
    action->setIcon(vkl::GlyphIcon(action->objectName()));
    action->setStatusTip(caption);
    // The shortcuts work wherever the focus is in the window.
    addAction(action);
    return action;
}

QAction* TfmZqvklMain::AddItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

// A menu item bound to an action: it shows the action's caption (or its own),
// shortcut, picture and state, and runs the action. Its shortcut counts only
// while the menu itself has the keyboard, so it never competes with the
// action's.
QAction* TfmZqvklMain::AddBoundItem(QMenu* menu, const char* name, QAction* action, const QString& caption)
{
    QAction* item = AddItem(menu, name, caption.isEmpty() ? action->text() : caption);
    item->setShortcut(action->shortcut());
    item->setShortcutContext(Qt::WidgetShortcut);
    item->setIcon(action->icon());
    item->setEnabled(action->isEnabled());
    item->setVisible(action->isVisible());
    item->setProperty("boundAction", action->objectName());
    connect(item, &QAction::triggered, action, &QAction::trigger);
    connect(action, &QAction::changed, item, [item, action] {
        item->setIcon(action->icon());
        item->setEnabled(action->isEnabled());
        item->setVisible(action->isVisible());
    });
    return item;
}

QMenu* TfmZqvklMain::AddSubmenu(QMenu* parent, const char* name, const QString& caption)
{
    QMenu* menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* TfmZqvklMain::MenuItem(const QString& name) const
{
    const QList<QAction*> found = menuBar()->findChildren<QAction*>(name);
    return found.isEmpty() ? nullptr : found.front();
}

void TfmZqvklMain::BuildActions()
{
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };
    actFileNew = NewAction("actFileNew", QStringLiteral("新建"), "File", ctrl(Qt::Key_N));
    actFileOpen = NewAction("actFileOpen", QStringLiteral("打开"), "File", ctrl(Qt::Key_O));
    FileClose1 = NewAction("FileClose1", QStringLiteral("关闭"), "File");
    actFileSave = NewAction("actFileSave", QStringLiteral("保存"), "File", ctrl(Qt::Key_S));
    actFileSaveAs = NewAction("actFileSaveAs", QStringLiteral("另存为"), "File");
    FileExit1 = NewAction("FileExit1", QStringLiteral("E&xit"), "File");
    actEditUndo = NewAction("actEditUndo", QStringLiteral("撤消"), "Edit", ctrl(Qt::Key_Z));
    actEditRedo = NewAction("actEditRedo", QStringLiteral("恢复"), "Edit");
    actEditCut = NewAction("actEditCut", QStringLiteral("剪切"), "Edit", ctrl(Qt::Key_X));
    actEditCopy = NewAction("actEditCopy", QStringLiteral("复制"), "Edit", ctrl(Qt::Key_C));
    actEditPaste = NewAction("actEditPaste", QStringLiteral("粘贴"), "Edit", ctrl(Qt::Key_V));
    WindowCascade1 = NewAction("WindowCascade1", QStringLiteral("层叠"), "Window");
    WindowTileHorizontal1 = NewAction("WindowTileHorizontal1", QStringLiteral("水平"), "Window");
    WindowTileVertical1 = NewAction("WindowTileVertical1", QStringLiteral("垂直"), "Window");
    WindowMinimizeAll1 = NewAction("WindowMinimizeAll1", QStringLiteral("全部最小化"), "Window");
    WindowArrangeAll1 = NewAction("WindowArrangeAll1", QStringLiteral("排列图标"), "Window");
    HelpAbout1 = NewAction("HelpAbout1", QStringLiteral("关于"), "Help");
    modifymove = NewAction("modifymove", QStringLiteral("移动"), "");
    copymove = NewAction("copymove", QStringLiteral("平移复制"), "");
    vklgraset = NewAction("vklgraset", QStringLiteral("总图设置"), "");
    actAllsel = NewAction("actAllsel", QStringLiteral("全选"), "Edit", ctrl(Qt::Key_A));
    actEditDelete = NewAction("actEditDelete", QStringLiteral("删除"), "Edit", ctrl(Qt::Key_Delete));
    actPreview = NewAction("actPreview", QStringLiteral("预览"), "File");
    actPrint = NewAction("actPrint", QStringLiteral("打印"), "File");
    actSaveEmf = NewAction("actSaveEmf", QStringLiteral("导出图片"), "File");
    actZoomin = NewAction("actZoomin", QStringLiteral("缩小"), "Show");
    actZoomOut = NewAction("actZoomOut", QStringLiteral("放大"), "Show");
    actFillformShow = NewAction("actFillformShow", QStringLiteral("满屏"), "Show");
    actRedobili = NewAction("actRedobili", QStringLiteral("恢复前一显示比例"), "Show");
    acLinkhelp = NewAction("acLinkhelp", QStringLiteral("联系客服"), "");

    connect(FileClose1, &QAction::triggered, this, [this] {
        if (QMdiSubWindow* active = ActiveDocumentWindow())
            active->close();
    });
    connect(FileExit1, &QAction::triggered, this, &TfmZqvklMain::FileExit1Execute);
    connect(HelpAbout1, &QAction::triggered, this, &TfmZqvklMain::HelpAbout1Execute);
    connect(acLinkhelp, &QAction::triggered, this, &TfmZqvklMain::acLinkhelpExecute);
    connect(WindowCascade1, &QAction::triggered, this, &TfmZqvklMain::WindowCascade1Execute);
    connect(WindowTileHorizontal1, &QAction::triggered, this, &TfmZqvklMain::WindowTileHorizontal1Execute);
    connect(WindowTileVertical1, &QAction::triggered, this, &TfmZqvklMain::WindowTileVertical1Execute);
    connect(WindowMinimizeAll1, &QAction::triggered, this, &TfmZqvklMain::WindowMinimizeAll1Execute);
    connect(WindowArrangeAll1, &QAction::triggered, this, &TfmZqvklMain::WindowArrangeAll1Execute);
}

void TfmZqvklMain::BuildMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenuzqvkl"));

    File1 = AddSubmenu(nullptr, "File1", QStringLiteral("文件"));
    AddBoundItem(File1, "FileNewItem", actFileNew);
    AddBoundItem(File1, "FileOpenItem", actFileOpen);
    AddBoundItem(File1, "FileCloseItem", FileClose1);
    File1->addSeparator();
    AddBoundItem(File1, "FileSaveItem", actFileSave);
    AddBoundItem(File1, "FileSaveAsItem", actFileSaveAs, QStringLiteral("另存为.."));
    AddBoundItem(File1, "mniSaveEmf", actSaveEmf);
    File1->addSeparator();
    AddBoundItem(File1, "mniPreview", actPreview);
    AddBoundItem(File1, "mniPrint", actPrint);
    File1->addSeparator();
    menuOpenSample = AddItem(File1, "menuOpenSample", QStringLiteral("打开示例文件"));
    menuOpenAutoSavefile = AddItem(File1, "menuOpenAutoSavefile", QStringLiteral("打开自动保存文件"));
    File1->addSeparator();
    FileExitItem = AddBoundItem(File1, "FileExitItem", FileExit1, QStringLiteral("退出"));

    Edit1 = AddSubmenu(nullptr, "Edit1", QStringLiteral("编辑"));
    AddBoundItem(Edit1, "mniEditUndo", actEditUndo);
    AddBoundItem(Edit1, "mniEditRedo", actEditRedo);
    AddBoundItem(Edit1, "mniEditCut", actEditCut);
    AddBoundItem(Edit1, "mniEditCopy", actEditCopy);
    AddBoundItem(Edit1, "mniEditPaste", actEditPaste);
    CopyTobmpmenu = AddItem(Edit1, "CopyTobmpmenu", QStringLiteral("复制为图片"));
    Edit1->addSeparator();
    AddBoundItem(Edit1, "delmenu", actEditDelete);
    AddBoundItem(Edit1, "mniAllsel", actAllsel);

    mniDraw = AddSubmenu(nullptr, "mniDraw", QStringLiteral("绘图"));
    prfToolmenu = AddSubmenu(mniDraw, "prfToolmenu", QStringLiteral("专业工具"));
    const MenuEntry professional[] = {
        {"ZBreaklinemenu", "字线"},
        {"ZhouXianmenu", "轴线"},
        {"BiaoGaoLinemenu", "标高线"},
        {"Gangjinmenu", "钢筋"},
        {"CircleGangjinmenu", "圆型钢筋"},
        {"RectangleGangjinmenu", "矩形钢筋"},
        {"LGangjinmenu", "L形箍筋"},
        {"ZheDuanLinemenu", "折断线"},
        {"JianDaoChengmenu", "剪刀撑"},
        {"Liangmenu", "梁"},
        {"Menjiamenu", "门架"},
        {"Tadiaomenu", "塔吊"},
        {"menuTielu", "铁路线"},
        {"menuDBLineArc", "道路线"},
        {"menuCreateDBCross", "十字路口"},
        {"menuCreateDBThreefork", "三岔路口"},
    };
    AddItems(prfToolmenu, professional);
    creatlinemenu = AddSubmenu(mniDraw, "creatlinemenu", QStringLiteral("线"));
    AddItem(creatlinemenu, "linemenu", QStringLiteral("直线"))->setVisible(false);
    AddItem(creatlinemenu, "breaklinemenu", QStringLiteral("折线"));
    AddItem(creatlinemenu, "menudbline", QStringLiteral("平行线"));
    AddItem(creatlinemenu, "BezierLinemenu", QStringLiteral("贝塞尔曲线"));
    const MenuEntry shapes[] = {
        {"Rectanglemenu", "矩形"}, {"RoundRectmenu", "圆角矩形"}, {"Polygonmenu", "多边形"},
        {"circlemenu", "圆"},      {"Ellipsemenu", "椭圆"},       {"Arcmenu", "圆弧"},
        {"Chordmenu", "弧型"},     {"Piemenu", "扇型"},           {"Mtextmenu", "文本"},
        {"RMtextmenu", "斜文本"},  {"arrowlinemenu", "标称线"},   {"ArrowdbLinemenu", "箭头"},
    };
    AddItems(mniDraw, shapes);

    mniEdit = AddSubmenu(nullptr, "mniEdit", QStringLiteral("修改"));
    AddBoundItem(mniEdit, "vklgraset1", vklgraset);
    AddBoundItem(mniEdit, "movemenu", modifymove);
    AddBoundItem(mniEdit, "mniMovecopy", copymove);
    AddItem(mniEdit, "rotatememu", QStringLiteral("旋转"));
    AddItem(mniEdit, "mirrormenu", QStringLiteral("镜像"));
    AddItem(mniEdit, "addpointmenu", QStringLiteral("加点"));
    AddItem(mniEdit, "delpointmenu", QStringLiteral("删点"));
    mniEdit->addSeparator();
    AddItem(mniEdit, "filletmenu", QStringLiteral("圆角"));
    AddItem(mniEdit, "breakpointmenu", QStringLiteral("断开"));
    menuclosebreakline = AddItem(mniEdit, "menuclosebreakline", QStringLiteral("闭合"));
    AddItem(mniEdit, "linkmenu", QStringLiteral("连接"));
    menuzuhe = AddSubmenu(mniEdit, "menuzuhe", QStringLiteral("组合"));
    zuhemenu = AddItem(menuzuhe, "zuhemenu", QStringLiteral("组合"));
    cancelzuhemenu = AddItem(menuzuhe, "cancelzuhemenu", QStringLiteral("取消组合"));
    hechengmenu = AddSubmenu(mniEdit, "hechengmenu", QStringLiteral("合成"));
    hechengsubmenu = AddItem(hechengmenu, "hechengsubmenu", QStringLiteral("合成"));
    fenjiesubmenu = AddItem(hechengmenu, "fenjiesubmenu", QStringLiteral("分解"));
    menutransEntity = AddItem(mniEdit, "menutransEntity", QStringLiteral("转换"));
    playtopmenu = AddItem(mniEdit, "playtopmenu", QStringLiteral("置于顶部"));
    playbottommenu = AddItem(mniEdit, "playbottommenu", QStringLiteral("置于底部"));
    menusavewmf = AddItem(mniEdit, "menusavewmf", QStringLiteral("存为图片"));
    menusavewmf->setVisible(false);
    shuxingmenu = AddItem(mniEdit, "shuxingmenu", QStringLiteral("图元属性"));

    menuTuku = AddSubmenu(nullptr, "menuTuku", QStringLiteral("图库"));
    menuOpentk = AddItem(menuTuku, "menuOpentk", QStringLiteral("打开/关闭图库"));
    menuMangetuku = AddItem(menuTuku, "menuMangetuku", QStringLiteral("图库管理"));
    menusavetuku = AddItem(menuTuku, "menusavetuku", QStringLiteral("存为图块"));
    mniBrushStyleManage = AddItem(menuTuku, "mniBrushStyleManage", QStringLiteral("填充样式库管理"));
    mniGetCusStyleEntity = AddItem(menuTuku, "mniGetCusStyleEntity", QStringLiteral("提取填充图形"));
    mniSavebsStyle = AddItem(menuTuku, "mniSavebsStyle", QStringLiteral("存为填充样式"));

    N4 = AddSubmenu(nullptr, "N4", QStringLiteral("显示"));
    menumove = AddItem(N4, "menumove", QStringLiteral("平移"));
    AddBoundItem(N4, "mniZoomOut", actZoomOut);
    AddBoundItem(N4, "mniZoomin", actZoomin);
    fillformmenu = AddItem(N4, "fillformmenu", QStringLiteral("满屏显示"));
    AddBoundItem(N4, "mniRedobili", actRedobili);

    Window1 = AddSubmenu(nullptr, "Window1", QStringLiteral("窗口"));
    for (QAction* action :
         {WindowCascade1, WindowTileHorizontal1, WindowTileVertical1, WindowMinimizeAll1, WindowArrangeAll1})
        Window1->addAction(action);
    connect(Window1, &QMenu::aboutToShow, this, &TfmZqvklMain::BuildWindowList);

    Helpmenu = AddSubmenu(nullptr, "Helpmenu", QStringLiteral("帮助"));
    menuHelp = AddItem(Helpmenu, "menuHelp", QStringLiteral("帮助"));
    AddBoundItem(Helpmenu, "HelpAboutItem", HelpAbout1);
    menuLinkHelp = AddBoundItem(Helpmenu, "menuLinkHelp", acLinkhelp);
    connect(menuHelp, &QAction::triggered, this, &TfmZqvklMain::menuHelpClick);
}

// The window commands are there only while a document window is open.
void TfmZqvklMain::UpdateWindowActions()
{
    // A window being closed is hidden before it leaves the list.
    const QList<QMdiSubWindow*> windows = MdiClient->subWindowList();
    const bool any = std::any_of(windows.begin(), windows.end(), [](const QMdiSubWindow* w) { return !w->isHidden(); });
    for (QAction* action :
         {WindowCascade1, WindowTileHorizontal1, WindowTileVertical1, WindowMinimizeAll1, WindowArrangeAll1})
        action->setEnabled(any);
    FileClose1->setEnabled(ActiveDocumentWindow() != nullptr);
}

// The list of open document windows under the window commands, built afresh
// whenever the menu opens; the active one is checked.
void TfmZqvklMain::BuildWindowList()
{
    UpdateWindowActions();
    for (QAction* item : windowListItems_) {
        Window1->removeAction(item);
        item->deleteLater();
    }
    windowListItems_.clear();
    const QList<QMdiSubWindow*> windows = MdiClient->subWindowList();
    if (windows.isEmpty())
        return;
    QAction* separator = Window1->addSeparator();
    windowListItems_.push_back(separator);
    int number = 1;
    for (QMdiSubWindow* window : windows) {
        QAction* item = Window1->addAction(QStringLiteral("%1 %2").arg(number++).arg(window->windowTitle()));
        item->setCheckable(true);
        item->setChecked(window == ActiveDocumentWindow());
        connect(item, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(window)] {
            if (window)
                MdiClient->setActiveSubWindow(window);
        });
        windowListItems_.push_back(item);
    }
}

void TfmZqvklMain::WindowCascade1Execute()
{
    MdiClient->cascadeSubWindows();
}

void TfmZqvklMain::WindowTileHorizontal1Execute()
{
    TileSubWindows(Qt::Horizontal);
}

void TfmZqvklMain::WindowTileVertical1Execute()
{
    TileSubWindows(Qt::Vertical);
}

// Horizontal tiling stacks the windows one above the other, each as wide as
// the area; vertical tiling sets them side by side. Minimised windows stay
// where they are.
void TfmZqvklMain::TileSubWindows(Qt::Orientation orientation)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : MdiClient->subWindowList()) {
        if (window->isVisible() && !window->isMinimized())
            windows.push_back(window);
    }
    if (windows.isEmpty())
        return;
    const QRect area = MdiClient->viewport()->rect();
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

void TfmZqvklMain::WindowMinimizeAll1Execute()
{
    for (QMdiSubWindow* window : MdiClient->subWindowList())
        window->showMinimized();
}

// Lines the minimised windows up along the bottom of the area, left to right
// and upwards when a row is full.
void TfmZqvklMain::WindowArrangeAll1Execute()
{
    const QRect area = MdiClient->viewport()->rect();
    int x = 0;
    int y = area.bottom() + 1;
    int rowHeight = 0;
    for (QMdiSubWindow* window : MdiClient->subWindowList()) {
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
