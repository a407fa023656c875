// A date and time as a serial number of days: whole days since 30 December
// 1899, the fraction of a day as the time of day (the form dates take in the
// program's files and in the file-time helpers).
#pragma once

#include <QDateTime>

#include <cstdint>

class TDateTimeValue {
public:
    TDateTimeValue() = default;
    explicit TDateTimeValue(double serial) : value(serial) {}

    // A local date and time as a serial number.
    static TDateTimeValue FromQDateTime(const QDateTime& dateTime);

    // Splits the value into its calendar date and time of day (the time from
    // the magnitude of the fraction, rounded to milliseconds). A value outside
    // the years 1 to 9999, or not a number, gives all zeros.
    void DecodeParts(uint16_t& year, uint16_t& month, uint16_t& day, uint16_t& hour, uint16_t& minute, uint16_t& second,
                     uint16_t& millisecond) const;

    double value = 0.0;
};
