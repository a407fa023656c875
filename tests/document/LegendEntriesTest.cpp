// The order of a legend's entries.
#include "document/LegendEntries.h"

#include "entities/core/CLine.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using vkl::LegendCandidate;

// Stand-ins for groups and graphics: only the display name and the index
// matter to the order.
class Candidates {
public:
    LegendCandidate Make(const char* name, std::int32_t index)
    {
        CLine& entity = entities_.emplace_back(CVklPos(0, 0), CVklPos(1, 1));
        entity.displayName = QString::fromUtf8(name);
        return {&entity, index};
    }

private:
    std::deque<CLine> entities_;
};

std::vector<QString> Names(const vkl::EntityPtrList& list)
{
    std::vector<QString> names;
    for (const CEntity* e : list)
        names.push_back(e->displayName);
    return names;
}

TEST(LegendEntries, OneEntryPerNameOfEachKindOrderedByIndex)
{
    Candidates c;
    const std::vector<LegendCandidate> groups = {c.Make("塔吊", 2), c.Make("大门", 0), c.Make("塔吊", 0),
                                                 c.Make("围墙", -1)};
    const std::vector<LegendCandidate> graphics = {c.Make("照片", 1), c.Make("塔吊", 0), c.Make("照片", 5)};
    // The second "塔吊" group is dropped (the first one's index 2 counts); a
    // graphic may share a group's name; ties keep groups in front.
    EXPECT_EQ(Names(vkl::OrderLegendEntries(groups, graphics)),
              (std::vector<QString>{QStringLiteral("围墙"), QStringLiteral("大门"), QStringLiteral("塔吊"),
                                    QStringLiteral("照片"), QStringLiteral("塔吊")}));
}

TEST(LegendEntries, EqualIndexesKeepDrawingOrder)
{
    Candidates c;
    const std::vector<LegendCandidate> groups = {c.Make("b", 1), c.Make("a", 1)};
    const std::vector<LegendCandidate> graphics = {c.Make("d", 1), c.Make("c", 0)};
    EXPECT_EQ(
        Names(vkl::OrderLegendEntries(groups, graphics)),
        (std::vector<QString>{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("d")}));
    EXPECT_TRUE(vkl::OrderLegendEntries({}, {}).empty());
}

} // namespace
