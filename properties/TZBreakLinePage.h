// The property form's page "字线属性" (`tabzbreakline`): the label text,
// the label interval and the font of text lines (type 10). The interval is
// read as a whole number; 0 or text that is no number keeps the old one.
#pragma once

#include "properties/TShuxingPage.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TZBreakLinePage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TZBreakLinePage(Tshuxingfm& form);

    void LoadKind(const CEntity& first) override;
    void ApplyKind(CEntity& entity) override;

    QLabel* Label2;
    QLineEdit* Editinterval;
    QLabel* Label3;
    QLineEdit* zbreaklinetext;
    QPushButton* zbreaklinefontbut;
};
