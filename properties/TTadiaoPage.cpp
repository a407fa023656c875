/*
 * Names and captions the page; its behaviour is the base class's.
 */
#include "properties/TTadiaoPage.h"

TTadiaoPage::TTadiaoPage(Tshuxingfm& form) : TShuxingPage(form, "tabtadiao", QStringLiteral("塔吊属性")) {}
