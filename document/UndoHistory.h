// The undo history of a document: whole-document snapshots, newest first,
// and the position of the state shown.
//
// Every finished edit pushes a copy of the document as it now is. Undo steps
// towards older snapshots and redo back towards newer ones; the snapshot at
// the new position is the state to show. At most MaxSnapshots are kept: the
// oldest goes when a new one would pass the limit. An edit made after undoing
// drops the states that were undone (they can no longer be redone), and it
// drops them before the oldest is dropped, so that the state the edit was
// made on stays among the snapshots.
#pragma once

#include <deque>
#include <memory>

class TVklGra;

namespace vkl {

class UndoHistory {
public:
    static constexpr int MaxSnapshots = 10;

    UndoHistory();
    ~UndoHistory();
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;
    UndoHistory(UndoHistory&&) noexcept;
    UndoHistory& operator=(UndoHistory&&) noexcept;

    // Keeps a copy of the document (its clone: no file name, selection or
    // hot entity) as the newest state, which becomes the one shown.
    void Push(const TVklGra& document);
    // The snapshot to show after one step back or forward; null when there
    // is nothing to step over (fewer than two snapshots). At the oldest (or
    // newest) end the step stays there and gives that snapshot again.
    const TVklGra* Undo();
    const TVklGra* Redo();

    int Count() const { return static_cast<int>(snapshots_.size()); }
    // 0 shows the newest snapshot, Count() - 1 the oldest.
    int Position() const { return position_; }
    // The newest snapshot; the history must not be empty.
    TVklGra& Newest() { return *snapshots_.front(); }
    void Clear();

private:
    std::deque<std::unique_ptr<TVklGra>> snapshots_; // newest first
    int position_ = 0;
};

} // namespace vkl
