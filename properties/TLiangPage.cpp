#include "properties/TLiangPage.h"

#include "document/forms/RadioGroup.h"
#include "entities/construction/CLiang.h"
#include "foundation/geometry/Geometry.h"
#include "properties/KindPageControls.h"
#include "properties/PropertyNumbers.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

TLiangPage::TLiangPage(Tshuxingfm& form) : TShuxingPage(form, "tabLiang", QStringLiteral("梁参数"))
{
    rgLiangtype = vkl::PageRadioGroup("rgLiangtype", QStringLiteral("梁类型"),
                                      {QStringLiteral("T型梁"), QStringLiteral("边梁"), QStringLiteral("独立梁")}, 3, 0,
                                      QRect(12, 8, 371, 52), this);
    grpLiang = vkl::PageGroupBox("grpLiang", QStringLiteral("梁参数"), QRect(12, 66, 371, 120), this);
    lblLbWidth = vkl::PageLabel("lblLbWidth", QStringLiteral("楼板宽度："), 16, 34, grpLiang);
    edtLbWidth = vkl::PageEdit("edtLbWidth", QStringLiteral("0"), 100, 30, 80, grpLiang);
    lblLbHD = vkl::PageLabel("lblLbHD", QStringLiteral("楼板厚度："), 196, 34, grpLiang);
    edtlbHD = vkl::PageEdit("edtlbHD", QStringLiteral("0"), 280, 30, 80, grpLiang);
    lblLjmWidth = vkl::PageLabel("lblLjmWidth", QStringLiteral("梁截面宽度："), 16, 76, grpLiang);
    edtljmWidth = vkl::PageEdit("edtljmWidth", QStringLiteral("0"), 100, 72, 80, grpLiang);
    lblLjmHeight = vkl::PageLabel("lblLjmHeight", QStringLiteral("梁截面高度："), 196, 76, grpLiang);
    edtljmHeight = vkl::PageEdit("edtljmHeight", QStringLiteral("0"), 280, 72, 80, grpLiang);
}

void TLiangPage::LoadKind(const CEntity& first)
{
    const auto* beam = dynamic_cast<const CLiang*>(&first);
    if (!beam)
        return;
    edtLbWidth->setText(vkl::FixedNumberText(PosDistance(beam->GetTopLeft(), beam->GetTopRight())));
    edtlbHD->setText(vkl::FixedNumberText(beam->slabThickness));
    edtljmWidth->setText(vkl::FixedNumberText(beam->webWidth));
    edtljmHeight->setText(vkl::FixedNumberText(PosDistance(beam->GetBottomLeft(), beam->GetTopLeft())));
    rgLiangtype->SetItemIndex(beam->beamKind);
}

void TLiangPage::ApplyKind(CEntity& entity)
{
    auto* beam = dynamic_cast<CLiang*>(&entity);
    if (!beam)
        return;
    const double width = vkl::CheckedNumber(edtLbWidth);
    const double height = vkl::CheckedNumber(edtljmHeight);
    const CVklPos topLeft = beam->GetTopLeft();
    const double top = PosAngle(topLeft, beam->GetTopRight());
    // The left edge is laid 90 degrees clockwise from the top edge.
    const CVklPos topRight = PolarPos(topLeft, width, top);
    const CVklPos bottomLeft = PolarPos(topLeft, height, top - Pi / 2.0);
    const CVklPos bottomRight = PolarPos(bottomLeft, width, top);
    beam->SetCorners(topLeft, bottomRight, bottomLeft, topRight);
    beam->slabThickness = vkl::CheckedNumber(edtlbHD);
    beam->webWidth = vkl::CheckedNumber(edtljmWidth);
    beam->beamKind = rgLiangtype->ItemIndex();
}

std::vector<QLineEdit*> TLiangPage::CheckedFields() const
{
    return {edtLbWidth, edtlbHD, edtljmWidth, edtljmHeight};
}
