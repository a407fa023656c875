// Checks that keep a single-line number box numeric while the user types:
// a key filter that drops characters that cannot belong to a number, a change
// check that takes back a change leaving no number (a "-" after the first
// place, a "." in an integer box, pasted text), and an exit check that leaves
// no box empty. Dialogs wire a box with AttachRealNumberChecks or
// AttachIntegerChecks; `positiveOnly` refuses a leading minus.
#pragma once

#include <QChar>

class QLineEdit;

// An empty box passes; otherwise digits, at most one "." and, unless
// `positiveOnly`, a leading "-" ("-", "." and "-." pass as unfinished). A
// failure shows "请输入一个数值！" and takes back the box's last change.
void CheckRealNumberEdit(QLineEdit* edit, bool positiveOnly);
// An empty box becomes "0", then CheckRealNumberEdit.
void CheckRealNumberEditOrZero(QLineEdit* edit, bool positiveOnly);
// The same with digits only: "请输入一个整数！".
void CheckIntegerEdit(QLineEdit* edit, bool positiveOnly);
void CheckIntegerEditOrZero(QLineEdit* edit, bool positiveOnly);

// A character typed into the box: backspace, "-" and digits pass, "." passes
// while the box's whole text holds none, anything else becomes the null
// character (cancelled).
void FilterNumberKey(const QLineEdit* edit, QChar& key);

namespace vkl {

// Wires the key filter to typed characters, the change check to every change
// of the text and the exit check to the box losing the focus within its
// window. The box's text at this moment counts as its last good text: a
// refused change restores the text it replaced, caret included.
void AttachRealNumberChecks(QLineEdit* edit, bool positiveOnly);
void AttachIntegerChecks(QLineEdit* edit, bool positiveOnly);

} // namespace vkl
