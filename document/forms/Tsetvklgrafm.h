// The drawing settings form ("总图设置"): the sheet size, scale and display
// unit, the grid and the big cursor, the drawing frame, the line width and
// colour of the title and countersign blocks (and their contents, through
// the table editor), the selection by entity name, and the state of each
// layer of one drawing.
//
// Its opener decides which of the four pages are shown and which one is
// active, shows it modally and frees it. Nothing of the controls reaches the
// drawing before OK, and OK writes nothing unless every box holds a value it
// can take. Some changes are the drawing's at once, whatever the form's own
// outcome: the layer rows added on opening for layer numbers in use, the
// page set-up, and a title or countersign block edited in the table editor.
#pragma once

#include <QDialog>

#include <cstdint>

namespace vkl {
class IPrinter;
struct ViewSwitches;
} // namespace vkl

class QAction;
class QActionGroup;
class QCheckBox;
class QColorDialog;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TVklGra;
class TVklGrid;

namespace vkl {
class ShapeSwatch;
} // namespace vkl

class Tsetvklgrafm : public QDialog {
    Q_OBJECT

public:
    // The document stays the caller's and must outlive the form, and so do
    // the printer of the page set-up (the program's; null for none) and the
    // view switches whose big cursor the form turns on and off (without them
    // the box shows on and OK writes it nowhere). Creating the form completes
    // the document's layer table (see FormCreate).
    Tsetvklgrafm(QWidget* owner, TVklGra* document, vkl::IPrinter* printer, vkl::ViewSwitches* switches);

    // Hides or shows a page of `PagevklSet` (one of the four tab pages).
    void SetPageShown(QWidget* page, bool shown);
    // Makes a shown page the active one.
    void SetActivePage(QWidget* page);

    // Document into controls.
    void LoadDrawingSettings();
    // One row per row of the document's layer table, sorted by its caption.
    void FillLayerList();
    // True when every box holds a value OK can take; otherwise the first box
    // that does not gets its page and the focus, a warning is shown, false.
    bool ValidateDrawingSettings();
    // Controls into the document (after a successful validation): sheet,
    // display unit, scale, grid, frame, both blocks.
    void ApplyDrawingSettings();
    // The document's layer table becomes the layer list's rows in their order.
    void ApplyLayerStates();
    // The document's selection becomes the entities of the selected rows of
    // the entity list that are on editable layers.
    void ApplyEntitySelection();

    void okbutClick();
    void cancelbutClick();
    void btnpagesetClick();
    void Button1Click();
    void Button2Click();
    void btnFrmclClick();
    void btnclGridClick();
    void btnTilanSetClick();
    void btnHuiqianlanClick();
    void editpopmClick();
    void showpopmClick();
    void hidepopmClick();

    QTabWidget* PagevklSet = nullptr;
    // Page "图形设置".
    QWidget* tabvklset = nullptr;
    QGroupBox* grpPaper = nullptr;
    QLineEdit* editvklwidth = nullptr;
    QLineEdit* editvklheight = nullptr;
    QPushButton* btnpageset = nullptr;
    QLineEdit* editbilichi = nullptr;
    QLineEdit* editdanwei = nullptr;
    QGroupBox* grpScreen = nullptr;
    QCheckBox* blgridlineckb = nullptr;
    QCheckBox* CKBblcursor = nullptr;
    QPushButton* Button1 = nullptr;
    vkl::ShapeSwatch* spgridcl = nullptr;
    QPushButton* Button2 = nullptr;
    vkl::ShapeSwatch* spgridps = nullptr;
    QLineEdit* editgridx = nullptr;
    QLineEdit* editgridy = nullptr;
    // Page "图框、题栏".
    QWidget* tabframe = nullptr;
    QGroupBox* grpFrame = nullptr;
    QCheckBox* chkblframe = nullptr;
    QLineEdit* edtFrmlineW = nullptr;
    QLineEdit* editframetop = nullptr;
    QLineEdit* editframeleft = nullptr;
    QLineEdit* editframebottom = nullptr;
    QLineEdit* editframeright = nullptr;
    QPushButton* btnFrmcl = nullptr;
    vkl::ShapeSwatch* spclframe = nullptr;
    QGroupBox* grpTilan = nullptr;
    QPushButton* btnTilanSet = nullptr;
    QPushButton* btnHuiqianlan = nullptr;
    QComboBox* cbbGridlineW = nullptr;
    QPushButton* btnclGrid = nullptr;
    vkl::ShapeSwatch* spclGrid = nullptr;
    // Page "图元列表".
    QWidget* tabentitylist = nullptr;
    QTableWidget* listentity = nullptr;
    // Page "图层设置".
    QWidget* tablayer = nullptr;
    QTableWidget* gralayerlist = nullptr;
    QMenu* gralayerpopm = nullptr;
    QActionGroup* layerStates = nullptr;
    QAction* editpopm = nullptr;
    QAction* showpopm = nullptr;
    QAction* hidepopm = nullptr;

    QPushButton* okbut = nullptr;
    QPushButton* cancelbut = nullptr;
    QColorDialog* colordlg = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildSheetPage();
    void BuildFramePage();
    void BuildEntityPage();
    void BuildLayerPage();
    void BuildButtons();
    void FormCreate();

    void PagevklSetChange(int index);
    void gralayerlistMouseUp(const QPoint& position);
    void gralayerpopmPopup();
    // Writes the state text into the first selected row of the layer list.
    void SetSelectedLayerState(const QString& state);
    int FirstSelectedLayerRow() const;
    // The colour dialog on a swatch's colour; the swatch takes the choice.
    void PickSwatchColor(vkl::ShapeSwatch* swatch);
    // The table editor on a block; OK writes the edited table back.
    void EditBlock(TVklGrid& block);
    // Refuses a box: its page shown and active, the focus on it, the warning.
    bool Refuse(QWidget* box, const QString& message);

    TVklGra* document_ = nullptr;
    vkl::IPrinter* printer_ = nullptr;
    vkl::ViewSwitches* switches_ = nullptr;
};
