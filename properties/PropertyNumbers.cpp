/*
 * Parses form text with std::from_chars, whatever the locale, and turns failures into 0.
 */
#include "properties/PropertyNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace vkl {

double LenientNumber(const QString& text)
{
    const QByteArray latin = text.trimmed().toLatin1();
    const char* begin = latin.constData();
    const char* end = begin + latin.size();
    // from_chars rejects a leading plus, so one is skipped; "+-5" then gives 0, not -5.
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && (*begin == '+' || *begin == '-'))
            return 0.0;
    }
    double value = 0.0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return value;
}

float LenientFloat(const QString& text)
{
    // Without the clamp, 1e300 would overflow the conversion to float.
    const double limit = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(LenientNumber(text), -limit, limit));
}

} // namespace vkl
