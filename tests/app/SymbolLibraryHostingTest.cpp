// The symbol panel in the main window: the categories of the ini and the
// remembered one, storing the selection as a block and placing it from its
// thumbnail, the popup's rename and delete, the library managers, the
// fill-style commands and opening and closing the panel.
#include "app/StartUp.h"
#include "app/TfmZqvklMain.h"
#include "commands/tools/CCommand.h"
#include "commands/tools/CCreatetuku.h"
#include "commands/window/Tvklfm.h"
#include "document/TVklGra.h"
#include "entities/annotation/CZuhe.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CMText.h"
#include "entities/shapes/CRectangle.h"
#include "foundation/base/ApplicationTitle.h"
#include "foundation/draw/StyleCodes.h"
#include "foundation/io/IniFile.h"
#include "library/BrushLibrary.h"
#include "library/LibraryFixtures.h"
#include "library/SymbolCategories.h"
#include "library/TSymbolPanel.h"
#include "library/TTukuList.h"
#include "library/Tfmedittuku.h"
#include "library/Tfmsavetuku.h"
#include "properties/Tsetstylefm.h"
#include "support/TempDir.h"
#include "support/TestCanvas.h"
#include "support/TestPrompts.h"
#include "support/ViewPointer.h"
#include "support/WindowHelpers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using vkl::test::Prompts;
using vkl::test::WhenModal;

// Drives a real main window over a temporary folder and checks the symbol panel together with the
// files behind it. Each test first writes the category ini and library files it needs, then calls
// Open, because the window reads them as it starts; a test that changes them from outside drops
// the window and opens a new one. Modal forms are answered by a handler queued with WhenModal, and
// message boxes by answers queued with Prompts().Script, both before the action that raises them.
// Results are read from the panel's widgets, from the drawing, and often from the files again
// through a separate TSymbolLibrary or IniFile.
class SymbolLibraryHostingTest : public vkl::test::TempDirTest {
protected:
    // CurrentCommand is not a member of the window, so destroying the window does not by itself
    // guarantee an empty tool. Resetting both means the next test starts with neither a window nor
    // a tool left over from this one.
    void TearDown() override
    {
        window.reset();
        CurrentCommand.reset();
    }

    // Category names under the given keys of the category ini.
    void WriteCategories(const std::vector<std::pair<int, QString>>& names, int stored = -1) const
    {
        ASSERT_TRUE(QDir().mkpath(vkl::SymbolLibraryFolder(TempFolder())));
        vkl::IniFile ini(vkl::SymbolCategoryIniPath(TempFolder()));
        // The keys are written just as given and may have gaps, which lets a test tell a
        // category's key from its position in the list.
        for (const auto& [key, name] : names)
            ini.WriteString(QStringLiteral("类别"), QString::number(key), name);
        // The default of -1 leaves the remembered position out of the ini altogether, which is the
        // state of a first start. Zero or more writes it, even when it lies beyond the names
        // given.
        if (stored >= 0)
            ini.WriteString(QStringLiteral("当前图库"), QStringLiteral("序号"), QString::number(stored));
        ASSERT_TRUE(ini.Save());
    }
    // One category "临建" with one empty library "门窗".
    void OneEmptyLibrary() const
    {
        WriteCategories({{0, QStringLiteral("临建")}});
        ASSERT_TRUE(QDir().mkpath(vkl::SymbolLibraryFolder(TempFolder()) + QStringLiteral("临建")));
        QString name = QStringLiteral("门窗");
        ASSERT_TRUE(TTukuList(ListPath()).NewTukuLibrary(name));
    }
    QString ListPath(const QString& category = QStringLiteral("临建")) const
    {
        return vkl::CategoryListPath(TempFolder(), category);
    }

    // Whatever the window should find at start must be on disk before this call. The wait for
    // exposure and the event round matter to the later steps, since cell positions are computed
    // from the laid-out width of the thumbnail box.
    void Open()
    {
        window = std::make_unique<TfmZqvklMain>(TempFolder());
        window->resize(1280, 860);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::processEvents();
    }

    TSymbolPanel& Panel() const { return *window->FSymbolPanel; }
    // A new IniFile is read on each call, so the answer comes from the disk and not from the
    // window. Text that is not a number converts to 0, so a result of 0 alone does not prove that
    // a position was stored.
    int StoredCategory() const
    {
        return vkl::IniFile(vkl::SymbolCategoryIniPath(TempFolder()))
            .ReadString(QStringLiteral("当前图库"), QStringLiteral("序号"))
            .toInt();
    }

    // A drawing with a 40 × 20 box filled solid and its diagonal, both
    // selected.
    Tvklfm* DrawingWithTwoSelected()
    {
        auto document = std::make_unique<TVklGra>();
        auto box = std::make_unique<CRectangle>(CVklPos(10, 60), CVklPos(50, 40));
        box->SetFillStyle(vkl::FillStyleSolid);
        document->AddEntity(std::move(box));
        document->AddEntity(std::make_unique<CLine>(CVklPos(10, 40), CVklPos(50, 60)));
        // The selection holds plain pointers to entities the document owns. They stay valid when
        // the document is handed to the window, because moving the unique_ptr does not move the
        // document or its entities.
        for (const auto& entity : document->entities)
            document->selection.push_back(entity.get());
        return window->CreateChildWindow(std::move(document), QStringLiteral("平面图1"));
    }

    // 存为图块 answered in the manager: the library, the block name, 加入 or 取消.
    void StoreAs(int library, const QString& name, bool add = true)
    {
        // The handler has to be queued before the menu action is triggered: the trigger returns
        // only after the modal manager has closed, so code placed after it could not answer the
        // form.
        WhenModal([library, name, add](QWidget* modal) {
            auto* manager = qobject_cast<Tfmsavetuku*>(modal);
            ASSERT_NE(manager, nullptr);
            manager->tvtuku->setCurrentItem(manager->tvtuku->topLevelItem(library));
            manager->edtzuhe->setText(name);
            (add ? manager->btnAddtuyuan : manager->btnCancel)->click();
        });
        window->menusavetuku->trigger();
    }

    // A point in cell i of the panel, below its thumbnail.
    QPoint CellPoint(int i) const
    {
        double x = 0.0;
        double y = 0.0;
        // CellOrigin returns the cell's upper left corner through x and y and depends on the box's
        // current width. The point lies 3 pixels in from the left and 3 above the bottom edge: a
        // cell at (0, 100) with a height of 90 would give (3, 187).
        Panel().library.layout.CellOrigin(window->pboxtuku->width(), i, x, y);
        return {static_cast<int>(x) + 3, static_cast<int>(y + Panel().library.layout.cellHeight) - 3};
    }
    void PressCell(int i, Qt::MouseButton button = Qt::LeftButton) const
    {
        QTest::mousePress(window->pboxtuku, button, {}, CellPoint(i));
        QTest::mouseRelease(window->pboxtuku, button, {}, CellPoint(i));
    }

    // Without a tool the result is -1, so tests can compare the tool without first checking the
    // pointer.
    std::int32_t CurrentTool() const { return CurrentCommand ? CurrentCommand->GetCmdType() : -1; }

    std::unique_ptr<TfmZqvklMain> window;
};

TEST_F(SymbolLibraryHostingTest, CategoriesComeInKeyOrderAndTheChosenPositionIsRemembered)
{
    // Keys 1 and 3 become list positions 0 and 1. The gap shows that the combo box is filled by
    // key order and not indexed by key.
    WriteCategories({{1, QStringLiteral("临建设施")}, {3, QStringLiteral("机械设备")}});
    Open();
    ASSERT_EQ(window->cbbChartype->count(), 2);
    EXPECT_EQ(window->cbbChartype->itemText(1), QStringLiteral("机械设备"));
    EXPECT_EQ(window->cbbChartype->currentIndex(), 0);
    for (const QString& name : {QStringLiteral("临建设施"), QStringLiteral("机械设备")})
        EXPECT_TRUE(QFileInfo(vkl::SymbolLibraryFolder(TempFolder()) + name).isDir()) << name.toStdString();
    EXPECT_EQ(Panel().listPath, ListPath(QStringLiteral("临建设施")));

    window->cbbChartype->setCurrentIndex(1);
    // QComboBox emits activated only for a choice by the user, not for setCurrentIndex, so the
    // signal is sent by hand to imitate one. The value stored afterwards is the position 1, not
    // the ini key 3.
    Q_EMIT window->cbbChartype->activated(1);
    EXPECT_EQ(StoredCategory(), 1);
    EXPECT_EQ(Panel().listPath, ListPath(QStringLiteral("机械设备")));

    // The next start opens the remembered category.
    window.reset();
    Open();
    EXPECT_EQ(window->cbbChartype->currentIndex(), 1);
    EXPECT_EQ(Panel().listPath, ListPath(QStringLiteral("机械设备")));
}

TEST_F(SymbolLibraryHostingTest, APositionOutsideTheListOrNoIniLeavesAnEmptyPanel)
{
    Open();
    EXPECT_EQ(window->cbbChartype->count(), 0);
    ASSERT_NE(window->FSymbolPanel, nullptr);
    EXPECT_TRUE(Panel().headers.empty());
    window.reset();

    // Position 5 with a single category lies outside the list. The category is still listed, but
    // none is current, no library header is built and no message appears.
    WriteCategories({{0, QStringLiteral("临建")}}, 5);
    Open();
    EXPECT_EQ(window->cbbChartype->count(), 1);
    EXPECT_EQ(window->cbbChartype->currentIndex(), -1);
    EXPECT_TRUE(Panel().headers.empty());
    EXPECT_TRUE(Prompts().Records().empty());
}

TEST_F(SymbolLibraryHostingTest, ACategoryThatNamesAnotherFolderIsRefusedAndNothingOutsideIsMade)
{
    // The first name climbs out of the library folder and the second is an absolute path. Only the
    // third is kept, and it moves up to position 0 although its key is 2.
    WriteCategories({{0, QStringLiteral("../x")}, {1, QStringLiteral("/tmp")}, {2, QStringLiteral("临建")}});
    Open();
    ASSERT_EQ(window->cbbChartype->count(), 1);
    EXPECT_EQ(window->cbbChartype->itemText(0), QStringLiteral("临建"));
    // The library folder lies directly under the temporary folder, so "../x" followed from there
    // would have created x right here.
    EXPECT_FALSE(QFileInfo::exists(TempPath(QStringLiteral("x"))));
    // Two names are refused but a single message is shown, and it mentions the first of them.
    ASSERT_EQ(Prompts().Texts().size(), 1u);
    EXPECT_TRUE(Prompts().Texts()[0].contains(QStringLiteral("../x")));
}

TEST_F(SymbolLibraryHostingTest, AStoredBlockShowsAsAThumbnailAndIsPlacedFromIt)
{
    OneEmptyLibrary();
    Open();
    ASSERT_EQ(Panel().headers.size(), 1u);
    EXPECT_TRUE(Panel().library.blocks.empty());
    Tvklfm* view = DrawingWithTwoSelected();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(window->movebut->isChecked());

    StoreAs(0, QStringLiteral("门"));
    ASSERT_EQ(Panel().library.blocks.size(), 1u);
    EXPECT_EQ(Panel().library.blocks[0]->displayName, QStringLiteral("门"));
    EXPECT_EQ(Panel().library.blocks[0]->members.size(), 2u);
    EXPECT_EQ(Panel().GetCurrentLibraryIndex(), 0);
    // The drawing keeps its entities.
    EXPECT_EQ(view->GetDocument()->entities.size(), 2u);

    // A right press chooses without starting the placement.
    const std::int32_t before = CurrentTool();
    PressCell(0, Qt::RightButton);
    EXPECT_EQ(Panel().library.chosen, 0);
    EXPECT_EQ(CurrentTool(), before);
    // The right press brings up the popup menu. It is closed here so that it is not still open
    // when the left press follows.
    window->poptuku->close();
    // A left press starts it.
    PressCell(0);
    EXPECT_EQ(CurrentTool(), CmdCreatetuku);

    TVklGra& document = *view->GetDocument();
    // With the selection emptied first, the check at the end proves that the placement itself
    // selected the new group.
    document.ClearSelection();
    const QPoint spot(300, 200);
    // Both clicks land on the same point, so they span no frame. The Yes for the question that
    // follows is queued before the second click, and the group then comes out at 40 × 20, the size
    // of the drawing that was stored.
    vkl::test::ClickView(*view, spot);
    Prompts().Script(vkl::PromptAnswer::Yes);
    vkl::test::ClickView(*view, spot);
    // The two original entities stay at indexes 0 and 1; the placement appends the group at 2 and
    // its name label at 3.
    ASSERT_EQ(document.entities.size(), 4u);
    auto* group = dynamic_cast<CZuhe*>(document.entities[2].get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetType(), vkl::TypeZuhe);
    EXPECT_EQ(group->fillStyle, vkl::FillStyleNone);
    CRectangle box;
    group->GetShapeBox(box);
    // The sign of a box's width and height depends on the order of its corners, so only the
    // magnitudes are compared.
    EXPECT_NEAR(std::fabs(box.GetWidth()), 40.0, 1e-6);
    EXPECT_NEAR(std::fabs(box.GetHeight()), 20.0, 1e-6);
    auto* label = dynamic_cast<CMText*>(document.entities[3].get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetLines(), std::vector<QString>{QStringLiteral("门")});
    // Only the group is selected after placing; the label that came with it is not.
    EXPECT_EQ(document.selection, vkl::EntityPtrList{group});
    // Done: the select tool is back.
    EXPECT_EQ(CurrentTool(), CmdSelect);
}

TEST_F(SymbolLibraryHostingTest, TheToolPlacesTheBlockOfThePanelAsItIsWhenPlacing)
{
    OneEmptyLibrary();
    Open();
    Tvklfm* view = DrawingWithTwoSelected();
    StoreAs(0, QStringLiteral("门"));
    PressCell(0);
    ASSERT_EQ(CurrentTool(), CmdCreatetuku);
    // This first click leaves the tool halfway through a placement, so the rebuild below happens
    // between its two clicks.
    vkl::test::ClickView(*view, QPoint(300, 200));
    // The panel is rebuilt meanwhile (a category change): nothing is chosen
    // in the new one, so nothing is placed, and the old blocks are gone.
    Q_EMIT window->cbbChartype->activated(0);
    vkl::test::ClickView(*view, QPoint(300, 200));
    EXPECT_EQ(view->GetDocument()->entities.size(), 2u);
    EXPECT_TRUE(Prompts().Records().empty());
}

TEST_F(SymbolLibraryHostingTest, ThePopupRenamesAndDeletesTheChosenBlock)
{
    OneEmptyLibrary();
    Open();
    DrawingWithTwoSelected();
    StoreAs(0, QStringLiteral("门"));
    // A right press is used because it chooses the block without starting the placement tool; the
    // popup's commands then act on the chosen block.
    PressCell(0, Qt::RightButton);
    window->poptuku->close();
    WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<Tfmedittuku*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->edtzuhename->text(), QStringLiteral("门"));
        // The pictures go to a folder relative to the working directory, not the temporary one, so
        // they remain after the test.
        QDir().mkpath(QStringLiteral("app-grabs"));
        EXPECT_TRUE(dialog->grab().save(QStringLiteral("app-grabs/block-rename.png")));
        dialog->edtzuhename->setText(QStringLiteral("大门"));
        dialog->btnok->click();
    });
    window->renamepop->trigger();
    ASSERT_EQ(Panel().library.blocks.size(), 1u);
    EXPECT_EQ(Panel().library.blocks[0]->displayName, QStringLiteral("大门"));

    PressCell(0, Qt::RightButton);
    window->poptuku->close();
    Prompts().Script(vkl::PromptAnswer::Yes);
    window->delpop->trigger();
    EXPECT_TRUE(Panel().library.blocks.empty());
    // The library is loaded again from its file, which shows that the deletion reached the disk
    // and not just the panel's list.
    TSymbolLibrary stored;
    stored.LoadTukuFile(TTukuList(ListPath()).GetLibraryFileName(0));
    EXPECT_TRUE(stored.blocks.empty());
    EXPECT_TRUE(window->movebut->isChecked());
    EXPECT_EQ(CurrentTool(), CmdSelect);

    // Nothing chosen: the popup's commands say so.
    Prompts().Clear();
    // Deleting the only block left nothing chosen. The records were cleared just before, so the
    // delete question does not appear among the texts compared here.
    window->renamepop->trigger();
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>{QStringLiteral("请先选中一个图形!")});
}

TEST_F(SymbolLibraryHostingTest, StoringNeedsAListFileAndASelectionAndACancelStillRebuilds)
{
    // Only the category is written, no list file. The command therefore stops at its message
    // before any manager opens, and no modal handler is needed.
    WriteCategories({{0, QStringLiteral("临建")}});
    Open();
    Tvklfm* view = DrawingWithTwoSelected();
    SetApplicationTitle(QStringLiteral("工地平面"));
    window->menusavetuku->trigger();
    // The title is shared by the whole application, so it is set back at once to keep it out of
    // the later steps and tests.
    SetApplicationTitle(QString());
    ASSERT_EQ(Prompts().Texts().size(), 1u);
    EXPECT_EQ(Prompts().Texts()[0], QStringLiteral("没有找到图库文件！") + ListPath());
    // A plain message, captioned with the application title.
    EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("工地平面"));
    // The window is dropped before the two libraries are created, so that the next Open finds the
    // list file from the start.
    window.reset();

    Prompts().Clear();
    QString name = QStringLiteral("门窗");
    ASSERT_TRUE(TTukuList(ListPath()).NewTukuLibrary(name));
    name = QStringLiteral("树木");
    ASSERT_TRUE(TTukuList(ListPath()).NewTukuLibrary(name));
    Open();
    view = DrawingWithTwoSelected();
    view->GetDocument()->ClearSelection();
    window->menusavetuku->trigger();
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>{QStringLiteral("至少选择一个图元!")});

    // Library 树木 shown; the manager is cancelled: the panel is built again
    // on the same library.
    for (const auto& entity : view->GetDocument()->entities)
        view->GetDocument()->selection.push_back(entity.get());
    // Header 1 is the library added second. Choosing one other than the first makes the later
    // check meaningful, since a rebuild that fell back to the first library would show index 0.
    Panel().headers[1]->click();
    ASSERT_EQ(Panel().GetCurrentLibraryIndex(), 1);
    StoreAs(1, QStringLiteral("门"), false);
    EXPECT_NE(window->FSymbolPanel.get(), nullptr);
    EXPECT_EQ(Panel().GetCurrentLibraryIndex(), 1);
    EXPECT_TRUE(Panel().library.blocks.empty());
}

TEST_F(SymbolLibraryHostingTest, TheManagerWorksOnTheCategoriesAndThePanelFollows)
{
    WriteCategories({{0, QStringLiteral("临建")}, {1, QStringLiteral("机械")}});
    Open();
    EXPECT_TRUE(Panel().headers.empty());
    WhenModal([](QWidget* modal) {
        auto* manager = qobject_cast<Tfmsavetuku*>(modal);
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->cbbChartype->count(), 2);
        // When the manager is opened for managing only, it has no block to name, so the name field
        // is hidden.
        EXPECT_FALSE(manager->edtzuhe->isVisible());
        manager->butNew->click();
        // The new library's name is being edited in place, and the editor holds the focus. Return
        // accepts the proposed name, which the panel shows afterwards as 图库0.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Cancelling does not take the new library back: the panel still gains its header once the
        // manager has closed.
        manager->btnCancel->click();
    });
    window->menuMangetuku->trigger();
    ASSERT_EQ(Panel().headers.size(), 1u);
    EXPECT_EQ(Panel().headers[0]->text(), QStringLiteral("图库0"));
}

TEST_F(SymbolLibraryHostingTest, TheFillStyleCommandsUseTheFillStyleLibrary)
{
    OneEmptyLibrary();
    ASSERT_TRUE(QDir().mkpath(TempPath(QStringLiteral("填充图库"))));
    const QString brushes = vkl::BrushListFileName(TempFolder());
    QString name = QStringLiteral("砖墙");
    ASSERT_TRUE(TTukuList(brushes).NewTukuLibrary(name));
    Open();
    DrawingWithTwoSelected();
    // The path is carried out of the handler and compared after the command returns. If the
    // manager never appeared it would stay empty and the comparison would fail, whereas checks
    // inside a handler that is not run would go unnoticed.
    QString opened;
    WhenModal([&opened](QWidget* modal) {
        auto* manager = qobject_cast<Tfmsavetuku*>(modal);
        ASSERT_NE(manager, nullptr);
        opened = manager->ListPath();
        manager->edtzuhe->setText(QStringLiteral("斜砖"));
        manager->btnAddtuyuan->click();
    });
    window->mniSavebsStyle->trigger();
    EXPECT_EQ(opened, brushes);
    TSymbolLibrary stored;
    ASSERT_EQ(stored.LoadTukuFile(TTukuList(brushes).GetLibraryFileName(0)), TukuFileLoad::Loaded);
    ASSERT_EQ(stored.blocks.size(), 1u);
    EXPECT_EQ(stored.blocks[0]->displayName, QStringLiteral("斜砖"));
    // The symbol panel is left as it was.
    EXPECT_TRUE(Panel().library.blocks.empty());
}

// A fill-style library "花纹" with the patterns 方格 and 圆点.
QString TwoFillPatterns(const QString& appDir)
{
    QDir().mkpath(appDir + QStringLiteral("填充图库"));
    const QString brushes = vkl::BrushListFileName(appDir);
    const TTukuList list(brushes);
    QString name = QStringLiteral("花纹");
    // This helper returns a value, and googletest's ASSERT macros work only in functions returning
    // void, so failures are reported with EXPECT and the helper carries on.
    EXPECT_TRUE(list.NewTukuLibrary(name));
    auto first = vkl::test::BoxBlock(QStringLiteral("方格"));
    auto second = vkl::test::CircleBlock(QStringLiteral("圆点"));
    // The order of adding fixes the positions the tests rely on: 方格 is pattern 0 and 圆点 is pattern
    // 1.
    EXPECT_TRUE(list.AddSymbolToLibrary(list.GetLibraryFileName(0), QStringLiteral("方格"), *first));
    EXPECT_TRUE(list.AddSymbolToLibrary(list.GetLibraryFileName(0), QStringLiteral("圆点"), *second));
    return brushes;
}

// The names of the patterns stored in the first library of the list.
QStringList StoredPatterns(const QString& listPath)
{
    // Each call loads the file afresh, so comparing two results shows what was written in between,
    // even while a chooser is open.
    TSymbolLibrary stored;
    stored.LoadTukuFile(TTukuList(listPath).GetLibraryFileName(0));
    QStringList names;
    for (const auto& block : stored.blocks)
        names << block->displayName;
    return names;
}

// Chooses pattern i on the chooser's custom page, as a click on it does.
void ChoosePattern(Tsetstylefm& chooser, int i)
{
    double x = 0.0;
    double y = 0.0;
    chooser.FBrushPanel->library.layout.CellOrigin(chooser.pboxtuku->width(), i, x, y);
    // The point lies 3 pixels inside the cell's upper left corner, unlike CellPoint, which aims
    // near the bottom edge.
    const QPoint point(static_cast<int>(x) + 3, static_cast<int>(y) + 3);
    QTest::mousePress(chooser.pboxtuku, Qt::LeftButton, {}, point);
    QTest::mouseRelease(chooser.pboxtuku, Qt::LeftButton, {}, point);
    // A failed ASSERT leaves only this helper; the test that called it goes on with its next step.
    ASSERT_EQ(chooser.FBrushPanel->library.chosen, i);
}

TEST_F(SymbolLibraryHostingTest, TheFillStyleLibraryCommandShowsTheCustomPageWithItsStrip)
{
    const QString brushes = TwoFillPatterns(TempFolder());
    Open();
    // Set only inside the handler, this shows that the chooser really opened. Without it the test
    // would pass with its inner checks never run.
    bool answered = false;
    WhenModal([&](QWidget* modal) {
        auto* chooser = qobject_cast<Tsetstylefm*>(modal);
        ASSERT_NE(chooser, nullptr);
        answered = true;
        EXPECT_EQ(chooser->windowTitle(), QStringLiteral("定义样式"));
        EXPECT_EQ(chooser->FStyleMode, 'b');
        EXPECT_FALSE(chooser->PageStyleSet->isTabVisible(0));
        EXPECT_FALSE(chooser->PageStyleSet->isTabVisible(1));
        EXPECT_TRUE(chooser->PageStyleSet->isTabVisible(2));
        EXPECT_EQ(chooser->PageStyleSet->currentWidget(), chooser->tabCusBrush);
        EXPECT_TRUE(chooser->pnlCusStyletop->isVisible());
        for (QToolButton* button : {chooser->btnRename, chooser->btnDel, chooser->btnbsStyleManager})
            EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();
        EXPECT_EQ(chooser->FBrushPanel->listPath, brushes);
        EXPECT_EQ(chooser->FBrushPanel->library.blocks.size(), 2u);
        QDir().mkpath(QStringLiteral("app-grabs"));
        EXPECT_TRUE(chooser->grab().save(QStringLiteral("app-grabs/fill-style-library.png")));
        chooser->okbut->click();
    });
    window->mniBrushStyleManage->trigger();
    EXPECT_TRUE(answered);
    // Nothing was changed, so nothing needs reloading: no notice.
    EXPECT_TRUE(Prompts().Records().empty());
}

TEST_F(SymbolLibraryHostingTest, TheFillStyleLibraryCommandRenamesAndDeletesSinglePatterns)
{
    const QString brushes = TwoFillPatterns(TempFolder());
    Open();
    QStringList afterRename;
    WhenModal([&](QWidget* modal) {
        auto* chooser = qobject_cast<Tsetstylefm*>(modal);
        ASSERT_NE(chooser, nullptr);
        ChoosePattern(*chooser, 1);
        // The rename form opens on top of the chooser, so its handler is queued from inside the
        // chooser's own handler, right before the click that opens it.
        WhenModal([](QWidget* rename) {
            auto* dialog = qobject_cast<Tfmedittuku*>(rename);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->edtzuhename->text(), QStringLiteral("圆点"));
            dialog->edtzuhename->setText(QStringLiteral("小圆点"));
            dialog->btnok->click();
        });
        chooser->btnRename->click();
        // The names are read while the chooser is still open, which shows that the rename is
        // written at once and does not wait for the chooser to be accepted.
        afterRename = StoredPatterns(brushes);

        // Pattern 0 is deleted after pattern 1 was renamed, so the one left over must carry the
        // new name. That shows both changes landed on the intended patterns.
        ChoosePattern(*chooser, 0);
        Prompts().Script(vkl::PromptAnswer::Yes);
        chooser->btnDel->click();
        // The page shows the library as it now is.
        ASSERT_EQ(chooser->FBrushPanel->library.blocks.size(), 1u);
        EXPECT_EQ(chooser->FBrushPanel->library.blocks[0]->displayName, QStringLiteral("小圆点"));
        // Leaving with cancel does not undo the rename or the deletion; the file read after the
        // command still has both.
        chooser->btncancel->click();
    });
    window->mniBrushStyleManage->trigger();
    EXPECT_EQ(afterRename, (QStringList{QStringLiteral("方格"), QStringLiteral("小圆点")}));
    EXPECT_EQ(StoredPatterns(brushes), QStringList{QStringLiteral("小圆点")});
    // The delete question is the only message: the rename asks nothing, and changing single
    // patterns brings no notice about reloading.
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>{QStringLiteral("真的要删除吗?")});
}

TEST_F(SymbolLibraryHostingTest, TheStripOpensTheManagerOfWholeLibrariesAndItsNotice)
{
    const QString brushes = TwoFillPatterns(TempFolder());
    Open();
    QString caption;
    QString managed;
    bool chooserStillOpen = false;
    WhenModal([&](QWidget* modal) {
        auto* chooser = qobject_cast<Tsetstylefm*>(modal);
        ASSERT_NE(chooser, nullptr);
        WhenModal([&](QWidget* inner) {
            auto* manager = qobject_cast<Tfmsavetuku*>(inner);
            ASSERT_NE(manager, nullptr);
            caption = manager->windowTitle();
            managed = manager->ListPath();
            // isVisibleTo asks whether the control would show if the manager did, so the result
            // reflects the control's own hidden state and not whether the manager is on screen.
            EXPECT_FALSE(manager->cbbChartype->isVisibleTo(manager));
            EXPECT_FALSE(manager->edtzuhe->isVisibleTo(manager));
            manager->btnCancel->click();
        });
        chooser->btnbsStyleManager->click();
        // The click returns only once the manager has closed, so this records whether the chooser
        // outlived it, before the test cancels the chooser itself.
        chooserStillOpen = chooser->isVisible();
        chooser->btncancel->click();
    });
    window->mniBrushStyleManage->trigger();
    EXPECT_EQ(caption, QStringLiteral("填充样式库管理"));
    EXPECT_EQ(managed, brushes);
    EXPECT_TRUE(chooserStillOpen);
    // The notice follows the manager (a cancelled one too), once.
    ASSERT_EQ(Prompts().Records().size(), 1u);
    EXPECT_EQ(Prompts().Records()[0].text, QStringLiteral("如导入或修改了填充库，需重新载入才能显示!"));
    EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("提示"));
}

TEST_F(SymbolLibraryHostingTest, TheMenuOpensAndClosesThePanel)
{
    Open();
    const int open = TfmZqvklMain::SymbolPanelOpenWidth();
    // 96 * 40 is 3840, divided by 25.4 gives 151.18, and truncation leaves 151 pixels.
    EXPECT_EQ(open, static_cast<int>(std::trunc(96 * 40 / 25.4)));
    EXPECT_EQ(window->pnltuku->width(), open);
    window->menuOpentk->trigger();
    // A closed panel is narrowed to one pixel, not to zero. The same menu command toggles between
    // the two widths, while the panel's own button closes it.
    EXPECT_EQ(window->pnltuku->width(), 1);
    window->menuOpentk->trigger();
    EXPECT_EQ(window->pnltuku->width(), open);
    window->closetukubut->click();
    EXPECT_EQ(window->pnltuku->width(), 1);
}

TEST_F(SymbolLibraryHostingTest, TheWheelScrollsTheThumbnailsByOneStep)
{
    OneEmptyLibrary();
    TSymbolLibrary many;
    for (int i = 0; i < 60; ++i) {
        CLine line(CVklPos(0, 0), CVklPos(10, i));
        many.blocks.push_back(std::make_unique<CZuhe>(vkl::EntityPtrList{&line}));
    }
    // The empty library's file is overwritten with the 60 blocks before the window opens, so the
    // panel loads them as it starts.
    ASSERT_TRUE(many.SaveTukuFile(TTukuList(ListPath()).GetLibraryFileName(0)));
    Open();
    QScrollBar* bar = window->scboxtuyuan->verticalScrollBar();
    // The bar needs room beyond 64, the furthest position used below; otherwise it would stop at
    // its maximum and the steps could not be told apart.
    ASSERT_GT(bar->maximum(), 64);
    window->scboxtuyuanMouseWheelDown();
    EXPECT_EQ(bar->value(), 32);
    // An angle delta of -120 is one notch towards the user in Qt. It must move the bar as far as
    // the direct call did, so the position goes 0, 32, 64 and back to 32. The event goes to the
    // viewport, which is where a scroll area receives its wheel input.
    QWheelEvent wheel(QPointF(10, 10), window->scboxtuyuan->viewport()->mapToGlobal(QPoint(10, 10)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window->scboxtuyuan->viewport(), &wheel);
    EXPECT_EQ(bar->value(), 64);
    window->scboxtuyuanMouseWheelUp();
    EXPECT_EQ(bar->value(), 32);
}

// Copies a folder tree.
void CopyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QDir source(from);
    // Leaving out the dot entries is essential: following "." or ".." would make the recursion run
    // back into this folder or its parent.
    for (const QFileInfo& entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = to + u'/' + entry.fileName();
        if (entry.isDir())
            CopyTree(entry.filePath(), target);
        else
            QFile::copy(entry.filePath(), target);
    }
}

TEST_F(SymbolLibraryHostingTest, TheShippedLibrariesShowTheirSymbols)
{
    vkl::PrepareApplication(*qApp);
    const QString resources = QStringLiteral(VKL_TEST_DATA_DIR "/../../resources/");
    for (const QString& folder : {QStringLiteral("平面图库"), QStringLiteral("填充图库")})
        CopyTree(resources + folder, TempPath(folder));
    Open();
    EXPECT_TRUE(Prompts().Records().empty());
    ASSERT_EQ(window->cbbChartype->count(), 3);
    EXPECT_EQ(window->cbbChartype->currentText(), QStringLiteral("临建设施"));
    ASSERT_EQ(Panel().headers.size(), 2u);
    const std::size_t blocks = Panel().library.blocks.size();
    EXPECT_GE(blocks, 6u);
    QApplication::processEvents();

    // Every thumbnail shows its drawing above its name.
    const QImage picture = window->pboxtuku->grab().toImage();
    for (std::size_t i = 0; i < blocks; ++i) {
        double x = 0.0;
        double y = 0.0;
        Panel().library.layout.CellOrigin(window->pboxtuku->width(), static_cast<int>(i), x, y);
        const QRect cell(static_cast<int>(x), static_cast<int>(y), static_cast<int>(Panel().library.layout.cellWidth),
                         static_cast<int>(Panel().library.layout.cellHeight));
        EXPECT_GT(vkl::test::CountDifferent(picture, cell), 30) << "cell " << i;
    }
    // The other categories and the fill-style library read as well.
    for (int c = 1; c < 3; ++c) {
        TTukuList list(ListPath(window->cbbChartype->itemText(c)));
        TSymbolLibrary library;
        ASSERT_EQ(library.LoadTukuFile(list.GetLibraryFileName(0)), TukuFileLoad::Loaded);
        EXPECT_GE(library.blocks.size(), 4u);
    }
    TSymbolLibrary fills;
    ASSERT_EQ(fills.LoadTukuFile(TTukuList(vkl::BrushListFileName(TempFolder())).GetLibraryFileName(0)),
              TukuFileLoad::Loaded);
    EXPECT_EQ(fills.blocks.size(), 3u);

    QDir().mkpath(QStringLiteral("app-grabs"));
    ASSERT_TRUE(window->grab().save(QStringLiteral("app-grabs/symbol-panel-window.png")));
    ASSERT_TRUE(window->pnltuku->grab().save(QStringLiteral("app-grabs/symbol-panel.png")));
    {
        // Three times as large, to look at the thumbnails closely.
        QPixmap large(window->pboxtuku->size() * 3);
        // With a ratio of 3 the pixmap keeps the box's size in logical units, so render fills all
        // of it and draws with three times the detail instead of enlarging a finished picture.
        large.setDevicePixelRatio(3.0);
        window->pboxtuku->render(&large);
        ASSERT_TRUE(large.save(QStringLiteral("app-grabs/symbol-thumbnails-3x.png")));
    }
    PressCell(2, Qt::RightButton);
    window->poptuku->close();
    ASSERT_TRUE(window->pnltuku->grab().save(QStringLiteral("app-grabs/symbol-panel-chosen.png")));
    Panel().headers[1]->click();
    QApplication::processEvents();
    ASSERT_TRUE(window->pnltuku->grab().save(QStringLiteral("app-grabs/symbol-panel-second.png")));

    WhenModal([](QWidget* modal) {
        EXPECT_TRUE(modal->grab().save(QStringLiteral("app-grabs/library-manager.png")));
        qobject_cast<Tfmsavetuku*>(modal)->btnCancel->click();
    });
    window->menuMangetuku->trigger();
    // The manager for managing opens without any drawing, but storing needs a selection, so the
    // drawing is created only now.
    DrawingWithTwoSelected();
    WhenModal([](QWidget* modal) {
        EXPECT_TRUE(modal->grab().save(QStringLiteral("app-grabs/library-manager-store.png")));
        qobject_cast<Tfmsavetuku*>(modal)->btnCancel->click();
    });
    window->menusavetuku->trigger();
    WhenModal([](QWidget* modal) {
        auto* chooser = qobject_cast<Tsetstylefm*>(modal);
        ASSERT_NE(chooser, nullptr);
        EXPECT_TRUE(chooser->grab().save(QStringLiteral("app-grabs/fill-style-library-shipped.png")));
        WhenModal([](QWidget* manager) {
            EXPECT_TRUE(manager->grab().save(QStringLiteral("app-grabs/fill-style-manager.png")));
            qobject_cast<Tfmsavetuku*>(manager)->btnCancel->click();
        });
        // This returns after the nested handler has closed the manager; only then can the chooser
        // be cancelled, which lets the outer command return.
        chooser->btnbsStyleManager->click();
        chooser->btncancel->click();
    });
    window->mniBrushStyleManage->trigger();

    for (int c = 1; c < 3; ++c) {
        window->cbbChartype->setCurrentIndex(c);
        // As setCurrentIndex alone does not emit activated, the signal is sent by hand so that the
        // panel follows before its picture is taken.
        Q_EMIT window->cbbChartype->activated(c);
        QApplication::processEvents();
        ASSERT_TRUE(window->pnltuku->grab().save(QStringLiteral("app-grabs/symbol-panel-category%1.png").arg(c)));
    }
}

} // namespace
