// The property form's page "L形箍筋参数" (`tabLGangjin`): the side, the box's
// length and width, the two leg sizes and the hook radius of L-shaped
// stirrups (type 36). The stirrup holds each leg within its box.
#pragma once

#include "properties/TShuxingPage.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace vkl {
class RadioGroup;
}

class TLGangjinPage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TLGangjinPage(Tshuxingfm& form);

    void LoadKind(const CEntity& first) override;
    void ApplyKind(CEntity& entity) override;

    vkl::RadioGroup* rgLGangjinMode;
    QGroupBox* grpLGangjin;
    QLabel* lbl12;
    QLineEdit* edtLGangjinLength;
    QLabel* lbl13;
    QLineEdit* edtLGangjinWidth;
    QLabel* lbl9;
    QLineEdit* edtV_Width;
    QLabel* lbl10;
    QLineEdit* edtH_Height;
    QLabel* lbl11;
    QLineEdit* edtLGangjinWg;

protected:
    std::vector<QLineEdit*> CheckedFields() const override;
};
