// The property form's page "梁参数" (`tabLiang`): the section of beams
// (type 30): slab width and thickness, section width and height, and the
// beam kind. OK rebuilds the box from its top-left corner and the direction
// of its top edge as a true rectangle, whatever its left edge was.
#pragma once

#include "properties/TShuxingPage.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace vkl {
class RadioGroup;
}

class TLiangPage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TLiangPage(Tshuxingfm& form);

    void LoadKind(const CEntity& first) override;
    void ApplyKind(CEntity& entity) override;

    vkl::RadioGroup* rgLiangtype;
    QGroupBox* grpLiang;
    QLabel* lblLbWidth;
    QLineEdit* edtLbWidth;
    QLabel* lblLbHD;
    QLineEdit* edtlbHD;
    QLabel* lblLjmWidth;
    QLineEdit* edtljmWidth;
    QLabel* lblLjmHeight;
    QLineEdit* edtljmHeight;

protected:
    std::vector<QLineEdit*> CheckedFields() const override;
};
