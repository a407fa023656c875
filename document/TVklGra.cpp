// TVklGra: construction, copy, the entity list and the layer table.
#include "document/TVklGra.h"

#include "document/DocumentEntityClasses.h"

#include "foundation/io/StreamIO.h"

#include <algorithm>

namespace {

constexpr double BlockColumnWidth = 20.0; // mm
constexpr double BlockRowHeight = 6.0;
constexpr int BlockColumns = 4;
constexpr int TitleBlockRows = 4;
constexpr int CountersignBlockRows = 1;

// Appends to what the grid already holds, so it expects a fresh block. With 4 columns of 20 mm and
// rows of 6 mm the title block comes to 80 × 24 mm, the countersign block to 80 × 6 mm.
void BuildBlock(TVklGrid& block, int rows)
{
    // Columns first, so that every new cell holds one empty line.
    for (int c = 0; c < BlockColumns; ++c)
        block.AddColumn(BlockColumnWidth);
    for (int r = 0; r < rows; ++r)
        block.AddRow(BlockRowHeight);
}

} // namespace

TVklGra::TVklGra()
{
    // A document reads tables from its files: the factory must know them.
    vkl::RegisterDocumentEntityClasses();
    BuildBlock(titleBlock, TitleBlockRows);
    // Corners are given as column, row, column, row, both inclusive: columns 1 to 3 of row 0
    // become one cell 60 mm wide.
    titleBlock.MergeCells(1, 0, 3, 0);
    titleBlock.MergeCells(1, 1, 3, 1);
    BuildBlock(countersignBlock, CountersignBlockRows);
}

TVklGra::~TVklGra()
{
    // The pointers into the list go first, then the entities in list order.
    selection.clear();
    hotEntity = nullptr;
    // A vector does not promise the order in which it destroys its elements, so the loop fixes it.
    for (auto& entity : entities)
        entity.reset();
}

// The entities keep their addresses when the list moves, so selection and hot entity pointers stay
// valid in the receiving document. History and observers move along too, and nobody is notified;
// TakeContent handles both matters.
TVklGra::TVklGra(TVklGra&&) noexcept = default;
TVklGra& TVklGra::operator=(TVklGra&&) noexcept = default;

std::unique_ptr<TVklGra> TVklGra::Clone() const
{
    // The constructor has already built default blocks here; CopyDocument then overwrites them.
    // The new document has no observers, so the copy's notification reaches only its own snap
    // index.
    auto copy = std::make_unique<TVklGra>();
    CopyDocument(*copy, *this);
    return copy;
}

void TVklGra::RestoreSnapshot(const TVklGra& snapshot)
{
    // Works on a clone, because the content is moved out below and the snapshot must stay whole
    // for another restore.
    std::unique_ptr<TVklGra> restored = snapshot.Clone();
    // Clone leaves the file name empty; without this line the move would wipe the document's own.
    restored->fileName = fileName;
    TakeContent(std::move(*restored));
}

void TVklGra::TakeContent(TVklGra&& other)
{
    // The history may hold the snapshot `other` was made from: it moves over
    // whole, and so do the observers.
    other.history_ = std::move(history_);
    other.observers_ = std::move(observers_);
    *this = std::move(other);
    // The index arrived with the other document's content, so it is emptied before the Reset goes
    // out. Observers hear only once everything is in place.
    snapIndex_.Clear();
    Notify({vkl::EntityChange::Kind::Reset});
}

void CopyDocument(TVklGra& destination, const TVklGra& source)
{
    destination.modified = source.modified;
    destination.hasFile = source.hasFile;
    destination.paperWidth = source.paperWidth;
    destination.paperHeight = source.paperHeight;
    destination.backgroundColor = source.backgroundColor;
    destination.displayUnit = source.displayUnit;
    destination.settings = source.settings;
    destination.layers = source.layers;
    // Pointers into the list are dropped before the entities they point to are destroyed.
    destination.selection.clear();
    destination.hotEntity = nullptr;
    destination.entities.clear();
    destination.entities.reserve(source.entities.size());
    for (const auto& entity : source.entities) {
        // Empty slots are skipped, so the copy can hold fewer entries than the source.
        if (entity)
            destination.entities.push_back(entity->Clone());
    }
    // Covers the entity list only: the blocks and print settings are copied after it, without a
    // further notification.
    destination.Notify({vkl::EntityChange::Kind::Reset});
    destination.titleBlock.Assign(source.titleBlock);
    destination.countersignBlock.Assign(source.countersignBlock);
    destination.printSettings = source.printSettings;
}

std::int32_t TVklGra::GetEntityCount() const
{
    return vkl::StoredCount(entities.size());
}

std::int32_t TVklGra::GetSelectionCount() const
{
    return vkl::StoredCount(selection.size());
}

std::int32_t TVklGra::AddEntity(std::unique_ptr<CEntity> entity)
{
    if (entity) {
        AppendEntity(std::move(entity));
        modified = 1;
    }
    return GetEntityCount();
}

CEntity* TVklGra::InsertEntity(std::size_t index, std::unique_ptr<CEntity> entity)
{
    if (!entity)
        return nullptr;
    // The clamped value is also what observers receive: index 9 in a list of 4 becomes 4.
    index = std::min(index, entities.size());
    // Taken before the move, which leaves the parameter null.
    CEntity* added = entity.get();
    entities.insert(entities.begin() + static_cast<std::ptrdiff_t>(index), std::move(entity));
    Notify({vkl::EntityChange::Kind::Inserted, index, 0, added});
    return added;
}

CEntity* TVklGra::AppendEntity(std::unique_ptr<CEntity> entity)
{
    return InsertEntity(entities.size(), std::move(entity));
}

void TVklGra::ReserveEntities(std::size_t count)
{
    entities.reserve(entities.size() + count);
}

void TVklGra::ClearEntities()
{
    selection.clear();
    hotEntity = nullptr;
    entities.clear();
    Notify({vkl::EntityChange::Kind::Reset});
}

// The list is not searched: any non-null pointer goes out with index 0, so a receiver must go by
// the pointer, not the index.
void TVklGra::EntityChanged(const CEntity* entity)
{
    if (entity)
        Notify({vkl::EntityChange::Kind::Changed, 0, 0, entity});
}

void TVklGra::EntitiesChanged(const vkl::EntityPtrList& changed)
{
    for (const CEntity* entity : changed)
        EntityChanged(entity);
}

void TVklGra::AllEntitiesChanged()
{
    Notify({vkl::EntityChange::Kind::AllChanged});
}

void TVklGra::AddObserver(vkl::DocumentObserver* observer)
{
    // A second registration is ignored, so an observer hears each change once.
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void TVklGra::RemoveObserver(vkl::DocumentObserver* observer)
{
    std::erase(observers_, observer);
}

void TVklGra::Notify(const vkl::EntityChange& change)
{
    // Called after the list has changed. The index follows first, so an observer that queries it
    // during its call finds this change already handed over.
    snapIndex_.Follow(change, entities);
    // A copy: an observer may remove itself while it hears.
    const std::vector<vkl::DocumentObserver*> observers = observers_;
    // An observer removed by another one during this round is still called from the copy, so it
    // must outlive the round. One added meanwhile hears from the next change on.
    for (vkl::DocumentObserver* observer : observers)
        observer->EntitiesChanged(change);
}

std::int32_t TVklGra::FindEntity(const CEntity* entity) const
{
    // Without this test a null argument would match an empty slot.
    if (!entity)
        return -1;
    const auto it = std::find_if(entities.begin(), entities.end(),
                                 [entity](const std::unique_ptr<CEntity>& e) { return e.get() == entity; });
    return it == entities.end() ? -1 : static_cast<std::int32_t>(it - entities.begin());
}

void TVklGra::DeleteEntity(CEntity* entity)
{
    // The modified flag is left alone here, as in the two reordering methods; setting it is up to
    // the caller.
    const std::int32_t index = FindEntity(entity);
    if (index < 0)
        return;
    // Every occurrence leaves the selection: none may point at a destroyed entity.
    std::erase(selection, entity);
    if (hotEntity == entity)
        hotEntity = nullptr;
    // Taken out first, told, then destroyed.
    const std::unique_ptr<CEntity> removed = std::move(entities[static_cast<std::size_t>(index)]);
    entities.erase(entities.begin() + index);
    // The index is the place held before removal. The entity is still alive while observers hear,
    // and is destroyed when this function returns.
    Notify({vkl::EntityChange::Kind::Removed, static_cast<std::size_t>(index), 0, removed.get()});
}

void TVklGra::BringToTop(CEntity* entity)
{
    const std::int32_t index = FindEntity(entity);
    if (index < 0)
        return;
    const auto it = entities.begin() + index;
    // Moves one entity and keeps the order of the rest: with B at index 1, A B C D becomes A C D
    // B.
    std::rotate(it, it + 1, entities.end());
    Notify({vkl::EntityChange::Kind::Moved, static_cast<std::size_t>(index), entities.size() - 1, it->get()});
}

void TVklGra::SendToBottom(CEntity* entity)
{
    const std::int32_t index = FindEntity(entity);
    if (index < 0)
        return;
    const auto it = entities.begin() + index;
    // With C at index 2, A B C D becomes C A B D; entities behind the old place do not shift.
    std::rotate(entities.begin(), it, it + 1);
    Notify({vkl::EntityChange::Kind::Moved, static_cast<std::size_t>(index), 0, entities.front().get()});
}

// The first row wins when a number occurs twice. The pointer leads into the layer table and is
// void once rows are added or removed.
const TLayerItem* TVklGra::FindLayer(std::int32_t number) const
{
    const auto it =
        std::find_if(layers.begin(), layers.end(), [number](const TLayerItem& row) { return row.number == number; });
    return it == layers.end() ? nullptr : &*it;
}

bool TVklGra::IsLayerVisible(std::int32_t number) const
{
    const TLayerItem* row = FindLayer(number);
    // A layer without a row counts as visible, and so does every state other than hidden.
    return !row || LayerStateFromText(*row) != LayerHidden;
}

std::int32_t TVklGra::GetEntityLayerState(const CEntity& entity) const
{
    const TLayerItem* row = FindLayer(entity.layer);
    return row ? LayerStateFromText(*row) : LayerEditable;
}

void TVklGra::AddMissingLayers()
{
    for (const auto& entity : entities) {
        // The search includes rows added by this loop, so entities on layers 2, 2 and 5 with no
        // rows yet add just two, 2 then 5.
        if (entity && !FindLayer(entity->layer))
            layers.push_back(TLayerItem{LayerStateText(LayerEditable), entity->layer});
    }
}
