// The property form's page "矩形箍筋参数" (`tabRectGangjin`): the hook length
// and the box's length and width of rectangular stirrups (type 35).
#pragma once

#include "properties/TShuxingPage.h"

class QGroupBox;
class QLabel;
class QLineEdit;

class TRectGangjinPage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TRectGangjinPage(Tshuxingfm& form);

    void LoadKind(const CEntity& first) override;
    void ApplyKind(CEntity& entity) override;

    QGroupBox* grpRectGangjin;
    QLabel* lbl8;
    QLineEdit* edtRectWgLength;
    QLabel* lbl6;
    QLineEdit* edtRectGangjinLength;
    QLabel* lbl7;
    QLineEdit* edtRectGangjinWidth;

protected:
    std::vector<QLineEdit*> CheckedFields() const override;
};
