// The class marker of the construction symbols' records.
//
// These symbols write the marker 0 before their base class's record and
// their own fields, and no older layout of them exists. A record that starts
// with any other marker was not written by this program; it carries no
// length, so the rest of it cannot be skipped, and reading it field by field
// would take its bytes for other values. Such a record fails the stream: the
// entity keeps what it had, and a list of entities stops there.
#pragma once

#include <cstdint>

namespace vkl {
struct FileStream;
} // namespace vkl

namespace vkl {

inline constexpr std::int32_t SymbolRecordMarker = 0;

void WriteSymbolMarker(FileStream* stream);
// Reads the marker: true for 0. Any other marker, or none at all, fails the
// stream and gives false.
bool ReadSymbolMarker(FileStream* stream);

} // namespace vkl
