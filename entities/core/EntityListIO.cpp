#include "entities/core/EntityListIO.h"

#include "entities/core/EntityTypes.h"

namespace vkl {
namespace {

template <typename List>
void WriteEntries(TFileStream* stream, const List& list)
{
    for (const auto& entity : list) {
        if (!entity)
            continue;
        WriteInt32(stream, entity->GetType());
        entity->SaveToStream(stream);
    }
}

} // namespace

void WriteEntityEntries(TFileStream* stream, const EntityList& list)
{
    WriteEntries(stream, list);
}

void WriteEntityEntries(TFileStream* stream, const EntityPtrList& list)
{
    WriteEntries(stream, list);
}

void WriteEntityList(TFileStream* stream, const EntityList& list)
{
    std::int32_t present = 0;
    for (const auto& entity : list)
        present += entity ? 1 : 0;
    WriteInt32(stream, present);
    WriteEntries(stream, list);
}

std::unique_ptr<CEntity> ReadEntityEntry(TFileStream* stream)
{
    std::int32_t code = 0;
    ReadInt32(stream, code);
    if (StreamFailed(stream))
        return nullptr;
    std::unique_ptr<CEntity> entity = CreateEntityByType(code);
    if (!entity) {
        FailStream(stream);
        return nullptr;
    }
    entity->LoadFromStream(stream);
    return entity;
}

bool ReadEntityEntries(TFileStream* stream, std::int32_t count, EntityList& list)
{
    if (count < 0 || count > StreamBytesLeft(stream) / MinEntityEntryBytes) {
        FailStream(stream);
        return false;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        std::unique_ptr<CEntity> entity = ReadEntityEntry(stream);
        if (!entity)
            return false;
        // An entity whose record ended early keeps the defaults of the fields
        // it lacks, as every reader of a short record does; nothing follows it.
        list.push_back(std::move(entity));
        if (StreamFailed(stream))
            return false;
    }
    return true;
}

bool ReadEntityList(TFileStream* stream, EntityList& list)
{
    std::int32_t count = 0;
    ReadInt32(stream, count);
    if (StreamFailed(stream))
        return false;
    return ReadEntityEntries(stream, count, list);
}

} // namespace vkl
