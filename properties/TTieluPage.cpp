/*
 * Names and captions the page; its behaviour is the base class's.
 */
#include "properties/TTieluPage.h"

TTieluPage::TTieluPage(Tshuxingfm& form) : TShuxingPage(form, "tabTielu", QStringLiteral("铁路")) {}
