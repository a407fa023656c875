// The hatch cells: every style its own pattern, named shapes where they are
// plain, and tiles in the two given colours.
#include "foundation/draw/HatchPatterns.h"

#include "foundation/draw/TCanvasProp.h"
#include "foundation/draw/TGdipPainter.h"
#include "foundation/draw/ZCanvas.h"

#include <QImage>
#include <QPainterPath>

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

// A square of `side` device pixels filled with the hatch of `fillCode`
// (black on white) through the drawing painter, on a device of `dpi`.
QImage HatchedSquare(int fillCode, int side, double dpi)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        ZCanvas canvas(&image, dpi, dpi);
        TCanvasProp prop;
        prop.brushStyle = static_cast<std::uint8_t>(fillCode);
        prop.brushColor = 0x000000;
        prop.hatchBackColor = 0xFFFFFF;
        QPainterPath square;
        square.addRect(-0.5, -0.5, side, side);
        TGdipPainter(&canvas, prop).Fill(square);
    }
    return image;
}

bool Black(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

TEST(HatchTile, SideFollowsTheResolution)
{
    EXPECT_EQ(vkl::HatchTileSide(96), 8);
    EXPECT_EQ(vkl::HatchTileSide(72), 8) << "never smaller than the screen's cell";
    EXPECT_EQ(vkl::HatchTileSide(192), 16);
    EXPECT_EQ(vkl::HatchTileSide(300), 25);
    EXPECT_EQ(vkl::HatchTileSide(600), 50);
    EXPECT_EQ(vkl::HatchTileSide(1e9), 200) << "a bound on the tile";
    // At the screen's resolution the tile is the cell itself.
    EXPECT_EQ(vkl::HatchTile(5, qRgb(0, 0, 0), qRgb(255, 255, 255), 96, 96),
              vkl::HatchTile(5, qRgb(0, 0, 0), qRgb(255, 255, 255)));
}

TEST(HatchFill, AtScreenResolutionEveryPixelIsTheCells)
{
    // Horizontal, forward diagonal, diagonal cross and large confetti.
    for (const int code : {2, 4, 7, 37}) {
        const QImage image = HatchedSquare(code, 32, 96);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(Black(image, x, y), HatchPixelSet(code - 2, x, y)) << code << " at " << x << "," << y;
    }
}

TEST(HatchFill, OnAPrinterTheHatchKeepsItsSpacingInMillimetres)
{
    // Horizontal hatch (fill code 2): one line every 8 screen pixels,
    // 2.117 mm; at 600 dpi that is every 50 device pixels, each line a
    // screen pixel thick (6 or 7 device pixels), not a line every 8 device
    // pixels that prints as a grey tint.
    const QImage image = HatchedSquare(2, 200, 600);
    std::vector<int> lineRows;
    for (int y = 0; y < 200; ++y) {
        if (Black(image, 100, y))
            lineRows.push_back(y);
    }
    const std::vector<int> expected = {0,   1,   2,   3,   4,   5,   6,   50,  51,  52,  53,  54,  55,  56,
                                       100, 101, 102, 103, 104, 105, 106, 150, 151, 152, 153, 154, 155, 156};
    EXPECT_EQ(lineRows, expected);
    for (int x = 0; x < 200; x += 13)
        EXPECT_TRUE(Black(image, x, 3) && !Black(image, x, 25)) << x;

    // Forward diagonal (code 4): the line falls one device pixel per pixel
    // across, 50 pixels apart.
    const QImage diagonal = HatchedSquare(4, 200, 600);
    for (const int x : {3, 28, 53, 103}) {
        EXPECT_TRUE(Black(diagonal, x, x)) << x;
        EXPECT_FALSE(Black(diagonal, x, (x + 25) % 200)) << x;
    }
    EXPECT_TRUE(Black(diagonal, 53, 3)) << "the next line, 50 pixels on";
}

} // namespace
