// Small pieces shared by the parameter dialogs of the editing tools: the
// dialog's face, placing a control at its spot, centring a dialog on its
// screen, reading a number box, refusing one, and tying an up-down pair to
// its number box.
#pragma once

#include "foundation/base/Prompt.h"

#include <QString>

#include <cstdint>
#include <optional>

class QLineEdit;
class QWidget;

namespace vkl {

class UpDownButtons;

// `face` at `pixels` pixels high, for a dialog and everything in it.
void SetDialogFont(QWidget* dialog, const QString& face, int pixels);

// Moves a control to (x, y); with a width, gives it that width and its
// natural height, otherwise its natural size.
void PlaceControl(QWidget* control, int x, int y, int width = -1);

// Moves a window so that it stands in the middle of the screen of its parent
// (or of the primary screen); a dialog moved so keeps that place when shown.
void CentreOnScreen(QWidget* window);

// The number in the text as the run time's text-to-float conversion reads it
// (blanks at either end, a sign, digits, one point, an exponent); nothing
// when the text is not a finite number.
std::optional<double> ReadRealNumber(const QString& text);
// A whole number of the 32-bit range, optionally signed, blanks at either end
// aside; nothing otherwise.
std::optional<std::int32_t> ReadInteger(const QString& text);

// Makes the up-down pair step the number in `edit`: each step starts from
// the box's integer (when it holds one) and writes the new position back;
// the Up and Down keys in the box step it too.
void AssociateUpDown(UpDownButtons* upDown, QLineEdit* edit);

// A number box whose value cannot be taken: the box gets the focus, the
// message is shown, and the box's text is selected for typing it again.
void RefuseNumberBox(QLineEdit* edit, const QString& text, const QString& caption, PromptIcon icon);

} // namespace vkl
