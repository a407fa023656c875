// The main window's frame: actions, menus, the two tool groups, the symbol
// panel's place, the window commands, the prompt read-outs and the about box.
#include "app/StartUp.h"
#include "app/TAboutBox.h"
#include "app/TUpDown.h"
#include "app/TfmZqvklMain.h"
#include "app/ToolGlyphs.h"
#include "foundation/base/Utilities.h"
#include "support/MainWindowHelpers.h"
#include "support/TempDir.h"
#include "support/WindowHelpers.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDesktopServices>
#include <QDir>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks the main window from the outside: widgets, menus and actions are looked up by object name
// or by command, driven by triggers, clicks or direct calls, and then read back for text, state or
// geometry. The window starts hidden, which is enough for captions and menu contents; tests that
// depend on layout, real visibility or document windows call ShowWindow() first.
// AddDocumentWindow() supplies the document windows that some commands need before they act, and
// ItemsOf() turns a menu into a list of strings that compares in one step. Some tests write
// pictures to app-grabs under the working directory, and two rebuild the window after the
// application's fonts have been set up.
class MainWindowTest : public vkl::test::MainWindowFixture {
protected:
    MainWindowTest() : MainWindowFixture(AtStart::Hidden) {}

    // A stand-in document window in the MDI area.
    QMdiSubWindow* AddDocumentWindow(const QString& title)
    {
        // The MDI area wraps this widget in a subwindow and takes it over, so tests don't delete
        // it. Its minimum must stay well below half the area, since the tiling test expects exact
        // halves and a larger minimum would stop a window from shrinking that far.
        auto* content = new QWidget;
        content->setMinimumSize(50, 50);
        QMdiSubWindow* sub = vkl::test::Control<QMdiArea>(*window, "MdiClient")->addSubWindow(content);
        sub->setWindowTitle(title);
        // A child added to a parent that is already visible stays hidden until it is shown, so
        // without this call the tiling and activation tests would work on an invisible window.
        sub->show();
        return sub;
    }

    // Names and texts of the items of a menu, separators as "-", hidden
    // items left out.
    static QStringList ItemsOf(const QMenu* menu)
    {
        QStringList items;
        for (const QAction* action : menu->actions()) {
            // Tested before the separator check, so a hidden separator is dropped too and leaves
            // no "-" in the result.
            if (!action->isVisible())
                continue;
            // A submenu appears here through its menu action, so that action must carry the
            // submenu's object name: the list for mniDraw expects "prfToolmenu=专业工具", and the same
            // name finds the QMenu itself.
            items << (action->isSeparator() ? QStringLiteral("-") : action->objectName() + u'=' + action->text());
        }
        return items;
    }
};

// Pins the table that menus and tool bar draw on. The names and captions of the two zoom actions
// pair up crosswise: actZoomin carries 缩小 (smaller) and actZoomOut carries 放大 (larger). The N4
// menu follows the same pairing, so both places have to change together.
TEST_F(MainWindowTest, ActionsCarryTheirCaptionsCategoriesAndShortcuts)
{
    const struct {
        const char* name;
        const char* caption;
        const char* category;
        const char* shortcut;
    } actions[] = {
        {"actFileNew", "新建", "File", "Ctrl+N"},
        {"actFileOpen", "打开", "File", "Ctrl+O"},
        {"FileClose1", "关闭", "File", ""},
        {"actFileSave", "保存", "File", "Ctrl+S"},
        {"actFileSaveAs", "另存为", "File", ""},
        {"FileExit1", "E&xit", "File", ""},
        {"actEditUndo", "撤消", "Edit", "Ctrl+Z"},
        {"actEditRedo", "恢复", "Edit", ""},
        {"actEditCut", "剪切", "Edit", "Ctrl+X"},
        {"actEditCopy", "复制", "Edit", "Ctrl+C"},
        {"actEditPaste", "粘贴", "Edit", "Ctrl+V"},
        {"WindowCascade1", "层叠", "Window", ""},
        {"WindowTileHorizontal1", "水平", "Window", ""},
        {"WindowTileVertical1", "垂直", "Window", ""},
        {"WindowMinimizeAll1", "全部最小化", "Window", ""},
        {"WindowArrangeAll1", "排列图标", "Window", ""},
        {"HelpAbout1", "关于", "Help", ""},
        {"vklgraset", "总图设置", "", ""},
        {"actAllsel", "全选", "Edit", "Ctrl+A"},
        {"actEditDelete", "删除", "Edit", "Ctrl+Del"},
        {"actPreview", "预览", "File", ""},
        {"actPrint", "打印", "File", ""},
        {"actSaveEmf", "导出图片", "File", ""},
        {"actZoomin", "缩小", "Show", ""},
        {"actZoomOut", "放大", "Show", ""},
        {"actFillformShow", "满屏", "Show", ""},
        {"actRedobili", "恢复前一显示比例", "Show", ""},
        {"acLinkhelp", "联系客服", "", ""},
    };
    for (const auto& expected : actions) {
        // Only direct children of the window count, so an action that moves under a menu or panel
        // fails here even if a recursive search would still find it.
        const auto* action =
            window->findChild<QAction*>(QString::fromLatin1(expected.name), Qt::FindDirectChildrenOnly);
        // Ends the test at the first missing name, because the lines below dereference the
        // pointer.
        ASSERT_NE(action, nullptr) << expected.name;
        // Captions go through fromUtf8 because they hold Chinese text; names, categories and
        // shortcuts are plain ASCII, for which fromLatin1 is enough.
        EXPECT_EQ(action->text(), QString::fromUtf8(expected.caption)) << expected.name;
        EXPECT_EQ(action->property("category").toString(), QString::fromLatin1(expected.category)) << expected.name;
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(expected.shortcut))) << expected.name;
        // Shortcuts work anywhere in the window.
        EXPECT_TRUE(window->actions().contains(const_cast<QAction*>(action))) << expected.name;
    }
    // These two are looked up recursively and only for existence, so neither their parent nor
    // their captions are pinned.
    EXPECT_NE(window->findChild<QAction*>(QStringLiteral("modifymove")), nullptr);
    EXPECT_NE(window->findChild<QAction*>(QStringLiteral("copymove")), nullptr);
}

// Compares name and caption together and in bar order, so moving, renaming or retitling a menu
// fails here. Visibility is not looked at, unlike in ItemsOf().
TEST_F(MainWindowTest, MenuBarHoldsTheMenusInOrder)
{
    QStringList menus;
    for (const QAction* action : window->menuBar()->actions())
        menus << action->objectName() + u'=' + action->text();
    EXPECT_EQ(menus, QStringList({"File1=文件", "Edit1=编辑", "mniDraw=绘图", "mniEdit=修改", "menuTuku=图库",
                                  "N4=显示", "Window1=窗口", "Helpmenu=帮助"}));
}

// Menu items have object names and sometimes captions of their own: the item reads 另存为.. while its
// action reads 另存为, and 退出 stands in the menu where the action has E&xit. Changing an action's
// caption therefore does not settle what the menu shows.
TEST_F(MainWindowTest, FileAndEditMenusListTheirItems)
{
    EXPECT_EQ(ItemsOf(vkl::test::Control<QMenu>(*window, "File1")),
              QStringList({"FileNewItem=新建", "FileOpenItem=打开", "FileCloseItem=关闭", "-", "FileSaveItem=保存",
                           "FileSaveAsItem=另存为..", "mniSaveEmf=导出图片", "-", "mniPreview=预览", "mniPrint=打印",
                           "-", "menuOpenSample=打开示例文件", "menuOpenAutoSavefile=打开自动保存文件", "-",
                           "FileExitItem=退出"}));
    EXPECT_EQ(ItemsOf(vkl::test::Control<QMenu>(*window, "Edit1")),
              QStringList({"mniEditUndo=撤消", "mniEditRedo=恢复", "mniEditCut=剪切", "mniEditCopy=复制",
                           "mniEditPaste=粘贴", "CopyTobmpmenu=复制为图片", "-", "delmenu=删除", "mniAllsel=全选"}));
    // A bound item shows its action's shortcut and runs the action.
    QAction* newItem = vkl::test::MenuItemNamed(*window, QStringLiteral("FileNewItem"));
    EXPECT_EQ(newItem->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    // The spy watches the command's action, not the menu item, so a count of 1 shows that the item
    // passes its trigger on, and does so once rather than twice.
    QSignalSpy triggered(window->CommandAction(vkl::MainCommand::FileNew), &QAction::triggered);
    // 新建 asks for the drawing's settings first; cancelled here.
    vkl::test::WhenModal([](QWidget* form) { static_cast<QDialog*>(form)->reject(); });
    newItem->trigger();
    EXPECT_EQ(triggered.count(), 1);
}

// Covers the nested menus as well as their parents; each submenu is one entry in its parent's list
// and is then checked separately by its own name.
TEST_F(MainWindowTest, DrawAndModifyMenusListTheirItems)
{
    EXPECT_EQ(ItemsOf(vkl::test::Control<QMenu>(*window, "prfToolmenu")),
              QStringList({"ZBreaklinemenu=字线", "ZhouXianmenu=轴线", "BiaoGaoLinemenu=标高线", "Gangjinmenu=钢筋",
                           "CircleGangjinmenu=圆型钢筋", "RectangleGangjinmenu=矩形钢筋", "LGangjinmenu=L形箍筋",
                           "ZheDuanLinemenu=折断线", "JianDaoChengmenu=剪刀撑", "Liangmenu=梁", "Menjiamenu=门架",
                           "Tadiaomenu=塔吊", "menuTielu=铁路线", "menuDBLineArc=道路线", "menuCreateDBCross=十字路口",
                           "menuCreateDBThreefork=三岔路口"}));
    // "直线" is there but hidden.
    EXPECT_EQ(ItemsOf(vkl::test::Control<QMenu>(*window, "creatlinemenu")),
              QStringList({"breaklinemenu=折线", "menudbline=平行线", "BezierLinemenu=贝塞尔曲线"}));
    // ItemsOf() leaves out hidden entries, so the list above cannot tell a hidden item from a
    // missing one. This line shows that the command's action still exists.
    EXPECT_NE(window->CommandAction(vkl::MainCommand::Line), nullptr);
    EXPECT_EQ(ItemsOf(vkl::test::Control<QMenu>(*window, "mniDraw")),
              QStringList({"prfToolmenu=专业工具", "creatlinemenu=线", "Rectanglemenu=矩形", "RoundRectmenu=圆角矩形",
                           "Polygonmenu=多边形", "circlemenu=圆", "Ellipsemenu=椭圆", "Arcmenu=圆弧", "Chordmenu=弧型",
                           "Piemenu=扇型", "Mtextmenu=文本", "RMtextmenu=斜文本", "arrowlinemenu=标称线",
                           "ArrowdbLinemenu=箭头"}));
    EXPECT_EQ(ItemsOf(vkl::test::Control<QMenu>(*window, "mniEdit")),
              QStringList({"vklgraset1=总图设置", "movemenu=移动", "mniMovecopy=平移复制", "rotatememu=旋转",
                           "mirrormenu=镜像", "addpointmenu=加点", "delpointmenu=删点", "-", "filletmenu=圆角",
                           "breakpointmenu=断开", "menuclosebreakline=闭合", "linkmenu=连接", "menuzuhe=组合",
                           "hechengmenu=合成", "menutransEntity=转换", "playtopmenu=置于顶部",
                           "playbottommenu=置于底部", "shuxingmenu=图元属性"}));
    // Explains a gap in the list above: this action is hidden, so ItemsOf() skips it. Making it
    // visible would need a matching entry in the expected list.
    EXPECT_FALSE(window->CommandAction(vkl::MainCommand::SavePicture)->isVisible());
    EXPECT_EQ(ItemsOf(vkl::test::Control<QMenu>(*window, "menuzuhe")),
              QStringList({"zuhemenu=组合", "cancelzuhemenu=取消组合"}));
    EXPECT_EQ(ItemsOf(vkl::test::Control<QMenu>(*window, "hechengmenu")),
              QStringList({"hechengsubmenu=合成", "fenjiesubmenu=分解"}));
}

// The Window menu is read here without having been opened, so it holds just its five commands; the
// separator and the document windows are added when the menu is about to show.
TEST_F(MainWindowTest, LibraryViewWindowAndHelpMenusListTheirItems)
{
    EXPECT_EQ(ItemsOf(vkl::test::Control<QMenu>(*window, "menuTuku")),
              QStringList({"menuOpentk=打开/关闭图库", "menuMangetuku=图库管理", "menusavetuku=存为图块",
                           "mniBrushStyleManage=填充样式库管理", "mniGetCusStyleEntity=提取填充图形",
                           "mniSavebsStyle=存为填充样式"}));
    EXPECT_EQ(ItemsOf(vkl::test::Control<QMenu>(*window, "N4")),
              QStringList({"menumove=平移", "mniZoomOut=放大", "mniZoomin=缩小", "fillformmenu=满屏显示",
                           "mniRedobili=恢复前一显示比例"}));
    EXPECT_EQ(ItemsOf(vkl::test::Control<QMenu>(*window, "Window1")),
              QStringList({"WindowCascade1=层叠", "WindowTileHorizontal1=水平", "WindowTileVertical1=垂直",
                           "WindowMinimizeAll1=全部最小化", "WindowArrangeAll1=排列图标"}));
    EXPECT_EQ(ItemsOf(vkl::test::Control<QMenu>(*window, "Helpmenu")),
              QStringList({"menuHelp=帮助", "HelpAboutItem=关于", "menuLinkHelp=联系客服"}));
}

// QAction::isVisible() reports the action's own flag, so these checks hold although the window
// itself has not been shown.
TEST_F(MainWindowTest, WithoutMarkerFileHelpAndServiceLinkShow)
{
    EXPECT_TRUE(vkl::test::Control<QMenu>(*window, "Helpmenu")->menuAction()->isVisible());
    EXPECT_TRUE(vkl::test::Control<QAction>(*window, "menuLinkHelp")->isVisible());
    // The title ends in the version text read from the running executable. The expected value
    // calls the same function, so the test need not change when the version does.
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("ZqtrVkl 施工平面图 ") + GetFileVersionText(QCoreApplication::applicationFilePath()));
}

// Two groups exist because a tool can be pressed in the palette and another in the strip at the
// same time. The palette has 43 buttons and the strip 8, and the select tool has one in both:
// movebut and movebut1.
TEST_F(MainWindowTest, PaletteAndBottomStripAreSeparateExclusiveGroups)
{
    const QStringList palette = {"movebut",
                                 "Breaklinebut",
                                 "dblinebut",
                                 "BezierLinebut",
                                 "AllEntitybut",
                                 "arcbut",
                                 "Rectanglebut",
                                 "RoundRectbut",
                                 "Polygonbut",
                                 "Circlebut",
                                 "Ellipsebut",
                                 "Chordbut",
                                 "Piebut",
                                 "MTextbut",
                                 "picturebut",
                                 "btnCreateGrid",
                                 "arrowlinebut",
                                 "ArrowdbLinebut",
                                 "tulibut",
                                 "ZBreaklinebut",
                                 "BYBreaklinebut",
                                 "ZhouXianbut",
                                 "ZheDuanLinebut",
                                 "BiaoGaoLinebut",
                                 "tadiaobut",
                                 "Menjiabut",
                                 "JianDaoChengbut",
                                 "Liangbut",
                                 "RectangleGangjinbut",
                                 "Gangjinbut",
                                 "LGangjinbut",
                                 "CircleGangjinbut",
                                 "btnCreateDBCross",
                                 "btnCreateDBLineArc",
                                 "btnCreateDBThreefork",
                                 "btnCreateTielu",
                                 "btnCreateFlowLine",
                                 "btnCreateRectFlowChart",
                                 "btnCreateDiamondFlowChart",
                                 "btnCreateRRectFlowChart",
                                 "btnCreateEllipseFlowChart",
                                 "btnCreateRoudRectFlowChart",
                                 "btnCrtCircleFlowChart"};
    ASSERT_TRUE(vkl::test::Control<QButtonGroup>(*window, "FPaletteGroup")->exclusive());
    ASSERT_TRUE(vkl::test::Control<QButtonGroup>(*window, "FBottomGroup")->exclusive());
    QStringList grouped;
    // QButtonGroup returns its buttons in the order they were added, so the comparison pins the
    // order of creation as well as the membership.
    for (QAbstractButton* button : vkl::test::Control<QButtonGroup>(*window, "FPaletteGroup")->buttons()) {
        grouped << button->objectName();
        EXPECT_EQ(button->parentWidget(), vkl::test::Control<QWidget>(*window, "pnlBaseTools"));
        EXPECT_EQ(button->size(), QSize(48, 48));
    }
    EXPECT_EQ(grouped, palette);
    QStringList strip;
    for (QAbstractButton* button : vkl::test::Control<QButtonGroup>(*window, "FBottomGroup")->buttons())
        strip << button->objectName();
    EXPECT_EQ(strip, QStringList({"movebut1", "rotatebut", "btnMirrorCmd", "addpointbut", "delpointbut", "filletbut",
                                  "breakposbut", "linkbut"}));
    // These run a command and do not stay pressed. Being uncheckable, they cannot take part in the
    // strip's exclusive choice, which is why they are absent from the group's list above.
    for (const char* plain : {"btnMovecopy", "closebreaklinebut", "playbottombut", "playtopbut", "zuhebut"}) {
        QToolButton* button = vkl::test::Control<QToolButton>(*window, QString::fromLatin1(plain));
        ASSERT_NE(button, nullptr) << plain;
        EXPECT_FALSE(button->isCheckable()) << plain;
        EXPECT_EQ(button->size(), QSize(28, 28)) << plain;
    }
    EXPECT_EQ(vkl::test::Control<QToolButton>(*window, "zuhebut")->toolTip(), QStringLiteral("组合"));
    EXPECT_EQ(vkl::test::Control<QToolButton>(*window, QStringLiteral("breakposbut"))->toolTip(),
              QStringLiteral("断开(按SHift在点上断开)"));
    EXPECT_EQ(vkl::test::Control<QLabel>(*window, "pnlSplit2")->text(), QStringLiteral("专业工具"));
    EXPECT_EQ(vkl::test::Control<QLabel>(*window, "pnlSplit1")->text(), QStringLiteral("流程图工具"));

    // At start the select button shows pressed; pressing a palette button
    // releases it but leaves the strip alone, and the other way round.
    EXPECT_TRUE(vkl::test::Control<QToolButton>(*window, "movebut")->isChecked());
    // setChecked() is used rather than click() because it emits no clicked signal. What is seen is
    // the groups' own exclusivity; a real click on rotatebut would also press movebut and blur the
    // result.
    vkl::test::Control<QToolButton>(*window, "rotatebut")->setChecked(true);
    vkl::test::Control<QToolButton>(*window, QStringLiteral("Rectanglebut"))->setChecked(true);
    EXPECT_FALSE(vkl::test::Control<QToolButton>(*window, "movebut")->isChecked());
    EXPECT_TRUE(vkl::test::Control<QToolButton>(*window, "rotatebut")->isChecked());
    vkl::test::Control<QToolButton>(*window, "movebut1")->setChecked(true);
    EXPECT_FALSE(vkl::test::Control<QToolButton>(*window, "rotatebut")->isChecked());
    EXPECT_TRUE(vkl::test::Control<QToolButton>(*window, QStringLiteral("Rectanglebut"))->isChecked());
}

// Caption and hint are separate texts and often differ: Breaklinebut shows 线条 on its face and 折线
// as its tool tip, while RoundRectbut uses 圆矩 for both. The sample covers both kinds; movebut is
// checked for having no caption at all.
TEST_F(MainWindowTest, PaletteButtonsShowCaptionsAndHints)
{
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
    } buttons[] = {
        {"Breaklinebut", "线条", "折线"},           {"dblinebut", "双线", "平行线、墙"},
        {"RoundRectbut", "圆矩", "圆矩"},           {"BYBreaklinebut", "围墙", "围墙、边缘线"},
        {"CircleGangjinbut", "圆筋", "园形箍筋"},   {"btnCreateFlowLine", "连接", "流程图连接线"},
        {"btnCrtCircleFlowChart", "图6", "流程图"},
    };
    for (const auto& expected : buttons) {
        QToolButton* button = vkl::test::Control<QToolButton>(*window, QString::fromLatin1(expected.name));
        ASSERT_NE(button, nullptr) << expected.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(expected.caption)) << expected.name;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(expected.hint)) << expected.name;
        EXPECT_FALSE(button->icon().isNull()) << expected.name;
    }
    EXPECT_TRUE(vkl::test::Control<QToolButton>(*window, "movebut")->text().isEmpty());
}

// An editing tool works from the select state of the palette, so running it presses its strip
// button and movebut, and the palette's exclusive group then releases the creation tool that was
// pressed before.
TEST_F(MainWindowTest, RotatePressesRotateAndSelectButtons)
{
    // Moves the palette away from movebut, which is pressed at start; otherwise the later check
    // that Rotate presses it would pass without Rotate doing anything.
    vkl::test::Control<QToolButton>(*window, QStringLiteral("Breaklinebut"))->click();
    ASSERT_FALSE(vkl::test::Control<QToolButton>(*window, "movebut")->isChecked());
    window->CommandAction(vkl::MainCommand::Rotate)->trigger();
    EXPECT_TRUE(vkl::test::Control<QToolButton>(*window, "rotatebut")->isChecked());
    EXPECT_TRUE(vkl::test::Control<QToolButton>(*window, "movebut")->isChecked());
    EXPECT_FALSE(vkl::test::Control<QToolButton>(*window, QStringLiteral("Breaklinebut"))->isChecked());

    // The strip button does the same, and a creation tool's menu item presses
    // its palette button.
    vkl::test::Control<QToolButton>(*window, QStringLiteral("Rectanglebut"))->click();
    vkl::test::Control<QToolButton>(*window, QStringLiteral("btnMirrorCmd"))->click();
    EXPECT_TRUE(vkl::test::Control<QToolButton>(*window, QStringLiteral("btnMirrorCmd"))->isChecked());
    EXPECT_TRUE(vkl::test::Control<QToolButton>(*window, "movebut")->isChecked());
    window->CommandAction(vkl::MainCommand::Ellipse)->trigger();
    EXPECT_TRUE(vkl::test::Control<QToolButton>(*window, QStringLiteral("Ellipsebut"))->isChecked());
    // The reverse does not hold: a creation tool changes the palette and leaves the strip's
    // pressed button as it was.
    EXPECT_TRUE(vkl::test::Control<QToolButton>(*window, QStringLiteral("btnMirrorCmd"))->isChecked());
}

// Records the state of rotatebut at the moment the handler runs, which differs by route. From the
// action, the handler comes first and the button is pressed afterwards, giving false. From a
// click, Qt checks the button before it reports the click, giving true. A handler therefore must
// not rely on its button's state.
TEST_F(MainWindowTest, ToolHandlersRunBeforeTheButtonsArePressed)
{
    std::vector<bool> pressedWhenRun;
    ASSERT_TRUE(window->SetToolHandler(vkl::MainCommand::Rotate, [&] {
        pressedWhenRun.push_back(vkl::test::Control<QToolButton>(*window, "rotatebut")->isChecked());
    }));
    // Handlers are accepted for tool commands only; for others, such as EditCopy, the call returns
    // false.
    EXPECT_FALSE(window->SetToolHandler(vkl::MainCommand::EditCopy, [] {}));
    window->CommandAction(vkl::MainCommand::Rotate)->trigger();
    // Pressing movebut1 releases rotatebut through the exclusive group. Without this step the
    // button would still be down from the trigger, and the click would not show the change from
    // released to pressed.
    vkl::test::Control<QToolButton>(*window, "movebut1")->setChecked(true);
    vkl::test::Control<QToolButton>(*window, "rotatebut")->click();
    EXPECT_EQ(pressedWhenRun, std::vector<bool>({false, true}));
    EXPECT_TRUE(vkl::test::Control<QToolButton>(*window, "rotatebut")->isChecked());
    // 42 creation tools, 7 editing tools and the select tool.
    EXPECT_EQ(TfmZqvklMain::ToolCommands().size(), 50u);
}

// Calls RunToolCommand() directly, with no action or button involved, and expects the same outcome
// as from the user interface: the handler runs once, the tool's button goes down and movebut is
// released by the group.
TEST_F(MainWindowTest, FlowLineCommandRunsTheConnectorCommand)
{
    int connectors = 0;
    ASSERT_TRUE(window->SetToolHandler(vkl::MainCommand::FlowLine, [&] { ++connectors; }));
    window->RunToolCommand(vkl::MainCommand::FlowLine);
    EXPECT_EQ(connectors, 1);
    EXPECT_TRUE(vkl::test::Control<QToolButton>(*window, QStringLiteral("btnCreateFlowLine"))->isChecked());
    EXPECT_FALSE(vkl::test::Control<QToolButton>(*window, "movebut")->isChecked());
}

// With no document window open, the select command is ignored as a whole: its handler does not run
// and the strip keeps the tool it had. Once a window is open, the handler runs and both select
// buttons go down, so palette and strip return to the neutral state together.
TEST_F(MainWindowTest, SelectToolNeedsAnOpenDocumentWindow)
{
    int selects = 0;
    window->SetToolHandler(vkl::MainCommand::SelectTool, [&] { ++selects; });
    vkl::test::Control<QToolButton>(*window, "rotatebut")->click();
    vkl::test::MenuItemNamed(*window, QStringLiteral("movemenu"))->trigger();
    EXPECT_EQ(selects, 0);
    EXPECT_TRUE(vkl::test::Control<QToolButton>(*window, "rotatebut")->isChecked());

    // The first half has to run before this point, since the fixture starts without document
    // windows and AddDocumentWindow() ends that state for the rest of the test.
    ShowWindow();
    AddDocumentWindow(QStringLiteral("平面图1"));
    vkl::test::MenuItemNamed(*window, QStringLiteral("movemenu"))->trigger();
    EXPECT_EQ(selects, 1);
    EXPECT_TRUE(vkl::test::Control<QToolButton>(*window, "movebut")->isChecked());
    EXPECT_TRUE(vkl::test::Control<QToolButton>(*window, "movebut1")->isChecked());
    // The strip's own select button leads to the same command, which raises the count from 1 to 2
    // even though the button is already pressed.
    vkl::test::Control<QToolButton>(*window, "movebut1")->click();
    EXPECT_EQ(selects, 2);
}

// The width comes from millimetres: at 96 dots per inch, 40 mm is 40 / 25.4 * 96 = 151.2, so 151
// whole pixels. The window is shown first because widths and heights are settled by the layout.
TEST_F(MainWindowTest, SymbolPanelStartsFortyMillimetresWide)
{
    ShowWindow();
    EXPECT_EQ(TfmZqvklMain::SymbolPanelOpenWidth(), 151);
    EXPECT_EQ(vkl::test::Control<QWidget>(*window, "pnltuku")->width(), 151);
    // The panel can shrink to a single pixel, and the neighbouring panels are then checked for
    // keeping their own sizes.
    window->SetSymbolPanelWidth(1);
    EXPECT_EQ(vkl::test::Control<QWidget>(*window, "pnltuku")->width(), 1);
    EXPECT_EQ(vkl::test::Control<QWidget>(*window, "pnlVklTools")->width(), 148);
    EXPECT_EQ(vkl::test::Control<QWidget>(*window, "pnlMainTop")->height(), 53);
    EXPECT_EQ(vkl::test::Control<QWidget>(*window, "pnlbottomtools")->height(), 30);
}

// The list of document windows is not kept up to date while the menu is closed, so the test has to
// announce the opening before it reads the menu.
TEST_F(MainWindowTest, WindowListIsBuiltWhenTheMenuOpens)
{
    ShowWindow();
    EXPECT_FALSE(window->CommandAction(vkl::MainCommand::WindowCascade)->isEnabled());
    EXPECT_FALSE(window->CommandAction(vkl::MainCommand::FileClose)->isEnabled());
    AddDocumentWindow(QStringLiteral("平面图1"));
    QMdiSubWindow* second = AddDocumentWindow(QStringLiteral("平面图2"));
    // Chosen explicitly so that the check mark in the expected list does not depend on which
    // window the MDI area would activate by itself.
    vkl::test::Control<QMdiArea>(*window, "MdiClient")->setActiveSubWindow(second);
    EXPECT_TRUE(window->CommandAction(vkl::MainCommand::WindowCascade)->isEnabled());
    EXPECT_TRUE(window->CommandAction(vkl::MainCommand::FileClose)->isEnabled());

    // The signal is emitted by hand, which runs the code that fills the list without popping the
    // menu up on screen.
    Q_EMIT vkl::test::Control<QMenu>(*window, "Window1")->aboutToShow();
    QStringList texts;
    for (const QAction* action : vkl::test::Control<QMenu>(*window, "Window1")->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text() + (action->isChecked() ? "*" : ""));
    EXPECT_EQ(texts, QStringList({"层叠", "水平", "垂直", "全部最小化", "排列图标", "-", "1 平面图1", "2 平面图2*"}));
    // Opening it again builds the list afresh; choosing an entry activates
    // its window.
    Q_EMIT vkl::test::Control<QMenu>(*window, "Window1")->aboutToShow();
    // Five commands, one separator and two windows make 8. If the second opening added to the old
    // entries instead of replacing them, the count would be higher.
    EXPECT_EQ(vkl::test::Control<QMenu>(*window, "Window1")->actions().size(), 8);
    // Indexes 0 to 4 are the commands and 5 is the separator, so 6 is the first document window.
    // It is not the active one, so the activation can be observed.
    vkl::test::Control<QMenu>(*window, "Window1")->actions()[6]->trigger();
    EXPECT_EQ(vkl::test::Control<QMdiArea>(*window, "MdiClient")->activeSubWindow()->windowTitle(),
              QStringLiteral("平面图1"));
}

// Runs the window commands one after another on the same two windows, so each step starts from the
// arrangement the last one left. Horizontal tiling stacks the windows at full width, and vertical
// tiling sets them side by side at full height.
TEST_F(MainWindowTest, TilingArrangesTheDocumentWindows)
{
    ShowWindow();
    QMdiSubWindow* first = AddDocumentWindow(QStringLiteral("平面图1"));
    QMdiSubWindow* second = AddDocumentWindow(QStringLiteral("平面图2"));
    // Taken from the viewport, in whose coordinates subwindow geometry is given, and only after
    // the window is shown, so that the layout has settled its size.
    const QRect area = vkl::test::Control<QMdiArea>(*window, "MdiClient")->viewport()->rect();

    window->CommandAction(vkl::MainCommand::WindowTileHorizontal)->trigger();
    // Integer division decides where an odd pixel goes: with a height of 401, the first window is
    // 200 high and the second starts at 200.
    EXPECT_EQ(first->geometry(), QRect(0, 0, area.width(), area.height() / 2));
    EXPECT_EQ(second->geometry().top(), area.height() / 2);
    EXPECT_EQ(second->geometry().width(), area.width());

    window->CommandAction(vkl::MainCommand::WindowTileVertical)->trigger();
    EXPECT_EQ(first->geometry(), QRect(0, 0, area.width() / 2, area.height()));
    EXPECT_EQ(second->geometry().left(), area.width() / 2);

    window->CommandAction(vkl::MainCommand::WindowCascade)->trigger();
    EXPECT_NE(first->geometry().topLeft(), second->geometry().topLeft());

    // Must come before the arrange command, whose expected result here is a row of minimised
    // windows along the bottom edge, starting at the left.
    window->CommandAction(vkl::MainCommand::WindowMinimizeAll)->trigger();
    EXPECT_TRUE(first->isMinimized());
    EXPECT_TRUE(second->isMinimized());
    window->CommandAction(vkl::MainCommand::WindowArrangeAll)->trigger();
    EXPECT_EQ(first->geometry().left(), 0);
    EXPECT_EQ(first->geometry().bottom(), area.bottom());
    // QRect::right() is left + width - 1, the last pixel inside, so the next window touches
    // without overlap at right() + 1. The comparison of the two bottom values uses the same
    // convention.
    EXPECT_EQ(second->geometry().left(), first->geometry().right() + 1);

    window->CommandAction(vkl::MainCommand::FileClose)->trigger();
    // A closed subwindow is deleted later from the event loop, so the count is polled rather than
    // read at once. From here on, first and second are not used, because one of them no longer
    // exists.
    QTRY_COMPARE(vkl::test::Control<QMdiArea>(*window, "MdiClient")->subWindowList().size(), 1);
    // Close acts on the active window, so the remaining one is activated explicitly rather than
    // left to the MDI area's choice.
    vkl::test::Control<QMdiArea>(*window, "MdiClient")
        ->setActiveSubWindow(vkl::test::Control<QMdiArea>(*window, "MdiClient")->subWindowList().front());
    window->CommandAction(vkl::MainCommand::FileClose)->trigger();
    // With the last document window gone, the commands go back to the disabled state they have at
    // start; this too is waited for because of the delayed deletion.
    QTRY_VERIFY(!window->CommandAction(vkl::MainCommand::WindowCascade)->isEnabled());
    EXPECT_FALSE(window->CommandAction(vkl::MainCommand::FileClose)->isEnabled());
}

// Two read-outs are kept apart: ShowInputBox() puts its text into lbtishi and reveals the panel
// paneltishi, while ShowPrompt() writes to the label stabarPanel. The window is shown first
// because isVisible() is true only when the parents are visible as well.
TEST_F(MainWindowTest, ReadOutsShowInTheBottomStrip)
{
    ShowWindow();
    EXPECT_TRUE(vkl::test::Control<QWidget>(*window, "paneltishi")->isHidden());
    EXPECT_EQ(vkl::test::Control<QLineEdit>(*window, "lbtishi")->text(), QStringLiteral("提示信息"));
    window->ShowInputBox(QStringLiteral("请输入长度"));
    EXPECT_TRUE(vkl::test::Control<QWidget>(*window, "paneltishi")->isVisible());
    EXPECT_EQ(vkl::test::Control<QLineEdit>(*window, "lbtishi")->text(), QStringLiteral("请输入长度"));
    window->HideInputBox();
    EXPECT_TRUE(vkl::test::Control<QWidget>(*window, "paneltishi")->isHidden());
    window->ShowPrompt(QStringLiteral("长度：12.50 mm，与水平线夹角：45.00"));
    EXPECT_EQ(vkl::test::Control<QLabel>(*window, "stabarPanel")->text(),
              QStringLiteral("长度：12.50 mm，与水平线夹角：45.00"));

    // Hints go to the first panel of the status bar.
    QStatusBar* bar = vkl::test::Control<QStatusBar>(*window, "StatusBar");
    // The anchored pattern counts only labels named StatusPanel followed by digits, so other
    // labels inside the status bar don't disturb the number.
    ASSERT_EQ(bar->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^StatusPanel\\d+$"))).size(), 5);
    // Qt sends this event when the mouse rests on an action or widget with a status tip. Sending
    // it directly tests the window's handling without moving a pointer.
    QStatusTipEvent tip(QStringLiteral("矩形"));
    QApplication::sendEvent(window.get(), &tip);
    EXPECT_EQ(vkl::test::Control<QLabel>(*window, "StatusPanel0")->text(), QStringLiteral("矩形"));
}

// The arrows work on edtLineWhide, not on the visible edit: one step up leaves "1" there, although
// edtLineW started at "0.5". Code that reads the stepped value has to look at the hidden edit.
TEST_F(MainWindowTest, LineWidthArrowsKeepTheirHiddenPartner)
{
    EXPECT_EQ(vkl::test::Control<QLineEdit>(*window, "edtLineW")->text(), QStringLiteral("0.5"));
    EXPECT_EQ(vkl::test::Control<TUpDown>(*window, "udLineW")->minimum(), -1000);
    EXPECT_EQ(vkl::test::Control<TUpDown>(*window, "udLineW")->maximum(), 1000);
    EXPECT_TRUE(vkl::test::Control<QLineEdit>(*window, "edtLineWhide")->isHidden());
    vkl::test::Control<TUpDown>(*window, "udLineW")->stepUp();
    EXPECT_EQ(vkl::test::Control<QLineEdit>(*window, "edtLineWhide")->text(), QStringLiteral("1"));
    EXPECT_TRUE(vkl::test::Control<QComboBox>(*window, "cbbpenstyle")->isHidden());
    EXPECT_EQ(vkl::test::Control<QComboBox>(*window, "cbbpenstyle")->count(), 6);
}

// The timer starts with the window and has a period of 60000 ms, one minute. The tick has to stop
// it, so it does not keep firing by itself.
TEST_F(MainWindowTest, AutosaveTimerStopsAtItsTick)
{
    ASSERT_TRUE(vkl::test::Control<QTimer>(*window, "TimeSave")->isActive());
    EXPECT_EQ(vkl::test::Control<QTimer>(*window, "TimeSave")->interval(), 60000);
    // Shortened to 1 ms so that the test need not wait a minute. The interval is checked before
    // this line because start(1) overwrites it.
    vkl::test::Control<QTimer>(*window, "TimeSave")->start(1);
    QTRY_VERIFY(!vkl::test::Control<QTimer>(*window, "TimeSave")->isActive());
}

// The about box is modal and blocks the trigger at the end, so the checks run in a callback that
// is queued beforehand and executed by the dialog's own event loop.
TEST_F(MainWindowTest, AboutBoxShowsTitleVersionTelephoneAndLink)
{
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
        // Inside a lambda, a failed ASSERT leaves only the lambda and not the test. That is why
        // the flag is set after the checks and tested once the trigger has returned.
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("关于"));
        EXPECT_EQ(box->lblSoftname->text(), QStringLiteral("ZqtrVkl 施工平面图"));
        EXPECT_EQ(box->Version->text(),
                  QStringLiteral("版本号：") + GetFileVersionText(QCoreApplication::applicationFilePath()));
        // Keeps the comparison above meaningful: if no version could be read, both sides would
        // consist of the label alone and still be equal.
        EXPECT_FALSE(GetFileVersionText(QCoreApplication::applicationFilePath()).isEmpty());
        EXPECT_EQ(box->lbTEL->text(), QStringLiteral("客服电话：400-000-0000"));
        EXPECT_TRUE(box->WebBut->isVisible());
        EXPECT_EQ(box->size(), QSize(352, 256));
        QDir().mkpath(QStringLiteral("app-grabs"));
        box->grab().save(QStringLiteral("app-grabs/about-box.png"));
        checked = true;
        // Closes the dialog, which lets the blocked trigger return and the test go on.
        box->btnExit->click();
    });
    window->CommandAction(vkl::MainCommand::HelpAbout)->trigger();
    EXPECT_TRUE(checked);
}

// A handler registered for https receives the links in place of the desktop's browser, so nothing
// is opened while the test runs. The expected order in the recorder is the order of the triggers:
// help first, then the service link.
TEST_F(MainWindowTest, HelpAndServiceLinksOpenThroughTheDesktop)
{
    vkl::test::UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    window->CommandAction(vkl::MainCommand::Help)->trigger();
    vkl::test::Control<QAction>(*window, "menuLinkHelp")->trigger();
    // Done before the assertions because the registration holds a plain pointer to the local
    // recorder. A failed ASSERT returns at once, and would otherwise leave Qt pointing to a
    // destroyed object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(recorder.urls.size(), 2);
    EXPECT_EQ(recorder.urls[0].scheme(), QStringLiteral("https"));
    EXPECT_EQ(recorder.urls[1].scheme(), QStringLiteral("https"));
    EXPECT_NE(recorder.urls[0], recorder.urls[1]);
}

// Leaving the program is a two-stage decision: the document windows are asked first, and one
// refusal stops the exit and leaves the main window visible.
TEST_F(MainWindowTest, ExitClosesTheWindowUnlessADocumentWindowRefuses)
{
    ShowWindow();
    QMdiSubWindow* sub = AddDocumentWindow(QStringLiteral("平面图1"));
    // A document window that refuses to close keeps the program open.
    vkl::test::CloseRefuser refuser;
    sub->installEventFilter(&refuser);
    vkl::test::Control<QAction>(*window, "FileExitItem")->trigger();
    EXPECT_TRUE(window->isVisible());
    // The filter would refuse the second attempt as well. With it removed, the same menu item
    // closes the window, which shows that the refusal alone had held it open.
    sub->removeEventFilter(&refuser);
    vkl::test::Control<QAction>(*window, "FileExitItem")->trigger();
    EXPECT_FALSE(window->isVisible());
}

// Glyphs are found by a button's object name, so a renamed button loses its picture without any
// build error; this test catches that.
TEST_F(MainWindowTest, EveryButtonAndToolbarActionHasAGlyph)
{
    for (QToolButton* button : window->findChildren<QToolButton*>()) {
        // Limited to buttons sitting directly in these two panels, since Qt creates tool buttons
        // of its own, for example for menu or tool bar extensions, which have no glyph of this
        // kind.
        if (button->parentWidget() == vkl::test::Control<QWidget>(*window, "pnlBaseTools") ||
            button->parentWidget() == vkl::test::Control<QWidget>(*window, "pnlBotcmd")) {
            EXPECT_TRUE(vkl::HasGlyph(button->objectName())) << button->objectName().toStdString();
        }
    }
    for (QAction* action :
         {window->CommandAction(vkl::MainCommand::FileNew), window->CommandAction(vkl::MainCommand::FileOpen),
          window->CommandAction(vkl::MainCommand::FileSave), window->CommandAction(vkl::MainCommand::FileSaveAs),
          window->CommandAction(vkl::MainCommand::Preview), window->CommandAction(vkl::MainCommand::Print),
          window->CommandAction(vkl::MainCommand::ExportPicture), window->CommandAction(vkl::MainCommand::EditCut),
          window->CommandAction(vkl::MainCommand::EditCopy), window->CommandAction(vkl::MainCommand::EditPaste),
          window->CommandAction(vkl::MainCommand::EditUndo), window->CommandAction(vkl::MainCommand::EditRedo),
          window->CommandAction(vkl::MainCommand::ZoomOut), window->CommandAction(vkl::MainCommand::ZoomIn),
          window->CommandAction(vkl::MainCommand::FillForm)})
        EXPECT_FALSE(action->icon().isNull()) << action->objectName().toStdString();
}

// Draws the glyphs on one sheet for inspection by eye; the only automatic check is that the
// picture could be saved.
TEST_F(MainWindowTest, GrabOfTheGlyphsLarge)
{
    QStringList names;
    for (QToolButton* button : window->findChildren<QToolButton*>()) {
        if (vkl::HasGlyph(button->objectName()))
            names << button->objectName();
    }
    names << QStringLiteral("ProgramIcon");
    const int cell = 72;
    // Ten columns, with the row count rounded up by adding 9 before dividing: 57 names give 66 /
    // 10 = 6 rows, so a sheet of 720 by 432 pixels.
    QImage sheet(10 * cell, int((names.size() + 9) / 10) * cell, QImage::Format_ARGB32);
    // A QImage built from a size holds undefined pixels, so the background has to be painted
    // before the glyphs.
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    // The remainder picks the column and the quotient the row: index 23 lands in column 3, row 2,
    // with its corner at (220, 148). The margin of 4 on all sides leaves 64 by 64 pixels of the
    // 72-pixel cell.
    for (int i = 0; i < names.size(); ++i)
        vkl::PaintGlyph(painter, names[i], QRectF((i % 10) * cell + 4, (i / 10) * cell + 4, cell - 8, cell - 8));
    painter.end();
    QDir().mkpath(QStringLiteral("app-grabs"));
    EXPECT_TRUE(sheet.save(QStringLiteral("app-grabs/glyphs.png")));
}

// Saves pictures of the window, two of its panels and three menus for inspection by eye; it
// asserts that saving works, not how the result looks.
TEST_F(MainWindowTest, GrabOfTheMainWindow)
{
    // Built again with the program's own fonts.
    window.reset();
    vkl::PrepareApplication(*qApp);
    window = std::make_unique<TfmZqvklMain>(TempFolder());
    ShowWindow();
    // Saving does not create missing folders, so the directory is made first; mkpath() also
    // succeeds when it already exists.
    QDir().mkpath(QStringLiteral("app-grabs"));
    ASSERT_TRUE(window->grab().save(QStringLiteral("app-grabs/main-window.png")));
    // The tool bar and the palette whole, past what the window shows.
    ASSERT_TRUE(
        vkl::test::Control<QWidget>(*window, "pnlTopTools")->grab().save(QStringLiteral("app-grabs/top-tools.png")));
    ASSERT_TRUE(
        vkl::test::Control<QWidget>(*window, "pnlBaseTools")->grab().save(QStringLiteral("app-grabs/palette.png")));
    for (QMenu* menu : {vkl::test::Control<QMenu>(*window, "File1"), vkl::test::Control<QMenu>(*window, "mniDraw"),
                        vkl::test::Control<QMenu>(*window, "mniEdit")}) {
        // popup() returns at once, whereas exec() would block until the menu closes. It takes
        // screen coordinates, hence the mapping from a point inside the window.
        menu->popup(window->mapToGlobal(QPoint(10, 30)));
        // Waits until the menu is really on screen, so that it has its final size when it is
        // grabbed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        ASSERT_TRUE(menu->grab().save(QStringLiteral("app-grabs/menu-%1.png").arg(menu->objectName())));
        menu->hide();
    }
}

// Han characters share code points across languages, so a wrong fallback font still shows readable
// text with foreign shapes. The test therefore asks which face supplies the glyphs, not whether
// the characters can be displayed.
TEST_F(MainWindowTest, ChineseTextOfTheWindowIsInTheSimplifiedChineseFace)
{
    vkl::PrepareApplication(*qApp);
    // Built after the application is prepared, so that its widgets take up the new fonts. The
    // assignment constructs the new window first and then destroys the one it replaces.
    window = std::make_unique<TfmZqvklMain>(TempFolder());
    // Characters whose Japanese glyphs differ from the Simplified Chinese ones.
    const QString text = QStringLiteral("宋黑图边复画角");
    const QWidget* widgets[] = {window->menuBar(), vkl::test::Control<QMenu>(*window, "File1"),
                                vkl::test::Control<QToolButton>(*window, "movebut"),
                                vkl::test::Control<QLabel>(*window, "stabarPanel"),
                                vkl::test::Control<QLineEdit>(*window, "lbtishi")};
    for (const QWidget* widget : widgets) {
        // A widget's font names what was requested, while the layout performs the real font
        // matching, fallback included. A line has to be created between beginLayout() and
        // endLayout(), or there are no glyphs to ask about.
        QTextLayout layout(text, widget->font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        // The layout yields separate runs where different fonts are used, so text that falls back
        // for only some characters is caught as well.
        for (const QGlyphRun& run : layout.glyphRuns())
            EXPECT_TRUE(run.rawFont().familyName().contains(QStringLiteral("CJK SC")))
                << widget->objectName().toStdString() << ": " << run.rawFont().familyName().toStdString();
    }
}

} // namespace
