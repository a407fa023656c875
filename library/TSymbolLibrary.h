// The blocks of one library (one block file) with the chosen block and the
// thumbnail grid: reading and writing the block file, picking a block under
// a point of the panel, and drawing the thumbnails with their names.
//
// Block file (little-endian, no magic): int32 block count, then each block's
// group record (CZuhe::SaveToStream) with no type code in front. A block is
// addressed by its place in the file; its name is the group's display name.
//
// Thumbnails: every block is drawn as a temporary copy fitted into its cell
// (the stored block never moves), above its name. A drawn thumbnail is kept
// as a small picture of the cell's size until the blocks are reloaded, so
// that repainting and scrolling draw only pictures; pictures are made only for
// the cells that are shown.
#pragma once

#include "entities/annotation/BlockFile.h"
#include "library/TShowPlace.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <limits>
#include <vector>

class CVklDrawMode;
class CZuhe;
class TFontRec;
class ZCanvas;

// What LoadTukuFile found.
enum class TukuFileLoad {
    Missing,    // no such file: the blocks stay as they were
    Loaded,     // every block read
    Damaged,    // the blocks before the damage read; the rest of the file is lost
    Unreadable, // the file is there but cannot be opened: the blocks stay
};

class TSymbolLibrary {
public:
    vkl::BlockList blocks;    // in file order, owned
    std::int32_t chosen = -1; // index of the chosen block, -1 for none
    TShowPlace layout;

    TSymbolLibrary();
    ~TSymbolLibrary();
    TSymbolLibrary(const TSymbolLibrary&) = delete;
    TSymbolLibrary& operator=(const TSymbolLibrary&) = delete;

    // ---- The block file.
    // Replaces the blocks by the file's and clears the choice, unless the
    // file is missing or cannot be opened. `errorText` receives the reason of
    // a damaged or unreadable file.
    TukuFileLoad LoadTukuFile(const QString& path, QString* errorText = nullptr);
    // Rewrites the block file; false with the reason when it could not be
    // written (the old file then stays).
    bool SaveTukuFile(const QString& path, QString* errorText = nullptr) const;
    // Every block deleted, no choice.
    void Clear();
    // Removes block i (nothing for an index out of range); the choice is
    // cleared.
    void RemoveBlock(int index);

    // ---- Picking.
    // The block under the point of a paint box `width` pixels wide, or -1;
    // it becomes the chosen one.
    std::int32_t PickAt(double width, double x, double y);
    // The chosen block while the choice is in range; null otherwise.
    CZuhe* GetSelectedBlock() const;

    // ---- Drawing, in paint-box pixels through a context whose scale is 1.
    // The thumbnail and name of every block whose cell meets the band from
    // `top` to `bottom` (all of them by default).
    void DrawSymbolThumbnails(const CVklDrawMode& dm, int width, double top = -std::numeric_limits<double>::max(),
                              double bottom = std::numeric_limits<double>::max()) const;
    // The block's name centred under its thumbnail, broken at word
    // boundaries, not clipped (a long name may run below its cell).
    void DrawSymbolCaption(const CVklDrawMode& dm, const CZuhe& block, double x, double top) const;
    // Fills the canvas (width × height pixels) with the colour and draws
    // every thumbnail into it.
    void RenderSymbolThumbnails(ZCanvas* canvas, double width, double height, std::int32_t colour) const;
    // The chosen cell highlighted, then the thumbnails of the band drawn over
    // it; nothing when no block is chosen.
    void DrawChosenSymbolCell(const CVklDrawMode& dm, int width, double top = -std::numeric_limits<double>::max(),
                              double bottom = std::numeric_limits<double>::max()) const;

    // Height in pixels of the caption band under each thumbnail on the
    // canvas: two lines of the caption font.
    static int CaptionBand(const ZCanvas* canvas);
    // The caption font: 宋体 9 points.
    static TFontRec CaptionFont();

private:
    struct Thumbnail {
        const CZuhe* block = nullptr;
        QImage picture;
        double dpiX = 0.0;
        double dpiY = 0.0;
    };

    // The block's fitted copy drawn into the rectangle (pixels of the
    // context's canvas), through the kept picture when it is up to date.
    void DrawThumbnail(const CVklDrawMode& dm, int index, double left, double top, double right, double bottom) const;
    const QImage& ThumbnailPicture(const CVklDrawMode& dm, int index, int width, int height) const;
    void ForgetThumbnails() const;

    mutable std::vector<Thumbnail> thumbnails_;
};
