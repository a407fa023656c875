#include "document/EntitySnapIndex.h"

#include "entities/core/CBezierLine.h"
#include "entities/core/CBoundRect.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CDBbreakLine.h"
#include "entities/core/CLine.h"
#include "entities/core/CPolygon.h"
#include "entities/shapes/CArc.h"
#include "entities/shapes/CChord.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CEllipse.h"
#include "entities/shapes/CEllipseArc.h"
#include "entities/shapes/CMText.h"
#include "entities/shapes/CPie.h"
#include "entities/shapes/CRText.h"
#include "entities/shapes/CRectangle.h"
#include "entities/shapes/CRoudRect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace vkl {

namespace {

// Coordinates beyond this are not placed in the grid (their cells would not
// be representable); such entities are tested one by one.
constexpr double GridCoordinateLimit = 1e12;
// The grid has at most this many cells along a side, and an entity that
// would cover more than this many cells is tested one by one instead.
constexpr int MaxGridSide = 2048;
constexpr long long MaxCellsPerEntity = 256;
// The grid is laid out again when more entries than this are tested one by
// one beyond those of the last layout, or when this share of the entries
// has been dropped.
constexpr std::size_t LooseAllowance = 64;
constexpr std::size_t LooseShare = 32;
constexpr std::size_t DroppedShare = 4;
constexpr std::uint32_t NoSlot = std::numeric_limits<std::uint32_t>::max();

// A box whose coordinates are not numbers: what an entity without a box
// leaves untouched.
CBoundRect UnsetBox()
{
    CBoundRect box;
    box.minX = box.minY = box.maxX = box.maxY = std::numeric_limits<double>::quiet_NaN();
    return box;
}

bool UsableBox(const CBoundRect& b)
{
    const double v[4] = {b.minX, b.minY, b.maxX, b.maxY};
    for (double x : v) {
        if (!std::isfinite(x) || std::fabs(x) > GridCoordinateLimit)
            return false;
    }
    return b.minX <= b.maxX && b.minY <= b.maxY;
}

// The box within which, widened by the reach, the entity answers every snap
// query; false when the index cannot bound it, and the entity is then asked
// at every query. Only classes whose queries are known to stay there are
// bounded: their own box, for the box family also the box of the four
// corners (a text's lines or an ellipse's curve need not fill it, but the
// side midpoints and the outline of the frame still answer), and for the
// arcs also the centre, which is one of their grips. A class added to the
// program is asked at every query until it is added here.
bool ReachBox(const CEntity& entity, CBoundRect& box)
{
    const std::type_info& kind = typeid(entity);
    const bool plain = kind == typeid(CLine) || kind == typeid(CBreakLine) || kind == typeid(CPolygon) ||
                       kind == typeid(CBezierLine) || kind == typeid(CDBbreakLine) || kind == typeid(CCircle);
    const bool boxFamily = kind == typeid(CRectangle) || kind == typeid(CEllipse) || kind == typeid(CEllipseArc) ||
                           kind == typeid(CRoudRect) || kind == typeid(CMText) || kind == typeid(CRText);
    const bool arc = kind == typeid(CArc) || kind == typeid(CChord) || kind == typeid(CPie);
    if (!plain && !boxFamily && !arc)
        return false;
    entity.GetBoundRect(box);
    if (!UsableBox(box))
        return false;
    if (boxFamily) {
        CBoundRect frame = UnsetBox();
        static_cast<const CRectangle&>(entity).CRectangle::GetBoundRect(frame);
        if (!UsableBox(frame))
            return false;
        box.UnionRect(frame);
    }
    if (arc) {
        const CVklPos centre = static_cast<const CArc&>(entity).CircleThrough3Points();
        if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || std::fabs(centre.x) > GridCoordinateLimit ||
            std::fabs(centre.y) > GridCoordinateLimit)
            return false;
        box.ExtendByPoint(centre.x, centre.y);
    }
    return true;
}

int CellOf(double value, double origin, double size, int count)
{
    const double k = std::floor((value - origin) / size);
    if (k < 0.0)
        return 0;
    if (k >= count - 1)
        return count - 1;
    return static_cast<int>(k);
}

} // namespace

void SnapIndex::Clear()
{
    built_ = false;
    entities_.clear();
    slotAt_.clear();
    slotEntity_.clear();
    boxes_.clear();
    state_.clear();
    position_.clear();
    spans_.clear();
    dropped_ = 0;
    loose_.clear();
    looseAtLayout_ = 0;
    cellStart_.clear();
    cellItems_.clear();
    slots_.clear();
    slotsMade_ = false;
    columns_ = rows_ = 0;
}

void SnapIndex::Build(const EntityList& entities)
{
    Clear();
    const std::size_t count = entities.size();
    entities_.reserve(count);
    slotAt_.reserve(count);
    slotEntity_.reserve(count);
    boxes_.reserve(count);
    state_.reserve(count);
    position_.reserve(count);
    for (const auto& entity : entities) {
        slotAt_.push_back(AddEntry(entity.get()));
        entities_.push_back(entity.get());
    }
    PlaceInGrid();
    built_ = true;
}

std::uint32_t SnapIndex::AddEntry(CEntity* entity)
{
    const auto slot = static_cast<std::uint32_t>(slotEntity_.size());
    slotEntity_.push_back(entity);
    boxes_.push_back({});
    state_.push_back(Unbounded);
    position_.push_back(static_cast<std::uint32_t>(entities_.size()));
    spans_.push_back({});
    ReadEntry(slot);
    if (slotsMade_)
        slots_[entity] = slot;
    return slot;
}

void SnapIndex::ReadEntry(std::uint32_t slot)
{
    CBoundRect box = UnsetBox();
    const CEntity* entity = slotEntity_[slot];
    const bool usable = entity && ReachBox(*entity, box);
    boxes_[slot] = {box.minX, box.minY, box.maxX, box.maxY};
    state_[slot] = usable ? Loose : Unbounded;
}

void SnapIndex::PlaceInGrid()
{
    loose_.clear();
    cellStart_.clear();
    cellItems_.clear();
    columns_ = rows_ = 0;
    // Dropped entries go for good: the slots are numbered anew in list order.
    if (dropped_ > 0) {
        std::vector<CEntity*> entity(entities_.size());
        std::vector<Box> boxes(entities_.size());
        std::vector<char> state(entities_.size());
        for (std::size_t i = 0; i < entities_.size(); ++i) {
            const std::uint32_t slot = slotAt_[i];
            entity[i] = slotEntity_[slot];
            boxes[i] = boxes_[slot];
            state[i] = state_[slot];
        }
        slotEntity_ = std::move(entity);
        boxes_ = std::move(boxes);
        state_ = std::move(state);
        spans_.assign(entities_.size(), {});
        position_.resize(entities_.size());
        for (std::size_t i = 0; i < entities_.size(); ++i) {
            slotAt_[i] = static_cast<std::uint32_t>(i);
            position_[i] = static_cast<std::uint32_t>(i);
        }
        dropped_ = 0;
        slots_.clear();
        slotsMade_ = false;
    }

    const auto count = static_cast<std::uint32_t>(slotEntity_.size());
    double minX = std::numeric_limits<double>::infinity();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    std::uint32_t placed = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (state_[i] == InGrid)
            state_[i] = Loose;
        if (state_[i] == Unbounded)
            loose_.push_back(i);
        if (state_[i] != Loose)
            continue;
        minX = std::min(minX, boxes_[i].minX);
        minY = std::min(minY, boxes_[i].minY);
        maxX = std::max(maxX, boxes_[i].maxX);
        maxY = std::max(maxY, boxes_[i].maxY);
        ++placed;
    }
    if (placed == 0) {
        for (std::uint32_t i = 0; i < count; ++i) {
            if (state_[i] == Loose)
                loose_.push_back(i);
        }
        looseAtLayout_ = loose_.size();
        return;
    }

    // About one cell per entity, shaped like the drawing.
    const double width = maxX - minX;
    const double height = maxY - minY;
    const double n = static_cast<double>(placed);
    if (width > 0.0 && height > 0.0) {
        columns_ = static_cast<int>(std::lround(std::sqrt(n * width / height)));
        rows_ = static_cast<int>(std::lround(std::sqrt(n * height / width)));
    } else {
        columns_ = width > 0.0 ? static_cast<int>(n) : 1;
        rows_ = height > 0.0 ? static_cast<int>(n) : 1;
    }
    columns_ = std::clamp(columns_, 1, MaxGridSide);
    rows_ = std::clamp(rows_, 1, MaxGridSide);
    originX_ = minX;
    originY_ = minY;
    cellWidth_ = width > 0.0 ? width / columns_ : 1.0;
    cellHeight_ = height > 0.0 ? height / rows_ : 1.0;
    extentX_ = maxX;
    extentY_ = maxY;

    // Two passes: count the entries of each cell, then fill them in.
    const auto cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    std::vector<std::uint32_t> counts(cells + 1, 0);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (state_[i] != Loose)
            continue;
        Span s{};
        if (!SpanOf(boxes_[i], s)) {
            loose_.push_back(i); // bounded, but too large for the grid
            continue;
        }
        state_[i] = InGrid;
        spans_[i] = s;
        for (int r = s.r0; r <= s.r1; ++r) {
            for (int c = s.c0; c <= s.c1; ++c)
                ++counts[static_cast<std::size_t>(r) * columns_ + c];
        }
    }
    cellStart_.assign(cells + 1, 0);
    for (std::size_t c = 0; c < cells; ++c)
        cellStart_[c + 1] = cellStart_[c] + counts[c];
    cellItems_.resize(cellStart_[cells]);
    std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (state_[i] != InGrid)
            continue;
        const Span& s = spans_[i];
        for (int r = s.r0; r <= s.r1; ++r) {
            for (int c = s.c0; c <= s.c1; ++c)
                cellItems_[fill[static_cast<std::size_t>(r) * columns_ + c]++] = i;
        }
    }
    looseAtLayout_ = loose_.size();
}

bool SnapIndex::SpanOf(const Box& b, Span& s) const
{
    // Only boxes inside the grid's extent have their cells: a query outside
    // the extent looks at no cell.
    if (columns_ == 0 || b.minX < originX_ || b.minY < originY_ || b.maxX > extentX_ || b.maxY > extentY_)
        return false;
    s = {CellOf(b.minX, originX_, cellWidth_, columns_), CellOf(b.maxX, originX_, cellWidth_, columns_),
         CellOf(b.minY, originY_, cellHeight_, rows_), CellOf(b.maxY, originY_, cellHeight_, rows_)};
    const long long covered = static_cast<long long>(s.c1 - s.c0 + 1) * (s.r1 - s.r0 + 1);
    return covered <= MaxCellsPerEntity;
}

void SnapIndex::PlaceAgainIfCrowded()
{
    const std::size_t live = entities_.size();
    const std::size_t added = loose_.size() > looseAtLayout_ ? loose_.size() - looseAtLayout_ : 0;
    if (added > LooseAllowance + live / LooseShare || dropped_ > LooseAllowance + live / DroppedShare)
        PlaceInGrid();
}

void SnapIndex::Renumber(std::size_t from)
{
    for (std::size_t i = from; i < entities_.size(); ++i)
        position_[slotAt_[i]] = static_cast<std::uint32_t>(i);
}

void SnapIndex::MakeSlotMap() const
{
    if (slotsMade_)
        return;
    slots_.reserve(entities_.size());
    for (std::size_t i = 0; i < entities_.size(); ++i)
        slots_.emplace(entities_[i], slotAt_[i]);
    slotsMade_ = true;
}

std::uint32_t SnapIndex::SlotOf(const CEntity* entity) const
{
    MakeSlotMap();
    const auto found = slots_.find(entity);
    return found == slots_.end() ? NoSlot : found->second;
}

void SnapIndex::Follow(const EntityChange& change, const EntityList& entities)
{
    if (!built_)
        return;
    switch (change.kind) {
    case EntityChange::Kind::Inserted: {
        if (change.index > entities_.size() || change.index >= entities.size()) {
            Clear();
            return;
        }
        CEntity* entity = entities[change.index].get();
        const std::uint32_t slot = AddEntry(entity);
        entities_.insert(entities_.begin() + static_cast<std::ptrdiff_t>(change.index), entity);
        slotAt_.insert(slotAt_.begin() + static_cast<std::ptrdiff_t>(change.index), slot);
        Renumber(change.index);
        // Tested one by one until the next layout puts it in its cells.
        loose_.push_back(slot);
        PlaceAgainIfCrowded();
        return;
    }
    case EntityChange::Kind::Removed: {
        if (change.index >= entities_.size()) {
            Clear();
            return;
        }
        const std::uint32_t slot = slotAt_[change.index];
        if (state_[slot] != InGrid)
            std::erase(loose_, slot);
        state_[slot] = Dropped;
        if (slotsMade_)
            slots_.erase(slotEntity_[slot]);
        slotEntity_[slot] = nullptr;
        ++dropped_;
        entities_.erase(entities_.begin() + static_cast<std::ptrdiff_t>(change.index));
        slotAt_.erase(slotAt_.begin() + static_cast<std::ptrdiff_t>(change.index));
        Renumber(change.index);
        PlaceAgainIfCrowded();
        return;
    }
    case EntityChange::Kind::Changed: {
        const std::uint32_t slot = SlotOf(change.entity);
        if (slot == NoSlot)
            return;
        const bool wasInGrid = state_[slot] == InGrid;
        const Span old = spans_[slot];
        ReadEntry(slot);
        Span now{};
        if (wasInGrid && state_[slot] == Loose && SpanOf(boxes_[slot], now) && now.c0 == old.c0 && now.c1 == old.c1 &&
            now.r0 == old.r0 && now.r1 == old.r1) {
            state_[slot] = InGrid; // still in exactly the cells it was put in
            return;
        }
        // Tested one by one from now on; the cells it may still be listed in
        // only see the new box.
        if (wasInGrid)
            loose_.push_back(slot);
        PlaceAgainIfCrowded();
        return;
    }
    case EntityChange::Kind::Moved: {
        const std::size_t from = change.index;
        const std::size_t to = change.to;
        if (from >= entities_.size() || to >= entities_.size()) {
            Clear();
            return;
        }
        auto rotate = [from, to](auto& list) {
            const auto begin = list.begin();
            if (from < to)
                std::rotate(begin + static_cast<std::ptrdiff_t>(from), begin + static_cast<std::ptrdiff_t>(from) + 1,
                            begin + static_cast<std::ptrdiff_t>(to) + 1);
            else
                std::rotate(begin + static_cast<std::ptrdiff_t>(to), begin + static_cast<std::ptrdiff_t>(from),
                            begin + static_cast<std::ptrdiff_t>(from) + 1);
        };
        rotate(entities_);
        rotate(slotAt_);
        Renumber(std::min(from, to));
        return;
    }
    case EntityChange::Kind::AllChanged:
    case EntityChange::Kind::Reset:
        Clear();
        return;
    }
}

bool SnapIndex::Matches(const EntityList& entities) const
{
    if (!built_ || entities.size() != entities_.size())
        return false;
    for (std::size_t i = 0; i < entities.size(); ++i) {
        if (entities[i].get() != entities_[i])
            return false;
    }
    return true;
}

bool SnapIndex::Overlaps(std::uint32_t slot, double minX, double minY, double maxX, double maxY) const
{
    switch (state_[slot]) {
    case Unbounded:
        return true;
    case Dropped:
        return false;
    default: {
        const Box& b = boxes_[slot];
        return b.minX <= maxX && b.maxX >= minX && b.minY <= maxY && b.maxY >= minY;
    }
    }
}

void SnapIndex::GridCandidates(double minX, double minY, double maxX, double maxY,
                               std::vector<std::uint32_t>& out) const
{
    for (std::uint32_t i : loose_) {
        if (Overlaps(i, minX, minY, maxX, maxY))
            out.push_back(i);
    }
    if (columns_ > 0 && maxX >= originX_ && maxY >= originY_ && minX <= extentX_ && minY <= extentY_) {
        const int c0 = CellOf(minX, originX_, cellWidth_, columns_);
        const int c1 = CellOf(maxX, originX_, cellWidth_, columns_);
        const int r0 = CellOf(minY, originY_, cellHeight_, rows_);
        const int r1 = CellOf(maxY, originY_, cellHeight_, rows_);
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                const std::size_t cell = static_cast<std::size_t>(r) * columns_ + c;
                for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                    // An entry changed since the layout is met among the
                    // loose ones.
                    const std::uint32_t slot = cellItems_[k];
                    if (state_[slot] == InGrid && Overlaps(slot, minX, minY, maxX, maxY))
                        out.push_back(slot);
                }
            }
        }
    }
    // In list order; an entry covering several cells was met once in each.
    std::sort(out.begin(), out.end(), [this](std::uint32_t a, std::uint32_t b) { return position_[a] < position_[b]; });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void SnapIndex::Candidates(const EntityPtrList& list, double reach, const CVklPos& point, EntityPtrList& out) const
{
    out.clear();
    const double minX = point.x - reach;
    const double maxX = point.x + reach;
    const double minY = point.y - reach;
    const double maxY = point.y + reach;
    if (list.size() == entities_.size() && std::equal(list.begin(), list.end(), entities_.begin())) {
        std::vector<std::uint32_t> found;
        GridCandidates(minX, minY, maxX, maxY, found);
        out.reserve(found.size());
        for (std::uint32_t slot : found) {
            if (slotEntity_[slot])
                out.push_back(slotEntity_[slot]);
        }
        return;
    }
    // Another list (a part of the drawing, or entities the drawing does not
    // hold): each entity by its own box, in the list's order.
    for (CEntity* entity : list) {
        if (!entity)
            continue;
        const std::uint32_t slot = SlotOf(entity);
        if (slot == NoSlot || Overlaps(slot, minX, minY, maxX, maxY))
            out.push_back(entity);
    }
}

} // namespace vkl
