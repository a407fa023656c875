/*
 * Turns a small drawing made of entities into a repeating texture for fills, and also copies,
 * compares and stores that drawing. To fill a path, the tiles' extent is measured and converted to
 * pixels, an image of that size is created, and clones of the tiles are fitted into it and drawn.
 * The image carries its resolution from the building step to the rendering step, which derives its
 * millimetre scale from it.
 */
#include "entities/core/CZqCusBrush.h"

#include "entities/core/CBoundRect.h"
#include "entities/core/EntityContainers.h"
#include "entities/core/EntityListHelpers.h"
#include "entities/core/EntityListIO.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdiHelpers.h"
#include "foundation/draw/GdipShapes.h"
#include "foundation/draw/ZCanvas.h"
#include "foundation/io/StreamIO.h"

#include <QImage>

#include <cmath>

namespace {

constexpr std::int32_t BrushRecordVersion = 0;
// Longest side of a tile texture built, in pixels (at most 64 MB at 4 bytes a
// pixel): some 170 mm on a 600 dpi printer, far beyond any pattern.
constexpr double MaxTileSidePixels = 4096.0;

} // namespace

CZqCusBrush::CZqCusBrush() = default;

CZqCusBrush::CZqCusBrush(const vkl::EntityPtrList& source) : tiles(CloneEntities(source)) {}

CZqCusBrush::~CZqCusBrush() = default;

vkl::EntityList CZqCusBrush::CloneTiles() const
{
    return CloneEntities(tiles);
}

std::unique_ptr<CZqCusBrush> CloneCusBrush(const CZqCusBrush& source)
{
    auto copy = std::make_unique<CZqCusBrush>();
    copy->tiles = source.CloneTiles();
    return copy;
}

bool CusBrushEqual(const CZqCusBrush& a, const CZqCusBrush& b)
{
    return EntityListsEqual(a.tiles, b.tiles);
}

void SaveCusBrush(const CZqCusBrush& brush, vkl::FileStream* stream)
{
    // LoadCusBrush reads the fields in this same order, so a change here must be matched there.
    vkl::WriteValue(stream, BrushRecordVersion);
    vkl::WriteValue(stream, brush.foreColor);
    vkl::WriteValue(stream, brush.backColor);
    vkl::WriteEntityList(stream, brush.tiles);
}

void LoadCusBrush(CZqCusBrush& brush, vkl::FileStream* stream)
{
    // The version has to be read to reach the colours behind it; its value selects nothing.
    std::int32_t version = 0;
    vkl::ReadValue(stream, version);
    vkl::ReadValue(stream, brush.foreColor);
    vkl::ReadValue(stream, brush.backColor);
    std::int32_t count = 0;
    vkl::ReadValue(stream, count);
    // With a count of zero or below, the colours already read stay in effect and no tile is added.
    if (count < 1)
        return;
    vkl::ReadEntityEntries(stream, count, brush.tiles);
}

void GetCusBrushTileExtent(const CZqCusBrush& brush, double& width, double& height)
{
    CBoundRect box;
    GetEntitiesBoundRect(brush.tiles, box);
    width = std::fabs(box.maxX - box.minX);
    height = std::fabs(box.maxY - box.minY);
}

QBrush BuildCusBrushTexture(const CZqCusBrush& brush, const ZCanvas* canvas)
{
    double w = 0.0;
    double h = 0.0;
    GetCusBrushTileExtent(brush, w, h);
    // Part pixels are dropped: 10 mm at 96 dpi is 37.8 px and gives 37.
    const double exactW = std::trunc(CanvasMmToPixels(canvas, w));
    const double exactH = std::trunc(CanvasMmToPixels(canvas, h));
    double dpiX = 0.0;
    double dpiY = 0.0;
    // The tile size comes from stored entities: one that is empty or beyond
    // any pattern gives no texture rather than an image of unbounded size.
    if (!(exactW >= 1.0) || !(exactH >= 1.0) || exactW > MaxTileSidePixels || exactH > MaxTileSidePixels ||
        !vkl::CanvasResolution(canvas, dpiX, dpiY))
        return QBrush(Qt::NoBrush);
    // Both sides are now known to lie between 1 and 4096, so the casts cannot overflow. The
    // negated comparisons above also turn away NaN, which a plain "less than 1" test would let
    // through.
    const int pixelsW = static_cast<int>(exactW);
    const int pixelsH = static_cast<int>(exactH);
    QImage tile(pixelsW, pixelsH, QImage::Format_ARGB32_Premultiplied);
    // Must precede the rendering, which reads the resolution back from the image. QImage holds
    // whole dots per metre, so 96 dpi is stored as 3780 and comes back as 96.012.
    tile.setDotsPerMeterX(static_cast<int>(std::lround(dpiX / 0.0254)));
    tile.setDotsPerMeterY(static_cast<int>(std::lround(dpiY / 0.0254)));
    RenderCusBrushTile(brush, DrawModeOrdinary, tile);
    return QBrush(tile);
}

void RenderCusBrushTile(const CZqCusBrush& brush, int drawMode, QImage& image)
{
    // A new QImage holds uninitialised pixels, so the fill has to cover all of it before any tile
    // is drawn.
    image.fill(vkl::ToQColor(brush.backColor));
    const double w = image.width();
    const double h = image.height();
    const double dpiX = image.dotsPerMeterX() * 0.0254;
    const double dpiY = image.dotsPerMeterY() * 0.0254;
    ZCanvas canvas(&image, dpiX, dpiY);
    CVklDrawMode dm;
    // The view has scale 1 and is centred on the image, which matches the rectangle below, centred
    // on the world origin with y up. An image of 40 by 20 mm gets the corners (−20, 10) and (20,
    // −10).
    dm.Set(&canvas, drawMode, 1.0, 1.0, w * 0.5, h * 0.5, 0.0, 0.0);
    const double wm = CanvasPixelsToMm(&canvas, w);
    const double hm = CanvasPixelsToMm(&canvas, h);
    DrawCusBrushTiles(brush, dm, CVklPos(-0.5 * wm, 0.5 * hm), CVklPos(0.5 * wm, -0.5 * hm));
}

void DrawCusBrushTiles(const CZqCusBrush& brush, const CVklDrawMode& dm, const CVklPos& topLeft,
                       const CVklPos& bottomRight)
{
    // The tile drawing placed as a group is placed into the rectangle, every
    // tile's pen in the brush's foreground; the tiles keep their own fill.
    vkl::EntityList members = FitEntitiesIntoRect(brush.tiles, dm, topLeft, bottomRight);
    // The members are clones owned by this list, so the pen colour set here does not reach the
    // brush's own tiles.
    for (auto& member : members) {
        member->SetPenColor(brush.foreColor);
        member->Draw(dm);
    }
}

void FillPathWithCusBrush(const CZqCusBrush& brush, const ZCanvas* canvas, const QPainterPath& path)
{
    // The texture is built anew on each call, so changes to the tiles or the canvas resolution
    // take effect at once, at the cost of a rendering per fill.
    const QBrush texture = BuildCusBrushTexture(brush, canvas);
    FillPath(canvas, &texture, path);
}
