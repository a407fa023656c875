// The block files of the symbol library: an int32 count, then that many bare
// group records (no type code before each), one block per group.
#pragma once

#include "entities/annotation/CZuhe.h"

#include <QString>

#include <memory>
#include <vector>

namespace vkl {
struct FileStream;
} // namespace vkl

namespace vkl {

// The blocks of one file, in stored order.
using BlockList = std::vector<std::unique_ptr<CZuhe>>;

// The smallest group record a block file can hold: a marker, the oldest
// style record (a name count and seven int32 fields), the legend place and
// the member count.
constexpr std::int64_t MinGroupRecordBytes = 4 + 4 + 7 * 4 + 4 + 4;

// Writes the count of present blocks, then each block's group record.
void WriteBlockRecords(FileStream* stream, const BlockList& blocks);
// Reads a count and that many group records, each into a new default group,
// and appends the groups to `blocks`. False, with the stream failed, when
// the count is negative, when the file ends before the count is reached (a
// count larger than the bytes that remain can hold allocates nothing for
// itself) or when a record cannot be read; the groups read completely before
// that are kept, the one that failed is dropped.
bool ReadBlockRecords(FileStream* stream, BlockList& blocks);

// The whole file, written to a temporary file that replaces it only when
// every byte is written. False with the reason in `errorText`.
bool SaveBlockFile(const QString& path, const BlockList& blocks, QString* errorText = nullptr);
// Appends the file's blocks to `blocks`. False with the reason in
// `errorText` when the file cannot be opened or is damaged (the blocks read
// completely before the damage are kept).
bool LoadBlockFile(const QString& path, BlockList& blocks, QString* errorText = nullptr);

} // namespace vkl
