/*
 * Converts between QDateTime and a day count from 1899-12-30 whose fraction is the time of day.
 * Both directions count that fraction forward from midnight even for negative days, so they must
 * change together.
 */
#include "foundation/base/TDateTimeValue.h"

#include <cmath>

namespace {

constexpr int64_t MillisecondsPerDay = 86400000;

QDate SerialEpoch()
{
    return QDate(1899, 12, 30);
}

} // namespace

TDateTimeValue TDateTimeValue::FromQDateTime(const QDateTime& dateTime)
{
    const QDateTime local = dateTime.toLocalTime();
    // For 1899-12-28 06:00 the day is -2 and the time 0.25, which gives -2.25 rather than -1.75.
    const double days = static_cast<double>(SerialEpoch().daysTo(local.date()));
    const double time = local.time().msecsSinceStartOfDay() / static_cast<double>(MillisecondsPerDay);
    // Before the epoch the time of day still counts forward from midnight.
    return TDateTimeValue(days >= 0 ? days + time : days - time);
}

void TDateTimeValue::DecodeParts(uint16_t& year, uint16_t& month, uint16_t& day, uint16_t& hour, uint16_t& minute,
                                 uint16_t& second, uint16_t& millisecond) const
{
    year = month = day = hour = minute = second = millisecond = 0;
    // Days of 0001-01-01 and 9999-12-31 in the serial form.
    if (!std::isfinite(value) || value < -693594.0 || value >= 2958466.0)
        return;
    const double whole = std::trunc(value);
    int64_t days = static_cast<int64_t>(whole);
    // The absolute value drops the sign of the fraction: -2.25 gives 0.25 day, 21600000 ms, hour
    // 6.
    int64_t ms = std::llround(std::fabs(value - whole) * MillisecondsPerDay);
    // Rounding can reach a full day; the carry goes to the later date for negative values too.
    if (ms >= MillisecondsPerDay) {
        ms -= MillisecondsPerDay;
        ++days;
    }
    const QDate date = SerialEpoch().addDays(days);
    // Also catches a carry past 9999-12-31, leaving all parts 0.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return;
    year = static_cast<uint16_t>(date.year());
    month = static_cast<uint16_t>(date.month());
    day = static_cast<uint16_t>(date.day());
    hour = static_cast<uint16_t>(ms / 3600000);
    minute = static_cast<uint16_t>(ms / 60000 % 60);
    second = static_cast<uint16_t>(ms / 1000 % 60);
    millisecond = static_cast<uint16_t>(ms % 1000);
}
