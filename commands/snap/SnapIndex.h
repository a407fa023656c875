// A spatial index over a document's entities that narrows the object snap to
// the entities near the pointer.
//
// The index never decides a snap: it only drops entities that cannot answer
// a query at the point, and hands the others on in the order of the list
// asked about, so that every snap helper run over the candidates gives
// exactly what it gives over the whole list. An entity is a candidate when
// its box, widened by the reach of the context (SnapReach), contains the
// point; an entity without a usable box is always one.
//
// The index holds the boxes the entities had when it was built. It is made
// anew whenever the entities may have changed: its owner (the document
// window) clears it after every finished tool, double click, edit command,
// undo and redo; a tool that changes entities in place and goes on without
// finishing calls MarkEntitiesChanged; and a scope checks before each use
// that the list still holds the same entities in the same order.
#pragma once

#include "entities/core/CEntity.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CVklDrawMode;
class CVklPos;
class TVklGra;

namespace vkl {

// How far outside its box an entity can still answer a snap query at the
// context's scale, in drawing units: the rotation grip of the box family and
// of the texts lies one and a half pick tolerances (in device millimetres at
// the scale) beyond the top side and is caught within one pick tolerance;
// hit tests and nearest points reach one pick tolerance. A quarter more is
// added for safety.
double SnapReach(const CVklDrawMode& dm);

// Entities have changed in place (moved, reshaped): every index is made anew
// before its next use.
void MarkEntitiesChanged();

class SnapIndex {
public:
    // Indexes the entities of the list as they are now.
    void Build(const EntityList& entities);
    void Clear();
    bool IsBuilt() const { return built_; }
    // True when built over exactly these entities in this order, and no
    // change was marked since.
    bool Matches(const EntityList& entities) const;

    // The entities of `list` that can answer a snap query at the point, in
    // the order of `list`. Entities the index does not know are kept.
    void Candidates(const EntityPtrList& list, const CVklDrawMode& dm, const CVklPos& point, EntityPtrList& out) const;

    std::size_t Size() const { return entities_.size(); }

private:
    struct Box {
        double minX;
        double minY;
        double maxX;
        double maxY;
    };

    bool SameList(const EntityPtrList& list) const;
    void GridCandidates(double minX, double minY, double maxX, double maxY, std::vector<std::uint32_t>& out) const;
    bool Overlaps(std::uint32_t index, double minX, double minY, double maxX, double maxY) const;
    void PlaceInGrid();

    bool built_ = false;
    std::uint64_t generation_ = 0; // MarkEntitiesChanged count at the build
    std::vector<CEntity*> entities_;
    std::vector<Box> boxes_;
    // 0 no usable box, 1 a box placed in the grid, 2 a box too large for it.
    std::vector<char> bounded_;
    // Entities without a usable box, or spanning too many cells: tested one
    // by one.
    std::vector<std::uint32_t> loose_;
    // The grid: cells of cellWidth_ × cellHeight_ drawing units from
    // (originX_, originY_), row by row; the entities of cell c are
    // cellItems_[cellStart_[c] .. cellStart_[c + 1]).
    double originX_ = 0.0;
    double originY_ = 0.0;
    double cellWidth_ = 1.0;
    double cellHeight_ = 1.0;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::uint32_t> cellStart_;
    std::vector<std::uint32_t> cellItems_;
    // Position of each entity in the list, for lists other than the indexed
    // one (a tool's selection of entities); made on first need.
    mutable std::unordered_map<const CEntity*, std::uint32_t> positions_;
};

// While a scope lives, the snap helpers narrow every list through the index,
// which the scope first brings up to date with the document's entities.
// Scopes nest; the innermost one counts.
class SnapIndexScope {
public:
    SnapIndexScope(SnapIndex& index, const TVklGra& document);
    ~SnapIndexScope();
    SnapIndexScope(const SnapIndexScope&) = delete;
    SnapIndexScope& operator=(const SnapIndexScope&) = delete;

private:
    const SnapIndex* previous_;
};

// The candidates of `list` for a snap query at the point: the list itself
// when no index is in use, else the narrowed list, written to `narrowed`.
const EntityPtrList& SnapCandidates(const EntityPtrList& list, const CVklDrawMode& dm, const CVklPos& point,
                                    EntityPtrList& narrowed);

} // namespace vkl
