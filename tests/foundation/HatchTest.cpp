// The hatch cells: every style its own pattern, named shapes where they are
// plain, and tiles in the two given colours.
#include "foundation/draw/HatchPatterns.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>

namespace {

using vkl::HatchPixelSet;
using vkl::HatchStyleCount;

int Coverage(int style)
{
    int count = 0;
    for (std::uint8_t row : vkl::HatchPatternCell(style))
        count += std::popcount(static_cast<unsigned>(row));
    return count;
}

TEST(HatchCells, EveryStyleIsItsOwnTwoColourPattern)
{
    std::set<vkl::HatchCell> seen;
    for (int style = 0; style < HatchStyleCount; ++style) {
        EXPECT_TRUE(seen.insert(vkl::HatchPatternCell(style)).second) << "style " << style << " repeats another";
        EXPECT_GT(Coverage(style), 0) << style;
        EXPECT_LT(Coverage(style), 64) << style;
    }
}

TEST(HatchCells, LinesRunAsTheirNamesSay)
{
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(HatchPixelSet(0, i, 0)); // horizontal: the top row
        EXPECT_FALSE(HatchPixelSet(0, i, 3));
        EXPECT_TRUE(HatchPixelSet(1, 0, i)); // vertical: the left column
        EXPECT_FALSE(HatchPixelSet(1, 3, i));
        EXPECT_TRUE(HatchPixelSet(2, i, i));     // forward diagonal falls to the right on the screen
        EXPECT_TRUE(HatchPixelSet(3, 7 - i, i)); // backward diagonal rises to the right
        EXPECT_TRUE(HatchPixelSet(4, i, 0) && HatchPixelSet(4, 0, i));
        EXPECT_TRUE(HatchPixelSet(5, i, i) && HatchPixelSet(5, 7 - i, i));
    }
    EXPECT_EQ(Coverage(0), 8);
    EXPECT_EQ(Coverage(2), 8);
    EXPECT_EQ(Coverage(5), 16);
}

TEST(HatchCells, PercentGreysGrowInOrderAndHalfIsAChequer)
{
    const int percents[] = {5, 10, 20, 25, 30, 40, 50, 60, 70, 75, 80, 90};
    int previous = 0;
    for (int i = 0; i < 12; ++i) {
        const int coverage = Coverage(6 + i);
        EXPECT_GT(coverage, previous) << percents[i];
        EXPECT_NEAR(coverage, percents[i] * 64 / 100.0, 1.0) << percents[i];
        previous = coverage;
    }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(HatchPixelSet(12, x, y), (x + y) % 2 == 0);
}

TEST(HatchCells, LightAndDarkVariantsKeepTheirSpacing)
{
    EXPECT_EQ(Coverage(18), 16);                                      // light downward diagonal: period 4
    EXPECT_EQ(Coverage(20), 32);                                      // dark: twice as thick
    EXPECT_EQ(Coverage(22), 24);                                      // wide: period 8, three pixels
    EXPECT_TRUE(HatchPixelSet(24, 4, 5) && !HatchPixelSet(24, 2, 5)); // light vertical
    EXPECT_TRUE(HatchPixelSet(27, 3, 2) && !HatchPixelSet(27, 3, 1)); // narrow horizontal
    EXPECT_TRUE(HatchPixelSet(50, 0, 0) && HatchPixelSet(50, 4, 4) && !HatchPixelSet(50, 4, 0));
}

TEST(HatchCells, OutOfRangeStyleFallsBackToHorizontal)
{
    EXPECT_EQ(vkl::HatchPatternCell(-1), vkl::HatchPatternCell(0));
    EXPECT_EQ(vkl::HatchPatternCell(53), vkl::HatchPatternCell(0));
    EXPECT_EQ(HatchPixelSet(0, -8, 8), HatchPixelSet(0, 0, 0)); // coordinates wrap
}

TEST(HatchTile, PaintsForegroundAndOpaqueBackground)
{
    const QImage tile = vkl::HatchTile(1, qRgb(200, 0, 0), qRgb(0, 0, 255));
    ASSERT_EQ(tile.size(), QSize(8, 8));
    EXPECT_EQ(tile.pixel(0, 5), qRgb(200, 0, 0));
    EXPECT_EQ(tile.pixel(1, 5), qRgb(0, 0, 255));
}

} // namespace
