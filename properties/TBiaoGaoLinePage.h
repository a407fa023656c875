// The property form's page "标高线设置" (`tabBiaoGaoLine`): the own fields of
// elevation marks (type 38).
#pragma once

#include "properties/TShuxingPage.h"

class TBiaoGaoLinePage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TBiaoGaoLinePage(Tshuxingfm& form);
};
