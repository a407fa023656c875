// The property form's page "钢筋参数" (`tabGangjin`): the own fields of
// rebars (type 33).
#pragma once

#include "properties/TShuxingPage.h"

class TGangjinPage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TGangjinPage(Tshuxingfm& form);
};
