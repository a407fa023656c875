// TVklGra: writing and reading the document file.
#include "document/DocumentFile.h"

#include "document/TVklGra.h"

#include "entities/core/EntityListIO.h"

#include "foundation/base/Prompt.h"
#include "foundation/base/TextCodec.h"
#include "foundation/io/StreamIO.h"

#include <algorithm>
#include <cmath>

namespace {

// The first version whose files hold layers, and the last one without the
// two blocks (compared exactly, as the files were written).
constexpr double FirstVersionWithLayers = 1.2;
constexpr double LastVersionWithoutBlocks = 1.9;
// The integer part of the version from which on the current layout is read.
constexpr double FirstCurrentLayout = 3.0;

QString CaptionWarning()
{
    return QStringLiteral("警告");
}

void ReadHeaderValues(TVklGra& document, vkl::FileStream* stream)
{
    vkl::ReadValue(stream, document.paperWidth);
    vkl::ReadValue(stream, document.paperHeight);
    vkl::ReadValue(stream, document.backgroundColor);
}

// The count of a list of the file; a count of 0 or less stands for an empty
// list and reads as 0. False when the stream ended before it.
bool ReadListCount(vkl::FileStream* stream, std::int32_t& count)
{
    vkl::ReadValue(stream, count);
    count = std::max(count, 0);
    return !vkl::StreamFailed(stream);
}

// False when the rows could not be read whole (nothing after them can be
// found). The rows that are there are kept, as the entity list keeps its
// entries: a count larger than the bytes left can hold is damaged, and only
// the rows that fit are tried, so it allocates nothing for itself.
bool ReadLayers(TVklGra& document, vkl::FileStream* stream)
{
    std::int32_t count = 0;
    if (!ReadListCount(stream, count))
        return false;
    const std::int64_t fitting = vkl::StreamBytesLeft(stream) / vkl::MinLayerItemBytes;
    const std::int64_t limit = std::min<std::int64_t>(count, fitting);
    for (std::int64_t i = 0; i < limit; ++i) {
        TLayerItem row;
        ReadLayerItem(row, stream);
        if (vkl::StreamFailed(stream))
            return false;
        document.layers.push_back(std::move(row));
    }
    return limit == count;
}

// Reads the entity entries; false when the list ended early. An entry whose
// type code names no class ends the list before that code (the records carry
// no length, so nothing behind it can be found as an entity: the blocks may
// follow right there when the count was too high); an entry whose record
// cannot be read is discarded and ends the list where the reading stopped.
// Either way the stream can be read on.
bool ReadEntities(TVklGra& document, vkl::FileStream* stream)
{
    std::int32_t count = 0;
    if (!ReadListCount(stream, count))
        return false;
    // Every entry takes at least this many bytes: a larger count is damaged,
    // and the entries that are there still fit under the bound.
    const std::int64_t fitting = vkl::StreamBytesLeft(stream) / vkl::MinEntityEntryBytes;
    const std::int64_t limit = std::min<std::int64_t>(count, fitting);
    // A pointer per entry that fits: less than the entries' own bytes.
    document.ReserveEntities(static_cast<std::size_t>(limit));
    for (std::int64_t i = 0; i < limit; ++i) {
        const bool codeFits = vkl::StreamBytesLeft(stream) >= static_cast<std::int64_t>(sizeof(std::int32_t));
        std::unique_ptr<CEntity> entity = vkl::ReadEntityEntry(stream);
        if (!entity) {
            vkl::RecoverStream(stream);
            if (codeFits)
                FileIOTable.FileSeek(stream, -static_cast<std::int32_t>(sizeof(std::int32_t)), 1);
            return false;
        }
        if (vkl::StreamFailed(stream)) {
            vkl::RecoverStream(stream);
            return false;
        }
        document.AppendEntity(std::move(entity));
    }
    return limit == count;
}

// One block record into the block; a record that cannot be read whole leaves
// the block as it was.
bool ReadBlock(TVklGrid& block, vkl::FileStream* stream)
{
    TVklGrid read;
    read.LoadFromStream(stream);
    if (vkl::StreamFailed(stream))
        return false;
    block = read;
    return true;
}

bool ReadBlocks(TVklGra& document, vkl::FileStream* stream)
{
    return ReadBlock(document.titleBlock, stream) && ReadBlock(document.countersignBlock, stream);
}

// Layers, entities and (when the layout has them) the blocks and the print
// settings; false when any part was cut short.
bool ReadLists(TVklGra& document, vkl::FileStream* stream, bool layers, bool blocks, bool printSettings)
{
    if (layers && !ReadLayers(document, stream))
        return false;
    // A damaged entity list still lets the blocks be read after it.
    const bool entitiesWhole = ReadEntities(document, stream);
    if (!blocks)
        return entitiesWhole;
    if (!ReadBlocks(document, stream))
        return false;
    if (printSettings) {
        TPrintSettings read = document.printSettings;
        read.LoadFromStream(stream);
        if (vkl::StreamFailed(stream))
            return false;
        document.printSettings = read;
    }
    return entitiesWhole;
}

} // namespace

void WriteDocumentBody(const TVklGra& document, vkl::FileStream* stream)
{
    vkl::WriteValue<std::int32_t>(stream, 0);
    vkl::WriteValue(stream, document.paperWidth);
    vkl::WriteValue(stream, document.paperHeight);
    vkl::WriteValue(stream, document.backgroundColor);
    TStreamIO().WriteWString(stream, document.displayUnit);
    document.settings.WriteToStream(stream);
    vkl::WriteValue(stream, vkl::StoredCount(document.layers.size()));
    for (const TLayerItem& row : document.layers)
        WriteLayerItem(row, stream);
    vkl::WriteEntityList(stream, document.Entities());
    document.titleBlock.SaveToStream(stream);
    document.countersignBlock.SaveToStream(stream);
    document.printSettings.SaveToStream(stream);
}

bool ReadDocumentBodyV3(TVklGra& document, vkl::FileStream* stream, vkl::DocumentLoadNotes& notes)
{
    std::int32_t reserved = 0;
    vkl::ReadValue(stream, reserved);
    if (vkl::StreamFailed(stream))
        return false;
    if (reserved < 0) {
        // An empty drawing: the defaults stand.
        notes.defaultsOnly = true;
        return true;
    }
    ReadHeaderValues(document, stream);
    document.displayUnit = TStreamIO().ReadWString(stream);
    document.settings.ReadFromStream(stream);
    if (vkl::StreamFailed(stream))
        return false;
    notes.incomplete = !ReadLists(document, stream, true, true, true);
    return true;
}

bool ReadDocumentBodyOld(TVklGra& document, double version, vkl::FileStream* stream, vkl::DocumentLoadNotes& notes)
{
    ReadHeaderValues(document, stream);
    document.displayUnit = StrToWStr(ReadNarrowString(stream));
    document.settings.ReadFromStream(stream);
    if (vkl::StreamFailed(stream))
        return false;
    document.printSettings.Set(document.settings.paperCode, document.settings.paperOrientation, QString());
    notes.incomplete =
        !ReadLists(document, stream, version >= FirstVersionWithLayers, version > LastVersionWithoutBlocks, false);
    return true;
}

bool TVklGra::SaveToFile(const QString& path)
{
    QString reason;
    vkl::FileStream* stream = vkl::OpenFileStreamReporting(path, FileModeWrite, reason);
    if (stream) {
        vkl::WriteValue(stream, DocumentFormatVersion);
        WriteDocumentBody(*this, stream);
        if (vkl::CloseFileStreamChecked(stream, &reason)) {
            fileName = path;
            hasFile = 1;
            modified = 0;
            return true;
        }
    }
    vkl::ShowMessage(QStringLiteral("无法保存文件“%1”：%2").arg(path, reason), CaptionWarning(),
                     vkl::PromptIcon::Warning);
    return false;
}

bool TVklGra::Save(const QString& path)
{
    return hasFile != 0 && SaveToFile(path);
}

bool TVklGra::SaveAs(const QString& path)
{
    return SaveToFile(path);
}

bool TVklGra::LoadFromFile(const QString& path, vkl::DocumentLoadNotes* notes)
{
    QString reason;
    const vkl::FileStreamPtr stream(vkl::OpenFileStreamReporting(path, FileModeRead, reason));
    if (!stream) {
        vkl::ShowMessage(QStringLiteral("无法打开文件“%1”：%2").arg(path, reason), CaptionWarning(),
                         vkl::PromptIcon::Warning);
        return false;
    }
    TVklGra loaded;
    vkl::DocumentLoadNotes found;
    double version = 0.0;
    vkl::ReadValue(stream.get(), version);
    bool read = false;
    if (!vkl::StreamFailed(stream.get())) {
        read = std::trunc(version) >= FirstCurrentLayout ? ReadDocumentBodyV3(loaded, stream.get(), found)
                                                         : ReadDocumentBodyOld(loaded, version, stream.get(), found);
    }
    if (!read) {
        vkl::ShowMessage(QStringLiteral("文件“%1”不完整或已损坏，不能打开。").arg(path), CaptionWarning(),
                         vkl::PromptIcon::Warning);
        return false;
    }
    loaded.fileName = path;
    loaded.hasFile = 1;
    loaded.modified = 0;
    TakeContent(std::move(loaded));
    if (found.incomplete) {
        vkl::ShowMessage(QStringLiteral("文件“%1”中有不能读入的内容，只读入了它前面的部分。").arg(path),
                         CaptionWarning(), vkl::PromptIcon::Warning);
    }
    if (notes)
        *notes = found;
    return true;
}
