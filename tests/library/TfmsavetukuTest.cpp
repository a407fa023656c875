// The library manager: new, rename in place, delete, move up and down,
// backup, import, the category box, and storing a block.
#include "LibraryFixtures.h"

#include "foundation/base/ApplicationTitle.h"
#include "library/SymbolCategories.h"
#include "library/TSymbolLibrary.h"
#include "library/Tfmsavetuku.h"

#include "support/TestPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using vkl::test::Prompts;
using vkl::test::ReadFileBytes;

// Answers the import dialog with fixed files.
class FakeOpenDialog : public vkl::IOpenFileDialog {
public:
    // An empty list stands for a cancelled dialog, since Execute() then returns false; with one or
    // more files it returns true and SelectedFiles() hands them back in the order given.
    explicit FakeOpenDialog(QStringList files) : files_(std::move(files)) {}
    bool Execute() override { return !files_.isEmpty(); }
    QStringList SelectedFiles() const override { return files_; }

private:
    QStringList files_;
};

// Runs the library manager against one list file in a temporary folder. The helpers look at both
// sides of the dialog: Nodes() and Selected() read the tree on screen, Rows() reads the list
// through List(), so a test can tell a change that was merely shown from one that was stored. The
// list has to be written before Open(), because the tests expect the tree to be filled as soon as
// the dialog is up.
class ManagerTest : public vkl::test::CategoryTest {
protected:
    // The block stays owned by the caller, who passes a raw pointer, so it must outlive the
    // returned dialog. The tests ensure this by declaring the block first, as locals are destroyed
    // in reverse order.
    std::unique_ptr<Tfmsavetuku> Open(int index = 0, CZuhe* block = nullptr)
    {
        auto dialog = std::make_unique<Tfmsavetuku>(nullptr, index, block, ListPath());
        dialog->show();
        // FinishEdit() finds the editor by keyboard focus, which needs a window that is really on
        // screen. EXPECT is used because ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }
    static QStringList Nodes(const Tfmsavetuku& dialog)
    {
        QStringList names;
        for (int i = 0; i < dialog.tvtuku->topLevelItemCount(); ++i)
            names << dialog.tvtuku->topLevelItem(i)->text(0);
        return names;
    }
    // Reads the list anew on each call and keeps its order, so the result does not depend on what
    // the tree shows.
    QStringList Rows() const
    {
        QStringList names;
        for (const TTukuListItem& row : List().ReadTukuList())
            names << row.name;
        return names;
    }
    // Gives the row of the selected library, or -1 when nothing is selected. It goes by the
    // selection, not by the current item, which clearSelection() may leave set.
    static int Selected(const Tfmsavetuku& dialog)
    {
        const QList<QTreeWidgetItem*> items = dialog.tvtuku->selectedItems();
        return items.isEmpty() ? -1 : dialog.tvtuku->indexOfTopLevelItem(items.constFirst());
    }
    // Name and file carry the same digit, so after a move the file name shows whether the whole
    // row travelled or just its name.
    void ThreeLibraries() const
    {
        WriteList({{QStringLiteral("图库0"), QStringLiteral("Tuku0.ztk")},
                   {QStringLiteral("图库1"), QStringLiteral("Tuku1.ztk")},
                   {QStringLiteral("图库2"), QStringLiteral("Tuku2.ztk")}});
    }
    // Types `text` into the open in-place editor of the list and ends the edit.
    static void FinishEdit(const QString& text)
    {
        // The editor is a child that the tree creates for the edit, so it is reached through the
        // focus. If none is open, ASSERT leaves this helper but not the calling test, whose later
        // checks then run on unchanged names.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        // Return commits the text; the events are then processed so that work queued by the commit
        // is done before the caller checks the result.
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
};

TEST_F(ManagerTest, ANewLibraryIsProposedByTheCountAndEditedAtOnce)
{
    auto dialog = Open();
    // Open() asks for index 0, but an empty list has no row to select.
    EXPECT_EQ(Selected(*dialog), -1);
    dialog->butNew->click();
    EXPECT_EQ(Nodes(*dialog), QStringList{QStringLiteral("图库0")});
    // The proposed name is already stored while the editor is still open, so the edit that follows
    // is a rename of an existing row.
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("图库0")});
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("图库0"));
    EXPECT_EQ(Selected(*dialog), 0);
    FinishEdit(QStringLiteral("临建设施"));
    EXPECT_EQ(Nodes(*dialog), QStringList{QStringLiteral("临建设施")});
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("临建设施")});
}

TEST_F(ManagerTest, AClashWithAnExistingNameIsResolvedOrRefused)
{
    WriteList({{QStringLiteral("图库1"), QStringLiteral("Tuku0.ztk")}});
    auto dialog = Open();
    // One library listed: 图库1 is proposed, taken, and becomes 图库11.
    dialog->butNew->click();
    ASSERT_EQ(Nodes(*dialog), (QStringList{QStringLiteral("图库1"), QStringLiteral("图库11")}));
    // Row 1 tries to take the name of row 0. One message appears, and both the tree and the list
    // go back to 图库11.
    FinishEdit(QStringLiteral("图库1"));
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>{QStringLiteral("该图库名称已经存在！")});
    EXPECT_EQ(Nodes(*dialog), (QStringList{QStringLiteral("图库1"), QStringLiteral("图库11")}));
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("图库1"), QStringLiteral("图库11")}));

    // Renaming to an empty name is taken; storing into it is then refused.
    dialog->tvtuku->setCurrentItem(dialog->tvtuku->topLevelItem(0));
    dialog->btnReName->click();
    FinishEdit(QString());
    EXPECT_EQ(Rows(), (QStringList{QString(), QStringLiteral("图库11")}));
}

TEST_F(ManagerTest, MovesRewriteTheListAndKeepTheMovedLibrarySelected)
{
    ThreeLibraries();
    // Index 1 opens on 图库1, the middle row, which can move either way.
    auto dialog = Open(1);
    EXPECT_EQ(Selected(*dialog), 1);
    dialog->btnMoveUpNode->click();
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("图库1"), QStringLiteral("图库0"), QStringLiteral("图库2")}));
    // The file name moves along with the library name; otherwise 图库1 would open the blocks of 图库0.
    EXPECT_EQ(List().ReadTukuList()[0].fileName, QStringLiteral("Tuku1.ztk"));
    EXPECT_EQ(Nodes(*dialog), Rows());
    EXPECT_EQ(Selected(*dialog), 0);
    EXPECT_TRUE(dialog->tvtuku->hasFocus());

    // The first one up: nothing is written.
    const QByteArray before = ReadFileBytes(ListPath());
    dialog->btnMoveUpNode->click();
    EXPECT_EQ(ReadFileBytes(ListPath()), before);
    EXPECT_EQ(Selected(*dialog), 0);

    // After the first move the order is 1, 0, 2, so row 1 is now 图库0. Moving it down gives 1, 2, 0
    // with the selection on row 2, the last one, where a further move down leaves the file's bytes
    // as they were.
    dialog->tvtuku->setCurrentItem(dialog->tvtuku->topLevelItem(1));
    dialog->btnMoveDownNode->click();
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("图库1"), QStringLiteral("图库2"), QStringLiteral("图库0")}));
    EXPECT_EQ(Selected(*dialog), 2);
    const QByteArray moved = ReadFileBytes(ListPath());
    dialog->btnMoveDownNode->click();
    EXPECT_EQ(ReadFileBytes(ListPath()), moved);
}

TEST_F(ManagerTest, DeleteAsksAndRemovesTheLibraryAndItsFile)
{
    ThreeLibraries();
    TSymbolLibrary library;
    library.blocks.push_back(vkl::test::BoxBlock(QStringLiteral("门")));
    // The library file has to exist beforehand, or its absence after the delete would prove
    // nothing.
    ASSERT_TRUE(library.SaveTukuFile(Folder() + QStringLiteral("Tuku1.ztk")));
    auto dialog = Open(1);
    // The answer is scripted before the click, because the question is asked and answered while
    // the click is being handled.
    Prompts().Script(vkl::PromptAnswer::Yes);
    dialog->butDel->click();
    ASSERT_EQ(Prompts().Texts(), std::vector<QString>{QStringLiteral("真的要删除《图库1》图库吗？")});
    EXPECT_EQ(Nodes(*dialog), (QStringList{QStringLiteral("图库0"), QStringLiteral("图库2")}));
    EXPECT_EQ(Rows(), Nodes(*dialog));
    EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("Tuku1.ztk")));

    // Nothing selected: the library buttons do nothing.
    dialog->tvtuku->clearSelection();
    Prompts().Clear();
    const QByteArray before = ReadFileBytes(ListPath());
    // No answer is scripted here: the buttons must return before asking anything, and the list
    // must stay the same byte for byte.
    for (QPushButton* button : {dialog->butDel, dialog->btnMoveUpNode, dialog->btnMoveDownNode, dialog->btnBak})
        button->click();
    EXPECT_TRUE(Prompts().Records().empty());
    EXPECT_EQ(ReadFileBytes(ListPath()), before);
}

TEST_F(ManagerTest, ImportAndBackupGoThroughTheirDialogs)
{
    WriteList({{QStringLiteral("门窗"), QStringLiteral("Tuku0.ztk")}});
    TSymbolLibrary library;
    library.blocks.push_back(vkl::test::BoxBlock(QStringLiteral("门")));
    // The base name of an imported file becomes the library name. 门窗 is already listed, so this
    // one arrives as 门窗1, while 树木 is free and keeps its name.
    const QString source = TempPath(QStringLiteral("门窗.ztk"));
    ASSERT_TRUE(library.SaveTukuFile(source));
    const QString other = TempPath(QStringLiteral("树木.ztk"));
    ASSERT_TRUE(library.SaveTukuFile(other));
    auto dialog = Open();
    // The lambda captures by reference and runs during the click, so source and other must still
    // be alive then.
    dialog->makeImportDialog = [&] { return std::make_unique<FakeOpenDialog>(QStringList{source, other}); };
    dialog->btnInput->click();
    EXPECT_EQ(Nodes(*dialog), (QStringList{QStringLiteral("门窗"), QStringLiteral("门窗1"), QStringLiteral("树木")}));
    EXPECT_EQ(Selected(*dialog), -1);

    QString proposed;
    const QString target = TempPath(QStringLiteral("备份.ztk"));
    // Stands in for the save dialog: it receives the proposed name, fills in the path and returns
    // true for a confirmed choice.
    dialog->runBackupDialog = [&](const QString& name, QString& path) {
        proposed = name;
        path = target;
        return true;
    };
    dialog->tvtuku->setCurrentItem(dialog->tvtuku->topLevelItem(1));
    dialog->btnBak->click();
    EXPECT_EQ(proposed, QStringLiteral("门窗1"));
    // The bytes are compared across both steps, so import and backup must each copy the file
    // unchanged.
    EXPECT_EQ(ReadFileBytes(target), ReadFileBytes(source));
}

TEST_F(ManagerTest, ItsPlainMessagesCarryTheApplicationTitle)
{
    SetApplicationTitle(QStringLiteral("工地平面"));
    WriteList({{QStringLiteral("门窗"), QStringLiteral("Tuku0.ztk")}});
    auto block = vkl::test::BoxBlock(QStringLiteral("组合"));
    auto dialog = Open(0, block.get());
    dialog->tvtuku->clearSelection();
    dialog->btnAddtuyuan->click();
    // The title outlives the dialog, so it is reset before the first ASSERT, which could leave the
    // test early and pass the title on to later tests.
    SetApplicationTitle(QString());
    ASSERT_EQ(Prompts().Records().size(), 1u);
    EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("工地平面"));
}

TEST_F(ManagerTest, AddingTheBlockNeedsALibraryWithAName)
{
    // The unnamed library comes first and the named one second, so the test can go through no
    // selection, an empty name and a valid library in turn.
    WriteList({{QString(), QStringLiteral("Tuku0.ztk")}, {QStringLiteral("门窗"), QStringLiteral("Tuku1.ztk")}});
    auto block = vkl::test::BoxBlock(QStringLiteral("组合"));
    auto dialog = Open(0, block.get());
    EXPECT_FALSE(dialog->cbbChartype->isVisibleTo(dialog.get()));
    EXPECT_TRUE(dialog->edtzuhe->isVisibleTo(dialog.get()));
    dialog->tvtuku->clearSelection();
    dialog->btnAddtuyuan->click();
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>{QStringLiteral("请选择好图库类型！")});
    dialog->tvtuku->setCurrentItem(dialog->tvtuku->topLevelItem(0));
    dialog->btnAddtuyuan->click();
    EXPECT_EQ(Prompts().Texts().back(), QStringLiteral("选中的图库类型不能为空！"));
    EXPECT_TRUE(dialog->isVisible());

    dialog->tvtuku->setCurrentItem(dialog->tvtuku->topLevelItem(1));
    dialog->edtzuhe->setText(QStringLiteral("门"));
    dialog->btnAddtuyuan->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The name typed in the dialog is written to the caller's own block as well as to the stored
    // copy checked below.
    EXPECT_EQ(block->displayName, QStringLiteral("门"));
    TSymbolLibrary stored;
    ASSERT_EQ(stored.LoadTukuFile(Folder() + QStringLiteral("Tuku1.ztk")), TukuFileLoad::Loaded);
    ASSERT_EQ(stored.blocks.size(), 1u);
    EXPECT_EQ(stored.blocks[0]->displayName, QStringLiteral("门"));
    EXPECT_EQ(stored.blocks[0]->members.size(), 2u);
}

TEST_F(ManagerTest, AnIndexOutOfRangeSelectsTheFirstLibraryAndNoBlockHidesTheBlockControls)
{
    ThreeLibraries();
    // Index 7 is past the three rows, so the selection falls back to row 0 instead of staying
    // empty.
    auto dialog = Open(7);
    EXPECT_EQ(Selected(*dialog), 0);
    EXPECT_FALSE(dialog->edtzuhe->isVisibleTo(dialog.get()));
    EXPECT_FALSE(dialog->btnAddtuyuan->isVisibleTo(dialog.get()));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("管理图库"));
}

// Starts from a bare temporary folder, as these tests build the category folders themselves or
// need there to be none.
class CategoryManagerTest : public vkl::test::TempDirTest {};

TEST_F(CategoryManagerTest, TheCategoryBoxSwitchesBetweenListFiles)
{
    const QString appDir = TempFolder();
    // Each category folder is created before a library is added to the list file inside it.
    for (const QString& category : {QStringLiteral("临建"), QStringLiteral("机械")})
        ASSERT_TRUE(QDir().mkpath(vkl::SymbolLibraryFolder(appDir) + category));
    QString name = QStringLiteral("塔吊");
    ASSERT_TRUE(TTukuList(vkl::CategoryListPath(appDir, QStringLiteral("机械"))).NewTukuLibrary(name));
    name = QStringLiteral("板房");
    ASSERT_TRUE(TTukuList(vkl::CategoryListPath(appDir, QStringLiteral("临建"))).NewTukuLibrary(name));

    Tfmsavetuku dialog(nullptr, QStringList{QStringLiteral("临建"), QStringLiteral("机械")}, appDir);
    // This dialog is never shown, so isVisible() would be false for every control; isVisibleTo()
    // tells whether a control would appear along with the dialog.
    EXPECT_TRUE(dialog.cbbChartype->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.edtzuhe->isVisibleTo(&dialog));
    ASSERT_EQ(dialog.tvtuku->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.tvtuku->topLevelItem(0)->text(0), QStringLiteral("板房"));
    EXPECT_EQ(dialog.tvtuku->selectedItems().size(), 1);
    dialog.cbbChartype->setCurrentIndex(1);
    ASSERT_EQ(dialog.tvtuku->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.tvtuku->topLevelItem(0)->text(0), QStringLiteral("塔吊"));
    // Opening selects the first library, but switching the category leaves nothing selected, so
    // the user has to pick a library again.
    EXPECT_TRUE(dialog.tvtuku->selectedItems().isEmpty());
    EXPECT_EQ(dialog.ListPath(), vkl::CategoryListPath(appDir, QStringLiteral("机械")));
}

TEST_F(CategoryManagerTest, WithoutCategoriesThereIsNothingToCreateLibrariesIn)
{
    Tfmsavetuku dialog(nullptr, QStringList{}, TempFolder());
    EXPECT_EQ(dialog.tvtuku->topLevelItemCount(), 0);
    EXPECT_FALSE(dialog.butNew->isEnabled());
    // Qt ignores click() on a disabled button. The empty folder afterwards shows that neither
    // opening the dialog nor the click created a file or folder.
    dialog.butNew->click();
    EXPECT_TRUE(QDir(TempFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

} // namespace
