// The property form's page "箭头设置" (`tabArrowdbLine`): the own fields of
// arrow bands and connectors (types 40 and 45).
#pragma once

#include "properties/TShuxingPage.h"

class TArrowDBLinePage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TArrowDBLinePage(Tshuxingfm& form);
};
