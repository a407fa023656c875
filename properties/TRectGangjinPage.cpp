/*
 * Builds the page by handing its name and title to TShuxingPage.
 */
#include "properties/TRectGangjinPage.h"

TRectGangjinPage::TRectGangjinPage(Tshuxingfm& form)
    : TShuxingPage(form, "tabRectGangjin", QStringLiteral("矩形箍筋参数"))
{
}
