// The property form's page "塔吊属性" (`tabtadiao`): which parts of a tower
// crane (type 17) are drawn, the label, arrows and font of the dimension
// line that labels its reach. The reach itself is the general page's length
// field: OK keeps the crane's direction and gives it the new reach. The
// page's numbers are read leniently (text that is no number gives 0).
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

class TTadiaoPage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TTadiaoPage(Tshuxingfm& form);

    void LoadKind(const CEntity& first) override;
    void ApplyKind(CEntity& entity) override;

    QGroupBox* GroupBox5;
    QCheckBox* chkblleftrec;
    QCheckBox* chkblrightrec;
    QCheckBox* chkblarc;
    QCheckBox* chkblarrowline;
    QCheckBox* chktadiaolabel;
    vkl::RadioGroup* rgptadiaoptlabel;
    QLabel* Label12;
    QLineEdit* edittadiaolabel;
    vkl::RadioGroup* rgptadiaoarrow;
    QLabel* Label13;
    QLineEdit* edittdarrowlength;
    QLabel* Label14;
    QLineEdit* edittdarrowjiaodu;
    QPushButton* Tadiaofontbut;
};
