// The property form's page "文本属性" (`tabmtext`): the own fields of
// multi-line and slanted texts and the text of flow-chart shapes (types 14, 15 and 44).
#pragma once

#include "properties/TShuxingPage.h"

class TMTextPage : public TShuxingPage {
    Q_OBJECT

public:
    explicit TMTextPage(Tshuxingfm& form);
};
