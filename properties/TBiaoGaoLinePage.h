// The property form's page "标高线设置" (`tabBiaoGaoLine`): the text, the
// triangle height and the font of elevation marks (type 38). The sign of
// the height says on which side of the line the triangle stands.
#pragma once

#include "properties/TShuxingPage.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TBiaoGaoLinePage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TBiaoGaoLinePage(Tshuxingfm& form);

    void LoadKind(const CEntity& first) override;
    void ApplyKind(CEntity& entity) override;

    QGroupBox* grpBiaoGaoLine;
    QLabel* lbl14;
    QLineEdit* edtBiaoGaoLineText;
    QLabel* lbl15;
    QLineEdit* edtBiaoGaoLineHeight;
    QPushButton* btnBiaoGaofont;
    QLabel* lbl16;

protected:
    std::vector<QLineEdit*> CheckedFields() const override;
};
