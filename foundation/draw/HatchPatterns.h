// The 53 hatch styles of the fill-style codes 2 to 54, as 8 × 8 two-colour
// cells. A hatch brush tiles its cell from the device origin, so hatches of
// neighbouring shapes line up, and a cell stays 8 device pixels whatever the
// painter's transform.
#pragma once

#include <QBrush>
#include <QImage>
#include <QRgb>

#include <array>
#include <cstdint>

namespace vkl {

inline constexpr int HatchStyleCount = 53;
inline constexpr int HatchCellSize = 8;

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

// A texture brush of the style's tile.
QBrush HatchBrush(int hatchStyle, QRgb foreground, QRgb background);

} // namespace vkl
