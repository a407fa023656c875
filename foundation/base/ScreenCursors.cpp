#include "foundation/base/ScreenCursors.h"

#include <QPixmap>

#include <array>

namespace vkl {

namespace {

struct CursorEntry {
    QImage picture;
    QPoint hotSpot;
};

// Pictures rather than QCursor objects: a cursor holds pixmaps, which must not
// outlive the application object, while this table lives until the process
// ends.
std::array<CursorEntry, kScreenCursorCount + 1>& Table()
{
    static std::array<CursorEntry, kScreenCursorCount + 1> table;
    return table;
}

bool ValidIndex(int index)
{
    return index >= 1 && index <= kScreenCursorCount;
}

} // namespace

void SetScreenCursor(int index, const QImage& picture, QPoint hotSpot)
{
    if (!ValidIndex(index))
        return;
    Table()[static_cast<size_t>(index)] = {picture, hotSpot};
}

bool HasScreenCursor(int index)
{
    return ValidIndex(index) && !Table()[static_cast<size_t>(index)].picture.isNull();
}

QCursor ScreenCursor(int index)
{
    if (!HasScreenCursor(index))
        return QCursor(Qt::ArrowCursor);
    const CursorEntry& entry = Table()[static_cast<size_t>(index)];
    return QCursor(QPixmap::fromImage(entry.picture), entry.hotSpot.x(), entry.hotSpot.y());
}

QImage ScreenCursorPicture(int index)
{
    return HasScreenCursor(index) ? Table()[static_cast<size_t>(index)].picture : QImage();
}

QPoint ScreenCursorHotSpot(int index)
{
    return HasScreenCursor(index) ? Table()[static_cast<size_t>(index)].hotSpot : QPoint();
}

} // namespace vkl
