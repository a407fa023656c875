// The raster images decoded from picture bytes, remembered for the next draw.
//
// Decoding a photograph takes far longer than drawing it (a 12-megapixel
// JPEG some 80 ms, the same as PNG several hundred), and a drawing's pictures
// are drawn again on every redraw of the view. The pictures decoded last are
// kept, found again by the identity of their byte buffer: the cache holds a
// shared copy of the bytes, so that buffer cannot be freed and its address
// reused for other bytes while the entry lives, and a picture whose bytes
// change gets a buffer of its own (copy on write) and so a new entry.
#pragma once

#include <QByteArray>
#include <QImage>

namespace vkl {

// The bytes decoded by their own header (a null image when no decoder
// reads them). With `remember` the result is kept for the next call with
// the same buffer; bytes that live only for one call should not be kept.
QImage DecodeRasterImage(const QByteArray& bytes, bool remember = true);

// Forgets every kept image.
void ClearDecodedImages();

} // namespace vkl
