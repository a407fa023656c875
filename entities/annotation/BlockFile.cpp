/*
 * Stores and restores a block list in two layers: the record functions work on a stream that is
 * already open, and the file functions open one, call them and turn failures into a message.
 */
#include "entities/annotation/BlockFile.h"

#include "foundation/io/FileStream.h"
#include "foundation/io/StreamIO.h"

namespace vkl {

void WriteBlockRecords(FileStream* stream, const BlockList& blocks)
{
    // Null entries are left out of the count as well as the records, so the two agree: three
    // entries with one null write a 2 and two records.
    std::int32_t present = 0;
    for (const auto& block : blocks)
        present += block ? 1 : 0;
    WriteValue(stream, present);
    for (const auto& block : blocks) {
        if (block)
            block->SaveToStream(stream);
    }
}

bool ReadBlockRecords(FileStream* stream, BlockList& blocks)
{
    std::int32_t count = 0;
    ReadValue(stream, count);
    if (StreamFailed(stream))
        return false;
    if (count < 0) {
        FailStream(stream);
        return false;
    }
    // A count larger than the file can hold still gives the blocks that are
    // complete: the loop ends as soon as no further record can fit, so a
    // hostile count costs nothing.
    for (std::int32_t i = 0; i < count; ++i) {
        // Tested before each allocation: at least 44 bytes must remain for another group.
        if (!CountFits(stream, 1, MinGroupRecordBytes))
            return false;
        auto group = std::make_unique<CZuhe>();
        group->LoadFromStream(stream);
        if (StreamFailed(stream))
            return false;
        blocks.push_back(std::move(group));
    }
    return true;
}

bool SaveBlockFile(const QString& path, const BlockList& blocks, QString* errorText)
{
    QString reason;
    FileStream* stream = OpenFileStreamReporting(path, FileModeWrite, reason);
    if (!stream) {
        if (errorText)
            *errorText = reason;
        return false;
    }
    WriteBlockRecords(stream, blocks);
    // No write is checked earlier, so the result of this close decides whether the save succeeded.
    return CloseFileStreamChecked(stream, errorText);
}

bool LoadBlockFile(const QString& path, BlockList& blocks, QString* errorText)
{
    QString reason;
    // The owning pointer closes the stream on every return below.
    const FileStreamPtr stream(OpenFileStreamReporting(path, FileModeRead, reason));
    if (!stream) {
        if (errorText)
            *errorText = reason;
        return false;
    }
    if (ReadBlockRecords(stream.get(), blocks))
        return true;
    if (errorText)
        *errorText = QStringLiteral("图块文件不完整或已损坏");
    return false;
}

} // namespace vkl
