// The property form's page "梁参数" (`tabLiang`): the own fields of
// beams (type 30).
#pragma once

#include "properties/TShuxingPage.h"

class TLiangPage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TLiangPage(Tshuxingfm& form);
};
