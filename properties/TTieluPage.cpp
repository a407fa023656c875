#include "properties/TTieluPage.h"

#include "entities/construction/CTielu.h"
#include "properties/KindPageControls.h"
#include "properties/PropertyNumbers.h"

#include <QLabel>
#include <QLineEdit>

TTieluPage::TTieluPage(Tshuxingfm& form) : TShuxingPage(form, "tabTielu", QStringLiteral("铁路"))
{
    lbTieluWidth = vkl::PageLabel("lbTieluWidth", QStringLiteral("轨道宽度："), 80, 60, this);
    edtTieluWidth = vkl::PageEdit("edtTieluWidth", QStringLiteral("0"), 170, 56, 110, this);
    lblLinvB_W = vkl::PageLabel("lblLinvB_W", QStringLiteral("黑白段长度："), 80, 100, this);
    edtLinvB_W = vkl::PageEdit("edtLinvB_W", QStringLiteral("0"), 170, 96, 110, this);
}

void TTieluPage::LoadKind(const CEntity& first)
{
    const auto* railway = dynamic_cast<const CTielu*>(&first);
    if (!railway)
        return;
    edtTieluWidth->setText(vkl::FixedNumberText(railway->spacing));
    edtLinvB_W->setText(vkl::FixedNumberText(railway->sectionLength));
}

void TTieluPage::ApplyKind(CEntity& entity)
{
    auto* railway = dynamic_cast<CTielu*>(&entity);
    if (!railway)
        return;
    railway->spacing = vkl::CheckedNumber(edtTieluWidth);
    railway->sectionLength = vkl::CheckedNumber(edtLinvB_W);
}

std::vector<QLineEdit*> TTieluPage::CheckedFields() const
{
    return {edtLinvB_W, edtTieluWidth};
}
