/*
 * Converts between QImage and the bitmap blocks of metafiles. Encoding produces 32-bit bottom-up
 * rows and a header that the returned object owns and frees. Decoding runs in steps: a packed
 * block is first split into header and pixels, the header is parsed into a layout, and its
 * compression then selects either Qt's image readers (embedded JPEG or PNG) or the row decoder
 * here. A step that meets data it cannot use gives a null image, and the pixel limit is checked
 * before the decoded image is allocated.
 */
#include "foundation/metafile/EmfDib.h"

#include "foundation/metafile/MetafileBytes.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace vkl {

namespace {

constexpr int kPixelsPerMetre96Dpi = 3780;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kCompressionRgb = 0;
constexpr uint32_t kCompressionBitfields = 3;
constexpr uint32_t kCompressionJpeg = 4;
constexpr uint32_t kCompressionPng = 5;
constexpr uint32_t kCompressionAlphaBitfields = 6;

// Header fields the decoders need. A core header has no compression, colour count or masks, so
// those keep their 0 defaults: plain RGB with a full colour table. A negative height means rows
// stored top-down.
struct DibLayout {
    int32_t width = 0;
    int32_t height = 0;
    uint32_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t headerSize = 0;
    uint32_t paletteEntrySize = 4;
    uint32_t colorsUsed = 0;
    uint32_t masks[3] = {0, 0, 0};
};

// Accepts a size field of 12 (core header) or of 40 and more, because the longer forms begin with
// the same fields. On false, d may be partly filled, so callers drop it.
bool ReadLayout(const ByteReader& r, DibLayout& d)
{
    d.headerSize = r.U32(0);
    if (d.headerSize == kCoreHeaderSize) {
        d.width = r.U16(4);
        d.height = r.U16(6);
        d.bitCount = r.U16(10);
        d.paletteEntrySize = 3;
        return r.Has(0, kCoreHeaderSize);
    }
    if (d.headerSize < kInfoHeaderSize || !r.Has(0, kInfoHeaderSize))
        return false;
    d.width = r.I32(4);
    d.height = r.I32(8);
    d.bitCount = r.U16(14);
    d.compression = r.U32(16);
    d.colorsUsed = r.U32(32);
    if (d.compression == kCompressionBitfields || d.compression == kCompressionAlphaBitfields) {
        // The masks follow a plain info header, or sit inside a longer one.
        for (int i = 0; i < 3; ++i)
            d.masks[i] = r.U32(static_cast<qsizetype>(kInfoHeaderSize) + qsizetype{4} * i);
    }
    return true;
}

// Number of 0 bits below the mask's lowest set bit: 0x03E0 gives 5. The test for 0 keeps the loop
// from running forever on an empty mask.
int MaskShift(uint32_t mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1u) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Scales one masked channel to 0..255. With mask 0x7C00 and pixel 0x4000 the shift is 10, max is
// 31 and the field is 16, giving 16 * 255 / 31 = 131. An empty mask returns early, which also
// avoids dividing by 0.
int MaskValue(uint32_t pixel, uint32_t mask)
{
    if (mask == 0)
        return 0;
    const int shift = MaskShift(mask);
    const uint32_t max = mask >> shift;
    return static_cast<int>(((pixel & mask) >> shift) * 255u / max);
}

QImage DecodeRaw(const DibLayout& d, const ByteReader& header, QByteArrayView bits)
{
    const qint64 w = d.width;
    // Widened before negation, since the lowest int32 has no positive counterpart in 32 bits.
    const qint64 h = d.height < 0 ? -static_cast<qint64>(d.height) : d.height;
    if (w <= 0 || h <= 0 || w * h > kMaxDibPixels)
        return {};
    const uint32_t bpp = d.bitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return {};
    // Rows are padded to whole 4-byte groups: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // groups, so 12 bytes.
    const qint64 stride = ((w * bpp + 31) / 32) * 4;
    if (stride * h > bits.size())
        return {};

    QList<QRgb> palette;
    if (bpp <= 8) {
        // A colour count of 0 stands for the full table; larger counts are cut to what the bit
        // depth can index. A table that ends early keeps the entries it has.
        qint64 entries = d.colorsUsed != 0 ? d.colorsUsed : (1LL << bpp);
        entries = std::min<qint64>(entries, 1LL << bpp);
        for (qint64 i = 0; i < entries; ++i) {
            const qsizetype at = static_cast<qsizetype>(d.headerSize + i * d.paletteEntrySize);
            if (!header.Has(at, 3))
                break;
            palette.append(qRgb(header.U8(at + 2), header.U8(at + 1), header.U8(at)));
        }
        if (palette.isEmpty())
            return {};
    }
    uint32_t masks[3] = {d.masks[0], d.masks[1], d.masks[2]};
    const bool bitfields = d.compression == kCompressionBitfields || d.compression == kCompressionAlphaBitfields;
    // Without stored masks, 16-bit pixels hold 5 bits per channel with red on top.
    if (bpp == 16 && !bitfields) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    }

    QImage image(static_cast<int>(w), static_cast<int>(h), QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    // One non-zero fourth byte anywhere makes that byte count as alpha for the whole image.
    bool anyAlpha = false;
    const auto* data = reinterpret_cast<const uint8_t*>(bits.data());
    for (qint64 y = 0; y < h; ++y) {
        // Output runs top to bottom, so bottom-up data is read from its last row backwards.
        const uint8_t* row = data + (d.height < 0 ? y : h - 1 - y) * stride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (qint64 x = 0; x < w; ++x) {
            QRgb c = 0;
            if (bpp <= 8) {
                const qint64 bit = x * bpp;
                // The leftmost pixel sits in the highest bits: at 4 bits per pixel, x = 1 gives
                // bit 4 and shift 0, the low half of the byte.
                const int shift = static_cast<int>(8 - bpp - (bit % 8));
                const int index = (row[bit / 8] >> shift) & ((1 << bpp) - 1);
                // An index beyond a short table falls back to entry 0, which exists because an
                // empty palette was rejected above.
                c = index < palette.size() ? palette[index] : palette[0];
            } else if (bpp == 16 || (bpp == 32 && bitfields)) {
                uint32_t v = row[x * (bpp / 8)] | (row[x * (bpp / 8) + 1] << 8);
                if (bpp == 32)
                    v |= (static_cast<uint32_t>(row[x * 4 + 2]) << 16) | (static_cast<uint32_t>(row[x * 4 + 3]) << 24);
                c = qRgb(MaskValue(v, masks[0]), MaskValue(v, masks[1]), MaskValue(v, masks[2]));
            } else if (bpp == 24) {
                c = qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
            } else {
                const uint8_t a = row[x * 4 + 3];
                anyAlpha = anyAlpha || a != 0;
                c = qRgba(row[x * 4 + 2], row[x * 4 + 1], row[x * 4], a);
            }
            out[x] = c;
        }
    }
    if (bpp == 32 && !bitfields && !anyAlpha) {
        // Plain 32-bit DIBs usually leave the fourth byte at 0: opaque.
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] |= 0xFF000000u;
        }
    }
    return image;
}

} // namespace

// The source gives up its header pointer, so only one of the two objects frees it.
EmfDib::EmfDib(EmfDib&& other) noexcept : info(std::exchange(other.info, nullptr)), pixels(std::move(other.pixels)) {}

EmfDib::~EmfDib()
{
    std::free(info);
}

EmfDib MakeEmfDib(const QImage& image)
{
    EmfDib dib;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width();
    const int h = argb.height();
    // The byte count is computed in int: a side limit of kMaxDibSide keeps it to 4096 * 4096 * 4 =
    // 67108864, so callers must scale larger images down first.
    const U_BITMAPINFOHEADER header = bitmapinfoheader_set(w, h, 1, 32, U_BI_RGB, static_cast<uint32_t>(w * h * 4),
                                                           kPixelsPerMetre96Dpi, kPixelsPerMetre96Dpi, 0, 0);
    dib.info = bitmapinfo_set(header, nullptr);
    dib.pixels.resize(static_cast<qsizetype>(w) * h * 4);
    // Bottom-up rows of B, G, R, A bytes: the memory order of ARGB32 on a
    // little-endian machine, written byte by byte to stay independent of it.
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(argb.constScanLine(h - 1 - y));
        char* dst = dib.pixels.data() + static_cast<qsizetype>(y) * w * 4;
        for (qsizetype x = 0; x < w; ++x) {
            dst[x * 4] = static_cast<char>(qBlue(src[x]));
            dst[x * 4 + 1] = static_cast<char>(qGreen(src[x]));
            dst[x * 4 + 2] = static_cast<char>(qRed(src[x]));
            dst[x * 4 + 3] = static_cast<char>(qAlpha(src[x]));
        }
    }
    return dib;
}

QImage DecodeDib(QByteArrayView header, QByteArrayView bits)
{
    const ByteReader r(header);
    DibLayout layout;
    if (!ReadLayout(r, layout))
        return {};
    // The width and height in the bitmap header play no part here; the embedded image's own size
    // decides.
    if (layout.compression == kCompressionJpeg || layout.compression == kCompressionPng) {
        // Embedded JPEG or PNG: its size is checked before it is decoded.
        QByteArray copy = bits.toByteArray();
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        if (!size.isValid() || static_cast<qint64>(size.width()) * size.height() > kMaxDibPixels)
            return {};
        return reader.read();
    }
    if (layout.compression != kCompressionRgb && layout.compression != kCompressionBitfields &&
        layout.compression != kCompressionAlphaBitfields)
        return {};
    return DecodeRaw(layout, r, bits);
}

// Finds where the pixels start by adding up header, colour table and masks, then hands both parts
// to DecodeDib. For a 40-byte header with 8 bits per pixel and a colour count of 0, that is 40 +
// 256 * 4 = 1064.
QImage DecodePackedDib(QByteArrayView packed)
{
    const ByteReader r(packed);
    DibLayout layout;
    if (!ReadLayout(r, layout))
        return {};
    qint64 colours = 0;
    if (layout.bitCount <= 8)
        colours = layout.colorsUsed != 0 ? std::min<qint64>(layout.colorsUsed, 256) : (1LL << layout.bitCount);
    else
        colours = layout.colorsUsed;
    qint64 offset = layout.headerSize + colours * layout.paletteEntrySize;
    // Only the plain info header has its three 4-byte masks behind it; longer headers already
    // count them in headerSize.
    if (layout.headerSize == kInfoHeaderSize &&
        (layout.compression == kCompressionBitfields || layout.compression == kCompressionAlphaBitfields))
        offset += 12;
    if (!r.Has(offset, 0))
        return {};
    return DecodeDib(r.Slice(0, offset), r.Slice(offset, packed.size() - offset));
}

} // namespace vkl
