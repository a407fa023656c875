// Draws Windows metafiles (WMF, with or without the placeable header) onto a
// QPainter, through the same GDI state as the EMF player. Records are checked
// against the bytes that hold them before any field is read; a damaged record
// ends the playback, an unknown one is skipped.
#pragma once

#include <QByteArrayView>
#include <QRectF>

class QPainter;

namespace vkl {

// True when the bytes begin with a placeable header or a WMF header.
bool IsWindowsMetafile(QByteArrayView bytes);

// Plays the metafile so that its bounding box (the placeable header's, or
// the window the records set) fills `target`. False when the bytes hold no
// valid metafile.
bool PlayWindowsMetafile(QPainter& painter, QByteArrayView bytes, const QRectF& target);

} // namespace vkl
