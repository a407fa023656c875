// Pattern brush: a fill whose tile is a small drawing made of entities,
// rendered in the owning entity's fill colour on the brush's background.
//
// A brush is owned by exactly one holder and never shared: every transfer is
// a deep copy. Colours are not part of a brush's identity: copies take the
// tiles only and start with the default colours, and the comparison ignores
// them; the stored record keeps both.
#pragma once

#include "entities/core/CEntity.h"

#include <QBrush>
#include <QPainterPath>

#include <cstdint>
#include <memory>

namespace vkl {
struct FileStream;
} // namespace vkl

class CVklDrawMode;
class QImage;
class ZCanvas;

class CZqCusBrush {
public:
    std::int32_t foreColor = 0;
    std::int32_t backColor = 0xFFFFFF;
    vkl::EntityList tiles;

    CZqCusBrush();
    // The default colours and a clone of every given entity, in order.
    explicit CZqCusBrush(const vkl::EntityPtrList& source);
    CZqCusBrush(const CZqCusBrush&) = delete;
    CZqCusBrush& operator=(const CZqCusBrush&) = delete;
    ~CZqCusBrush();

    // A clone of every tile, in order, owned by the caller.
    vkl::EntityList CloneTiles() const;
};

// A new brush with the default colours and clones of the source's tiles.
std::unique_ptr<CZqCusBrush> CloneCusBrush(const CZqCusBrush& source);
// Same number of tiles, each equal to its counterpart; colours not compared.
bool CusBrushEqual(const CZqCusBrush& a, const CZqCusBrush& b);

// Record: int32 version 0, foreground, background, tile count, then each tile
// as its type code and class record.
void SaveCusBrush(const CZqCusBrush& brush, vkl::FileStream* stream);
// Tiles read are appended to those the brush has. An entry whose type code
// names no class ends the tiles and fails the stream (the record carries no
// length to skip it by).
void LoadCusBrush(CZqCusBrush& brush, vkl::FileStream* stream);

// Width and height (world mm) of the box of all tiles; (0, 0) without tiles.
void GetCusBrushTileExtent(const CZqCusBrush& brush, double& width, double& height);

// The tile rendered for the canvas as a repeating texture brush: the tiles
// keep their size in device millimetres, whatever the view's scale. A brush
// whose tiles have no extent gives a brush that paints nothing.
QBrush BuildCusBrushTexture(const CZqCusBrush& brush, const ZCanvas* canvas);
// Fills a path given in device pixels with the brush's texture.
void FillPathWithCusBrush(const CZqCusBrush& brush, const ZCanvas* canvas, const QPainterPath& path);
// Paints the background and the fitted tiles into the image (W × H pixels).
void RenderCusBrushTile(const CZqCusBrush& brush, int drawMode, QImage& image);
// Draws clones of the tiles placed into the world rectangle between the two
// corners as a group is placed (top-left corner on top-left corner, scaled
// uniformly until the box reaches the other corner along one axis), every
// tile's pen in the brush's foreground colour.
void DrawCusBrushTiles(const CZqCusBrush& brush, const CVklDrawMode& dm, const CVklPos& topLeft,
                       const CVklPos& bottomRight);
