/*
 * Builds the page by handing its name and title to TShuxingPage.
 */
#include "properties/TArrowLinePage.h"

TArrowLinePage::TArrowLinePage(Tshuxingfm& form) : TShuxingPage(form, "tabarrowline", QStringLiteral("标称线属性")) {}
