// An off-screen bitmap that carries its own view of the drawing: the six
// values a drawing context is built from (scale, second scale, device origin
// and world origin, the origins in pixels). The document window's back
// buffer and overlay, the print preview's page, the symbol panel and the
// clipboard picture are such bitmaps: they set the mapping, take a drawing
// context over the bitmap's canvas and paint the document into it.
#pragma once

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/TMemBitmap.h"

#include <cstdint>

class TVklBitmap : public TMemBitmap {
public:
    // The screen's size, white, the mapping at its defaults.
    TVklBitmap();
    // Width and height in pixels, truncated toward zero; white, the mapping
    // at its defaults. A size that cannot be made leaves the bitmap empty
    // (no image, a canvas without a device).
    TVklBitmap(double width, double height);
    ~TVklBitmap();

    void SetMapping(double scale, double paperScale, double deviceOriginX, double deviceOriginY, double worldOriginX,
                    double worldOriginY);

    // A fresh context over the bitmap's canvas with the mapping, the screen
    // and `mode`.
    void GetDrawMode(CVklDrawMode& dm, std::int32_t mode);
    CVklDrawMode GetDrawMode(std::int32_t mode = DrawModeOrdinary);

    // Gives the target this bitmap's mapping and copies the pixels onto the
    // target's top-left corner (as far as the target reaches).
    void CopyTo(TVklBitmap& target) const;

    double scale = 1.0;
    double paperScale = 1.0;
    double deviceOriginX = 0.0;
    double deviceOriginY = 0.0;
    double worldOriginX = 0.0;
    double worldOriginY = 0.0;
    // The screen the bitmap is shown on, which its contexts carry.
    vkl::ScreenMetrics screen;
};

namespace vkl {

// A bitmap side in pixels truncated toward zero; 0 (no bitmap can have it)
// for anything that is no positive number within the int range.
int TruncatedBitmapSide(double pixels);

} // namespace vkl
