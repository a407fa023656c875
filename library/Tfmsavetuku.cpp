/*
 * Shows the rows of a list file as a flat tree and turns each button or in-place edit into an
 * operation of FTukuList. The two constructors share BuildControls, then OpenList chooses the list
 * and FillLibraryTree shows it, in that order. The handlers take the library from the tree's
 * selection and hand over its name or row number, so tree and file must keep the same order. A
 * null FTukuList means that no list is open. Renames arrive by way of the item delegate, which
 * asks the dialog before it changes the tree.
 */
#include "library/Tfmsavetuku.h"

#include "document/forms/FormSupport.h"
#include "entities/annotation/CZuhe.h"
#include "foundation/base/ApplicationTitle.h"
#include "foundation/base/Prompt.h"
#include "library/LibraryFileDialogs.h"
#include "library/LibraryMessages.h"
#include "library/SymbolCategories.h"
#include "library/TTukuList.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace {

constexpr int ClientWidth = 575;
constexpr int ClientHeight = 445;
constexpr int ListPanelWidth = 325;
constexpr int TopRowHeight = 32;
constexpr int ButtonBarHeight = 41;
constexpr int FontPixels = 12;

// Ends an in-place edit of a library name through the dialog, which may
// refuse the new name and keep the old one.
class LibraryNameDelegate : public QStyledItemDelegate {
public:
    LibraryNameDelegate(Tfmsavetuku* dialog, QTreeWidget* tree)
        : QStyledItemDelegate(tree), dialog_(dialog), tree_(tree)
    {
    }

    // The dialog is going: an edit still open then ends without a rename.
    void Detach() { dialog_ = nullptr; }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // After Detach the dialog can no longer be called, so the typed text is dropped and the
        // node keeps its name.
        if (!dialog_)
            return;
        auto* line = qobject_cast<QLineEdit*>(editor);
        // The row number is enough to find the node because the tree has top-level items only.
        QTreeWidgetItem* node = tree_->topLevelItem(index.row());
        if (!line || !node) {
            // Without a line edit or a node there is no rename to ask for, so the standard
            // transfer takes place.
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        QString text = line->text();
        // The dialog is asked while the node still carries the old name, which the rename needs to
        // find the row. It may set text back to that name, so the line below stores whichever name
        // holds in the file.
        dialog_->tvtukuEdited(node, text);
        model->setData(index, text, Qt::EditRole);
    }

private:
    Tfmsavetuku* dialog_;
    QTreeWidget* tree_;
};

void ShowPlainMessage(const QString& text)
{
    vkl::ShowMessage(text, ApplicationTitle(), vkl::PromptIcon::Information);
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter typed in an edit
    // such as edtzuhe would then press one of them.
    button->setAutoDefault(false);
    return button;
}

QLabel* NewLabel(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}

} // namespace

// The index is checked against the rows really read: with 3 libraries, index 5 or -1 selects row
// 0, and an empty list selects nothing. The category box is hidden and stays without items, since
// the list is fixed by its path.
Tfmsavetuku::Tfmsavetuku(QWidget* owner, int libraryIndex, CZuhe* block, const QString& listPath)
    : QDialog(owner), FBlock(block)
{
    BuildControls();
    cbbChartype->hide();
    if (!FBlock)
        HideBlockControls();
    OpenList(listPath);
    FillLibraryTree();
    const int count = tvtuku->topLevelItemCount();
    if (count > 0)
        SelectNode(libraryIndex >= 0 && libraryIndex < count ? libraryIndex : 0);
}

Tfmsavetuku::Tfmsavetuku(QWidget* owner, const QStringList& categories, const QString& appDir)
    : QDialog(owner), appDir_(appDir)
{
    BuildControls();
    HideBlockControls();
    // Adding items to an empty combo box makes the first one current and emits
    // currentIndexChanged. Blocked here, that signal cannot run cbbChartypeChange, which would
    // open the list and report its problems once more than the lines below do.
    cbbChartype->blockSignals(true);
    cbbChartype->clear();
    cbbChartype->addItems(categories);
    cbbChartype->setCurrentIndex(categories.isEmpty() ? -1 : 0);
    cbbChartype->blockSignals(false);
    // The empty case is tested first because constFirst needs an element. An empty path makes
    // OpenList leave the dialog without a list.
    OpenList(categories.isEmpty() ? QString() : vkl::CategoryListPath(appDir_, categories.constFirst()));
    ReportListProblems();
    FillLibraryTree();
    if (tvtuku->topLevelItemCount() > 0)
        SelectNode(0);
}

Tfmsavetuku::~Tfmsavetuku()
{
    // The tree and its delegate are children of the dialog and are destroyed only after this body
    // and the members, FTukuList among them. An editor that commits during that time must not call
    // back into the dialog. The cast is needed because the header knows the delegate only as a
    // QObject.
    if (auto* delegate = dynamic_cast<LibraryNameDelegate*>(nameDelegate_))
        delegate->Detach();
}

void Tfmsavetuku::BuildControls()
{
    setObjectName(QStringLiteral("fmsavetuku"));
    setWindowTitle(QStringLiteral("管理图库"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    vkl::SetDialogFont(this, QStringLiteral("宋体"), FontPixels);
    setFixedSize(ClientWidth, ClientHeight);

    // Both defaults can be replaced after construction; the handlers test them for being empty
    // before calling them.
    runBackupDialog = [this](const QString& proposed, QString& path) {
        return vkl::RunBlockFileSaveDialog(this, proposed, path);
    };
    makeImportDialog = [this] { return std::make_unique<vkl::BlockFileOpenDialog>(this); };

    Label1 = NewLabel(this, "Label1", QStringLiteral("选择图库类别："), QRect(8, 5, 96, 22));
    cbbChartype = new QComboBox(this);
    cbbChartype->setObjectName(QStringLiteral("cbbChartype"));
    cbbChartype->setGeometry(104, 5, ListPanelWidth - 112, 22);
    connect(cbbChartype, &QComboBox::currentIndexChanged, this, [this] { cbbChartypeChange(); });

    tvtuku = new QTreeWidget(this);
    tvtuku->setObjectName(QStringLiteral("tvtuku"));
    // The height is 445 - 41 - 32 - 8 = 364, so the tree ends at 396, 8 pixels above the button
    // bar at 404.
    tvtuku->setGeometry(8, TopRowHeight, ListPanelWidth - 16, ClientHeight - ButtonBarHeight - TopRowHeight - 8);
    tvtuku->setHeaderHidden(true);
    tvtuku->setRootIsDecorated(false);
    tvtuku->setColumnCount(1);
    tvtuku->setSelectionMode(QAbstractItemView::SingleSelection);
    tvtuku->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A name is edited by the platform's edit key or by a click on the row already selected; a
    // double click is not among the triggers.
    tvtuku->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // setItemDelegate does not take ownership; the delegate lives as long as the tree because the
    // tree is its parent.
    tvtuku->setItemDelegate(new LibraryNameDelegate(this, tvtuku));
    nameDelegate_ = tvtuku->itemDelegate();

    const int column = ListPanelWidth + 30;
    const int buttonWidth = 100;
    btnBak = NewButton(this, "btnBak", QStringLiteral("备份图库"), QRect(column, TopRowHeight + 8, buttonWidth, 27));
    btnInput =
        NewButton(this, "btnInput", QStringLiteral("导入图库"), QRect(column, TopRowHeight + 45, buttonWidth, 27));
    btnMoveUpNode =
        NewButton(this, "btnMoveUpNode", QStringLiteral("上移"), QRect(column, TopRowHeight + 100, buttonWidth, 27));
    btnMoveDownNode =
        NewButton(this, "btnMoveDownNode", QStringLiteral("下移"), QRect(column, TopRowHeight + 137, buttonWidth, 27));
    btnReName =
        NewButton(this, "btnReName", QStringLiteral("重命名"), QRect(column, TopRowHeight + 192, buttonWidth, 27));

    // This is 445 - 41 - 78 = 326, which puts the name edit at 350 to 375, clear of the button bar
    // at 404.
    const int blockTop = ClientHeight - ButtonBarHeight - 78;
    lbTukuai = NewLabel(this, "lbTukuai", QStringLiteral("图块名称："), QRect(ListPanelWidth + 8, blockTop, 100, 20));
    edtzuhe = new QLineEdit(this);
    edtzuhe->setObjectName(QStringLiteral("edtzuhe"));
    edtzuhe->setGeometry(ListPanelWidth + 8, blockTop + 24, 160, 25);
    btnAddtuyuan =
        NewButton(this, "btnAddtuyuan", QStringLiteral("加入"), QRect(ListPanelWidth + 176, blockTop + 23, 66, 27));

    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("pnlbottom"));
    bar->setFrameShape(QFrame::StyledPanel);
    bar->setGeometry(0, ClientHeight - ButtonBarHeight, ClientWidth, ButtonBarHeight);
    Label2 = NewLabel(bar, "Label2", QStringLiteral("提示：自定义的图块在重新安装前需备份"), QRect(8, 10, 300, 20));
    Label2->setStyleSheet(QStringLiteral("color: red;"));
    butNew = NewButton(bar, "butNew", QStringLiteral("新建"), QRect(ClientWidth - 246, 7, 75, 27));
    butDel = NewButton(bar, "butDel", QStringLiteral("删除"), QRect(ClientWidth - 165, 7, 75, 27));
    btnCancel = NewButton(bar, "btnCancel", QStringLiteral("退出"), QRect(ClientWidth - 84, 7, 75, 27));

    connect(btnBak, &QPushButton::clicked, this, &Tfmsavetuku::btnBakClick);
    connect(btnInput, &QPushButton::clicked, this, &Tfmsavetuku::btnInputClick);
    connect(btnMoveUpNode, &QPushButton::clicked, this, &Tfmsavetuku::btnMoveUpNodeClick);
    connect(btnMoveDownNode, &QPushButton::clicked, this, &Tfmsavetuku::btnMoveDownNodeClick);
    connect(btnReName, &QPushButton::clicked, this, &Tfmsavetuku::btnReNameClick);
    connect(btnAddtuyuan, &QPushButton::clicked, this, &Tfmsavetuku::btnAddtuyuanClick);
    connect(butNew, &QPushButton::clicked, this, &Tfmsavetuku::butNewClick);
    connect(butDel, &QPushButton::clicked, this, &Tfmsavetuku::butDelClick);
    connect(btnCancel, &QPushButton::clicked, this, &Tfmsavetuku::btnCancelClick);
    vkl::CentreOnScreen(this);
}

void Tfmsavetuku::HideBlockControls()
{
    lbTukuai->hide();
    edtzuhe->hide();
    btnAddtuyuan->hide();
}

void Tfmsavetuku::OpenList(const QString& path)
{
    // Replacing the list does not touch the tree. The callers run FillLibraryTree afterwards, as
    // otherwise the old rows would be used as names and numbers in the new list.
    FTukuList.reset(path.isEmpty() ? nullptr : new TTukuList(path));
    // Without a list there is nothing to create libraries in.
    for (QPushButton* button : {butNew, btnInput})
        button->setEnabled(FTukuList != nullptr);
}

QString Tfmsavetuku::ListPath() const
{
    return FTukuList ? FTukuList->ListPath() : QString();
}

void Tfmsavetuku::ReportListProblems() const
{
    // The list is read here for its problem text alone and the rows are discarded. FillLibraryTree
    // reads it again without asking for the text, so refilling after a move or an import does not
    // repeat the message.
    if (!FTukuList)
        return;
    QString problem;
    FTukuList->ReadTukuList(&problem);
    vkl::ReportLibraryProblem(problem);
}

void Tfmsavetuku::FillLibraryTree()
{
    // Painting is held back until the rows are in, so the tree is not drawn half filled. Clearing
    // it deletes all nodes, so node pointers taken before this call are invalid afterwards.
    tvtuku->setUpdatesEnabled(false);
    tvtuku->clear();
    if (FTukuList) {
        for (const TTukuListItem& row : FTukuList->ReadTukuList()) {
            auto* node = new QTreeWidgetItem(tvtuku, QStringList{row.name});
            // Tree items are not editable by default; without this flag neither the edit triggers
            // nor editItem would open an editor.
            node->setFlags(node->flags() | Qt::ItemIsEditable);
        }
    }
    tvtuku->clearSelection();
    tvtuku->setCurrentItem(nullptr);
    tvtuku->setUpdatesEnabled(true);
}

QTreeWidgetItem* Tfmsavetuku::SelectedNode() const
{
    // The tree allows a single selection, so the first entry is the only one.
    const QList<QTreeWidgetItem*> selected = tvtuku->selectedItems();
    return selected.isEmpty() ? nullptr : selected.constFirst();
}

int Tfmsavetuku::SelectedIndex() const
{
    QTreeWidgetItem* node = SelectedNode();
    return node ? tvtuku->indexOfTopLevelItem(node) : -1;
}

void Tfmsavetuku::SelectNode(int index)
{
    QTreeWidgetItem* node = tvtuku->topLevelItem(index);
    // topLevelItem gives null for an index outside the tree, and the selection then stays as it
    // is.
    if (!node)
        return;
    tvtuku->setCurrentItem(node);
    // The handlers go by the selection and not by the current item, so the node is given both.
    node->setSelected(true);
}

void Tfmsavetuku::cbbChartypeChange()
{
    // appDir_ is set in management mode only. In store mode the combo box has no items and so
    // sends no change that would lead here.
    OpenList(vkl::CategoryListPath(appDir_, cbbChartype->currentText()));
    ReportListProblems();
    FillLibraryTree();
}

void Tfmsavetuku::tvtukuEdited(QTreeWidgetItem* node, QString& text)
{
    // The node still shows the old name at this point. If 图库1 is edited to 图库2 and that name is
    // taken, the rename answers false, text becomes 图库1 again and the delegate writes that back.
    // Without an open list the old name is kept as well.
    if (!FTukuList || !FTukuList->RenameTukuLibrary(node->text(0), text))
        text = node->text(0);
}

void Tfmsavetuku::butNewClick()
{
    if (!FTukuList)
        return;
    // The row count only proposes a name: with 3 libraries it is 图库3, and if that is taken
    // NewTukuLibrary changes name to 图库31. The node must therefore be made from name after the
    // call.
    QString name = QStringLiteral("图库") + QString::number(tvtuku->topLevelItemCount());
    if (!FTukuList->NewTukuLibrary(name))
        return;
    // The new node goes to the end of the tree, as the new row does in the file, so the row
    // numbers still agree.
    auto* node = new QTreeWidgetItem(tvtuku, QStringList{name});
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    tvtuku->setFocus();
    SelectNode(tvtuku->indexOfTopLevelItem(node));
    // The library is already in the list file here. Leaving the editor with Esc keeps it under the
    // proposed name, while any other name goes through the normal rename.
    tvtuku->editItem(node, 0);
}

void Tfmsavetuku::btnReNameClick()
{
    if (QTreeWidgetItem* node = SelectedNode()) {
        tvtuku->setFocus();
        // This only opens the editor; the rename happens when LibraryNameDelegate receives the
        // finished text.
        tvtuku->editItem(node, 0);
    }
}

void Tfmsavetuku::butDelClick()
{
    QTreeWidgetItem* node = SelectedNode();
    if (!node || !FTukuList)
        return;
    // The question to the user is part of DeleteTukuLibrary. The node goes only after the row was
    // removed, and deleting it takes it out of the tree, so the rows below move up in both places.
    if (FTukuList->DeleteTukuLibrary(node->text(0)))
        delete node;
}

void Tfmsavetuku::MoveSelected(int step)
{
    QTreeWidgetItem* node = SelectedNode();
    if (!node || !FTukuList)
        return;
    // The name is copied because FillLibraryTree deletes the node, and the row has to be found
    // again afterwards.
    const QString name = node->text(0);
    TTukuListItems rows = FTukuList->ReadTukuList();
    int found = -1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].name == name) {
            found = static_cast<int>(i);
            break;
        }
    }
    if (found >= 0) {
        const int target = found + step;
        // At either end nothing is written: in A, B, C, moving C down gives found 2 and target 3,
        // which is outside. Moving B up gives target 0 and the order B, A, C.
        if (target < 0 || target >= static_cast<int>(rows.size()))
            return;
        // Whole rows are exchanged, so each name keeps its own block file.
        std::swap(rows[static_cast<std::size_t>(found)], rows[static_cast<std::size_t>(target)]);
    }
    FTukuList->WriteTukuList(rows);
    // The tree is refilled from the file and not from rows, so after a failed write it shows the
    // order that the file still has.
    FillLibraryTree();
    for (int i = 0; i < tvtuku->topLevelItemCount(); ++i) {
        if (tvtuku->topLevelItem(i)->text(0) == name) {
            SelectNode(i);
            break;
        }
    }
    tvtuku->setFocus();
}

void Tfmsavetuku::btnMoveUpNodeClick()
{
    MoveSelected(-1);
}

void Tfmsavetuku::btnMoveDownNodeClick()
{
    MoveSelected(1);
}

void Tfmsavetuku::btnBakClick()
{
    QTreeWidgetItem* node = SelectedNode();
    if (!node || !FTukuList || !runBackupDialog)
        return;
    QString target;
    // The library's name is offered as the file name. Nothing is written unless the dialog answers
    // true and has filled in target.
    if (runBackupDialog(node->text(0), target))
        FTukuList->BackupTukuLibrary(node->text(0), target);
}

void Tfmsavetuku::btnInputClick()
{
    if (!FTukuList || !makeImportDialog)
        return;
    const std::unique_ptr<vkl::IOpenFileDialog> dialog = makeImportDialog();
    QStringList files;
    if (!dialog || !GetOpenDialogFiles(*dialog, files))
        return;
    // Each file is imported on its own, and a failure does not stop the ones after it. The tree is
    // rebuilt after each import, so libraries already added are visible meanwhile; no row is
    // selected at the end.
    for (const QString& file : files) {
        FTukuList->ImportTukuLibrary(file);
        FillLibraryTree();
    }
}

void Tfmsavetuku::btnAddtuyuanClick()
{
    QTreeWidgetItem* node = SelectedNode();
    // Both checks come before any file is touched, and after their message the dialog stays open.
    if (!node) {
        ShowPlainMessage(QStringLiteral("请选择好图库类型！"));
        return;
    }
    if (node->text(0).isEmpty()) {
        ShowPlainMessage(QStringLiteral("选中的图库类型不能为空！"));
        return;
    }
    if (FBlock && FTukuList) {
        const int index = tvtuku->indexOfTopLevelItem(node);
        // The node's position serves as the row number, which is right only while tree and file
        // have the same order.
        const QString file = FTukuList->GetLibraryFileName(index);
        if (file == QLatin1String("-1")) {
            // A row whose file name cannot be used: the block would be lost
            // without a word, so the dialog stays open for another library.
            const TTukuListItems rows = FTukuList->ReadTukuList();
            if (index >= 0 && index < static_cast<int>(rows.size())) {
                vkl::ReportLibraryProblem(vkl::UnusableListEntriesText(
                    FTukuList->ListPath(), {rows[static_cast<std::size_t>(index)].fileName}));
                return;
            }
        } else if (!FTukuList->AddSymbolToLibrary(file, edtzuhe->text(), *FBlock)) {
            // AddSymbolToLibrary has failed and stored nothing, so the dialog stays open and
            // another library can be chosen.
            return;
        }
    }
    accept();
}

void Tfmsavetuku::btnCancelClick()
{
    reject();
}
