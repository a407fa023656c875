#include "properties/TLGangjinPage.h"

#include "document/forms/RadioGroup.h"
#include "entities/construction/CLGangjin.h"
#include "properties/KindPageControls.h"
#include "properties/PropertyNumbers.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

TLGangjinPage::TLGangjinPage(Tshuxingfm& form) : TShuxingPage(form, "tabLGangjin", QStringLiteral("L形箍筋参数"))
{
    rgLGangjinMode = vkl::PageRadioGroup("rgLGangjinMode", QStringLiteral("方式选择："),
                                         {QStringLiteral("左L形箍筋"), QStringLiteral("右L形箍筋")}, 2, 0,
                                         QRect(12, 8, 371, 52), this);
    grpLGangjin = vkl::PageGroupBox("grpLGangjin", QStringLiteral("参数设置："), QRect(12, 62, 371, 158), this);
    lbl12 = vkl::PageLabel("lbl12", QStringLiteral("箍筋长："), 16, 30, grpLGangjin);
    edtLGangjinLength = vkl::PageEdit("edtLGangjinLength", QStringLiteral("0"), 100, 26, 80, grpLGangjin);
    lbl13 = vkl::PageLabel("lbl13", QStringLiteral("箍筋宽："), 196, 30, grpLGangjin);
    edtLGangjinWidth = vkl::PageEdit("edtLGangjinWidth", QStringLiteral("0"), 280, 26, 80, grpLGangjin);
    lbl9 = vkl::PageLabel("lbl9", QStringLiteral("垂直箍筋宽："), 16, 72, grpLGangjin);
    edtV_Width = vkl::PageEdit("edtV_Width", QStringLiteral("0"), 100, 68, 80, grpLGangjin);
    lbl10 = vkl::PageLabel("lbl10", QStringLiteral("水平箍筋高："), 196, 72, grpLGangjin);
    edtH_Height = vkl::PageEdit("edtH_Height", QStringLiteral("0"), 280, 68, 80, grpLGangjin);
    lbl11 = vkl::PageLabel("lbl11", QStringLiteral("弯钩半径："), 16, 114, grpLGangjin);
    edtLGangjinWg = vkl::PageEdit("edtLGangjinWg", QStringLiteral("0"), 100, 110, 80, grpLGangjin);
}

void TLGangjinPage::LoadKind(const CEntity& first)
{
    const auto* stirrup = dynamic_cast<const CLGangjin*>(&first);
    if (!stirrup)
        return;
    rgLGangjinMode->SetItemIndex(stirrup->side);
    edtLGangjinLength->setText(vkl::FixedNumberText(stirrup->GetWidth()));
    edtLGangjinWidth->setText(vkl::FixedNumberText(stirrup->GetHeight()));
    edtV_Width->setText(vkl::FixedNumberText(stirrup->verticalLegWidth));
    edtH_Height->setText(vkl::FixedNumberText(stirrup->horizontalLegHeight));
    edtLGangjinWg->setText(vkl::FixedNumberText(stirrup->hookRadius));
}

void TLGangjinPage::ApplyKind(CEntity& entity)
{
    auto* stirrup = dynamic_cast<CLGangjin*>(&entity);
    if (!stirrup)
        return;
    stirrup->side = rgLGangjinMode->ItemIndex();
    stirrup->SetStirrupLength(vkl::CheckedNumber(edtLGangjinLength));
    stirrup->SetStirrupWidth(vkl::CheckedNumber(edtLGangjinWidth));
    stirrup->SetVerticalLegWidth(vkl::CheckedNumber(edtV_Width));
    stirrup->SetHorizontalLegHeight(vkl::CheckedNumber(edtH_Height));
    stirrup->hookRadius = vkl::CheckedNumber(edtLGangjinWg);
}

std::vector<QLineEdit*> TLGangjinPage::CheckedFields() const
{
    return {edtH_Height, edtLGangjinLength, edtLGangjinWg, edtLGangjinWidth, edtV_Width};
}
