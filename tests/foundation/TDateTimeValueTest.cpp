// Serial date-time values split into calendar parts.
#include "foundation/base/TDateTimeValue.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Parts {
    uint16_t y, mo, d, h, mi, s, ms;
    bool operator==(const Parts&) const = default;
};

Parts Decode(double v)
{
    Parts p{};
    TDateTimeValue(v).DecodeParts(p.y, p.mo, p.d, p.h, p.mi, p.s, p.ms);
    return p;
}

TEST(TDateTimeValue, DecodesDaysSinceTheEpoch)
{
    EXPECT_EQ(Decode(0.0), (Parts{1899, 12, 30, 0, 0, 0, 0}));
    EXPECT_EQ(Decode(2.75), (Parts{1900, 1, 1, 18, 0, 0, 0}));
    // 2026-12-21 12:34:56.789
    const double noonish = 46377 + (12 * 3600 + 34 * 60 + 56.789) / 86400.0;
    EXPECT_EQ(Decode(noonish), (Parts{2026, 12, 21, 12, 34, 56, 789}));
    // Before the epoch the time is the magnitude of the fraction.
    EXPECT_EQ(Decode(-1.25), (Parts{1899, 12, 29, 6, 0, 0, 0}));
    // A time that rounds to midnight moves to the next day.
    EXPECT_EQ(Decode(1.0 - 1e-10), (Parts{1899, 12, 31, 0, 0, 0, 0}));
}

TEST(TDateTimeValue, OutOfRangeGivesZeros)
{
    EXPECT_EQ(Decode(std::nan("")), (Parts{}));
    EXPECT_EQ(Decode(1e12), (Parts{}));
    EXPECT_EQ(Decode(-1e9), (Parts{}));
}

TEST(TDateTimeValue, FromLocalDateTime)
{
    const QDateTime local(QDate(2026, 12, 21), QTime(6, 0), Qt::LocalTime);
    EXPECT_DOUBLE_EQ(TDateTimeValue::FromQDateTime(local).value, 46377.25);
}

} // namespace
