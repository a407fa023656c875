// Pen widths, gap factors and the dash patterns of the pen style codes.
#include "foundation/draw/PenDashes.h"

#include <gtest/gtest.h>

namespace {

using vkl::PenDashPattern;
using vkl::PenGapFactor;
using vkl::PenPixelWidth;

TEST(PenDashes, ThinPensAreOnePixelWide)
{
    EXPECT_DOUBLE_EQ(PenPixelWidth(0.0), 1.0);
    EXPECT_DOUBLE_EQ(PenPixelWidth(0.378), 1.0);
    EXPECT_DOUBLE_EQ(PenPixelWidth(1.0), 1.0);
    EXPECT_DOUBLE_EQ(PenPixelWidth(3.779528), 3.779528);
}

TEST(PenDashes, GapsAreTwoPixelsOrOnePenWidth)
{
    EXPECT_DOUBLE_EQ(PenGapFactor(1.0), 2.0);
    EXPECT_NEAR(PenGapFactor(1.5), 1.333333, 1e-6);
    EXPECT_DOUBLE_EQ(PenGapFactor(2.0), 1.0);
    EXPECT_DOUBLE_EQ(PenGapFactor(3.779528), 1.0);
}

TEST(PenDashes, PatternsOfEveryStyle)
{
    // Patterns are in pen widths, with the gap factor passed in. Solid (0), no line (5) and
    // unknown codes all give an empty list, so the caller must tell them apart by the style code.
    const double g = 2.0;
    struct Case {
        int style;
        QList<double> pattern;
    };
    const Case cases[] = {
        {0, {}},   {1, {5, g}},  {2, {1, g}},  {3, {5, g, 1, g}},  {4, {5, g, 1, g, 1, g}},
        {5, {}},   {6, {10, g}}, {7, {20, g}}, {8, {20, g, 1, g}}, {9, {}},
        {255, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PenDashPattern(c.style, g), c.pattern) << "style " << c.style;
}

} // namespace
