// The document tells its observers of every change of its entity list, once
// the list holds the change, with the places the change concerns.
#include "document/DocumentObserver.h"
#include "document/TVklGra.h"

#include "entities/core/CLine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Kind = vkl::EntityChange::Kind;

// One notification, copied field by field because the change is handed over by reference. The
// entity pointers serve for comparing addresses; a recorded one may outlive its entity.
struct Heard {
    Kind kind;
    std::size_t index;
    std::size_t to;
    const CEntity* entity;
    // What the list held at that place when the observer heard.
    const CEntity* atIndex;
};

// Keeps the document by reference and reads its list inside the callback, so the document must
// outlive the notifications.
class Recorder : public vkl::DocumentObserver {
public:
    explicit Recorder(const TVklGra& document) : document_(document) {}
    void EntitiesChanged(const vkl::EntityChange& change) override
    {
        const auto& list = document_.Entities();
        const std::size_t place = change.kind == Kind::Moved ? change.to : change.index;
        // The place can lie past the end, as any place does once the list is empty, so it is
        // checked before the list is read.
        const CEntity* at = place < list.size() ? list[place].get() : nullptr;
        if (change.kind == Kind::Removed && change.entity)
            removedLayer = change.entity->layer; // still alive
        heard.push_back({change.kind, change.index, change.to, change.entity, at});
    }
    std::vector<Heard> heard;
    int removedLayer = -1;

private:
    const TVklGra& document_;
};

// The lines share the same points; the layer number tells them apart.
std::unique_ptr<CEntity> Line(int layer)
{
    auto line = std::make_unique<CLine>(CVklPos(0, 0), CVklPos(1, 1));
    line->layer = layer;
    return line;
}

TEST(DocumentObserver, EveryOperationTellsWhatChanged)
{
    TVklGra document;
    Recorder recorder(document);
    document.AddObserver(&recorder);
    CEntity* a = document.AppendEntity(Line(1));
    document.AddEntity(Line(2));
    CEntity* c = document.InsertEntity(1, Line(3)); // a c b
    document.BringToTop(a);                         // c b a
    document.SendToBottom(a);                       // a c b
    document.EntityChanged(c);
    document.DeleteEntity(c); // a b
    document.ClearEntities();

    const std::vector<Heard>& h = recorder.heard;
    // One notification for each of the eight calls, so clearing the two entities left gives a
    // single Reset.
    ASSERT_EQ(h.size(), 8u);
    EXPECT_EQ(h[0].kind, Kind::Inserted);
    EXPECT_EQ(h[0].index, 0u);
    EXPECT_EQ(h[0].atIndex, a);
    EXPECT_EQ(h[2].kind, Kind::Inserted);
    EXPECT_EQ(h[2].index, 1u);
    EXPECT_EQ(h[2].atIndex, c);
    EXPECT_EQ(h[3].kind, Kind::Moved);
    EXPECT_EQ(h[3].index, 0u);
    // The target place counts in the list after the move: a leaves place 0 of three and ends at 2,
    // the last one.
    EXPECT_EQ(h[3].to, 2u);
    EXPECT_EQ(h[3].atIndex, a);
    EXPECT_EQ(h[4].kind, Kind::Moved);
    EXPECT_EQ(h[4].index, 2u);
    EXPECT_EQ(h[4].to, 0u);
    EXPECT_EQ(h[4].atIndex, a);
    EXPECT_EQ(h[5].kind, Kind::Changed);
    EXPECT_EQ(h[5].entity, c);
    EXPECT_EQ(h[6].kind, Kind::Removed);
    EXPECT_EQ(h[6].index, 1u);
    EXPECT_EQ(h[6].entity, c);
    EXPECT_EQ(recorder.removedLayer, 3);
    EXPECT_EQ(h[7].kind, Kind::Reset);
    EXPECT_EQ(document.GetEntityCount(), 0);
}

TEST(DocumentObserver, ObserversStayWithTheDocumentAcrossAShownSnapshot)
{
    TVklGra document;
    document.AddEntity(Line(1));
    document.History().Push(document);
    document.AddEntity(Line(2));
    // Two states, with one entity and with two, so that Undo has an older one to give.
    document.History().Push(document);
    Recorder recorder(document);
    document.AddObserver(&recorder);
    const TVklGra* older = document.History().Undo();
    ASSERT_NE(older, nullptr);
    document.RestoreSnapshot(*older);
    EXPECT_EQ(document.GetEntityCount(), 1);
    // Showing a snapshot leaves the history alone: both pushed states still count.
    EXPECT_EQ(document.History().Count(), 2);
    ASSERT_FALSE(recorder.heard.empty());
    EXPECT_EQ(recorder.heard.back().kind, Kind::Reset);
    document.RemoveObserver(&recorder);
    document.AddEntity(Line(3));
    // Had the removed observer still heard the insertion, the last record would be Inserted.
    EXPECT_EQ(recorder.heard.back().kind, Kind::Reset);
}

} // namespace
