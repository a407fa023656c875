// The property form's page "矩形箍筋参数" (`tabRectGangjin`): the own fields of
// rectangular stirrups (type 35).
#pragma once

#include "properties/TShuxingPage.h"

class TRectGangjinPage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TRectGangjinPage(Tshuxingfm& form);
};
