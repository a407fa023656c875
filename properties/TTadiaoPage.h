// The property form's page "塔吊属性" (`tabtadiao`): the own fields of
// tower cranes (type 17).
#pragma once

#include "properties/TShuxingPage.h"

class TTadiaoPage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TTadiaoPage(Tshuxingfm& form);
};
