// The property form's page "圆形箍筋参数" (`tabCircleGangjin`): the own fields of
// circular stirrups (type 34).
#pragma once

#include "properties/TShuxingPage.h"

class TCircleGangjinPage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TCircleGangjinPage(Tshuxingfm& form);
};
