// The property form's page "箭头设置" (`tabArrowdbLine`): the arrows, the
// band width, the end caps and the single-line flag of wide arrows (type
// 40) and of flow-chart connectors (45), which share the arrow settings.
#pragma once

#include "properties/TShuxingPage.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace vkl {
class RadioGroup;
}

class TArrowDBLinePage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TArrowDBLinePage(Tshuxingfm& form);

    void LoadKind(const CEntity& first) override;
    void ApplyKind(CEntity& entity) override;

    vkl::RadioGroup* rgArrowdbLinept;
    QGroupBox* grpArrowdbLineSet;
    QLabel* lbl17;
    QLineEdit* edtArrowdblineangle;
    QLabel* lbl18;
    QLineEdit* edtArrowdblinelength;
    QCheckBox* chkArrowdbLineFill;
    QCheckBox* chkArrowdbLineClose;
    QGroupBox* grpArrowdbLine;
    QLabel* lblLine_inv;
    QLineEdit* edtArrowdbLine_inv;
    QLabel* lblDanwei;
    QCheckBox* chkArrowdbLinefengkou1;
    QCheckBox* chkArrowdbLinefengkou2;
    QCheckBox* chkSingleLineArrow;

protected:
    std::vector<QLineEdit*> CheckedFields() const override;
};
