// The deep-copying owner: a copy owns its own clone, assignment replaces what
// was held with a clone, and an empty holder copies as empty.
#include "foundation/base/ClonedPtr.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Holds a vector whose copying is forbidden at the type level, so a holder can duplicate it just
// through the clone function given as its template argument. The tests tell clones from moves by
// comparing addresses and by the clone counter.
struct Tile {
    std::vector<int> cells;
    explicit Tile(std::vector<int> c) : cells(std::move(c)) {}
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;
};

// Shared by the tests, so each one sets it to zero before it starts counting.
int clones = 0;

// Reads the cells from the source and builds a new tile, as the copy constructor is deleted.
std::unique_ptr<Tile> CloneTile(const Tile& source)
{
    ++clones;
    return std::make_unique<Tile>(source.cells);
}

using TileHolder = vkl::ClonedPtr<Tile, &CloneTile>;

TEST(ClonedPtr, CopiesOwnTheirOwnClone)
{
    clones = 0;
    TileHolder a = std::make_unique<Tile>(std::vector<int>{1, 2, 3});
    TileHolder b(a);
    ASSERT_TRUE(b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(b->cells, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(clones, 1);
    a->cells.push_back(4);
    EXPECT_EQ(b->cells.size(), 3U) << "the copy shares nothing with its source";
    // The clone must outlive the tile it was made from.
    a.reset();
    EXPECT_EQ(b->cells, (std::vector<int>{1, 2, 3}));
}

TEST(ClonedPtr, AssignmentReplacesWithAClone)
{
    clones = 0;
    TileHolder a = std::make_unique<Tile>(std::vector<int>{7});
    TileHolder b = std::make_unique<Tile>(std::vector<int>{8, 9});
    b = a;
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(b->cells, (std::vector<int>{7}));
    // The address is kept because a self-assignment that cloned would still hold equal cells, but
    // at another place.
    Tile* const held = b.get();
    b = b; // self-assignment keeps what is held, without cloning
    EXPECT_EQ(b.get(), held);
    // One clone for b = a and none for the self-assignment.
    EXPECT_EQ(clones, 1);
    b = TileHolder();
    EXPECT_TRUE(b == nullptr);
}

TEST(ClonedPtr, EmptyCopiesAsEmptyAndMovesDoNotClone)
{
    clones = 0;
    const TileHolder empty;
    const TileHolder copy(empty);
    EXPECT_TRUE(copy == nullptr);
    TileHolder a = std::make_unique<Tile>(std::vector<int>{5});
    Tile* const held = a.get();
    TileHolder moved(std::move(a));
    // A move hands over the very same tile, so the address stays and the counter remains at zero.
    EXPECT_EQ(moved.get(), held);
    EXPECT_EQ(clones, 0);
}

} // namespace
