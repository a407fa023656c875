#include "properties/TGangjinPage.h"

#include "document/forms/RadioGroup.h"
#include "entities/construction/CGangjin.h"
#include "properties/KindPageControls.h"
#include "properties/PropertyNumbers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

TGangjinPage::TGangjinPage(Tshuxingfm& form) : TShuxingPage(form, "tabGangjin", QStringLiteral("钢筋参数"))
{
    rgGangjinMode =
        vkl::PageRadioGroup("rgGangjinMode", QStringLiteral("钢筋类型"),
                            {QStringLiteral("弯钩"), QStringLiteral("直钩")}, 2, 0, QRect(12, 8, 371, 52), this);
    lbl1 = vkl::PageLabel("lbl1", QStringLiteral("钢筋长度："), 30, 88, this);
    edtGangjinLength = vkl::PageEdit("edtGangjinLength", QStringLiteral("0"), 114, 84, 100, this);
    lblWgRadius = vkl::PageLabel("lblWgRadius", QStringLiteral("弯钩半径："), 30, 126, this);
    edtWgRadius = vkl::PageEdit("edtWgRadius", QStringLiteral("0"), 114, 122, 100, this);
    grpGangjinWg = vkl::PageGroupBox("grpGangjinWg", QString(), QRect(250, 70, 120, 84), this);
    chkGangjinLeft = vkl::PageCheckBox("chkGangjinLeft", QStringLiteral("左钩"), QRect(20, 20, 80, 17), grpGangjinWg);
    chkGangjinRight = vkl::PageCheckBox("chkGangjinRight", QStringLiteral("右钩"), QRect(20, 50, 80, 17), grpGangjinWg);
    connect(rgGangjinMode, &vkl::RadioGroup::clicked, this, &TGangjinPage::rgGangjinModeClick);
}

void TGangjinPage::rgGangjinModeClick()
{
    const bool straight = rgGangjinMode->ItemIndex() == CGangjin::HookStraight;
    lblWgRadius->setText(straight ? QStringLiteral("直钩长度：") : QStringLiteral("弯钩半径："));
    lblWgRadius->adjustSize();
}

void TGangjinPage::LoadKind(const CEntity& first)
{
    const auto* bar = dynamic_cast<const CGangjin*>(&first);
    if (!bar)
        return;
    edtGangjinLength->setText(vkl::FixedNumberText(PosDistance(bar->GetStartPoint(), bar->GetEndPoint())));
    edtWgRadius->setText(vkl::GeneralNumberText(bar->hookRadius));
    // Ends of no known kind leave both boxes as they are.
    switch (bar->hookEnds) {
    case CGangjin::HookBothEnds:
        chkGangjinLeft->setChecked(true);
        chkGangjinRight->setChecked(true);
        break;
    case CGangjin::HookStartOnly:
        chkGangjinLeft->setChecked(true);
        chkGangjinRight->setChecked(false);
        break;
    case CGangjin::HookEndOnly:
        chkGangjinLeft->setChecked(false);
        chkGangjinRight->setChecked(true);
        break;
    default:
        break;
    }
    rgGangjinMode->SetItemIndex(bar->hookKind);
    rgGangjinModeClick();
}

void TGangjinPage::ApplyKind(CEntity& entity)
{
    auto* bar = dynamic_cast<CGangjin*>(&entity);
    if (!bar)
        return;
    const double direction = PosAngle(bar->startPoint, bar->endPoint);
    bar->endPoint = PolarPos(bar->startPoint, vkl::CheckedNumber(edtGangjinLength), direction);
    bar->hookRadius = vkl::CheckedNumber(edtWgRadius);
    const bool left = chkGangjinLeft->isChecked();
    const bool right = chkGangjinRight->isChecked();
    if (left && right)
        bar->hookEnds = CGangjin::HookBothEnds;
    else if (left)
        bar->hookEnds = CGangjin::HookStartOnly;
    else if (right)
        bar->hookEnds = CGangjin::HookEndOnly;
    else
        bar->hookEnds = CGangjin::HookNoEnd;
    bar->hookKind = rgGangjinMode->ItemIndex();
}

std::vector<QLineEdit*> TGangjinPage::CheckedFields() const
{
    return {edtWgRadius, edtGangjinLength};
}
