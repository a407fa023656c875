// The library manager "管理图库": the libraries of one list file as a flat
// list, with new, delete, rename (in place), move up and down, backup to a
// block file, import of block files, the choice of the symbol category, and,
// when opened with a block, adding that block to the chosen library.
//
// Every change is written to the list and block files at once by the
// TTukuList operation that makes it, so closing the dialog never loses or
// commits anything. Row n of the list is node n of `tvtuku`.
//
// Opened in two ways: on a list file, with the library to select and the
// block to store (or none: the add-block controls are hidden, as for the
// fill-style library); or with the symbol categories, whose list files it
// switches between (the add-block controls hidden).
#pragma once

#include "foundation/io/AppPaths.h"
#include "foundation/io/FileDialogs.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CZuhe;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TTukuList;

class Tfmsavetuku : public QDialog {
    Q_OBJECT
public:
    // Store mode: the list at `listPath`, the library `libraryIndex`
    // selected (the first when out of range), `block` (borrowed) stored by
    // "加入"; without a block the add-block controls are hidden.
    Tfmsavetuku(QWidget* owner, int libraryIndex, CZuhe* block, const QString& listPath);
    // Management mode: the categories in `categories`, the first one's list
    // opened; `appDir` is the data folder the categories live in.
    Tfmsavetuku(QWidget* owner, const QStringList& categories, const QString& appDir = GetAppDir());
    ~Tfmsavetuku() override;

    // Rebuilds the list from the file; nothing selected afterwards.
    void FillLibraryTree();

    void cbbChartypeChange();
    // The end of an in-place edit of `node`; `text` may be set back.
    void tvtukuEdited(QTreeWidgetItem* node, QString& text);
    void butNewClick();
    void btnReNameClick();
    void butDelClick();
    void btnMoveUpNodeClick();
    void btnMoveDownNodeClick();
    void btnBakClick();
    void btnInputClick();
    void btnAddtuyuanClick();
    void btnCancelClick();

    // The list file shown, or empty when there is none (no categories).
    QString ListPath() const;

    // How the dialog asks for files. The defaults show Qt's file dialogs;
    // tests answer through their own.
    std::function<bool(const QString& proposedName, QString& path)> runBackupDialog;
    std::function<std::unique_ptr<vkl::IOpenFileDialog>()> makeImportDialog;

    std::unique_ptr<TTukuList> FTukuList;
    CZuhe* FBlock = nullptr; // borrowed

    QLabel* Label1;
    QComboBox* cbbChartype;
    QTreeWidget* tvtuku;
    QPushButton* btnBak;
    QPushButton* btnInput;
    QPushButton* btnMoveUpNode;
    QPushButton* btnMoveDownNode;
    QPushButton* btnReName;
    QLabel* lbTukuai;
    QLineEdit* edtzuhe;
    QPushButton* btnAddtuyuan;
    QPushButton* butNew;
    QPushButton* butDel;
    QPushButton* btnCancel;
    QLabel* Label2;

private:
    void BuildControls();
    void HideBlockControls();
    // Opens the list at `path` (none for an empty path).
    void OpenList(const QString& path);
    // Tells about a damaged list or rows that cannot be used.
    void ReportListProblems() const;
    void MoveSelected(int step);
    QTreeWidgetItem* SelectedNode() const;
    int SelectedIndex() const;
    void SelectNode(int index);

    QString appDir_;
    QObject* nameDelegate_ = nullptr;
};
