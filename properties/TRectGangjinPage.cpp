#include "properties/TRectGangjinPage.h"

#include "entities/construction/CRectangleGangjin.h"
#include "properties/KindPageControls.h"
#include "properties/PropertyNumbers.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

TRectGangjinPage::TRectGangjinPage(Tshuxingfm& form)
    : TShuxingPage(form, "tabRectGangjin", QStringLiteral("矩形箍筋参数"))
{
    grpRectGangjin = vkl::PageGroupBox("grpRectGangjin", QStringLiteral("参数设置："), QRect(40, 20, 315, 150), this);
    lbl8 = vkl::PageLabel("lbl8", QStringLiteral("钩长度："), 40, 38, grpRectGangjin);
    edtRectWgLength = vkl::PageEdit("edtRectWgLength", QStringLiteral("0"), 110, 34, 110, grpRectGangjin);
    lbl6 = vkl::PageLabel("lbl6", QStringLiteral("长："), 40, 72, grpRectGangjin);
    edtRectGangjinLength = vkl::PageEdit("edtRectGangjinLength", QStringLiteral("0"), 110, 68, 110, grpRectGangjin);
    lbl7 = vkl::PageLabel("lbl7", QStringLiteral("宽："), 40, 106, grpRectGangjin);
    edtRectGangjinWidth = vkl::PageEdit("edtRectGangjinWidth", QStringLiteral("0"), 110, 102, 110, grpRectGangjin);
}

void TRectGangjinPage::LoadKind(const CEntity& first)
{
    const auto* stirrup = dynamic_cast<const CRectangleGangjin*>(&first);
    if (!stirrup)
        return;
    edtRectWgLength->setText(vkl::FixedNumberText(stirrup->hookLength));
    edtRectGangjinLength->setText(vkl::FixedNumberText(stirrup->GetWidth()));
    edtRectGangjinWidth->setText(vkl::FixedNumberText(stirrup->GetHeight()));
}

void TRectGangjinPage::ApplyKind(CEntity& entity)
{
    auto* stirrup = dynamic_cast<CRectangleGangjin*>(&entity);
    if (!stirrup)
        return;
    stirrup->hookLength = vkl::CheckedNumber(edtRectWgLength);
    stirrup->SetWidth(vkl::CheckedNumber(edtRectGangjinLength));
    stirrup->SetHeight(vkl::CheckedNumber(edtRectGangjinWidth));
}

std::vector<QLineEdit*> TRectGangjinPage::CheckedFields() const
{
    return {edtRectWgLength, edtRectGangjinLength, edtRectGangjinWidth};
}
