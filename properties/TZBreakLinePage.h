// The property form's page "字线属性" (`tabzbreakline`): the own fields of
// text lines (type 10).
#pragma once

#include "properties/TShuxingPage.h"

class TZBreakLinePage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TZBreakLinePage(Tshuxingfm& form);
};
