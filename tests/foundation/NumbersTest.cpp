// Tolerant comparison, rounding, numbers as text and the small text helpers.
#include "foundation/base/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Compare, ToleranceDecidesEquality)
{
    // The values differ by 1e-7, which is inside the tolerance of 1e-6.
    EXPECT_EQ(Compare(1.0, 1.0000001, 1e-6), 0);
    EXPECT_EQ(Compare(2, 1, 1e-6), 1);
    EXPECT_EQ(Compare(1, 2, 1e-6), -1);
    // A tolerance of 1 or more is never accepted.
    EXPECT_EQ(Compare(5, 1, 1.0), -1);
    // Even equal numbers give -1 when the tolerance is refused, so -1 means "less" only with a
    // tolerance below 1.
    EXPECT_EQ(Compare(1, 1, 1.0), -1);
    EXPECT_EQ(Compare(1, 1, 3.0), -1);
}

TEST(SameDouble, NeedsAtLeastOneDecimal)
{
    // The difference here is 6e-7, below one unit of the sixth decimal (1e-6). In the next line it
    // is 1.6e-6, above it.
    EXPECT_TRUE(SameDouble(0.1234567, 0.1234561, 6));
    EXPECT_FALSE(SameDouble(0.1234567, 0.1234551, 6));
    // Equal numbers still compare as different when the number of decimals is zero or negative.
    EXPECT_FALSE(SameDouble(1, 1, 0));
    EXPECT_FALSE(SameDouble(1, 1, -2));
}

TEST(RoundInt, HalfAwayFromZero)
{
    EXPECT_EQ(RoundInt(2.5), 3);
    EXPECT_EQ(RoundInt(-2.5), -3);
    EXPECT_EQ(RoundInt(2.4999), 2);
    EXPECT_EQ(RoundInt(0.0), 0);
    EXPECT_EQ(RoundInt(std::nan("")), 0);
    // Values outside the 64-bit range stop at its ends. A plain cast of such a double is undefined
    // in C++.
    EXPECT_EQ(RoundInt(1e300), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(RoundInt(-1e300), std::numeric_limits<int64_t>::min());
}

TEST(RoundDecimals, RoundsTheFractionOnly)
{
    // The double nearest 2.675 lies just below it.
    EXPECT_DOUBLE_EQ(RoundDecimals(2.675, 2), 2.67);
    // -1.25 is exact in binary, so this is a true half and goes away from zero, to -1.3.
    EXPECT_DOUBLE_EQ(RoundDecimals(-1.25, 1), -1.3);
    EXPECT_DOUBLE_EQ(RoundDecimals(2.5, 0), 3.0);
    // With 10 decimals the value comes back unrounded: its eleventh decimal, the final 2, is still
    // there.
    EXPECT_EQ(RoundDecimals(1.23456789012, 10), 1.23456789012);
    // A negative count cuts the fraction off instead of rounding: 7.89 becomes 7, not 8.
    EXPECT_DOUBLE_EQ(RoundDecimals(7.89, -1), 7.0);
    EXPECT_DOUBLE_EQ(RoundDecimals(-7.89, -2147483647 - 1), -7.0);
    EXPECT_EQ(RoundDecimals(std::nan(""), 2), 0.0);
    EXPECT_DOUBLE_EQ(RoundDecimals(123456789.125, 2), 123456789.13);
}

TEST(FloatToWStrN, WritesTheGeneralNotation)
{
    struct Case {
        double x;
        int n;
        const char* text;
    };
    // Rounding comes first and trailing zeros are dropped afterwards: 9.99 with one decimal
    // becomes 10.0 and then "10". Very small numbers that survive the rounding use an exponent, as
    // 1.2345e-05 does.
    const Case cases[] = {
        {2.5, 2, "2.5"},
        {2.0, 2, "2"},
        {1234567.891, 2, "1234567.89"},
        {9.99, 1, "10"},
        {0.05, 1, "0.1"},
        {-2.5, 0, "-3"},
        {11, 1, "11"},
        {10.25, 1, "10.3"},
        {0.0, 3, "0"},
        {-0.25, 1, "-0.3"},
        {1e-7, 2, "0"},
        {std::nan(""), 2, "0"},
        {0.000012345, 9, "1.2345e-05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatToWStrN(c.x, c.n), QString::fromLatin1(c.text)) << c.x << " " << c.n;
        EXPECT_EQ(FloatToStrN(c.x, c.n), QByteArray(c.text)) << c.x << " " << c.n;
    }
}

TEST(FloatToWStrN, ExtremeDecimalCountsStayBounded)
{
    EXPECT_EQ(FloatToWStrN(1.5, 2147483647), QStringLiteral("1.5"));
    // The text is the digit 1 and 300 more digits, with no decimals added despite the huge count.
    EXPECT_EQ(FloatToWStrN(1e300, 2147483647).size(), 301);
    EXPECT_EQ(FloatToWStrN(1.25, -2147483647 - 1), QStringLiteral("1"));
}

TEST(IntToWStr, DecimalText)
{
    EXPECT_EQ(IntToWStr(0), QStringLiteral("0"));
    // The smallest 32-bit value has no positive counterpart in 32 bits, so it cannot be written by
    // negating it first.
    EXPECT_EQ(IntToWStr(-2147483647 - 1), QStringLiteral("-2147483648"));
    EXPECT_EQ(IntToWStr(42), QStringLiteral("42"));
}

TEST(IsNumericText, DigitsWithOptionalMinusAndOnePoint)
{
    // "." and "-." pass without a single digit, so a true result does not promise that the text
    // converts to a number.
    for (const char* yes : {"12", "-3.5", ".5", "5.", ".", "-.", "0"})
        EXPECT_TRUE(IsNumericText(yes)) << yes;
    for (const char* no : {"", "-", "1.2.3", "1e5", "+1", "1 2", "1-", "--1"})
        EXPECT_FALSE(IsNumericText(no)) << no;
    EXPECT_TRUE(IsNumericUStr(QStringLiteral("-12.5")));
    // Full-width digits are refused; only ASCII digits count.
    EXPECT_FALSE(IsNumericUStr(QStringLiteral("１２")));
}

TEST(IsRealNumberText, WholeTextMustReadAsAFiniteNumber)
{
    for (const char* yes : {"12.5", "-3", "+4", "0", ".5", "5.", "1e3", "-2.5E-2", " 7 "})
        EXPECT_TRUE(IsRealNumberText(QString::fromLatin1(yes))) << yes;
    // "1e999" is well formed but too large for a double, so it is refused along with "inf". A lone
    // "." fails here, unlike in IsNumericText.
    for (const char* no : {"", "   ", "abc", "12a", "1.2.3", ".", "-", "+-1", "1,5", "inf", "nan", "1e999", "0x10"})
        EXPECT_FALSE(IsRealNumberText(QString::fromLatin1(no))) << no;
    EXPECT_FALSE(IsRealNumberText(QStringLiteral("１２")));
}

TEST(JoinStrings, ConcatenatesWithoutSeparator)
{
    EXPECT_EQ(JoinStrings({}), QString());
    EXPECT_EQ(JoinStrings({QStringLiteral("施工"), QStringLiteral("平面"), QStringLiteral("图")}),
              QStringLiteral("施工平面图"));
}

TEST(ClipSpan, ClipsToTheBox)
{
    // The box runs from 0 to 5 both ways. The last argument of the clip functions is the span's
    // position on the other axis.
    const vkl::SpanBox box{0, 0, 5, 5};
    double x1 = -10, x2 = 10;
    EXPECT_TRUE(ClipSpanX(box, x1, x2, 2));
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(x2, 5);

    x1 = 6, x2 = 10;
    // A span that misses the box gives false and keeps both its ends.
    EXPECT_FALSE(ClipSpanX(box, x1, x2, 2));
    EXPECT_EQ(x1, 6);
    EXPECT_EQ(x2, 10);

    // Across the span a tolerance of 1e-7 applies on both sides.
    x1 = 1, x2 = 2;
    EXPECT_TRUE(ClipSpanX(box, x1, x2, -0.5e-7));
    EXPECT_TRUE(ClipSpanX(box, x1, x2, 5 + 0.5e-7));
    EXPECT_FALSE(ClipSpanX(box, x1, x2, -2e-7));
    EXPECT_FALSE(ClipSpanX(box, x1, x2, 5 + 2e-7));

    double y1 = -3, y2 = 3;
    EXPECT_TRUE(ClipSpanY(box, y1, y2, 5));
    EXPECT_EQ(y1, 0);
    EXPECT_EQ(y2, 3);
    y1 = 1, y2 = 2;
    EXPECT_FALSE(ClipSpanY(box, y1, y2, 7));
    // A span touching the box in one point is kept.
    y1 = 5, y2 = 9;
    // Clipping 5 to 9 leaves the zero-length span from 5 to 5, which still counts as a hit.
    EXPECT_TRUE(ClipSpanY(box, y1, y2, 1));
    EXPECT_EQ(y1, 5);
    EXPECT_EQ(y2, 5);
}

TEST(RandomInRange, StaysInTheHalfOpenRange)
{
    EXPECT_EQ(RandomInRange(5, 5), 5);
    // An empty or reversed range gives the second argument: 5 for (5, 5) and 3 for (7, 3).
    EXPECT_EQ(RandomInRange(7, 3), 3);
    bool seen[4] = {};
    // With four equally likely values, the chance that 400 draws miss a given one is 0.75 to the
    // power 400, about 1e-50.
    for (int i = 0; i < 400; ++i) {
        const int32_t v = RandomInRange(10, 14);
        ASSERT_GE(v, 10);
        ASSERT_LT(v, 14);
        seen[v - 10] = true;
    }
    // Calls in the same second no longer repeat one value.
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
    // This range is 4,000,000,000 wide, more than a signed 32-bit integer holds, so its width must
    // not be computed in one.
    const int32_t wide = RandomInRange(-2000000000, 2000000000);
    EXPECT_GE(wide, -2000000000);
    EXPECT_LT(wide, 2000000000);
}

TEST(MakeInt64, JoinsHalves)
{
    EXPECT_EQ(MakeInt64(1, 2), (int64_t(1) << 32) + 2);
    // The low half has to be added as unsigned. Taken as a signed -1, it would lower the high half
    // by one.
    EXPECT_EQ(MakeInt64(0xFFFFFFFFu, 0xFFFFFFFFu), -1);
}

} // namespace
