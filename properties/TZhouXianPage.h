// The property form's page "轴线设置" (`tabZhouXian`): the own fields of
// axis lines (type 37).
#pragma once

#include "properties/TShuxingPage.h"

class TZhouXianPage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TZhouXianPage(Tshuxingfm& form);
};
