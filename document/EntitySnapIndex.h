// A spatial index over a document's entities that narrows the object snap to
// the entities near the pointer.
//
// The index never decides a snap: it only drops entities that cannot answer
// a query at the point, and hands the others on in the order of the list
// asked about, so that every snap helper run over the candidates gives
// exactly what it gives over the whole list. An entity is a candidate when
// its box, widened by the reach the caller gives, contains the point; an
// entity without a usable box is always one.
//
// The index belongs to its document and follows the document's change
// notifications (Follow): an entity added, removed, moved in the drawing
// order or changed in place has its entry added, dropped, renumbered or read
// anew; the rest of the index stays. Entries that no longer fit the grid
// made at the last build (an entity added or grown beyond its cells) are
// tested one by one, and once there are many of them the grid is laid out
// again from the boxes already read. Only a replaced list (a file read, a
// snapshot shown) or "anything may have changed" reads every box again.
#pragma once

#include "document/DocumentObserver.h"
#include "entities/core/CEntity.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CVklPos;

namespace vkl {

class SnapIndex {
public:
    // Indexes the entities of the list as they are now.
    void Build(const EntityList& entities);
    void Clear();
    bool IsBuilt() const { return built_; }
    // True when built and kept over exactly these entities in this order.
    bool Matches(const EntityList& entities) const;
    // Follows one change of `entities`, which already holds it. An index not
    // built stays so.
    void Follow(const EntityChange& change, const EntityList& entities);

    // The entities of `list` that can answer a snap query at the point, with
    // boxes widened by `reach` drawing units, in the order of `list`.
    // Entities the index does not know are kept.
    void Candidates(const EntityPtrList& list, double reach, const CVklPos& point, EntityPtrList& out) const;

    std::size_t Size() const { return entities_.size(); }
    // Entries tested one by one (no usable box, too large for the grid, or
    // no longer fitting it); for tests and benchmarks.
    std::size_t LooseCount() const { return loose_.size(); }

private:
    struct Box {
        double minX;
        double minY;
        double maxX;
        double maxY;
    };
    struct Span {
        int c0, c1, r0, r1;
    };
    // What an entry is to the grid.
    enum State : char {
        Unbounded, // no usable box: a candidate at every query
        InGrid,    // its box lies in the cells of its span
        Loose,     // bounded, but tested one by one
        Dropped,   // its entity left the list
    };

    // Reads the entity's box into its entry.
    void ReadEntry(std::uint32_t slot);
    std::uint32_t AddEntry(CEntity* entity);
    void Renumber(std::size_t from);
    // Lays the grid out anew over the boxes the entries hold.
    void PlaceInGrid();
    // Lays it out again when the entries tested one by one grow many.
    void PlaceAgainIfCrowded();
    bool SpanOf(const Box& b, Span& s) const;
    std::uint32_t SlotOf(const CEntity* entity) const;
    void MakeSlotMap() const;
    void GridCandidates(double minX, double minY, double maxX, double maxY, std::vector<std::uint32_t>& out) const;
    bool Overlaps(std::uint32_t slot, double minX, double minY, double maxX, double maxY) const;

    bool built_ = false;
    // The entities in list order, and the entry of each.
    std::vector<CEntity*> entities_;
    std::vector<std::uint32_t> slotAt_;
    // The entries, by slot: entity, box, state, place in the list and the
    // cells the entry was put in at the last layout.
    std::vector<CEntity*> slotEntity_;
    std::vector<Box> boxes_;
    std::vector<char> state_;
    std::vector<std::uint32_t> position_;
    std::vector<Span> spans_;
    std::size_t dropped_ = 0;
    // Entries tested one by one, in no particular order, and how many of
    // them the last layout left so.
    std::vector<std::uint32_t> loose_;
    std::size_t looseAtLayout_ = 0;
    // The grid: cells of cellWidth_ × cellHeight_ drawing units from
    // (originX_, originY_), row by row; the entries of cell c are
    // cellItems_[cellStart_[c] .. cellStart_[c + 1]).
    double originX_ = 0.0;
    double originY_ = 0.0;
    double cellWidth_ = 1.0;
    double cellHeight_ = 1.0;
    // The far corner of the boxes the grid was laid out over.
    double extentX_ = 0.0;
    double extentY_ = 0.0;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::uint32_t> cellStart_;
    std::vector<std::uint32_t> cellItems_;
    // The slot of each entity, made on first need (for lists other than the
    // indexed one, and for entities changed in place) and kept after.
    mutable std::unordered_map<const CEntity*, std::uint32_t> slots_;
    mutable bool slotsMade_ = false;
};

} // namespace vkl
