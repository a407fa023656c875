// The property form's page "轴线设置" (`tabZhouXian`): the number, the
// circle diameter and the number's font of axis lines (type 37). The entity
// keeps the circle's radius: the page shows and takes twice that.
#pragma once

#include "properties/TShuxingPage.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TZhouXianPage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TZhouXianPage(Tshuxingfm& form);

    void LoadKind(const CEntity& first) override;
    void ApplyKind(CEntity& entity) override;

    QGroupBox* grpZhouXian;
    QLabel* lbl2;
    QLineEdit* edtZhouXianBianhao;
    QLabel* lbl3;
    QLineEdit* edtZhouXianCircle;
    QPushButton* btnZhouXianFont;

protected:
    std::vector<QLineEdit*> CheckedFields() const override;
};
