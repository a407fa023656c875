// Draws enhanced metafiles onto a QPainter.
//
// The records are checked against the bytes that hold them (every size, count
// and offset) and against libUEMF's record checks before they are read; a
// damaged record ends the playback, an unknown one is skipped. What was drawn
// before the damage stays drawn.
#pragma once

#include <QByteArrayView>
#include <QRectF>

class QPainter;

namespace vkl {

// True when the bytes begin with an EMF header record.
bool IsEnhMetafile(QByteArrayView bytes);

// Plays the metafile so that its frame fills `target` (in the painter's
// current coordinates). Returns false when the bytes hold no valid metafile
// or its frame is empty; nothing is drawn then.
bool PlayEnhMetafile(QPainter& painter, QByteArrayView bytes, const QRectF& target);

} // namespace vkl
