#include "document/UndoHistory.h"

#include "document/TVklGra.h"

#include <algorithm>

namespace vkl {

UndoHistory::UndoHistory() = default;
UndoHistory::~UndoHistory() = default;
UndoHistory::UndoHistory(UndoHistory&&) noexcept = default;
UndoHistory& UndoHistory::operator=(UndoHistory&&) noexcept = default;

void UndoHistory::Push(const TVklGra& document)
{
    std::unique_ptr<TVklGra> copy = document.Clone();
    // The states that were undone can no longer be redone. They go before
    // the oldest is dropped, so that the state the new edit was made on
    // stays among the snapshots.
    const int undone = std::min(position_, Count());
    snapshots_.erase(snapshots_.begin(), snapshots_.begin() + undone);
    while (Count() >= MaxSnapshots)
        snapshots_.pop_back();
    snapshots_.push_front(std::move(copy));
    position_ = 0;
}

const TVklGra* UndoHistory::Undo()
{
    const int count = Count();
    if (count < 2 || position_ >= count)
        return nullptr;
    if (position_ < count - 1)
        ++position_;
    return snapshots_[static_cast<std::size_t>(position_)].get();
}

const TVklGra* UndoHistory::Redo()
{
    const int count = Count();
    if (count < 2 || position_ < 0)
        return nullptr;
    if (position_ > 0)
        --position_;
    return snapshots_[static_cast<std::size_t>(position_)].get();
}

void UndoHistory::Clear()
{
    snapshots_.clear();
    position_ = 0;
}

} // namespace vkl
