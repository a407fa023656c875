// The property form's page "边缘线属性" (`tabbianyuanline`): the own fields of
// edge lines (type 25).
#pragma once

#include "properties/TShuxingPage.h"

class TBianyuanLinePage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TBianyuanLinePage(Tshuxingfm& form);
};
