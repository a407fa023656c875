/*
 * Turns PNG resources into the custom tool cursors of the screen cursor table. LoadToolCursors
 * walks the table's indices from 1, maps each to a resource path, has the picture read and
 * checked, and stores it with its hot spot. An index whose picture fails is skipped and not
 * counted.
 */
#include "app/AppCursors.h"

#include "foundation/base/ScreenCursors.h"

#include <QImageReader>

// The resources live in the application library; a static library must
// register them by hand.
static void InitCursorResources()
{
    Q_INIT_RESOURCE(AppResources);
}

namespace vkl {

namespace {

// Cursor pictures are small; anything larger is not one of ours.
constexpr int kMaxCursorSide = 256;

int HotSpotCoordinate(const QImage& picture, const char* key, int extent)
{
    bool ok = false;
    const int value = picture.text(QString::fromLatin1(key)).toInt(&ok);
    // A missing or non-numeric text leaves ok false and takes the middle. For an extent of 32, 0
    // to 31 are accepted and the fallback is 16.
    return ok && value >= 0 && value < extent ? value : extent / 2;
}

} // namespace

QString CursorResourceName(int index)
{
    static const char* const names[] = {"Rotate", "addpoint", "movepoint", "delpoint", "LINKCUR", "FILLET", "Text"};
    if (index < 1 || index > kScreenCursorCount)
        return {};
    return QString::fromLatin1(names[index - 1]);
}

bool ReadCursorPicture(const QString& path, QImage& picture, QPoint& hotSpot)
{
    QImageReader reader(path);
    // The size is asked for before decoding, so an oversized picture is refused without reading
    // its pixels.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxCursorSide || size.height() > kMaxCursorSide)
        return false;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return false;
    // The outputs are written only from here on; a failed read leaves both as the caller had them.
    hotSpot = QPoint(HotSpotCoordinate(image, "HotSpotX", image.width()),
                     HotSpotCoordinate(image, "HotSpotY", image.height()));
    picture = image.convertToFormat(QImage::Format_ARGB32);
    return true;
}

int LoadToolCursors()
{
    InitCursorResources();
    int loaded = 0;
    for (int index = 1; index <= kScreenCursorCount; ++index) {
        QImage picture;
        QPoint hotSpot;
        if (ReadCursorPicture(QStringLiteral(":/cursors/") + CursorResourceName(index) + QStringLiteral(".png"),
                              picture, hotSpot)) {
            SetScreenCursor(index, picture, hotSpot);
            ++loaded;
        }
    }
    return loaded;
}

} // namespace vkl
