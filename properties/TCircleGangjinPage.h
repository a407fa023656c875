// The property form's page "圆形箍筋参数" (`tabCircleGangjin`): the radius
// and the hook radius of circular stirrups (type 34).
#pragma once

#include "properties/TShuxingPage.h"

class QGroupBox;
class QLabel;
class QLineEdit;

class TCircleGangjinPage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TCircleGangjinPage(Tshuxingfm& form);

    void LoadKind(const CEntity& first) override;
    void ApplyKind(CEntity& entity) override;

    QGroupBox* grpCircleGangjin;
    QLabel* lbl4;
    QLineEdit* edtGangjinRadius;
    QLabel* lbl5;
    QLineEdit* edtCircleWgradius;

protected:
    std::vector<QLineEdit*> CheckedFields() const override;
};
