#include "properties/TZBreakLinePage.h"

#include "entities/construction/CZBreakLine.h"
#include "properties/KindPageControls.h"
#include "properties/PropertyNumbers.h"
#include "properties/Tshuxingfm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TZBreakLinePage::TZBreakLinePage(Tshuxingfm& form) : TShuxingPage(form, "tabzbreakline", QStringLiteral("字线属性"))
{
    Label2 = vkl::PageLabel("Label2", QStringLiteral("标注间隔："), 60, 44, this);
    Editinterval = vkl::PageEdit("Editinterval", QStringLiteral("0"), 130, 40, 90, this);
    Label3 = vkl::PageLabel("Label3", QStringLiteral("文字内容："), 60, 78, this);
    zbreaklinetext = vkl::PageEdit("zbreaklinetext", QStringLiteral("zbreaklinetext"), 130, 74, 200, this);
    zbreaklinefontbut =
        vkl::PageFontButton("zbreaklinefontbut", QStringLiteral("字体"), QRect(130, 110, 75, 25), form, this);
}

void TZBreakLinePage::LoadKind(const CEntity& first)
{
    const auto* line = dynamic_cast<const CZBreakLine*>(&first);
    if (!line)
        return;
    Editinterval->setText(vkl::GeneralNumberText(line->labelInterval));
    Form().FFontRec = first.GetFont();
    zbreaklinetext->setText(line->GetText());
}

void TZBreakLinePage::ApplyKind(CEntity& entity)
{
    auto* line = dynamic_cast<CZBreakLine*>(&entity);
    if (!line)
        return;
    line->label.SetText(zbreaklinetext->text());
    const std::int32_t interval = vkl::LenientInteger(Editinterval->text());
    if (interval > 0)
        line->labelInterval = interval;
    entity.SetFont(Form().FFontRec);
}
