/*
 * Both dialogs change the caller's value only after OK, so Cancel has nothing to undo.
 */
#include "properties/StyleDialogs.h"

#include "document/forms/ColorComboBox.h"
#include "document/forms/TFontSetfm.h"
#include "foundation/draw/GdiHelpers.h"
#include "foundation/text/TFontRec.h"

#include <QColorDialog>
#include <QLabel>

namespace vkl {

bool ChooseColour(QColorDialog& dialog, std::int32_t& colour)
{
    dialog.setCurrentColor(ToQColor(colour));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    colour = FromQColor(dialog.selectedColor());
    return true;
}

bool EditScreenFont(TFontRec& font, QWidget* owner)
{
    TFontRec copy = font;
    std::int32_t screenColor = copy.color;
    // The font dialog takes a pointer for a print colour; this local serves it and is dropped.
    std::int32_t printColor = 0;
    TFontSetfm dialog(&copy, &printColor, &screenColor, owner);
    dialog.lblPrintcl->hide();
    dialog.clboxPrint->hide();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The screen colour went through its own pointer, so it joins the copy before the copy goes
    // back.
    copy.color = screenColor;
    font = copy;
    return true;
}

} // namespace vkl
