/*
 * Names and captions the page; its behaviour is the base class's.
 */
#include "properties/TTuliPage.h"

TTuliPage::TTuliPage(Tshuxingfm& form) : TShuxingPage(form, "tabtuli", QStringLiteral("图例属性")) {}
