// Device-independent bitmaps as metafiles hold them: building one from a
// QImage for the recorder, and decoding one, within limits, for the players.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

#include <uemf.h>

namespace vkl {

// Largest side of a bitmap written into a metafile; larger images are scaled down.
constexpr int kMaxDibSide = 4096;
// Largest bitmap a player decodes, in pixels (a 64 MB ARGB image).
constexpr qint64 kMaxDibPixels = 16LL * 1024 * 1024;

// A 32-bit bottom-up DIB: the header libUEMF's builders take and the pixel rows.
struct EmfDib {
    PU_BITMAPINFO info = nullptr;
    QByteArray pixels;

    EmfDib() = default;
    EmfDib(EmfDib&& other) noexcept;
    EmfDib(const EmfDib&) = delete;
    EmfDib& operator=(const EmfDib&) = delete;
    ~EmfDib();
};

EmfDib MakeEmfDib(const QImage& image);

// Decodes a DIB from its header (BITMAPINFOHEADER or one of its longer forms,
// or BITMAPCOREHEADER, with the colour table) and its pixel bytes. Returns a
// null image for anything it cannot decode safely: unknown compressions,
// sizes beyond kMaxDibPixels, pixel data shorter than the header announces.
QImage DecodeDib(QByteArrayView header, QByteArrayView bits);

// The same for a packed DIB: the header, its colour table and the pixels in
// one block, as Windows metafiles hold them.
QImage DecodePackedDib(QByteArrayView packed);

} // namespace vkl
