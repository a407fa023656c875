/*
 * Builds the page by handing its name and title to TShuxingPage.
 */
#include "properties/TLiangPage.h"

TLiangPage::TLiangPage(Tshuxingfm& form) : TShuxingPage(form, "tabLiang", QStringLiteral("梁参数")) {}
