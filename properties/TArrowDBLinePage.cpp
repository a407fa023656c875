/*
 * Builds the page by handing its name and title to TShuxingPage.
 */
#include "properties/TArrowDBLinePage.h"

TArrowDBLinePage::TArrowDBLinePage(Tshuxingfm& form) : TShuxingPage(form, "tabArrowdbLine", QStringLiteral("箭头设置"))
{
}
