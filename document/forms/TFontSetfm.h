// The program's font dialog: face, shape, size (with the Chinese size names),
// strike-out and underline of a font record, and a screen and a print colour
// held by the caller. Nothing is written before OK.
#pragma once

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class TFontRec;

namespace vkl {
class ColorComboBox;
}

class TFontSetfm : public QDialog {
    Q_OBJECT

public:
    // The three targets stay the caller's; OK writes them.
    TFontSetfm(TFontRec* font, std::int32_t* printColor, std::int32_t* showColor, QWidget* parent = nullptr);

    // The font and colours into the controls (done on creation).
    void FontToControls();
    // The controls into the font and colours.
    void ControlsToFont();

    void btnOkClick();
    void btnCancelClick();

    QFrame* pnlCenter;
    QLabel* lblName;
    QComboBox* cbbFontname;
    QLabel* lblShape;
    QComboBox* cbbFontshape;
    QLabel* lblSize;
    QComboBox* cbbFontsize;
    QGroupBox* grpEffect;
    QCheckBox* chkStrikeOut;
    QCheckBox* chkUnderline;
    QGroupBox* grpColor;
    QLabel* lblShowcl;
    vkl::ColorComboBox* clboxShow;
    QLabel* lblPrintcl;
    vkl::ColorComboBox* clboxPrint;
    QFrame* pnlBot;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void FormCreate();

    TFontRec* font_;
    std::int32_t* printColor_;
    std::int32_t* showColor_;
};
