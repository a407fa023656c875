#include "properties/TMTextPage.h"

TMTextPage::TMTextPage(Tshuxingfm& form) : TShuxingPage(form, "tabmtext", QStringLiteral("文本属性")) {}
