/*
 * Builds the page by handing its name and title to TShuxingPage.
 */
#include "properties/TBiaoGaoLinePage.h"

TBiaoGaoLinePage::TBiaoGaoLinePage(Tshuxingfm& form)
    : TShuxingPage(form, "tabBiaoGaoLine", QStringLiteral("标高线设置"))
{
}
