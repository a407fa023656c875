#include "document/LegendEntries.h"

#include <QSet>

#include <algorithm>

namespace vkl {

namespace {

// The first candidate of each display name, in the given order.
void AppendFirstOfEachName(const std::vector<LegendCandidate>& candidates, std::vector<LegendCandidate>& out)
{
    QSet<QString> seen;
    for (const LegendCandidate& candidate : candidates) {
        if (!candidate.entity || seen.contains(candidate.entity->displayName))
            continue;
        seen.insert(candidate.entity->displayName);
        out.push_back(candidate);
    }
}

} // namespace

EntityPtrList OrderLegendEntries(const std::vector<LegendCandidate>& groups,
                                 const std::vector<LegendCandidate>& graphics)
{
    std::vector<LegendCandidate> entries;
    AppendFirstOfEachName(groups, entries);
    AppendFirstOfEachName(graphics, entries);
    // A stable order by index: ties keep drawing order, and the groups, which
    // come first, stay in front of graphics of the same index.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LegendCandidate& a, const LegendCandidate& b) { return a.legendIndex < b.legendIndex; });
    EntityPtrList result;
    result.reserve(entries.size());
    for (const LegendCandidate& entry : entries)
        result.push_back(entry.entity);
    return result;
}

} // namespace vkl
