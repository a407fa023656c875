// The controls the kind pages of the property form are built from: each is
// a child of its page (or of a group box on it) at its pixel place, named by
// its component name so that code and tests find it. Edits are 20 pixels
// high, buttons 25; no button of a page is a default button, so that Enter
// always presses the form's OK.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TShuxingGeneralPage;
class Tshuxingfm;

namespace vkl {

class RadioGroup;

QLabel* PageLabel(const char* name, const QString& text, int x, int y, QWidget* parent);
// An edit at (x, y), `width` wide, holding `text`.
QLineEdit* PageEdit(const char* name, const QString& text, int x, int y, int width, QWidget* parent);
QCheckBox* PageCheckBox(const char* name, const QString& text, const QRect& geometry, QWidget* parent);
QPushButton* PageButton(const char* name, const QString& text, const QRect& geometry, QWidget* parent);
QGroupBox* PageGroupBox(const char* name, const QString& title, const QRect& geometry, QWidget* parent);
// A radio group with its items in `columns` columns, item `chosen` chosen.
RadioGroup* PageRadioGroup(const char* name, const QString& title, const QStringList& items, int columns, int chosen,
                           const QRect& geometry, QWidget* parent);
// A font button: a click lets the user edit the form's font record
// (Tshuxingfm::mtextfontbutClick), which the page writes back on OK.
QPushButton* PageFontButton(const char* name, const QString& text, const QRect& geometry, Tshuxingfm& form,
                            QWidget* parent);

// The length field of the general page's size block, as the dimension line
// and the tower crane use it for their main length: shown with its caption
// (and its unit label, which the openers hide) and the value in the fixed
// form. It is then in the input check while it shows.
void ShowLengthField(TShuxingGeneralPage& page, const QString& caption, double value);

// The value of a checked field once the input check passed (0 should it
// hold no number after all).
double CheckedNumber(const QLineEdit* edit);
// The value of a field read leniently: text that is no number gives 0, a
// number followed by other characters that number.
double LenientValue(const QLineEdit* edit);

} // namespace vkl
