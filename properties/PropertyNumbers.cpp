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

float StepQuarterPoints(float width, int direction)
{
    constexpr double quarter = 0.25;
    const double quarters = std::trunc(static_cast<double>(width) * 4.0);
    const double stepped = quarters * quarter + (direction > 0 ? quarter : -quarter);
    const double limit = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(stepped, 0.0, limit));
}

QString FixedNumberText(double value)
{
    constexpr int precision = 6;
    constexpr int decimals = 2;
    if (!std::isfinite(value))
        return QStringLiteral("0.00");
    // The value rounded to the precision tells how many digits stand before
    // the point; seven or more take the exponent form.
    const QString rounded = QString::number(value, 'e', precision - 1);
    const qsizetype mark = rounded.indexOf(QLatin1Char('e'));
    const int exponent = rounded.mid(mark + 1).toInt();
    if (exponent >= precision) {
        return rounded.left(mark) + QStringLiteral("E+") + QStringLiteral("%1").arg(exponent, 3, 10, QLatin1Char('0'));
    }
    // One rounding to whichever comes first, the second decimal or the
    // sixth significant digit; the decimals left over show as zeros.
    const int shown = std::min(decimals, precision - 1 - exponent);
    QString text = QString::number(value, 'f', shown);
    if (shown == 0)
        text += QLatin1Char('.');
    return text + QString(decimals - shown, QLatin1Char('0'));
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

QString GeneralNumberText(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace vkl
