// Loads the seven tool cursors from the program's resources into the screen
// cursor table (indices 1 to 7: "Rotate", "addpoint", "movepoint",
// "delpoint", "LINKCUR", "FILLET", "Text").
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

namespace vkl {

// The resource name of a cursor index, empty outside 1 to 7.
QString CursorResourceName(int index);

// Loads a cursor picture from `path`; its hot spot comes from the PNG text
// keys "HotSpotX" and "HotSpotY" (the picture's centre when they are missing
// or lie outside it). False when the picture cannot be read.
bool ReadCursorPicture(const QString& path, QImage& picture, QPoint& hotSpot);

// Fills the screen cursor table in index order. A cursor that cannot be
// loaded leaves its index without a custom cursor. Returns how many loaded.
int LoadToolCursors();

} // namespace vkl
