// The property form's page "L形箍筋参数" (`tabLGangjin`): the own fields of
// L-shaped stirrups (type 36).
#pragma once

#include "properties/TShuxingPage.h"

class TLGangjinPage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TLGangjinPage(Tshuxingfm& form);
};
