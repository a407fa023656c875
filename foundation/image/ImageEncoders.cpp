/*
 * Maps a picture's extension to a MIME type, and a MIME type to the format name its writer goes
 * by. The two steps chain: "JPG" is lowered to "jpg", gives image/jpeg, and that gives the first
 * format name Qt lists for it.
 */
#include "foundation/image/ImageEncoders.h"

#include <QImageWriter>

namespace {

const QString kGifMime = QStringLiteral("image/gif");
const QString kBmpMime = QStringLiteral("image/bmp");

} // namespace

bool FindImageEncoder(const QString& mimeType, QByteArray& format)
{
    // GIF is settled before Qt is asked, because Qt's writers do not offer it.
    if (mimeType == kGifMime) {
        format = QByteArrayLiteral("gif");
        return true;
    }
    if (!QImageWriter::supportedMimeTypes().contains(mimeType.toLatin1()))
        return false;
    const QList<QByteArray> formats = QImageWriter::imageFormatsForMimeType(mimeType.toLatin1());
    if (formats.isEmpty())
        return false;
    // Reached only with a match; a false return leaves `format` as the caller had it.
    format = formats.first();
    return true;
}

namespace vkl {

QString ImageMimeTypeForExtension(const QString& extension)
{
    const QString ext = extension.toLower();
    if (ext == QLatin1String("jpeg") || ext == QLatin1String("jpg"))
        return QStringLiteral("image/jpeg");
    if (ext == QLatin1String("png"))
        return QStringLiteral("image/png");
    if (ext == QLatin1String("tiff") || ext == QLatin1String("tif"))
        return QStringLiteral("image/tiff");
    if (ext == QLatin1String("gif"))
        return kGifMime;
    return kBmpMime;
}

} // namespace vkl
