// The property form's page "钢筋参数" (`tabGangjin`): the length, hook kind,
// hook size and hooked ends of rebars (type 33). OK keeps the start and lays
// the new length along the bar's direction.
#pragma once

#include "properties/TShuxingPage.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace vkl {
class RadioGroup;
}

class TGangjinPage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TGangjinPage(Tshuxingfm& form);

    void LoadKind(const CEntity& first) override;
    void ApplyKind(CEntity& entity) override;

    // The hook field's caption follows the hook kind: the radius of a
    // curved hook, the length of a straight one.
    void rgGangjinModeClick();

    vkl::RadioGroup* rgGangjinMode;
    QLabel* lbl1;
    QLineEdit* edtGangjinLength;
    QLabel* lblWgRadius;
    QLineEdit* edtWgRadius;
    QGroupBox* grpGangjinWg;
    QCheckBox* chkGangjinLeft;
    QCheckBox* chkGangjinRight;

protected:
    std::vector<QLineEdit*> CheckedFields() const override;
};
