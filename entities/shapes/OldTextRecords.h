// Readers of the older record layouts of the multi-line and the slanted text,
// which the current loaders hand every marker they do not read themselves.
// The readers fill the text in place; a short or damaged stream leaves the
// fields as far as they were read (the stream has failed by then).
//
// Older layouts hold narrow strings (code page 936, taken up to their first
// 0 character) and the older font layout, and lack the later one-byte fields,
// which keep the values the text already has.
#pragma once

#include "foundation/io/FileStream.h"

#include <cstdint>

class CMText;
class CRText;

// Markers -4 to -1, and 0 or more for the unmarked layout (the stream is
// moved back over the 4 bytes of the marker).
void ReadOldMTextRecord(CMText& text, std::int32_t marker, vkl::FileStream* stream);
// Any negative marker (the whole multi-line record follows, then the own
// text as a narrow string), and 0 or more for the unmarked layout.
void ReadOldRTextRecord(CRText& text, std::int32_t marker, vkl::FileStream* stream);

namespace vkl {

// Fields that the current and the older layouts share.
// A counted list of wide strings that replaces the lines when it was read
// whole.
void ReadMTextLines(CMText& text, FileStream* stream);
// One byte into the low byte of the option value; the other bytes stay.
void ReadOptionByte(CMText& text, FileStream* stream);

} // namespace vkl
