#include "properties/TZhouXianPage.h"

#include "entities/annotation/CZhouXian.h"
#include "properties/KindPageControls.h"
#include "properties/PropertyNumbers.h"
#include "properties/Tshuxingfm.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TZhouXianPage::TZhouXianPage(Tshuxingfm& form) : TShuxingPage(form, "tabZhouXian", QStringLiteral("轴线设置"))
{
    grpZhouXian = vkl::PageGroupBox("grpZhouXian", QStringLiteral("参数设置："), QRect(40, 20, 315, 150), this);
    lbl2 = vkl::PageLabel("lbl2", QStringLiteral("轴线编号："), 30, 36, grpZhouXian);
    edtZhouXianBianhao = vkl::PageEdit("edtZhouXianBianhao", QString(), 114, 32, 120, grpZhouXian);
    lbl3 = vkl::PageLabel("lbl3", QStringLiteral("轴线圆直径："), 30, 70, grpZhouXian);
    edtZhouXianCircle = vkl::PageEdit("edtZhouXianCircle", QStringLiteral("0"), 114, 66, 120, grpZhouXian);
    btnZhouXianFont =
        vkl::PageFontButton("btnZhouXianFont", QStringLiteral("编号字体"), QRect(114, 104, 75, 25), form, grpZhouXian);
}

void TZhouXianPage::LoadKind(const CEntity& first)
{
    const auto* axis = dynamic_cast<const CZhouXian*>(&first);
    if (!axis)
        return;
    edtZhouXianBianhao->setText(axis->number.GetText().trimmed());
    Form().FFontRec = first.GetFont();
    edtZhouXianCircle->setText(vkl::GeneralNumberText(2.0 * axis->circleRadius));
}

void TZhouXianPage::ApplyKind(CEntity& entity)
{
    auto* axis = dynamic_cast<CZhouXian*>(&entity);
    if (!axis)
        return;
    axis->number.SetText(edtZhouXianBianhao->text());
    entity.SetFont(Form().FFontRec);
    axis->circleRadius = vkl::CheckedNumber(edtZhouXianCircle) * 0.5;
}

std::vector<QLineEdit*> TZhouXianPage::CheckedFields() const
{
    return {edtZhouXianCircle};
}
