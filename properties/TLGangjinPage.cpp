/*
 * Builds the page by handing its name and title to TShuxingPage.
 */
#include "properties/TLGangjinPage.h"

TLGangjinPage::TLGangjinPage(Tshuxingfm& form) : TShuxingPage(form, "tabLGangjin", QStringLiteral("L形箍筋参数")) {}
