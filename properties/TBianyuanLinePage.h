// The property form's page "边缘线属性" (`tabbianyuanline`): the ticks and
// the end figures of edge lines (type 25). The tick angle shows in degrees
// (the entity keeps radians); the end figures show the first one's size and
// OK gives both that size. The interval and the angle are read leniently
// (text that is no number gives 0); the lengths and sizes are checked.
#pragma once

#include "properties/TShuxingPage.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class TBianyuanLinePage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TBianyuanLinePage(Tshuxingfm& form);

    void LoadKind(const CEntity& first) override;
    void ApplyKind(CEntity& entity) override;

    QCheckBox* cbkbyline_showentity;
    QLabel* Label26;
    QLineEdit* edtbyportwidth;
    QLabel* Label27;
    QLineEdit* edtbyportheight;
    QGroupBox* GroupBox2;
    QLabel* Label28;
    QLineEdit* edtbyline_interval;
    QLabel* Label29;
    QLineEdit* edtbyline_angle;
    QLabel* Label30;
    QLineEdit* edtbyline_length1;
    QLabel* Label31;
    QLineEdit* edtbyline_length2;

protected:
    std::vector<QLineEdit*> CheckedFields() const override;
};
