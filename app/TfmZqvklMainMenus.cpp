// The main window's actions, its menu and the window commands.
#include "app/TfmZqvklMain.h"

#include "app/ToolGlyphs.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

using Id = vkl::MainCommand;

} // namespace

// AddBoundItem uses the result without a null check, and the Window menu adds it as it comes, so
// the id must already have an action registered through commands_.SetAction.
QAction* TfmZqvklMain::CommandAction(vkl::MainCommand id) const
{
    return commands_.Action(id);
}

void TfmZqvklMain::RunCommand(vkl::MainCommand id)
{
    commands_.Trigger(id);
}

void TfmZqvklMain::SetCommandHandler(vkl::MainCommand id, std::function<void()> handler)
{
    commands_.SetHandler(id, std::move(handler));
}

// The frame's actions, one for each action row of the command table.
void TfmZqvklMain::BuildActions()
{
    // Rows of another kind get no action here. A command of that sort gets its menu item as its
    // action when BuildMenus calls AddCommandItem for it. Since AddBoundItem looks up the actions
    // registered in this loop, the loop has to run before BuildMenus.
    for (const vkl::MainCommandRow& row : vkl::MainCommandRows()) {
        if (row.kind != vkl::MainCommandKind::Action)
            continue;
        const QString caption = vkl::CommandCaption(row);
        auto* action = new QAction(caption, this);
        // The name must be set before the icon, because GlyphIcon is given the action's
        // objectName. AddBoundItem later copies the same name into the item's "boundAction"
        // property.
        action->setObjectName(QString::fromLatin1(row.name));
        action->setProperty("category", QString::fromLatin1(row.category));
        action->setShortcut(vkl::CommandShortcut(row));
        action->setIcon(vkl::GlyphIcon(action->objectName()));
        action->setStatusTip(caption);
        // The shortcuts work wherever the focus is in the window.
        addAction(action);
        // Registering under the row's id is what ties the action to the table; the window, as its
        // parent, owns the action.
        commands_.SetAction(row.id, action);
    }

    // The active window is looked up when the command runs, not when the handler is set, so the
    // command follows the user from drawing to drawing and does nothing when none is open.
    SetCommandHandler(Id::FileClose, [this] {
        if (QMdiSubWindow* active = ActiveDocumentWindow())
            active->close();
    });
    SetCommandHandler(Id::FileExit, [this] { FileExit1Execute(); });
    SetCommandHandler(Id::HelpAbout, [this] { HelpAbout1Execute(); });
    SetCommandHandler(Id::LinkHelp, [this] { acLinkhelpExecute(); });
}

// The menu owns the new item, so callers may keep the returned pointer only as long as the menu
// lives. Items appear in the order of the calls.
QAction* TfmZqvklMain::AddItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

// Unlike AddBoundItem, this makes the menu item itself the command's action: name and caption come
// from the table row, and the item is registered under the id. No shortcut or icon is set here.
QAction* TfmZqvklMain::AddCommandItem(QMenu* menu, vkl::MainCommand id)
{
    const vkl::MainCommandRow& row = vkl::RowOf(id);
    QAction* item = AddItem(menu, row.name, vkl::CommandCaption(row));
    commands_.SetAction(id, item);
    return item;
}

// A menu item bound to an action: it shows the action's caption (or its own),
// shortcut, picture and state, and runs the action. Its shortcut counts only
// while the menu itself has the keyboard, so it never competes with the
// action's.
QAction* TfmZqvklMain::AddBoundItem(QMenu* menu, const char* name, vkl::MainCommand id, const QString& caption)
{
    QAction* action = CommandAction(id);
    // The caption is read once. "另存为.." for FileSaveAs replaces the action's text, while FileSave
    // passes none and takes it over. A later change of the action's text does not reach the item.
    QAction* item = AddItem(menu, name, caption.isEmpty() ? action->text() : caption);
    item->setShortcut(action->shortcut());
    item->setShortcutContext(Qt::WidgetShortcut);
    item->setIcon(action->icon());
    item->setEnabled(action->isEnabled());
    item->setVisible(action->isVisible());
    item->setProperty("boundAction", action->objectName());
    // The item has no handler of its own. Choosing it triggers the action, so menu, shortcut and
    // any other user of the action take the same path.
    connect(item, &QAction::triggered, action, &QAction::trigger);
    // Passing the item as context ends the connection when either object is destroyed, so the
    // captured pointers cannot dangle. Only picture, enabled state and visibility are followed;
    // the shortcut keeps its value from the time the menu was built.
    connect(action, &QAction::changed, item, [item, action] {
        item->setIcon(action->icon());
        item->setEnabled(action->isEnabled());
        item->setVisible(action->isVisible());
    });
    return item;
}

// A null parent puts the menu on the menu bar, otherwise it becomes a submenu of the parent. The
// menu and the action that represents it share one name, so a lookup by name must also give the
// type, QMenu or QAction.
QMenu* TfmZqvklMain::AddSubmenu(QMenu* parent, const char* name, const QString& caption)
{
    QMenu* menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

// The menu bar: its menus in order, each item a command of the table (an item
// bound to an action, or the command's own item), separators between groups.
void TfmZqvklMain::BuildMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenuzqvkl"));
    // Adds own items in list order and drops the returned pointers. An item that needs further
    // setup, such as the hidden Line entry, is therefore added by a direct AddCommandItem call.
    const auto addCommands = [this](QMenu* menu, std::initializer_list<Id> ids) {
        for (const Id id : ids)
            AddCommandItem(menu, id);
    };

    File1 = AddSubmenu(nullptr, "File1", QStringLiteral("文件"));
    AddBoundItem(File1, "FileNewItem", Id::FileNew);
    AddBoundItem(File1, "FileOpenItem", Id::FileOpen);
    AddBoundItem(File1, "FileCloseItem", Id::FileClose);
    File1->addSeparator();
    AddBoundItem(File1, "FileSaveItem", Id::FileSave);
    AddBoundItem(File1, "FileSaveAsItem", Id::FileSaveAs, QStringLiteral("另存为.."));
    AddBoundItem(File1, "mniSaveEmf", Id::ExportPicture);
    File1->addSeparator();
    AddBoundItem(File1, "mniPreview", Id::Preview);
    AddBoundItem(File1, "mniPrint", Id::Print);
    File1->addSeparator();
    addCommands(File1, {Id::OpenSample, Id::OpenAutoSave});
    File1->addSeparator();
    FileExitItem = AddBoundItem(File1, "FileExitItem", Id::FileExit, QStringLiteral("退出"));

    Edit1 = AddSubmenu(nullptr, "Edit1", QStringLiteral("编辑"));
    AddBoundItem(Edit1, "mniEditUndo", Id::EditUndo);
    AddBoundItem(Edit1, "mniEditRedo", Id::EditRedo);
    AddBoundItem(Edit1, "mniEditCut", Id::EditCut);
    AddBoundItem(Edit1, "mniEditCopy", Id::EditCopy);
    AddBoundItem(Edit1, "mniEditPaste", Id::EditPaste);
    AddCommandItem(Edit1, Id::CopyAsPicture);
    Edit1->addSeparator();
    AddBoundItem(Edit1, "delmenu", Id::EditDelete);
    AddBoundItem(Edit1, "mniAllsel", Id::SelectAll);

    mniDraw = AddSubmenu(nullptr, "mniDraw", QStringLiteral("绘图"));
    prfToolmenu = AddSubmenu(mniDraw, "prfToolmenu", QStringLiteral("专业工具"));
    addCommands(prfToolmenu, {Id::LetterLine, Id::AxisLine, Id::LevelLine, Id::Rebar, Id::CircleStirrup,
                              Id::RectangleStirrup, Id::LStirrup, Id::BreakMark, Id::CrossBrace, Id::Beam,
                              Id::GantryFrame, Id::Crane, Id::Railway, Id::Road, Id::Crossroads, Id::ThreeWayJunction});
    creatlinemenu = AddSubmenu(mniDraw, "creatlinemenu", QStringLiteral("线"));
    // The item is hidden but still created, so Id::Line has a registered action like its
    // neighbours.
    AddCommandItem(creatlinemenu, Id::Line)->setVisible(false);
    addCommands(creatlinemenu, {Id::BreakLine, Id::DoubleLine, Id::BezierLine});
    addCommands(mniDraw, {Id::Rectangle, Id::RoundRect, Id::Polygon, Id::Circle, Id::Ellipse, Id::Arc, Id::Chord,
                          Id::Pie, Id::Text, Id::SlantText, Id::ArrowLine, Id::ArrowDoubleLine});

    mniEdit = AddSubmenu(nullptr, "mniEdit", QStringLiteral("修改"));
    AddBoundItem(mniEdit, "vklgraset1", Id::DrawingSettings);
    AddBoundItem(mniEdit, "movemenu", Id::SelectTool);
    AddBoundItem(mniEdit, "mniMovecopy", Id::MoveCopy);
    addCommands(mniEdit, {Id::Rotate, Id::Mirror, Id::AddPoint, Id::DeletePoint});
    mniEdit->addSeparator();
    addCommands(mniEdit, {Id::Fillet, Id::BreakPoint, Id::CloseLines, Id::Link});
    menuzuhe = AddSubmenu(mniEdit, "menuzuhe", QStringLiteral("组合"));
    addCommands(menuzuhe, {Id::Group, Id::Ungroup});
    hechengmenu = AddSubmenu(mniEdit, "hechengmenu", QStringLiteral("合成"));
    addCommands(hechengmenu, {Id::Compose, Id::Decompose});
    addCommands(mniEdit, {Id::ConvertEntity, Id::BringToTop, Id::SendToBottom});
    AddCommandItem(mniEdit, Id::SavePicture)->setVisible(false);
    AddCommandItem(mniEdit, Id::EntityProperties);

    menuTuku = AddSubmenu(nullptr, "menuTuku", QStringLiteral("图库"));
    addCommands(menuTuku, {Id::OpenLibrary, Id::ManageLibrary, Id::SaveBlock, Id::ManageFillStyles,
                           Id::ExtractFillEntities, Id::SaveFillStyle});

    N4 = AddSubmenu(nullptr, "N4", QStringLiteral("显示"));
    AddCommandItem(N4, Id::Pan);
    AddBoundItem(N4, "mniZoomOut", Id::ZoomOut);
    AddBoundItem(N4, "mniZoomin", Id::ZoomIn);
    AddCommandItem(N4, Id::FillFormItem);
    AddBoundItem(N4, "mniRedobili", Id::PreviousZoom);

    Window1 = AddSubmenu(nullptr, "Window1", QStringLiteral("窗口"));
    // These entries are the window's actions themselves, not bound copies, so caption, shortcut
    // and state need no syncing.
    for (const Id id : {Id::WindowCascade, Id::WindowTileHorizontal, Id::WindowTileVertical, Id::WindowMinimizeAll,
                        Id::WindowArrangeAll})
        Window1->addAction(CommandAction(id));

    Helpmenu = AddSubmenu(nullptr, "Helpmenu", QStringLiteral("帮助"));
    AddCommandItem(Helpmenu, Id::Help);
    AddBoundItem(Helpmenu, "HelpAboutItem", Id::HelpAbout);
    menuLinkHelp = AddBoundItem(Helpmenu, "menuLinkHelp", Id::LinkHelp);
    // Help has its own menu item, made above by AddCommandItem, and gets its handler here; the
    // handlers of HelpAbout and LinkHelp are set in BuildActions along with their actions.
    SetCommandHandler(Id::Help, [this] { menuHelpClick(); });
}
