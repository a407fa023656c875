// Small pieces shared by the dialogs of the document and of the editing
// tools: the dialog's face, centring a dialog on its screen, and reading the
// number in a box.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace vkl {

// `face` at `pixels` pixels high, for a dialog and everything in it.
void SetDialogFont(QWidget* dialog, const QString& face, int pixels);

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

} // namespace vkl
