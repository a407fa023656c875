#include "properties/TCircleGangjinPage.h"

#include "entities/construction/CCircleGangjin.h"
#include "properties/KindPageControls.h"
#include "properties/PropertyNumbers.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

TCircleGangjinPage::TCircleGangjinPage(Tshuxingfm& form)
    : TShuxingPage(form, "tabCircleGangjin", QStringLiteral("圆形箍筋参数"))
{
    grpCircleGangjin =
        vkl::PageGroupBox("grpCircleGangjin", QStringLiteral("参数设置："), QRect(40, 24, 315, 120), this);
    lbl4 = vkl::PageLabel("lbl4", QStringLiteral("圆形钢筋半径："), 30, 38, grpCircleGangjin);
    edtGangjinRadius = vkl::PageEdit("edtGangjinRadius", QStringLiteral("0"), 126, 34, 110, grpCircleGangjin);
    lbl5 = vkl::PageLabel("lbl5", QStringLiteral("弯钩半径："), 30, 76, grpCircleGangjin);
    edtCircleWgradius = vkl::PageEdit("edtCircleWgradius", QStringLiteral("0"), 126, 72, 110, grpCircleGangjin);
}

void TCircleGangjinPage::LoadKind(const CEntity& first)
{
    const auto* stirrup = dynamic_cast<const CCircleGangjin*>(&first);
    if (!stirrup)
        return;
    edtGangjinRadius->setText(vkl::FixedNumberText(stirrup->GetRadius()));
    edtCircleWgradius->setText(vkl::GeneralNumberText(stirrup->hookRadius));
}

void TCircleGangjinPage::ApplyKind(CEntity& entity)
{
    auto* stirrup = dynamic_cast<CCircleGangjin*>(&entity);
    if (!stirrup)
        return;
    stirrup->SetRadius(vkl::CheckedNumber(edtGangjinRadius));
    stirrup->hookRadius = vkl::CheckedNumber(edtCircleWgradius);
}

std::vector<QLineEdit*> TCircleGangjinPage::CheckedFields() const
{
    return {edtGangjinRadius, edtCircleWgradius};
}
