// The property form's page "铁路" (`tabTielu`): the own fields of
// railways (type 39).
#pragma once

#include "properties/TShuxingPage.h"

class TTieluPage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TTieluPage(Tshuxingfm& form);
};
