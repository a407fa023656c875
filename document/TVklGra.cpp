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
    titleBlock.MergeCells(1, 0, 3, 0);
    titleBlock.MergeCells(1, 1, 3, 1);
    BuildBlock(countersignBlock, CountersignBlockRows);
}

TVklGra::~TVklGra()
{
    // The pointers into the list go first, then the entities in list order.
    selection.clear();
    hotEntity = nullptr;
    for (auto& entity : entities)
        entity.reset();
}

TVklGra::TVklGra(TVklGra&&) noexcept = default;
TVklGra& TVklGra::operator=(TVklGra&&) noexcept = default;

std::unique_ptr<TVklGra> TVklGra::Clone() const
{
    auto copy = std::make_unique<TVklGra>();
    CopyDocument(*copy, *this);
    return copy;
}

void TVklGra::RestoreSnapshot(const TVklGra& snapshot)
{
    std::unique_ptr<TVklGra> restored = snapshot.Clone();
    restored->fileName = fileName;
    // The snapshot lives in the history: the history moves over whole.
    restored->history_ = std::move(history_);
    *this = std::move(*restored);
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
    destination.selection.clear();
    destination.hotEntity = nullptr;
    destination.entities.clear();
    destination.entities.reserve(source.entities.size());
    for (const auto& entity : source.entities) {
        if (entity)
            destination.entities.push_back(entity->Clone());
    }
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
        entities.push_back(std::move(entity));
        modified = 1;
    }
    return GetEntityCount();
}

std::int32_t TVklGra::FindEntity(const CEntity* entity) const
{
    if (!entity)
        return -1;
    const auto it = std::find_if(entities.begin(), entities.end(),
                                 [entity](const std::unique_ptr<CEntity>& e) { return e.get() == entity; });
    return it == entities.end() ? -1 : static_cast<std::int32_t>(it - entities.begin());
}

void TVklGra::DeleteEntity(CEntity* entity)
{
    const std::int32_t index = FindEntity(entity);
    if (index < 0)
        return;
    // Every occurrence leaves the selection: none may point at a destroyed entity.
    std::erase(selection, entity);
    if (hotEntity == entity)
        hotEntity = nullptr;
    entities.erase(entities.begin() + index);
}

void TVklGra::BringToTop(CEntity* entity)
{
    const std::int32_t index = FindEntity(entity);
    if (index < 0)
        return;
    const auto it = entities.begin() + index;
    std::rotate(it, it + 1, entities.end());
}

void TVklGra::SendToBottom(CEntity* entity)
{
    const std::int32_t index = FindEntity(entity);
    if (index < 0)
        return;
    const auto it = entities.begin() + index;
    std::rotate(entities.begin(), it, it + 1);
}

const TLayerItem* TVklGra::FindLayer(std::int32_t number) const
{
    const auto it =
        std::find_if(layers.begin(), layers.end(), [number](const TLayerItem& row) { return row.number == number; });
    return it == layers.end() ? nullptr : &*it;
}

bool TVklGra::IsLayerVisible(std::int32_t number) const
{
    const TLayerItem* row = FindLayer(number);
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
        if (entity && !FindLayer(entity->layer))
            layers.push_back(TLayerItem{LayerStateText(LayerEditable), entity->layer});
    }
}
