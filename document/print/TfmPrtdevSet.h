// The print set-up form: the printer, the paper (from the list of the
// printer's own papers, or through the printer's paper dialog) and the paper
// orientation for one drawing. It edits its own copy of the drawing's print settings;
// the caller reads `settings` back after OK. The printer and orientation
// chosen here are changes to the printer itself and stay after the form
// closes, also after Cancel.
#pragma once

#include "document/TPrintSettings.h"

#include <QDialog>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QComboBox;
class QPushButton;
class QToolButton;

namespace vkl {
class IPrinter;
} // namespace vkl

class TfmPrtdevSet : public QDialog {
    Q_OBJECT

public:
    TfmPrtdevSet(QWidget* owner, const TPrintSettings& printSettings, vkl::IPrinter* printerObject);
    ~TfmPrtdevSet() override;

    // The paper name into the list of the printer's papers, the orientation
    // into the radio group.
    void SettingsToControls();
    // The controls into `settings`; the paper number is looked up on the
    // printer by the paper's name (-1 when the printer has no such paper).
    void ControlsToSettings();

    // The printer the form works on (not owned).
    vkl::IPrinter* printer;
    // The form's own copy of the settings.
    TPrintSettings settings;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    // Fills the paper list with the printer's papers and selects `current`.
    void ShowPapers(const QString& current);
    void FormShow();
    void btnPrtSelClick();
    void btnPrtSetClick();
    void btnOkClick();
    void btnCancelClick();

    // The checked item of the orientation group, -1 for none; setting an
    // index past the last item checks the last one.
    int PagefxIndex() const;
    void SetPagefxIndex(int index);
    // The printer's orientation from the radio group; failures are passed over.
    void PushOrientation();

    QFrame* pnlBot = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QFrame* pnlClient = nullptr;
    QToolButton* btnPrtSel = nullptr;
    QLabel* lbl1 = nullptr;
    QComboBox* cbbPageSize = nullptr;
    QToolButton* btnPrtSet = nullptr;
    QGroupBox* rgPagefx = nullptr;
    QButtonGroup* pagefxItems = nullptr;
};
