// The program's table of custom mouse cursors. Start-up fills indices 1 to 7
// with the tool cursors; the tools choose a cursor by its index. An index
// without a picture gives the ordinary arrow.
#pragma once

#include <QCursor>
#include <QImage>
#include <QPoint>

namespace vkl {

// The indices of the tool cursors.
enum ScreenCursorIndex {
    kCursorRotate = 1,
    kCursorAddPoint = 2,
    kCursorMovePoint = 3,
    kCursorDeletePoint = 4,
    kCursorLink = 5,
    kCursorFillet = 6,
    kCursorText = 7,
};

inline constexpr int kScreenCursorCount = 7;

// Stores the picture and hot spot of a cursor index (1 to kScreenCursorCount;
// other indices are ignored). A null image clears the index.
void SetScreenCursor(int index, const QImage& picture, QPoint hotSpot);
// True when the index holds a custom picture.
bool HasScreenCursor(int index);
// The cursor of an index; the arrow when the index holds no picture. Needs
// the QGuiApplication.
QCursor ScreenCursor(int index);
// The stored picture and hot spot (a null image when there is none).
QImage ScreenCursorPicture(int index);
QPoint ScreenCursorHotSpot(int index);

} // namespace vkl
