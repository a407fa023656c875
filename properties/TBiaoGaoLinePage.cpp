#include "properties/TBiaoGaoLinePage.h"

#include "entities/annotation/CBiaoGaoLine.h"
#include "properties/KindPageControls.h"
#include "properties/PropertyNumbers.h"
#include "properties/Tshuxingfm.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TBiaoGaoLinePage::TBiaoGaoLinePage(Tshuxingfm& form)
    : TShuxingPage(form, "tabBiaoGaoLine", QStringLiteral("标高线设置"))
{
    grpBiaoGaoLine = vkl::PageGroupBox("grpBiaoGaoLine", QStringLiteral("参数设置："), QRect(30, 16, 335, 170), this);
    lbl14 = vkl::PageLabel("lbl14", QStringLiteral("标注内容："), 30, 36, grpBiaoGaoLine);
    edtBiaoGaoLineText = vkl::PageEdit("edtBiaoGaoLineText", QStringLiteral("0"), 102, 32, 140, grpBiaoGaoLine);
    lbl15 = vkl::PageLabel("lbl15", QStringLiteral("三角高度："), 30, 70, grpBiaoGaoLine);
    edtBiaoGaoLineHeight = vkl::PageEdit("edtBiaoGaoLineHeight", QStringLiteral("0"), 102, 66, 140, grpBiaoGaoLine);
    btnBiaoGaofont =
        vkl::PageFontButton("btnBiaoGaofont", QStringLiteral("字体"), QRect(102, 100, 75, 25), form, grpBiaoGaoLine);
    lbl16 = vkl::PageLabel("lbl16", QStringLiteral("提示：设置三角高度的正、负值可调整三角的方向"), 30, 140,
                           grpBiaoGaoLine);
    QPalette hint = lbl16->palette();
    hint.setColor(QPalette::WindowText, Qt::red);
    lbl16->setPalette(hint);
}

void TBiaoGaoLinePage::LoadKind(const CEntity& first)
{
    const auto* mark = dynamic_cast<const CBiaoGaoLine*>(&first);
    if (!mark)
        return;
    edtBiaoGaoLineText->setText(mark->text.GetText().trimmed());
    Form().FFontRec = first.GetFont();
    edtBiaoGaoLineHeight->setText(vkl::GeneralNumberText(mark->triangleHeight));
}

void TBiaoGaoLinePage::ApplyKind(CEntity& entity)
{
    auto* mark = dynamic_cast<CBiaoGaoLine*>(&entity);
    if (!mark)
        return;
    mark->text.SetText(edtBiaoGaoLineText->text());
    entity.SetFont(Form().FFontRec);
    mark->triangleHeight = vkl::CheckedNumber(edtBiaoGaoLineHeight);
}

std::vector<QLineEdit*> TBiaoGaoLinePage::CheckedFields() const
{
    return {edtBiaoGaoLineHeight};
}
