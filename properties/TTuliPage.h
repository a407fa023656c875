// The property form's page "图例属性" (`tabtuli`): the own fields of
// legends (type 19).
#pragma once

#include "properties/TShuxingPage.h"

class TTuliPage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TTuliPage(Tshuxingfm& form);
};
