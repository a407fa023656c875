// The property form's page "标称线属性" (`tabarrowline`): the arrows, the
// label position, the extension lines, the oblique ticks, the dots and the
// label of dimension lines (type 16). The line's length is the general
// page's length field: OK keeps the start and moves the end along the line.
//
// The page's numbers are read leniently (text that is no number gives 0),
// but an arrow length of 0 or less keeps the old one; a text that starts
// with a positive number and goes on with other characters ("5x") is
// refused by the input check before anything is written.
#pragma once

#include "properties/TShuxingPage.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vkl {
class RadioGroup;
}

class TArrowLinePage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TArrowLinePage(Tshuxingfm& form);

    void LoadKind(const CEntity& first) override;
    QLineEdit* FirstInvalidField() const override;
    void ApplyKind(CEntity& entity) override;

    vkl::RadioGroup* rgpptarrow;
    vkl::RadioGroup* rgpptlabel;
    QGroupBox* GroupBox4;
    QLabel* Label4;
    QLineEdit* editarrowjiaodu;
    QLabel* Label5;
    QLineEdit* editarrowlength;
    QCheckBox* chkarrowfill;
    QCheckBox* chkarrowclose;
    QCheckBox* chkround;
    QCheckBox* chkdroopline;
    QLabel* Label7;
    QLineEdit* editdrooplefttop;
    QLabel* Label8;
    QLineEdit* editdrooprightbottom;
    QCheckBox* chkbiasline;
    QLabel* Label9;
    QLineEdit* editbiaslefttop;
    QLabel* Label10;
    QLineEdit* editbiasrightbottom;
    QLabel* Label11;
    QLineEdit* editbiasangle;
    QCheckBox* chkblautolabel;
    QLabel* Label6;
    QLineEdit* editlabel;
    QPushButton* Arrowfontbut;
};
