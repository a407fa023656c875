// Small pieces shared by the parameter dialogs of the editing tools: placing
// a control at its spot, refusing a number box, taking a checked number box's
// value, and tying an up-down pair to its number box. The dialog's face,
// centring and reading numbers are the document forms' (FormSupport.h).
#pragma once

#include "document/forms/FormSupport.h"
#include "foundation/base/Prompt.h"

#include <QString>

#include <cstdint>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRect;
class QWidget;

namespace vkl {

class UpDownButtons;

// Moves a control to (x, y); with a width, gives it that width and its
// natural height, otherwise its natural size.
void PlaceControl(QWidget* control, int x, int y, int width = -1);

// Controls named `name` (object name), placed as PlaceControl does; a button
// takes the whole rectangle.
QLabel* AddLabel(const char* name, const QString& text, int x, int y, QWidget* parent);
QLineEdit* AddEdit(const char* name, const QString& text, int x, int y, int width, QWidget* parent);
QPushButton* AddButton(const char* name, const QString& text, const QRect& geometry, QWidget* parent);

// An up-down pair named `name` just right of `edit`, as high as the box,
// stepping the count in it between 0 and 100 (a larger count can be typed):
// each step starts from the box's integer (when it holds one) and writes the
// new count back; the Up and Down keys in the box step it too.
UpDownButtons* AddUpDownBeside(const char* name, QLineEdit* edit);

// A number box whose value cannot be taken: the box gets the focus, the
// message is shown, and the box's text is selected for typing it again.
void RefuseNumberBox(QLineEdit* edit, const QString& text, const QString& caption, PromptIcon icon);

// The value of a box wired with the real-number or the integer checks, when
// its dialog's OK is pressed: first the exit check the box would get from a
// click on OK (Enter presses OK without leaving the box), then the value.
// A box that still holds no number (an unfinished "-" or ".", a count
// beyond the 32-bit range) is refused with the check's message.
std::optional<double> TakeRealNumberBox(QLineEdit* edit, bool positiveOnly);
std::optional<std::int32_t> TakeIntegerBox(QLineEdit* edit, bool positiveOnly);

} // namespace vkl
