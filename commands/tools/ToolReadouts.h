// The tools' read-outs in the main window: the prompt in panel 0 of the
// status bar, the prompt panel with its edit (lengths, angles and sizes while
// a figure is drawn), and the line width of the selection. Each does nothing
// while no main window is there (DocumentWindowHost is null).
#pragma once

#include <QString>

class TVklGra;

void ShowPrompt(const QString& text);
void ShowInputBox(const QString& text);
void HideInputBox();
// Resets the line-width stepper to 0 and, when something is selected, shows
// the pen width of the first selected entity rounded to 2 decimals, in the
// shortest form ("0.5", "1", "0.35").
void ShowLineWidth(const TVklGra& document);

namespace vkl {

// A read-out value: 2 decimals ("12.50").
QString ReadoutNumber(double value);
// A length read-out with its unit: "12.50 mm"; the number alone when the
// unit is empty.
QString ReadoutLength(double value, const QString& unit);

} // namespace vkl
