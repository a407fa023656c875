/*
 * Names and captions the page; its behaviour is the base class's.
 */
#include "properties/TZBreakLinePage.h"

TZBreakLinePage::TZBreakLinePage(Tshuxingfm& form) : TShuxingPage(form, "tabzbreakline", QStringLiteral("字线属性")) {}
