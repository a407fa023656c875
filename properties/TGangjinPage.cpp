/*
 * Builds the page by handing its name and title to TShuxingPage.
 */
#include "properties/TGangjinPage.h"

TGangjinPage::TGangjinPage(Tshuxingfm& form) : TShuxingPage(form, "tabGangjin", QStringLiteral("钢筋参数")) {}
