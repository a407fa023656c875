// The property form's page "铁路" (`tabTielu`): the rail spacing and the
// length of the black and white sections of railways (type 39).
#pragma once

#include "properties/TShuxingPage.h"

class QLabel;
class QLineEdit;

class TTieluPage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TTieluPage(Tshuxingfm& form);

    void LoadKind(const CEntity& first) override;
    void ApplyKind(CEntity& entity) override;

    QLabel* lbTieluWidth;
    QLineEdit* edtTieluWidth;
    QLabel* lblLinvB_W;
    QLineEdit* edtLinvB_W;

protected:
    std::vector<QLineEdit*> CheckedFields() const override;
};
