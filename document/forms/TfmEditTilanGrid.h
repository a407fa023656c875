// The table editor: a grid of the model's columns and rows, merged cells
// shown as one, numbered header row and column; cell texts are edited in a
// box laid over the cell. Rows and columns are added, inserted and deleted,
// cells merged and split, fonts, row heights and the placement of texts set.
//
// The editor works on its own copy of the model: every button, edit and
// resize changes that copy at once; OK also writes the check box and the
// placements into it, and the caller reads it after OK. Column widths come
// back in whole screen pixels of the grid.
#pragma once

#include "document/TTilanGrid.h"

#include <QDialog>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QEvent;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QTableWidget;

namespace vkl {
class RadioGroup;
class UpDownButtons;
} // namespace vkl

class TfmEditTilanGrid : public QDialog {
    Q_OBJECT

public:
    explicit TfmEditTilanGrid(QWidget* owner = nullptr);
    TfmEditTilanGrid(QWidget* owner, const TTilanGrid& model);

    // The edited model; the caller takes it after OK.
    const TTilanGrid& GetModel() const { return model_; }

    // The placements now chosen (the model takes them on OK).
    int HorizontalPlacement() const;
    int VerticalPlacement() const;
    // True when the selection is exactly one cell (merged or not).
    bool SelectionIsSingleCell() const;
    // The grid's resolution: the mean of its horizontal and vertical dpi.
    double GridDpi() const;

    void btnAddRowClick();
    void btnInsRowClick();
    void btnDelRowClick();
    void btnAddColClick();
    void btnInsColClick();
    void btnDelColClick();
    void btnHebingClick();
    void btnChaifenClick();
    void btnFontClick();
    void btnOkClick();
    void btnCancelClick();

    QFrame* pnlTop;
    QGroupBox* GroupBox1;
    QLabel* lbl1;
    QLineEdit* edtRowHeight;
    vkl::UpDownButtons* udHeight;
    QPushButton* btnFont;
    vkl::RadioGroup* rgHplacemode;
    vkl::RadioGroup* rgVplacemode;
    QFrame* pnlRight;
    QPushButton* btnAddRow;
    QPushButton* btnInsRow;
    QPushButton* btnDelRow;
    QPushButton* btnAddCol;
    QPushButton* btnInsCol;
    QPushButton* btnDelCol;
    QPushButton* btnHebing;
    QPushButton* btnChaifen;
    QFrame* pnlBot;
    QCheckBox* chkShowTilan;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QScrollArea* pnlCenter;
    QTableWidget* sgTilan;
    QPlainTextEdit* mmoEditcell;
    QScrollBar* scrlbrV;
    QScrollBar* scrlbrH;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The pixel height the grid last gave a data row, and the model height it
    // came from.
    struct RowHeightEntry {
        int pixels = 0;
        double mm = 0.0;
    };

    void FormCreate();
    void BuildTop();
    void BuildRight();
    void BuildBottom();
    void BuildCenter();
    void InstallGridPainting();

    void ShowModel();
    void RefreshGrid();
    void UpdateSpans();
    void UpdateScrollBars();
    double GetRowHeightValue() const;
    // The rectangle of a cell over all the columns and rows it covers, in
    // the coordinates of the grid's viewport.
    QRect GetMergedCellRect(const TTilanCell& cell) const;

    void StartEdit();
    void LoadEditor(const TTilanCell& cell);
    void PlaceEditor(const TTilanCell& cell);
    void CommitEditor();
    int GetEditorTextHeight() const;
    int GetEditorTextWidth() const;
    std::vector<QString> EditorLines() const;
    // The model cell the editor holds (its first column and row), or null.
    TTilanCell* EditedCell();

    void edtRowHeightChange();
    void udHeightChangingEx(int newPosition);
    void sgTilanColumnResized(int column, int newSize);
    void sgTilanRowResized(int row, int newSize);
    bool sgTilanKeyPress(QKeyEvent* key);
    void sgTilanKeyUp(QKeyEvent* key);
    void sgTilanDblClick();
    void mmoEditcellChange();
    void mmoEditcellExit();
    bool mmoEditcellKeyPress(QKeyEvent* key);
    void mmoEditcellKeyDown(QKeyEvent* key);
    void mmoEditcellKeyUp();
    void RepaintGrid();
    // The selection as an inclusive model range clamped to the data cells;
    // false when nothing of the grid is selected.
    bool SelectedRange(int32_t& column1, int32_t& row1, int32_t& column2, int32_t& row2) const;
    void SetCurrent(int32_t column, int32_t row);

    TTilanGrid model_;
    std::vector<RowHeightEntry> rowHeights_;
    // The memo's cell: the first column and row of the model cell edited.
    std::optional<std::pair<int32_t, int32_t>> editing_;
    // Set while the form itself sizes the grid's sections.
    bool sizingGrid_ = false;
    QWidget* gridHost_ = nullptr;
};
