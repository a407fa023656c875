// How the property form reads the number fields that it does not check
// before OK: leniently, as the run time's string-to-number conversion of old
// did. A text that starts with a number reads as that number (so "2.5mm" is
// 2.5); any other text reads as 0.
#pragma once

#include <QString>

#include <cstdint>

namespace vkl {

// The number at the start of the text, blanks before it aside; 0 when there
// is none or it is not finite.
double LenientNumber(const QString& text);
// The same as a 32-bit float, held to the float range.
float LenientFloat(const QString& text);

// A pen width one quarter point up (direction > 0) or down from `width`
// first cut to a quarter point towards zero; never below 0. So 0.6 steps up
// to 0.75 and down to 0.25, and 0.1 down to 0.
float StepQuarterPoints(float width, int direction);

// The size fields' form: two decimals in fixed notation while the value has
// at most six digits before the point (6 significant digits in all, the
// rest zeros), otherwise six significant digits with an exponent
// ("1.23457E+006").
QString FixedNumberText(double value);

// The whole number at the start of the text (an optional sign and the digits
// up to the first other character, blanks before it aside), held to the
// 32-bit range; 0 when there is none. So "2.5" reads as 2.
std::int32_t LenientInteger(const QString& text);
// The general form in which the kind pages show most numbers: up to 15
// significant digits, no trailing zeros.
QString GeneralNumberText(double value);

} // namespace vkl
