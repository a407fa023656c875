// An off-screen bitmap with a canvas over it: the back buffer of the document
// window, the print preview and the symbol thumbnails draw into one and copy
// it onto another canvas. The bitmap is a 32-bit premultiplied image that
// carries its resolution.
//
// A bitmap is either complete (image and canvas) or empty (after a failed
// Create: no image, and the canvas has no device).
#pragma once

#include "foundation/draw/ZCanvas.h"

#include <QImage>

#include <cstdint>
#include <memory>

class TMemBitmap {
public:
    // The screen's size and resolution, white.
    TMemBitmap();
    // The given size at the screen's resolution, white.
    TMemBitmap(int width, int height);
    ~TMemBitmap();

    TMemBitmap(const TMemBitmap&) = delete;
    TMemBitmap& operator=(const TMemBitmap&) = delete;

    // (Re)creates the bitmap with the resolution of `reference` (the screen's
    // when null or without a device), filled with `colour`. The old content is
    // lost. False, leaving the bitmap empty, when the size cannot be made.
    bool Create(const ZCanvas* reference, int width, int height, std::int32_t colour);
    // The same with an explicit resolution.
    bool Create(double dpiX, double dpiY, int width, int height, std::int32_t colour);

    int GetWidth() const;
    int GetHeight() const;
    // Copies the whole bitmap onto `target` with its top-left at (x, y) pixels.
    void DrawTo(int x, int y, ZCanvas* target) const;
    void Clear(std::int32_t colour);

    // The image, or null when empty.
    const QImage* Image() const { return bitmap.get(); }

    std::unique_ptr<QImage> bitmap;
    ZCanvas canvas;
};

namespace vkl {

// Largest side, and largest number of pixels, of an off-screen bitmap.
inline constexpr int kMaxBitmapSide = 32767;
inline constexpr std::int64_t kMaxBitmapPixels = std::int64_t{1} << 28;

} // namespace vkl
