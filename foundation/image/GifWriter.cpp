/*
 * Turns an image into single-frame GIF bytes in memory, then puts them on disk in one step. The
 * pixels are reduced to palette indexes, the palette is copied into a giflib colour map, and the
 * rows go through the encoder, whose output callback appends to a byte array. Encoding finishes
 * before the target file is opened, so a failed encode leaves an existing file untouched.
 */
#include "foundation/image/GifWriter.h"

#include <QSaveFile>

#include <gif_lib.h>

#include <vector>

namespace vkl {

namespace {

constexpr int kColourResolution = 8;

// giflib takes a return value other than `length` as a failed write.
int AppendToBuffer(GifFileType* gif, const GifByteType* data, int length)
{
    auto* out = static_cast<QByteArray*>(gif->UserData);
    out->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// GIF colour maps hold a power of two entries, at least two.
int MapSize(qsizetype colours)
{
    // Doubles until the colours fit: 5 colours go 2, 4, 8, while none or one gives 2.
    int size = 2;
    while (size < colours && size < 256)
        size *= 2;
    return size;
}

struct GifCloser {
    GifFileType* gif = nullptr;
    ~GifCloser()
    {
        if (gif != nullptr) {
            int error = 0;
            EGifCloseFile(gif, &error);
        }
    }
};

struct MapHolder {
    ColorMapObject* map = nullptr;
    ~MapHolder() { GifFreeMapObject(map); }
};

} // namespace

QByteArray EncodeGif(const QImage& source)
{
    if (source.isNull())
        return {};
    // GIF has no partial transparency: the picture is written opaque, which
    // also lets Qt keep an exact palette for drawings of up to 256 colours.
    const QImage indexed = source.convertToFormat(QImage::Format_RGB32)
                               .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    if (indexed.isNull())
        return {};
    const QList<QRgb> table = indexed.colorTable();
    MapHolder map;
    map.map = GifMakeMapObject(MapSize(table.size()), nullptr);
    if (map.map == nullptr)
        return {};
    for (int i = 0; i < map.map->ColorCount; ++i) {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        map.map->Colors[i] = GifColorType{static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                                          static_cast<GifByteType>(qBlue(c))};
    }

    QByteArray out;
    int error = 0;
    // Declared after `out`, so on an early return it is destroyed first and the closing write
    // still finds its buffer.
    GifCloser closer;
    closer.gif = EGifOpen(&out, AppendToBuffer, &error);
    if (closer.gif == nullptr)
        return {};
    const int w = indexed.width();
    const int h = indexed.height();
    if (EGifPutScreenDesc(closer.gif, w, h, kColourResolution, 0, map.map) == GIF_ERROR ||
        EGifPutImageDesc(closer.gif, 0, 0, w, h, false, nullptr) == GIF_ERROR)
        return {};
    // giflib takes a writable row, and scan lines may carry padding, so exactly `w` indexes are
    // copied out.
    std::vector<GifPixelType> line(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        const uchar* row = indexed.constScanLine(y);
        std::copy(row, row + w, line.begin());
        if (EGifPutLine(closer.gif, line.data(), w) == GIF_ERROR)
            return {};
    }
    // Closing writes the trailer into `out`, so it must come before the return, where its failure
    // still counts. The closer is emptied first so that the file is not closed twice.
    GifFileType* gif = closer.gif;
    closer.gif = nullptr;
    if (EGifCloseFile(gif, &error) == GIF_ERROR)
        return {};
    return out;
}

bool WriteGifFile(const QImage& image, const QString& path)
{
    const QByteArray bytes = EncodeGif(image);
    if (bytes.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace vkl
