// The 53 hatch styles of the fill-style codes 2 to 54, as 8 × 8 two-colour
// cells. A hatch brush tiles its cell from the device origin, so hatches of
// neighbouring shapes line up. A cell is 8 pixels of a 96 dpi screen: on a
// device of finer resolution (a printer, a picture exported at more dots per
// inch) it is scaled by dpi / 96, so that the hatch keeps its spacing in
// millimetres and prints as it looks on the screen rather than as a grey
// tint of lines six times denser.
#pragma once

#include <QBrush>
#include <QImage>
#include <QRgb>

#include <array>
#include <cstdint>

namespace vkl {

inline constexpr int HatchStyleCount = 53;
inline constexpr int HatchCellSize = 8;
// The resolution at which a cell pixel is a device pixel.
inline constexpr double HatchScreenDpi = 96.0;
// Resolutions past this one scale the cell as this one does (a tile of 200
// pixels a side).
inline constexpr double HatchLargestDpi = 2400.0;

// One 8 × 8 cell: one byte per row, top row first; bit 7 is the leftmost
// pixel. A set bit is drawn in the foreground colour.
using HatchCell = std::array<std::uint8_t, HatchCellSize>;

// The cell of hatch style 0 .. 52 (the fill code minus 2); styles outside
// that range give the cell of style 0.
const HatchCell& HatchPatternCell(int hatchStyle);

// True when pixel (x, y) of the style's cell is foreground; x and y wrap.
bool HatchPixelSet(int hatchStyle, int x, int y);

// The cell painted in two opaque colours (0xAARRGGBB), as an ARGB32 image.
QImage HatchTile(int hatchStyle, QRgb foreground, QRgb background);

// The side in device pixels of a cell on a device of `dpi` dots per inch:
// 8 at 96 dpi and below, 8 × dpi / 96 rounded above (50 at 600 dpi).
int HatchTileSide(double dpi);

// The cell scaled for a device of the given resolution, each device pixel
// taking the cell pixel it lies in; at 96 dpi (and below) the 8 × 8 tile.
QImage HatchTile(int hatchStyle, QRgb foreground, QRgb background, double dpiX, double dpiY);

// A texture brush of the style's tile for a device of the given resolution.
QBrush HatchBrush(int hatchStyle, QRgb foreground, QRgb background, double dpiX = HatchScreenDpi,
                  double dpiY = HatchScreenDpi);

} // namespace vkl
