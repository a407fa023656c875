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
    const double limit = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(LenientNumber(text), -limit, limit));
}

std::int32_t LenientInteger(const QString& text)
{
    const QString trimmed = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed[i] == QLatin1Char('+') || trimmed[i] == QLatin1Char('-'))) {
        negative = trimmed[i] == QLatin1Char('-');
        ++i;
    }
    constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; i < trimmed.size() && trimmed[i] >= QLatin1Char('0') && trimmed[i] <= QLatin1Char('9'); ++i)
        value = std::min(value * 10 + (trimmed[i].unicode() - u'0'), limit + 1);
    if (negative)
        return static_cast<std::int32_t>(std::max(-value, -limit - 1));
    return static_cast<std::int32_t>(std::min(value, limit));
}

QString FixedNumberText(double value)
{
    constexpr int Precision = 6;
    constexpr int Decimals = 2;
    if (!std::isfinite(value))
        return QString::number(value);
    if (std::fabs(value) >= 1e6)
        return QString::number(value, 'E', Precision - 1);
    const double rounded = QString::number(value, 'g', Precision).toDouble();
    return QString::number(rounded, 'f', Decimals);
}

QString GeneralNumberText(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace vkl
