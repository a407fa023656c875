/*
 * Names and captions the page; its behaviour is the base class's.
 */
#include "properties/TZhouXianPage.h"

TZhouXianPage::TZhouXianPage(Tshuxingfm& form) : TShuxingPage(form, "tabZhouXian", QStringLiteral("轴线设置")) {}
