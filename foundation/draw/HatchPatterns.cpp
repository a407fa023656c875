#include "foundation/draw/HatchPatterns.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace vkl {

namespace {

// A cell drawn as eight rows of '#' (foreground) and '.' (background).
constexpr HatchCell Cell(std::string_view r0, std::string_view r1, std::string_view r2, std::string_view r3,
                         std::string_view r4, std::string_view r5, std::string_view r6, std::string_view r7)
{
    const std::array<std::string_view, HatchCellSize> rows{r0, r1, r2, r3, r4, r5, r6, r7};
    HatchCell cell{};
    for (int y = 0; y < HatchCellSize; ++y) {
        std::uint8_t bits = 0;
        for (int x = 0; x < HatchCellSize; ++x) {
            if (rows[y][x] == '#')
                bits = static_cast<std::uint8_t>(bits | (0x80u >> x));
        }
        cell[y] = bits;
    }
    return cell;
}

// Rank of a pixel in the 8 × 8 ordered-dither matrix (0 .. 63): pixels of low
// rank are spread evenly over the cell, so the first n of them give an even
// grey of n / 64.
constexpr int DitherRank(int x, int y)
{
    int rank = 0;
    for (int bit = 0; bit < 3; ++bit) {
        const int xb = (x >> bit) & 1;
        const int yb = (y >> bit) & 1;
        rank = rank * 4 + 2 * (xb ^ yb) + yb;
    }
    return rank;
}

// The percentage greys: the given share of the 64 pixels, evenly spread.
constexpr HatchCell Percent(int percent)
{
    const int count = (percent * 64 + 50) / 100;
    HatchCell cell{};
    for (int y = 0; y < HatchCellSize; ++y) {
        for (int x = 0; x < HatchCellSize; ++x) {
            if (DitherRank(x, y) < count)
                cell[y] = static_cast<std::uint8_t>(cell[y] | (0x80u >> x));
        }
    }
    return cell;
}

// Diagonal lines of the given period and thickness. Downward lines fall from
// the top left to the bottom right on the screen; upward lines rise.
constexpr HatchCell Diagonal(bool downward, int period, int thickness)
{
    HatchCell cell{};
    for (int y = 0; y < HatchCellSize; ++y) {
        for (int x = 0; x < HatchCellSize; ++x) {
            const int along = downward ? (x - y + 64) % period : (x + y + 1) % period;
            if (along < thickness)
                cell[y] = static_cast<std::uint8_t>(cell[y] | (0x80u >> x));
        }
    }
    return cell;
}

// Straight lines of the given period and thickness, vertical or horizontal.
constexpr HatchCell Straight(bool vertical, int period, int thickness)
{
    HatchCell cell{};
    for (int y = 0; y < HatchCellSize; ++y) {
        for (int x = 0; x < HatchCellSize; ++x) {
            if ((vertical ? x : y) % period < thickness)
                cell[y] = static_cast<std::uint8_t>(cell[y] | (0x80u >> x));
        }
    }
    return cell;
}

constexpr HatchCell Combine(HatchCell a, const HatchCell& b)
{
    for (int y = 0; y < HatchCellSize; ++y)
        a[y] = static_cast<std::uint8_t>(a[y] | b[y]);
    return a;
}

// The styles in the order of their codes: fill code = index + 2.
constexpr std::array<HatchCell, HatchStyleCount> kCells{{
    Straight(false, 8, 1),                                // 0 horizontal
    Straight(true, 8, 1),                                 // 1 vertical
    Diagonal(true, 8, 1),                                 // 2 forward diagonal
    Diagonal(false, 8, 1),                                // 3 backward diagonal
    Combine(Straight(false, 8, 1), Straight(true, 8, 1)), // 4 cross
    Combine(Diagonal(true, 8, 1), Diagonal(false, 8, 1)), // 5 diagonal cross
    Percent(5),                                           // 6
    Percent(10),                                          // 7
    Percent(20),                                          // 8
    Percent(25),                                          // 9
    Percent(30),                                          // 10
    Percent(40),                                          // 11
    Percent(50),                                          // 12
    Percent(60),                                          // 13
    Percent(70),                                          // 14
    Percent(75),                                          // 15
    Percent(80),                                          // 16
    Percent(90),                                          // 17
    Diagonal(true, 4, 1),                                 // 18 light downward diagonal
    Diagonal(false, 4, 1),                                // 19 light upward diagonal
    Diagonal(true, 4, 2),                                 // 20 dark downward diagonal
    Diagonal(false, 4, 2),                                // 21 dark upward diagonal
    Diagonal(true, 8, 3),                                 // 22 wide downward diagonal
    Diagonal(false, 8, 3),                                // 23 wide upward diagonal
    Straight(true, 4, 1),                                 // 24 light vertical
    Straight(false, 4, 1),                                // 25 light horizontal
    Straight(true, 2, 1),                                 // 26 narrow vertical
    Straight(false, 2, 1),                                // 27 narrow horizontal
    Straight(true, 4, 2),                                 // 28 dark vertical
    Straight(false, 4, 2),                                // 29 dark horizontal
    Cell("#...#...", ".#...#..", "..#...#.", "...#...#",  // 30 dashed downward diagonal
         "........", "........", "........", "........"),
    Cell("...#...#", "..#...#.", ".#...#..", "#...#...", // 31 dashed upward diagonal
         "........", "........", "........", "........"),
    Cell("####....", "........", "........", "........", // 32 dashed horizontal
         "....####", "........", "........", "........"),
    Cell("#.......", "#.......", "#.......", "#.......", // 33 dashed vertical
         "....#...", "....#...", "....#...", "....#..."),
    Cell("#.......", "....#...", "......#.", ".#......", // 34 small confetti
         "...#....", ".......#", "..#.....", ".....#.."),
    Cell("##......", "##...##.", ".....##.", "..##....", // 35 large confetti
         "..##...#", "#......#", "#...##..", "....##.."),
    Cell("#......#", ".#....#.", "..#..#..", "...##...", // 36 zigzag
         "#......#", ".#....#.", "..#..#..", "...##..."),
    Cell(".##.....", "#..#...#", "....###.", "........", // 37 wave
         ".##.....", "#..#...#", "....###.", "........"),
    Cell(".......#", "......#.", ".....#..", "....#...", // 38 diagonal brick
         "...#.#..", "..#...#.", ".#.....#", "#......."),
    Cell("########", "#.......", "#.......", "#.......", // 39 horizontal brick
         "########", "....#...", "....#...", "....#..."),
    Cell("#...#...", ".#.#.#..", "..#...#.", ".#.#...#", // 40 weave
         "#...#...", "...#.#.#", "..#...#.", ".#...#.#"),
    Cell("#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", // 41 plaid
         "####....", "####....", "####....", "####...."),
    Cell("...#....", "....#...", "...#....", "........", // 42 divot
         "#.......", ".......#", "#.......", "........"),
    Cell("#.#.#.#.", "........", "#.......", "........", // 43 dotted grid
         "#.......", "........", "#.......", "........"),
    Cell("#.......", "........", "..#...#.", "........", // 44 dotted diamond
         "....#...", "........", "..#...#.", "........"),
    Cell("......##", "....##..", "..##....", "##......", // 45 shingle
         "#.......", "#.......", "#.......", ".#......"),
    Cell("##....##", "..####..", "##....##", "..####..", // 46 trellis
         "##....##", "..####..", "##....##", "..####.."),
    Cell("..###...", ".#...##.", "#.....##", "#....###", // 47 sphere
         "#...####", ".#.####.", "..###...", "........"),
    Combine(Straight(false, 4, 1), Straight(true, 4, 1)), // 48 small grid
    Cell("##..##..", "##..##..", "..##..##", "..##..##",  // 49 small checker board
         "##..##..", "##..##..", "..##..##", "..##..##"),
    Cell("####....", "####....", "####....", "####....", // 50 large checker board
         "....####", "....####", "....####", "....####"),
    Cell("...#....", "..#.#...", ".#...#..", "#.....#.", // 51 outlined diamond
         ".#...#..", "..#.#...", "...#....", "........"),
    Cell("...#....", "..###...", ".#####..", "#######.", // 52 solid diamond
         ".#####..", "..###...", "...#....", "........"),
}};

} // namespace

const HatchCell& HatchPatternCell(int hatchStyle)
{
    if (hatchStyle < 0 || hatchStyle >= HatchStyleCount)
        hatchStyle = 0;
    return kCells[static_cast<std::size_t>(hatchStyle)];
}

bool HatchPixelSet(int hatchStyle, int x, int y)
{
    const HatchCell& cell = HatchPatternCell(hatchStyle);
    const int col = ((x % HatchCellSize) + HatchCellSize) % HatchCellSize;
    const int row = ((y % HatchCellSize) + HatchCellSize) % HatchCellSize;
    return (cell[static_cast<std::size_t>(row)] & (0x80u >> col)) != 0;
}

QImage HatchTile(int hatchStyle, QRgb foreground, QRgb background)
{
    QImage tile(HatchCellSize, HatchCellSize, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < HatchCellSize; ++y) {
        auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < HatchCellSize; ++x)
            line[x] = qPremultiply(HatchPixelSet(hatchStyle, x, y) ? foreground : background);
    }
    return tile;
}

int HatchTileSide(double dpi)
{
    // Below the screen's resolution the cell stays 8 pixels: a smaller one
    // would drop whole rows and columns of the pattern.
    if (!(dpi > HatchScreenDpi))
        return HatchCellSize;
    const double side = std::round(HatchCellSize * std::min(dpi, HatchLargestDpi) / HatchScreenDpi);
    return static_cast<int>(side);
}

QImage HatchTile(int hatchStyle, QRgb foreground, QRgb background, double dpiX, double dpiY)
{
    const int width = HatchTileSide(dpiX);
    const int height = HatchTileSide(dpiY);
    if (width == HatchCellSize && height == HatchCellSize)
        return HatchTile(hatchStyle, foreground, background);
    const QRgb fore = qPremultiply(foreground);
    const QRgb back = qPremultiply(background);
    QImage tile(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        // Each device pixel takes the cell pixel it lies in.
        const int row = y * HatchCellSize / height;
        auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = HatchPixelSet(hatchStyle, x * HatchCellSize / width, row) ? fore : back;
    }
    return tile;
}

QBrush HatchBrush(int hatchStyle, QRgb foreground, QRgb background, double dpiX, double dpiY)
{
    // Shapes of one entity come one after another in the same hatch: the
    // last tile is kept, so they share one image. One per thread: the bands
    // of a redraw are drawn on several threads at once.
    struct LastTile {
        int style = -1;
        QRgb fore = 0;
        QRgb back = 0;
        int width = 0;
        int height = 0;
        QImage tile;
    };
    thread_local LastTile last;
    const int style = hatchStyle < 0 || hatchStyle >= HatchStyleCount ? 0 : hatchStyle;
    const int width = HatchTileSide(dpiX);
    const int height = HatchTileSide(dpiY);
    if (last.style != style || last.fore != foreground || last.back != background || last.width != width ||
        last.height != height)
        last = LastTile{style, foreground, background,
                        width, height,     HatchTile(style, foreground, background, dpiX, dpiY)};
    return QBrush(last.tile);
}

} // namespace vkl
