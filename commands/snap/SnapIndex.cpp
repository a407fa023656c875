#include "commands/snap/SnapIndex.h"

#include "document/TVklGra.h"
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
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace vkl {

namespace {

// What the reach covers (see SnapReach): the rotation grip of the box family
// lies this many pick tolerances (device millimetres at the context's scale)
// beyond the box; a query point is caught within one pick tolerance (screen
// pixels) of what it hits; and a quarter more on top.
constexpr double RotationGripTolerances = 1.5;
constexpr double ReachMargin = 1.25;
// Coordinates beyond this are not placed in the grid (their cells would not
// be representable); such entities are tested one by one.
constexpr double GridCoordinateLimit = 1e12;
// The grid has at most this many cells along a side, and an entity that
// would cover more than this many cells is tested one by one instead.
constexpr int MaxGridSide = 2048;
constexpr long long MaxCellsPerEntity = 256;

const SnapIndex* activeIndex = nullptr;
std::uint64_t changeCount = 0;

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

double SnapReach(const CVklDrawMode& dm)
{
    return ReachMargin * PickTolerancePx *
           (RotationGripTolerances * std::fabs(dm.scale) + std::fabs(dm.WorldPerPixel()));
}

void MarkEntitiesChanged()
{
    ++changeCount;
}

void SnapIndex::Clear()
{
    built_ = false;
    entities_.clear();
    boxes_.clear();
    bounded_.clear();
    loose_.clear();
    cellStart_.clear();
    cellItems_.clear();
    positions_.clear();
    columns_ = rows_ = 0;
}

void SnapIndex::Build(const EntityList& entities)
{
    Clear();
    entities_.reserve(entities.size());
    boxes_.reserve(entities.size());
    bounded_.reserve(entities.size());
    for (const auto& entity : entities) {
        CBoundRect box = UnsetBox();
        const bool usable = entity && ReachBox(*entity, box);
        entities_.push_back(entity.get());
        boxes_.push_back({box.minX, box.minY, box.maxX, box.maxY});
        bounded_.push_back(usable ? 1 : 0);
    }
    PlaceInGrid();
    built_ = true;
    generation_ = changeCount;
}

void SnapIndex::PlaceInGrid()
{
    const auto count = static_cast<std::uint32_t>(entities_.size());
    double minX = std::numeric_limits<double>::infinity();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    std::uint32_t placed = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!bounded_[i]) {
            loose_.push_back(i);
            continue;
        }
        minX = std::min(minX, boxes_[i].minX);
        minY = std::min(minY, boxes_[i].minY);
        maxX = std::max(maxX, boxes_[i].maxX);
        maxY = std::max(maxY, boxes_[i].maxY);
        ++placed;
    }
    if (placed == 0)
        return;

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

    // Two passes: count the entities of each cell, then fill them in.
    const auto cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    std::vector<std::uint32_t> counts(cells + 1, 0);
    struct Span {
        int c0, c1, r0, r1;
    };
    std::vector<Span> spans(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!bounded_[i])
            continue;
        const Box& b = boxes_[i];
        Span s{CellOf(b.minX, originX_, cellWidth_, columns_), CellOf(b.maxX, originX_, cellWidth_, columns_),
               CellOf(b.minY, originY_, cellHeight_, rows_), CellOf(b.maxY, originY_, cellHeight_, rows_)};
        const long long covered = static_cast<long long>(s.c1 - s.c0 + 1) * (s.r1 - s.r0 + 1);
        if (covered > MaxCellsPerEntity) {
            loose_.push_back(i);
            bounded_[i] = 2; // bounded, but not in the grid
            continue;
        }
        spans[i] = s;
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
        if (bounded_[i] != 1)
            continue;
        const Span& s = spans[i];
        for (int r = s.r0; r <= s.r1; ++r) {
            for (int c = s.c0; c <= s.c1; ++c)
                cellItems_[fill[static_cast<std::size_t>(r) * columns_ + c]++] = i;
        }
    }
    // The loose entities in list order, so that merging stays simple.
    std::sort(loose_.begin(), loose_.end());
}

bool SnapIndex::Matches(const EntityList& entities) const
{
    if (!built_ || generation_ != changeCount || entities.size() != entities_.size())
        return false;
    for (std::size_t i = 0; i < entities.size(); ++i) {
        if (entities[i].get() != entities_[i])
            return false;
    }
    return true;
}

bool SnapIndex::SameList(const EntityPtrList& list) const
{
    return list.size() == entities_.size() && std::equal(list.begin(), list.end(), entities_.begin());
}

bool SnapIndex::Overlaps(std::uint32_t index, double minX, double minY, double maxX, double maxY) const
{
    if (!bounded_[index])
        return true;
    const Box& b = boxes_[index];
    return b.minX <= maxX && b.maxX >= minX && b.minY <= maxY && b.maxY >= minY;
}

void SnapIndex::GridCandidates(double minX, double minY, double maxX, double maxY,
                               std::vector<std::uint32_t>& out) const
{
    for (std::uint32_t i : loose_) {
        if (Overlaps(i, minX, minY, maxX, maxY))
            out.push_back(i);
    }
    if (columns_ == 0 || maxX < originX_ || maxY < originY_ || minX > originX_ + cellWidth_ * columns_ ||
        minY > originY_ + cellHeight_ * rows_)
        return;
    const int c0 = CellOf(minX, originX_, cellWidth_, columns_);
    const int c1 = CellOf(maxX, originX_, cellWidth_, columns_);
    const int r0 = CellOf(minY, originY_, cellHeight_, rows_);
    const int r1 = CellOf(maxY, originY_, cellHeight_, rows_);
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            const std::size_t cell = static_cast<std::size_t>(r) * columns_ + c;
            for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                if (Overlaps(cellItems_[k], minX, minY, maxX, maxY))
                    out.push_back(cellItems_[k]);
            }
        }
    }
    // An entity covering several cells was met once in each.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void SnapIndex::Candidates(const EntityPtrList& list, const CVklDrawMode& dm, const CVklPos& point,
                           EntityPtrList& out) const
{
    out.clear();
    const double reach = SnapReach(dm);
    const double minX = point.x - reach;
    const double maxX = point.x + reach;
    const double minY = point.y - reach;
    const double maxY = point.y + reach;
    if (SameList(list)) {
        std::vector<std::uint32_t> found;
        GridCandidates(minX, minY, maxX, maxY, found);
        out.reserve(found.size());
        for (std::uint32_t i : found) {
            if (entities_[i])
                out.push_back(entities_[i]);
        }
        return;
    }
    // Another list (a part of the drawing, or entities the drawing does not
    // hold): each entity by its own box, in the list's order.
    if (positions_.empty() && !entities_.empty()) {
        positions_.reserve(entities_.size());
        for (std::uint32_t i = 0; i < entities_.size(); ++i)
            positions_.emplace(entities_[i], i);
    }
    for (CEntity* entity : list) {
        if (!entity)
            continue;
        const auto found = positions_.find(entity);
        if (found == positions_.end() || Overlaps(found->second, minX, minY, maxX, maxY))
            out.push_back(entity);
    }
}

SnapIndexScope::SnapIndexScope(SnapIndex& index, const TVklGra& document) : previous_(activeIndex)
{
    if (!index.Matches(document.entities))
        index.Build(document.entities);
    activeIndex = &index;
}

SnapIndexScope::~SnapIndexScope()
{
    activeIndex = previous_;
}

const EntityPtrList& SnapCandidates(const EntityPtrList& list, const CVklDrawMode& dm, const CVklPos& point,
                                    EntityPtrList& narrowed)
{
    if (!activeIndex)
        return list;
    activeIndex->Candidates(list, dm, point, narrowed);
    return narrowed;
}

} // namespace vkl
