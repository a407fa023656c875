#include "entities/core/EntityListIO.h"

#include "entities/core/EntityTypes.h"

#include "foundation/io/StreamIO.h"

namespace vkl {
namespace {

template <typename List> void WriteEntries(vkl::FileStream* stream, const List& list)
{
    for (const auto& entity : list) {
        if (!entity)
            continue;
        // The class's own code, never the typeCode field: a record read
        // from a file may have brought in a code of another class, and a
        // reader would then read this record as that class's.
        WriteValue<std::int32_t>(stream, ClassTypeCode(*entity));
        entity->SaveToStream(stream);
    }
}

// Counts the entity lists being read on this thread, one inside the other.
class NestingGuard {
public:
    NestingGuard() { ++depth_; }
    ~NestingGuard() { --depth_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    bool TooDeep() const { return depth_ > MaxEntityListNesting; }

private:
    static thread_local int depth_;
};

thread_local int NestingGuard::depth_ = 0;

} // namespace

void WriteEntityEntries(vkl::FileStream* stream, const EntityList& list)
{
    WriteEntries(stream, list);
}

void WriteEntityEntries(vkl::FileStream* stream, const EntityPtrList& list)
{
    WriteEntries(stream, list);
}

void WriteEntityList(vkl::FileStream* stream, const EntityList& list)
{
    std::int32_t present = 0;
    for (const auto& entity : list)
        present += entity ? 1 : 0;
    WriteValue(stream, present);
    WriteEntries(stream, list);
}

std::unique_ptr<CEntity> ReadEntityEntry(vkl::FileStream* stream)
{
    std::int32_t code = 0;
    ReadValue(stream, code);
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

bool ReadEntityEntries(vkl::FileStream* stream, std::int32_t count, EntityList& list)
{
    const NestingGuard nesting;
    if (nesting.TooDeep()) {
        FailStream(stream);
        return false;
    }
    if (!CountFits(stream, count, MinEntityEntryBytes))
        return false;
    // A pointer per entry: less than the bytes the entries take.
    list.reserve(list.size() + static_cast<std::size_t>(count));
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

bool ReadEntityList(vkl::FileStream* stream, EntityList& list)
{
    std::int32_t count = 0;
    ReadValue(stream, count);
    if (StreamFailed(stream))
        return false;
    return ReadEntityEntries(stream, count, list);
}

} // namespace vkl
