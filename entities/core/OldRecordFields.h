// Fields of the older entity record layouts that the current layouts no
// longer write: narrow strings and the older font layout. The readers of old
// text records and of old legend records share them.
//
// Older font layout: int32 colour; int32 byte count and the face name in code
// page 936; int32 size in points. A size of −1 is followed by an int32 byte
// count and a component stream of one edit control whose font replaces the
// whole font object; any other negative size leaves the size alone.
#pragma once

#include "foundation/io/FileStream.h"
#include "foundation/text/PlatformFont.h"

#include <QByteArray>

// An int32 byte count n and exactly those n bytes (a 0 byte among them stays
// part of the result). A count that is negative or larger than what remains
// fails the stream and gives the empty string, allocating nothing.
QByteArray ReadNarrowString(vkl::FileStream* stream);

// Fills `font` from the older font layout. The font is the caller's; fields
// that the stream does not reach keep their values. An edit-control stream
// that cannot be read leaves the font as the face name and colour made it.
void ReadOldFontRecord(vkl::FileStream* stream, vkl::PlatformFont& font);
