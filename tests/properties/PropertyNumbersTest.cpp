// The lenient reading of the property form's unchecked number fields, and
// the two forms in which its pages show numbers.
#include "properties/PropertyNumbers.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(PropertyNumbers, LenientReadingTakesTheNumberAtTheStart)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {{"2.5", 2.5},    {" 2.5 ", 2.5}, {"2.5mm", 2.5}, {"-3", -3.0},   {"+4", 4.0},
                 {"1e2x", 100.0}, {".5", 0.5},    {"abc", 0.0},   {"", 0.0},      {"-", 0.0},
                 {"+-1", 0.0},    {"inf", 0.0},   {"nan", 0.0},   {"1e999", 0.0}, {"x5", 0.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(vkl::LenientNumber(QString::fromLatin1(c.text)), c.value) << c.text;
    EXPECT_FLOAT_EQ(vkl::LenientFloat(QStringLiteral("0.35")), 0.35f);
    EXPECT_EQ(vkl::LenientFloat(QStringLiteral("1e300")), std::numeric_limits<float>::max());
    EXPECT_EQ(vkl::LenientFloat(QStringLiteral("-1e300")), -std::numeric_limits<float>::max());
}

TEST(PropertyNumbers, LenientWholeNumberStopsAtTheFirstOtherCharacter)
{
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {{"7", 7},
                 {"2.5", 2},
                 {" 12ab", 12},
                 {"-3", -3},
                 {"+4", 4},
                 {"abc", 0},
                 {"", 0},
                 {"-", 0},
                 {"1e3", 1},
                 {".5", 0},
                 {"99999999999", std::numeric_limits<std::int32_t>::max()},
                 {"-99999999999", std::numeric_limits<std::int32_t>::min()}};
    for (const auto& c : cases)
        EXPECT_EQ(vkl::LenientInteger(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(PropertyNumbers, FixedFormHasTwoDecimalsAndGeneralFormNoTrailingZeros)
{
    const struct {
        double value;
        const char* fixed;
        const char* general;
    } cases[] = {{10, "10.00", "10"},
                 {3.14159, "3.14", "3.14159"},
                 {-2.5, "-2.50", "-2.5"},
                 {0.005, "0.01", "0.005"},
                 {123456.789, "123457.00", "123456.789"},
                 {1234567, "1.23457E+006", "1234567"},
                 {0, "0.00", "0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(vkl::FixedNumberText(c.value), QString::fromLatin1(c.fixed)) << c.value;
        EXPECT_EQ(vkl::GeneralNumberText(c.value), QString::fromLatin1(c.general)) << c.value;
    }
}

} // namespace
