// The property form's page "标称线属性" (`tabarrowline`): the own fields of
// dimension lines (type 16).
#pragma once

#include "properties/TShuxingPage.h"

class TArrowLinePage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TArrowLinePage(Tshuxingfm& form);
};
