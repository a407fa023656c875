#include "properties/TArrowDBLinePage.h"

#include "document/forms/RadioGroup.h"
#include "entities/annotation/CArrowDBLine.h"
#include "properties/KindPageControls.h"
#include "properties/PropertyNumbers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

TArrowDBLinePage::TArrowDBLinePage(Tshuxingfm& form) : TShuxingPage(form, "tabArrowdbLine", QStringLiteral("箭头设置"))
{
    rgArrowdbLinept = vkl::PageRadioGroup("rgArrowdbLinept", QStringLiteral("箭头位置"),
                                          {QStringLiteral("前端"), QStringLiteral("后端"), QStringLiteral("两端")}, 3,
                                          1, QRect(8, 6, 379, 52), this);

    grpArrowdbLineSet =
        vkl::PageGroupBox("grpArrowdbLineSet", QStringLiteral("箭头类型"), QRect(8, 60, 185, 160), this);
    lbl17 = vkl::PageLabel("lbl17", QStringLiteral("箭头角度："), 10, 32, grpArrowdbLineSet);
    edtArrowdblineangle = vkl::PageEdit("edtArrowdblineangle", QStringLiteral("0"), 76, 28, 90, grpArrowdbLineSet);
    lbl18 = vkl::PageLabel("lbl18", QStringLiteral("箭头长度："), 10, 66, grpArrowdbLineSet);
    edtArrowdblinelength = vkl::PageEdit("edtArrowdblinelength", QStringLiteral("0"), 76, 62, 90, grpArrowdbLineSet);
    chkArrowdbLineFill =
        vkl::PageCheckBox("chkArrowdbLineFill", QStringLiteral("填充"), QRect(10, 100, 70, 17), grpArrowdbLineSet);
    chkArrowdbLineClose =
        vkl::PageCheckBox("chkArrowdbLineClose", QStringLiteral("封闭"), QRect(90, 100, 70, 17), grpArrowdbLineSet);

    grpArrowdbLine = vkl::PageGroupBox("grpArrowdbLine", QStringLiteral("线段设置"), QRect(200, 60, 187, 160), this);
    lblLine_inv = vkl::PageLabel("lblLine_inv", QStringLiteral("线宽："), 10, 32, grpArrowdbLine);
    edtArrowdbLine_inv = vkl::PageEdit("edtArrowdbLine_inv", QStringLiteral("1"), 50, 28, 60, grpArrowdbLine);
    lblDanwei = vkl::PageLabel("lblDanwei", QStringLiteral("单位：毫米"), 114, 32, grpArrowdbLine);
    chkArrowdbLinefengkou1 =
        vkl::PageCheckBox("chkArrowdbLinefengkou1", QStringLiteral("前端封口"), QRect(10, 64, 100, 17), grpArrowdbLine);
    chkArrowdbLinefengkou2 =
        vkl::PageCheckBox("chkArrowdbLinefengkou2", QStringLiteral("后端封口"), QRect(10, 92, 100, 17), grpArrowdbLine);
    chkSingleLineArrow =
        vkl::PageCheckBox("chkSingleLineArrow", QStringLiteral("单线箭头"), QRect(10, 120, 100, 17), grpArrowdbLine);
}

void TArrowDBLinePage::LoadKind(const CEntity& first)
{
    const auto* arrow = dynamic_cast<const CArrowDBLine*>(&first);
    if (!arrow)
        return;
    rgArrowdbLinept->SetItemIndex(arrow->arrowPosition);
    edtArrowdblineangle->setText(vkl::GeneralNumberText(arrow->arrowAngle));
    edtArrowdblinelength->setText(vkl::GeneralNumberText(arrow->arrowLength));
    chkArrowdbLineClose->setChecked(arrow->arrowClosed);
    chkArrowdbLineFill->setChecked(arrow->arrowFilled);
    edtArrowdbLine_inv->setText(vkl::GeneralNumberText(arrow->spacing));
    chkSingleLineArrow->setChecked(arrow->singleLine);
    bool startCap = false;
    bool endCap = false;
    arrow->GetEndCaps(startCap, endCap);
    chkArrowdbLinefengkou1->setChecked(startCap);
    chkArrowdbLinefengkou2->setChecked(endCap);
}

void TArrowDBLinePage::ApplyKind(CEntity& entity)
{
    auto* arrow = dynamic_cast<CArrowDBLine*>(&entity);
    if (!arrow)
        return;
    arrow->arrowPosition = rgArrowdbLinept->ItemIndex();
    arrow->arrowAngle = vkl::CheckedNumber(edtArrowdblineangle);
    arrow->arrowLength = vkl::CheckedNumber(edtArrowdblinelength);
    arrow->arrowFilled = chkArrowdbLineFill->isChecked();
    arrow->arrowClosed = chkArrowdbLineClose->isChecked();
    arrow->spacing = vkl::CheckedNumber(edtArrowdbLine_inv);
    arrow->singleLine = chkSingleLineArrow->isChecked();
    arrow->SetEndCaps(chkArrowdbLinefengkou1->isChecked(), chkArrowdbLinefengkou2->isChecked());
}

std::vector<QLineEdit*> TArrowDBLinePage::CheckedFields() const
{
    return {edtArrowdblineangle, edtArrowdblinelength, edtArrowdbLine_inv};
}
