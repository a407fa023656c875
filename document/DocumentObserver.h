// What a document tells about changes of its entity list, and the interface
// of those who follow them (the snap index, a view).
//
// Every change of the list goes through the document's operations, and each
// operation tells its observers once the list holds the change. An entity
// that is removed is still alive while its observers hear of it; it is
// destroyed right after.
#pragma once

#include <cstddef>

class CEntity;

namespace vkl {

struct EntityChange {
    enum class Kind {
        // `entity` now stands at `index`; the entities from there on moved
        // one place up.
        Inserted,
        // `entity` left `index`; the entities after it moved one place down.
        Removed,
        // `entity` changed in place (moved, reshaped, restyled): its place is
        // the same.
        Changed,
        // The entity at `index` now stands at `to`; those between moved one
        // place towards `index`.
        Moved,
        // Any entity may have changed in place; the list itself is the same.
        AllChanged,
        // The whole list was replaced (cleared, read from a file, a snapshot
        // shown).
        Reset,
    };
    Kind kind = Kind::Reset;
    std::size_t index = 0;
    std::size_t to = 0;
    const CEntity* entity = nullptr;
};

class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    virtual void EntitiesChanged(const EntityChange& change) = 0;
};

} // namespace vkl
