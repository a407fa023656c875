// The property form's font handler, shared by every page with a font.
#include "properties/Tshuxingfm.h"

#include "document/forms/ColorComboBox.h"
#include "document/forms/TFontSetfm.h"

#include <QLabel>

void Tshuxingfm::mtextfontbutClick()
{
    TFontRec font = FFontRec;
    std::int32_t screenColor = font.color;
    std::int32_t printColor = 0;
    TFontSetfm dialog(&font, &printColor, &screenColor, this);
    dialog.lblPrintcl->hide();
    dialog.clboxPrint->hide();
    if (dialog.exec() != QDialog::Accepted)
        return;
    font.color = screenColor;
    FFontRec = font;
}
