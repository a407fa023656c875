#include "properties/TArrowLinePage.h"

#include "document/forms/RadioGroup.h"
#include "entities/annotation/CArrowLine.h"
#include "foundation/base/Numbers.h"
#include "properties/KindPageControls.h"
#include "properties/PropertyNumbers.h"
#include "properties/TShuxingGeneralPage.h"
#include "properties/Tshuxingfm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int SmallEdit = 42;
constexpr int RowHeight = 24;

} // namespace

TArrowLinePage::TArrowLinePage(Tshuxingfm& form) : TShuxingPage(form, "tabarrowline", QStringLiteral("标称线属性"))
{
    rgpptarrow = vkl::PageRadioGroup("rgpptarrow", QStringLiteral("箭头位置"),
                                     {QStringLiteral("位于左/上"), QStringLiteral("位于右/下"),
                                      QStringLiteral("两端都有"), QStringLiteral("两端都无")},
                                     2, 2, QRect(4, 2, 192, 76), this);
    rgpptlabel = vkl::PageRadioGroup(
        "rgpptlabel", QStringLiteral("标注位置"),
        {QStringLiteral("上标注"), QStringLiteral("中间标注"), QStringLiteral("下标注"), QStringLiteral("无标注")}, 2,
        0, QRect(200, 2, 191, 76), this);

    GroupBox4 = vkl::PageGroupBox("GroupBox4", QStringLiteral("箭头类型"), QRect(4, 80, 387, 142), this);
    int y = 16;
    Label4 = vkl::PageLabel("Label4", QStringLiteral("箭头角度："), 8, y + 2, GroupBox4);
    editarrowjiaodu = vkl::PageEdit("editarrowjiaodu", QStringLiteral("0"), 72, y, SmallEdit, GroupBox4);
    Label5 = vkl::PageLabel("Label5", QStringLiteral("箭头长度："), 124, y + 2, GroupBox4);
    editarrowlength = vkl::PageEdit("editarrowlength", QStringLiteral("0"), 188, y, SmallEdit, GroupBox4);
    chkarrowfill = vkl::PageCheckBox("chkarrowfill", QStringLiteral("填充"), QRect(244, y, 60, 20), GroupBox4);
    chkarrowclose = vkl::PageCheckBox("chkarrowclose", QStringLiteral("封闭"), QRect(310, y, 60, 20), GroupBox4);
    y += RowHeight;
    chkdroopline = vkl::PageCheckBox("chkdroopline", QStringLiteral("标垂线"), QRect(8, y, 72, 20), GroupBox4);
    Label7 = vkl::PageLabel("Label7", QStringLiteral("上/右垂线长："), 84, y + 2, GroupBox4);
    editdrooplefttop = vkl::PageEdit("editdrooplefttop", QStringLiteral("0"), 168, y, SmallEdit, GroupBox4);
    Label8 = vkl::PageLabel("Label8", QStringLiteral("下/左垂线长："), 220, y + 2, GroupBox4);
    editdrooprightbottom = vkl::PageEdit("editdrooprightbottom", QStringLiteral("0"), 304, y, SmallEdit, GroupBox4);
    y += RowHeight;
    chkbiasline = vkl::PageCheckBox("chkbiasline", QStringLiteral("标斜线"), QRect(8, y, 72, 20), GroupBox4);
    Label9 = vkl::PageLabel("Label9", QStringLiteral("上/右斜线长："), 84, y + 2, GroupBox4);
    editbiaslefttop = vkl::PageEdit("editbiaslefttop", QStringLiteral("0"), 168, y, SmallEdit, GroupBox4);
    Label10 = vkl::PageLabel("Label10", QStringLiteral("下/左斜线长："), 220, y + 2, GroupBox4);
    editbiasrightbottom = vkl::PageEdit("editbiasrightbottom", QStringLiteral("0"), 304, y, SmallEdit, GroupBox4);
    y += RowHeight;
    chkround = vkl::PageCheckBox("chkround", QStringLiteral("标圆点"), QRect(8, y, 72, 20), GroupBox4);
    Label11 = vkl::PageLabel("Label11", QStringLiteral("斜线倾斜度："), 84, y + 2, GroupBox4);
    editbiasangle = vkl::PageEdit("editbiasangle", QStringLiteral("0"), 168, y, SmallEdit, GroupBox4);
    y += RowHeight;
    chkblautolabel = vkl::PageCheckBox("chkblautolabel", QStringLiteral("自动标注"), QRect(8, y, 84, 20), GroupBox4);
    Label6 = vkl::PageLabel("Label6", QStringLiteral("手动标注"), 100, y + 2, GroupBox4);
    editlabel = vkl::PageEdit("editlabel", QStringLiteral("editlabel"), 152, y, 140, GroupBox4);
    Arrowfontbut =
        vkl::PageFontButton("Arrowfontbut", QStringLiteral("字体"), QRect(304, y - 2, 60, 25), form, GroupBox4);
}

void TArrowLinePage::LoadKind(const CEntity& first)
{
    const auto* line = dynamic_cast<const CArrowLine*>(&first);
    if (!line)
        return;
    vkl::ShowLengthField(*Form().TabSheet1, QStringLiteral("长度："),
                         PosDistance(first.GetStartPoint(), first.GetEndPoint()));
    rgpptarrow->SetItemIndex(line->arrowPosition);
    rgpptlabel->SetItemIndex(line->GetLabelPosition());
    chkarrowfill->setChecked(line->arrowFilled);
    chkarrowclose->setChecked(line->arrowClosed);
    editarrowjiaodu->setText(vkl::GeneralNumberText(line->arrowAngle));
    editarrowlength->setText(vkl::GeneralNumberText(line->arrowLength));
    chkround->setChecked(line->endDots);
    chkdroopline->setChecked(line->extensionLines);
    chkbiasline->setChecked(line->obliqueTicks);
    editdrooplefttop->setText(vkl::GeneralNumberText(line->extensionOvershoot1));
    editdrooprightbottom->setText(vkl::GeneralNumberText(line->extensionOvershoot2));
    editbiaslefttop->setText(vkl::GeneralNumberText(line->obliqueLength1));
    editbiasrightbottom->setText(vkl::GeneralNumberText(line->obliqueLength2));
    editbiasangle->setText(vkl::GeneralNumberText(line->obliqueAngle));
    chkblautolabel->setChecked(line->autoLabel);
    editlabel->setText(line->label.GetJoinedText());
    Form().FFontRec = first.GetFont();
}

QLineEdit* TArrowLinePage::FirstInvalidField() const
{
    // A positive arrow length is taken as the whole text, so that text must
    // be a number; 0, a negative value or no number at all keeps the old one.
    const QString length = editarrowlength->text();
    if (vkl::LenientNumber(length) > 0.0 && !IsRealNumberText(length))
        return editarrowlength;
    return nullptr;
}

void TArrowLinePage::ApplyKind(CEntity& entity)
{
    auto* line = dynamic_cast<CArrowLine*>(&entity);
    if (!line)
        return;
    const CVklPos start = line->GetStartPoint();
    const double length = static_cast<float>(vkl::CheckedNumber(Form().TabSheet1->editlength));
    line->SetLineEnd(PolarPos(start, length, PosAngle(start, line->GetEndPoint())));
    line->arrowPosition = rgpptarrow->ItemIndex();
    line->SetLabelPosition(rgpptlabel->ItemIndex());
    line->arrowClosed = chkarrowclose->isChecked();
    line->arrowFilled = chkarrowfill->isChecked();
    line->arrowAngle = vkl::LenientValue(editarrowjiaodu);
    if (vkl::LenientValue(editarrowlength) > 0.0)
        line->arrowLength = vkl::CheckedNumber(editarrowlength);
    line->extensionLines = chkdroopline->isChecked();
    line->extensionOvershoot1 = vkl::LenientValue(editdrooplefttop);
    line->extensionOvershoot2 = vkl::LenientValue(editdrooprightbottom);
    line->obliqueTicks = chkbiasline->isChecked();
    line->obliqueLength1 = vkl::LenientValue(editbiaslefttop);
    line->obliqueLength2 = vkl::LenientValue(editbiasrightbottom);
    line->obliqueAngle = vkl::LenientValue(editbiasangle);
    line->endDots = chkround->isChecked();
    line->autoLabel = chkblautolabel->isChecked();
    line->label.SetText(editlabel->text());
    entity.SetFont(Form().FFontRec);
}
