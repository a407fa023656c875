// Numbers of the whole program: tolerant comparison, rounding half away from
// zero, numbers as text, numeric-text tests, joins, span clipping and a random
// integer. Geometry and drawing compare lengths and angles only through
// Compare and SameDouble, so these decide how every tolerance behaves.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace vkl {

// An axis-aligned box for the span clippers: minimum x, minimum y, maximum x,
// maximum y (the four doubles of the entity box, in the same order).
struct SpanBox {
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
};

} // namespace vkl

// 0 when |a - b| < eps, 1 when a > b + eps, else -1; always -1 for eps >= 1.
int32_t Compare(double a, double b, double eps);
// |a - b| < 10^-n, for n >= 1 only (false for n <= 0).
bool SameDouble(double a, double b, int n);

// Half away from zero (2.5 -> 3, -2.5 -> -3). Not-a-number gives 0; values
// beyond the 64-bit range saturate.
int64_t RoundInt(double x);
// Rounds the fraction of x to n decimals and adds the integer part back, so
// large values stay exact. Not-a-number gives 0, n > 9 returns x, a negative n
// gives the integer part.
double RoundDecimals(double x, int n);

// x rounded to n decimals, written in the general notation with as many
// significant digits as the integer part needs plus n; trailing zeros dropped.
QString FloatToWStrN(double x, int n);
QByteArray FloatToStrN(double x, int n);
QString IntToWStr(int32_t value);

// An optional leading minus, digits and at most one decimal point; not empty
// and not a lone minus.
bool IsNumericText(const QByteArray& text);
bool IsNumericUStr(const QString& text);
// True when the whole text, blanks at either end aside, reads as a finite
// decimal number (sign, digits, one decimal point, an exponent); false for the
// empty text. The test number boxes pass before their value is taken.
bool IsRealNumberText(const QString& text);

QString JoinStrings(const std::vector<QString>& texts);

// Clips the horizontal span x1..x2 at height y to the box; false when the
// span misses it (then x1 and x2 are unchanged).
bool ClipSpanX(const vkl::SpanBox& box, double& x1, double& x2, double y);
// The same for the vertical span y1..y2 at x.
bool ClipSpanY(const vkl::SpanBox& box, double& y1, double& y2, double x);

// A value in [a, b); b when a >= b. The generator is seeded once per thread.
int32_t RandomInRange(int32_t a, int32_t b);

// Joins two 32-bit halves into one 64-bit value.
int64_t MakeInt64(uint32_t high, uint32_t low);
