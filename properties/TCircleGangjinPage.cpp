/*
 * Builds the page by handing its name and title to TShuxingPage.
 */
#include "properties/TCircleGangjinPage.h"

TCircleGangjinPage::TCircleGangjinPage(Tshuxingfm& form)
    : TShuxingPage(form, "tabCircleGangjin", QStringLiteral("圆形箍筋参数"))
{
}
