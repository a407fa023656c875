// The two small dialogs that the style controls of the property form and of
// the main window's tool bar share: the colour dialog on a colour, and the
// font dialog on a font without its print colour.
#pragma once

#include <cstdint>

class QColorDialog;
class QWidget;
class TFontRec;

namespace vkl {

// Runs the dialog starting at `colour` (0x00BBGGRR); OK puts the chosen
// colour there and answers true, Cancel leaves it.
bool ChooseColour(QColorDialog& dialog, std::int32_t& colour);

// Runs the font dialog on a copy of the font, its screen colour starting as
// the font's colour and the print colour hidden; OK writes the copy, with
// the chosen screen colour, back into `font` and answers true.
bool EditScreenFont(TFontRec& font, QWidget* owner);

} // namespace vkl
