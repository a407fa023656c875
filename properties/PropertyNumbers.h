// How the property form reads the number fields that it does not check
// before OK: leniently, as the run time's string-to-number conversion of old
// did. A text that starts with a number reads as that number (so "2.5mm" is
// 2.5); any other text reads as 0.
#pragma once

#include <QString>

namespace vkl {

// The number at the start of the text, blanks before it aside; 0 when there
// is none or it is not finite.
double LenientNumber(const QString& text);
// The same as a 32-bit float, held to the float range.
float LenientFloat(const QString& text);

} // namespace vkl
