// Lists of entities of mixed classes in a stream: each entry is the int32
// type code of the entity's class (ClassTypeCode) followed by its class record.
//
// The records carry no length, so an entry whose type code names no class
// cannot be skipped: the reader stops there and fails the stream rather than
// read the record's bytes as the next type code. Counts are checked against
// the bytes that remain, so a damaged count never allocates without bound.
#pragma once

#include "entities/core/CEntity.h"

#include <cstdint>

namespace vkl {
struct FileStream;
} // namespace vkl

namespace vkl {

// Lists inside entities inside lists (a pattern brush's tiles, a group's
// members) may nest this deep; a deeper stream is damaged or hostile and is
// failed before the nesting can exhaust the stack.
constexpr int MaxEntityListNesting = 32;

// The smallest stored entry: a type code and the oldest style record (a name
// count and seven int32 fields).
constexpr std::int64_t MinEntityEntryBytes = 4 + 4 + 7 * 4;

// Writes each present entity as its class's type code and its class record
// (no count).
void WriteEntityEntries(vkl::FileStream* stream, const EntityList& list);
void WriteEntityEntries(vkl::FileStream* stream, const EntityPtrList& list);
// Writes the count of present entities, then the entries.
void WriteEntityList(vkl::FileStream* stream, const EntityList& list);

// Reads `count` entries and appends the entities to `list`. False, with the
// stream failed, when the count is negative or cannot fit in the bytes left,
// when a type code names no class, when the lists nest deeper than
// MaxEntityListNesting, or when the data ends early; the entities
// read up to that point are kept.
bool ReadEntityEntries(vkl::FileStream* stream, std::int32_t count, EntityList& list);
// Reads an int32 count, then the entries.
bool ReadEntityList(vkl::FileStream* stream, EntityList& list);

// One entry: the type code and the record of an entity created for it, or
// nullptr (stream failed) when the code names no class.
std::unique_ptr<CEntity> ReadEntityEntry(vkl::FileStream* stream);

} // namespace vkl
