// The lenient reading of the property form's unchecked number fields.
#include "properties/PropertyNumbers.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Each row of the table is read by LenientNumber and reported with its own text on failure, so one
// bad reading does not hide the rows after it.
TEST(PropertyNumbers, LenientReadingTakesTheNumberAtTheStart)
{
    // Trailing text is dropped, so "2.5mm" gives 2.5 and "1e2x" gives 100. A text with no finite
    // number at its start gives 0, and so does "1e999", which overflows a double.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"2.5", 2.5},    {" 2.5 ", 2.5}, {"2.5mm", 2.5}, {"-3", -3.0},   {"+4", 4.0},
                 {"1e2x", 100.0}, {".5", 0.5},    {"abc", 0.0},   {"", 0.0},      {"-", 0.0},
                 {"+-1", 0.0},    {"inf", 0.0},   {"nan", 0.0},   {"1e999", 0.0}, {"x5", 0.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(vkl::LenientNumber(QString::fromLatin1(c.text)), c.value) << c.text;
    EXPECT_FLOAT_EQ(vkl::LenientFloat(QStringLiteral("0.35")), 0.35f);
    // 1e300 fits a double but not a float, so the float reading stops at the largest float instead
    // of becoming infinite.
    EXPECT_EQ(vkl::LenientFloat(QStringLiteral("1e300")), std::numeric_limits<float>::max());
    EXPECT_EQ(vkl::LenientFloat(QStringLiteral("-1e300")), -std::numeric_limits<float>::max());
}

} // namespace
