// Thumbnails of TSymbolLibrary: each block's fitted copy above its name, in
// the cells of the grid.
#include "library/TSymbolLibrary.h"

#include "entities/annotation/CZuhe.h"
#include "foundation/base/Units.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdiHelpers.h"
#include "foundation/draw/GdipShapes.h"
#include "foundation/draw/TCanvasProp.h"
#include "foundation/draw/ZCanvas.h"
#include "foundation/text/GdiText.h"
#include "foundation/text/GdipText.h"
#include "foundation/text/TFontRec.h"

#include <QPainter>

#include <cmath>

namespace {

// The highlight of the chosen cell: a 0.25-point outline in the workspace
// colour on the scroll-bar colour.
constexpr double HighlightPenMm = 0.0882;
constexpr std::int32_t HighlightPenColour = static_cast<std::int32_t>(0xFF00000Cu);
constexpr std::int32_t HighlightBrushColour = static_cast<std::int32_t>(0xFF000000u);

// Room around a thumbnail in its picture: the pens on the outline of a block
// reach past its box, and the visible-area test of the members would drop a
// segment lying along the picture's edge.
constexpr int PicturePad = 4;

// Picture sides are whole pixels; a cell smaller than one pixel has none.
int PictureSide(double pixels)
{
    // The negated comparison also turns away NaN, which would pass a plain "pixels < 1.0" test and
    // then reach the cast.
    if (!(pixels >= 1.0))
        return 0;
    // Rounding up keeps a part pixel: 79.2 gives 80. The limit of 4096 is applied before the cast,
    // so a huge cell can neither overflow the int nor ask for an enormous picture.
    return static_cast<int>(std::min(std::ceil(pixels), 4096.0));
}

} // namespace

TFontRec TSymbolLibrary::CaptionFont()
{
    TFontRec font;
    font.faceName = QStringLiteral("宋体");
    font.pointSize = 9.0f;
    font.intSize = 9;
    return font;
}

// Height kept free at the foot of a cell for the name, in whole pixels. The line height is cut
// before it is doubled, so a line of 15.8 pixels gives a band of 30, not 31.
int TSymbolLibrary::CaptionBand(const ZCanvas* canvas)
{
    const double line = MmToPixels(canvas, TextHeightMm(canvas, CaptionFont()));
    return 2 * static_cast<int>(std::trunc(line));
}

// Drops all kept pictures. The next draw sizes the list again and makes each picture when its cell
// is first drawn.
void TSymbolLibrary::ForgetThumbnails() const
{
    thumbnails_.clear();
}

// Returns the kept picture of a block, or draws it anew when block, size or resolution has
// changed. The index must lie within blocks, as it is not checked here. The reference points into
// thumbnails_, so it holds only until that list is resized or cleared; DrawThumbnail uses it at
// once.
const QImage& TSymbolLibrary::ThumbnailPicture(const CVklDrawMode& dm, int index, int width, int height) const
{
    double dpiX = 0.0;
    double dpiY = 0.0;
    vkl::CanvasResolution(dm.canvas, dpiX, dpiY);
    if (thumbnails_.size() != blocks.size())
        thumbnails_.resize(blocks.size());
    Thumbnail& kept = thumbnails_[static_cast<std::size_t>(index)];
    const CZuhe* block = blocks[static_cast<std::size_t>(index)].get();
    // The block is compared by address, not by content: a block edited in place keeps its old
    // picture until ForgetThumbnails is called.
    if (kept.block == block && kept.picture.width() == width + 2 * PicturePad &&
        kept.picture.height() == height + 2 * PicturePad && kept.dpiX == dpiX && kept.dpiY == dpiY)
        return kept.picture;

    kept.block = block;
    kept.dpiX = dpiX;
    kept.dpiY = dpiY;
    kept.picture = QImage(width + 2 * PicturePad, height + 2 * PicturePad, QImage::Format_ARGB32_Premultiplied);
    kept.picture.fill(Qt::transparent);
    kept.picture.setDotsPerMeterX(static_cast<int>(std::lround(vkl::DotsPerMetre(dpiX))));
    kept.picture.setDotsPerMeterY(static_cast<int>(std::lround(vkl::DotsPerMetre(dpiY))));
    // An empty slot keeps its transparent picture, and the key set above lets the next call return
    // it without further work.
    if (!block)
        return kept.picture;
    {
        ZCanvas canvas(&kept.picture, dpiX, dpiY);
        CVklDrawMode pictureMode;
        pictureMode.Set(&canvas, DrawModeOrdinary, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0);
        // The target box is the cell without the pad: for a width of 80 it runs from 4 to 84 in a
        // picture 88 pixels wide. The corners go through DeviceToWorld because the fitted copy is
        // built from world positions.
        TPos2D topLeft{static_cast<double>(PicturePad), static_cast<double>(PicturePad)};
        TPos2D bottomRight{static_cast<double>(PicturePad + width), static_cast<double>(PicturePad + height)};
        topLeft = pictureMode.DeviceToWorld(topLeft);
        bottomRight = pictureMode.DeviceToWorld(bottomRight);
        // A copy fitted into the cell: the stored block is never moved.
        CZuhe fitted(pictureMode, CVklPos(topLeft.x, topLeft.y), CVklPos(bottomRight.x, bottomRight.y), *block);
        fitted.Draw(pictureMode);
    }
    return kept.picture;
}

void TSymbolLibrary::DrawThumbnail(const CVklDrawMode& dm, int index, double left, double top, double right,
                                   double bottom) const
{
    QPainter* painter = dm.canvas ? dm.canvas->Painter() : nullptr;
    const int width = PictureSide(right - left);
    const int height = PictureSide(bottom - top);
    if (!painter || width == 0 || height == 0)
        return;
    const QImage& picture = ThumbnailPicture(dm, index, width, height);
    // The pad is taken off after rounding, so the block's box and not the picture's edge lands on
    // the cell: a left of 10.4 rounds to 10, the picture starts at 6 and the box at 10. The pad
    // may lie over a neighbouring cell, where its unpainted pixels are transparent.
    painter->drawImage(
        QPoint(static_cast<int>(std::lround(left)) - PicturePad, static_cast<int>(std::lround(top)) - PicturePad),
        picture);
}

void TSymbolLibrary::DrawSymbolCaption(const CVklDrawMode& dm, const CZuhe& block, double x, double top) const
{
    const ZCanvas* canvas = dm.canvas;
    // The text box starts at the top of the band but is a whole cell high, which gives a wrapped
    // name room to run on below the cell.
    DrawRotatedText(canvas, CaptionFont(), PixelsToMm(canvas, x), PixelsToMm(canvas, top),
                    PixelsToMm(canvas, layout.cellWidth), PixelsToMm(canvas, layout.cellHeight), 0.0, 1, 0, false,
                    false, block.displayName);
}

void TSymbolLibrary::DrawSymbolThumbnails(const CVklDrawMode& dm, int width, double top, double bottom) const
{
    if (!dm.canvas || blocks.empty())
        return;
    const int band = CaptionBand(dm.canvas);
    const int count = static_cast<int>(blocks.size());
    const int columns = layout.Columns(width);
    int firstRow = 0;
    int lastRow = 0;
    layout.RowsIn(top, bottom, firstRow, lastRow);
    // A long name wraps below its own cell: the row above the band is drawn
    // too, so that its captions reach into the band.
    firstRow = std::max(0, firstRow - 1);
    // The products are formed in long long, since row times columns could pass the int range. With
    // 14 blocks in 4 columns and rows 2 to 3 exposed, firstRow has become 1, so the loop runs from
    // 4 to min(14, 16) and draws blocks 4 to 13.
    const long long firstIndex = static_cast<long long>(firstRow) * columns;
    const long long endIndex = std::min<long long>(count, (static_cast<long long>(lastRow) + 1) * columns);
    for (long long i = firstIndex; i < endIndex; ++i) {
        const int index = static_cast<int>(i);
        double x = 0.0;
        double y = 0.0;
        layout.CellOrigin(width, index, x, y);
        // The thumbnail gets the cell less the gap on both sides and less the caption band below;
        // the caption then starts exactly where the thumbnail ends.
        DrawThumbnail(dm, index, x + layout.columnGap, y, x + layout.cellWidth - layout.columnGap,
                      y + layout.cellHeight - band);
        DrawSymbolCaption(dm, *blocks[static_cast<std::size_t>(index)], x, y + layout.cellHeight - band);
    }
}

void TSymbolLibrary::RenderSymbolThumbnails(ZCanvas* canvas, double width, double height, std::int32_t colour) const
{
    if (!canvas)
        return;
    TCanvasProp fill;
    fill.penColor = colour;
    fill.brushColor = colour;
    fill.brushStyle = vkl::FillStyleSolid;
    // DrawRectangle takes the centre and the size, so half the width and height place the fill
    // over the whole canvas. It must come before the thumbnails, which it would otherwise cover.
    DrawRectangle(canvas, fill, PixelsToMm(canvas, width / 2.0), PixelsToMm(canvas, height / 2.0),
                  PixelsToMm(canvas, width), PixelsToMm(canvas, height), 0.0);
    CVklDrawMode dm;
    dm.Set(canvas, DrawModeOrdinary, 1.0, 1.0, width / 2.0, height / 2.0, 0.0, 0.0);
    DrawSymbolThumbnails(dm, static_cast<int>(std::trunc(width)));
}

// Draws the highlight and then the thumbnails as well, so a caller uses either this or
// DrawSymbolThumbnails. Without a choice it draws nothing at all, and the caller must draw the
// thumbnails itself.
void TSymbolLibrary::DrawChosenSymbolCell(const CVklDrawMode& dm, int width, double top, double bottom) const
{
    if (chosen < 0 || !dm.canvas)
        return;
    double x = 0.0;
    double y = 0.0;
    layout.CellOrigin(width, chosen, x, y);
    TCanvasProp highlight;
    highlight.penWidthMm = HighlightPenMm;
    highlight.penColor = HighlightPenColour;
    highlight.brushColor = HighlightBrushColour;
    highlight.brushStyle = vkl::FillStyleSolid;
    const ZCanvas* canvas = dm.canvas;
    DrawRectangle(canvas, highlight, PixelsToMm(canvas, x + layout.cellWidth / 2.0),
                  PixelsToMm(canvas, y + layout.cellHeight / 2.0), PixelsToMm(canvas, layout.cellWidth),
                  PixelsToMm(canvas, layout.cellHeight), 0.0);
    // The thumbnails come second because the highlight is filled solid and would hide the chosen
    // block and its name.
    DrawSymbolThumbnails(dm, width, top, bottom);
}
