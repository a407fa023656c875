#include "properties/TBianyuanLinePage.h"

TBianyuanLinePage::TBianyuanLinePage(Tshuxingfm& form)
    : TShuxingPage(form, "tabbianyuanline", QStringLiteral("边缘线属性"))
{
}
