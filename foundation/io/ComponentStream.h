// Reader of the binary component stream (signature "TPF0") that older font
// records embed: the stored form of one edit control. Only the control's font
// properties are of interest; the rest of the stream is parsed to find them.
#pragma once

#include "foundation/text/PlatformFont.h"

#include <QByteArray>

namespace vkl {

// Reads the font of the component stored in `bytes` into `font`, starting
// from a new font object (the control's own font before its properties are
// read). Returns false, leaving `font` untouched, when the bytes are not a
// readable component stream; any bytes are safe to pass.
bool ReadEditFontFromComponentStream(const QByteArray& bytes, PlatformFont& font);

} // namespace vkl
