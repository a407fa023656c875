#include "properties/TTadiaoPage.h"

#include "document/forms/RadioGroup.h"
#include "entities/construction/CTadiao.h"
#include "properties/KindPageControls.h"
#include "properties/PropertyNumbers.h"
#include "properties/TShuxingGeneralPage.h"
#include "properties/Tshuxingfm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TTadiaoPage::TTadiaoPage(Tshuxingfm& form) : TShuxingPage(form, "tabtadiao", QStringLiteral("塔吊属性"))
{
    GroupBox5 = vkl::PageGroupBox("GroupBox5", QStringLiteral("塔吊属性"), QRect(4, 2, 387, 196), this);
    chkblleftrec = vkl::PageCheckBox("chkblleftrec", QStringLiteral("画小矩形"), QRect(12, 20, 86, 20), GroupBox5);
    chkblrightrec = vkl::PageCheckBox("chkblrightrec", QStringLiteral("画大矩形"), QRect(104, 20, 86, 20), GroupBox5);
    chkblarc = vkl::PageCheckBox("chkblarc", QStringLiteral("画圆弧"), QRect(196, 20, 86, 20), GroupBox5);
    chkblarrowline = vkl::PageCheckBox("chkblarrowline", QStringLiteral("画标称线"), QRect(288, 20, 86, 20), GroupBox5);

    const QStringList labelPlaces = {QStringLiteral("上标注"), QStringLiteral("中间标注"), QStringLiteral("下标注"),
                                     QStringLiteral("无标注")};
    rgptadiaoptlabel = vkl::PageRadioGroup("rgptadiaoptlabel", QStringLiteral("尺寸标注"), labelPlaces, 2, 0,
                                           QRect(10, 44, 180, 78), GroupBox5);
    rgptadiaoarrow = vkl::PageRadioGroup(
        "rgptadiaoarrow", QStringLiteral("箭头类型"),
        {QStringLiteral("实箭头"), QStringLiteral("空箭头"), QStringLiteral("双箭线"), QStringLiteral("无箭头")}, 2, 0,
        QRect(197, 44, 180, 78), GroupBox5);

    chktadiaolabel = vkl::PageCheckBox("chktadiaolabel", QStringLiteral("自动标注"), QRect(12, 130, 86, 20), GroupBox5);
    Label12 = vkl::PageLabel("Label12", QStringLiteral("手动标注："), 104, 132, GroupBox5);
    edittadiaolabel = vkl::PageEdit("edittadiaolabel", QStringLiteral("edittadiaolabel"), 170, 130, 150, GroupBox5);
    Label13 = vkl::PageLabel("Label13", QStringLiteral("箭头长度："), 12, 162, GroupBox5);
    edittdarrowlength = vkl::PageEdit("edittdarrowlength", QStringLiteral("0"), 76, 160, 60, GroupBox5);
    Label14 = vkl::PageLabel("Label14", QStringLiteral("箭头角度："), 150, 162, GroupBox5);
    edittdarrowjiaodu = vkl::PageEdit("edittdarrowjiaodu", QStringLiteral("0"), 214, 160, 60, GroupBox5);
    Tadiaofontbut =
        vkl::PageFontButton("Tadiaofontbut", QStringLiteral("字体"), QRect(290, 158, 75, 25), form, GroupBox5);
}

void TTadiaoPage::LoadKind(const CEntity& first)
{
    const auto* crane = dynamic_cast<const CTadiao*>(&first);
    if (!crane)
        return;
    vkl::ShowLengthField(*Form().TabSheet1, QStringLiteral("塔吊长度："),
                         PosDistance(crane->mastCentre, crane->jibEnd));
    chkblleftrec->setChecked(crane->drawCounterweight);
    chkblrightrec->setChecked(crane->drawBase);
    chkblarc->setChecked(crane->drawArc);
    chkblarrowline->setChecked(crane->drawDimension);
    const CArrowLine& dimension = crane->dimension;
    chktadiaolabel->setChecked(dimension.autoLabel);
    rgptadiaoptlabel->SetItemIndex(dimension.GetLabelPosition());
    Form().FFontRec = dimension.GetFont();
    edittadiaolabel->setText(dimension.label.GetJoinedText());
    edittdarrowlength->setText(vkl::GeneralNumberText(dimension.arrowLength));
    edittdarrowjiaodu->setText(vkl::GeneralNumberText(dimension.arrowAngle));
    rgptadiaoarrow->SetItemIndex(crane->GetArrowKind());
}

void TTadiaoPage::ApplyKind(CEntity& entity)
{
    auto* crane = dynamic_cast<CTadiao*>(&entity);
    if (!crane)
        return;
    const double direction = PosAngle(crane->mastCentre, crane->jibEnd);
    const double reach = vkl::CheckedNumber(Form().TabSheet1->editlength);
    crane->SetJibEnd(PolarPos(crane->mastCentre, reach, direction));
    crane->drawArc = chkblarc->isChecked();
    crane->drawDimension = chkblarrowline->isChecked();
    crane->drawCounterweight = chkblleftrec->isChecked();
    crane->drawBase = chkblrightrec->isChecked();
    crane->dimension.autoLabel = chktadiaolabel->isChecked();
    crane->dimension.SetLabelPosition(rgptadiaoptlabel->ItemIndex());
    entity.SetFont(Form().FFontRec);
    crane->dimension.label.SetText(edittadiaolabel->text());
    crane->dimension.arrowLength = vkl::LenientValue(edittdarrowlength);
    crane->dimension.arrowAngle = vkl::LenientValue(edittdarrowjiaodu);
    crane->SetArrowKind(rgptadiaoarrow->ItemIndex());
}
