// The order of a legend's entries: the drawing's groups and graphics, one of
// each kind per display name, by their legend index.
#pragma once

#include "entities/core/CEntity.h"

#include <cstdint>
#include <vector>

namespace vkl {

struct LegendCandidate {
    CEntity* entity = nullptr;
    std::int32_t legendIndex = -1;
};

// Keeps the first group of each display name and the first graphic of each
// display name (both lists in drawing order), then orders them by legend
// index, ascending; entries with the same index keep their order, groups in
// front of graphics. Entries below 0 stay in the list (the legend skips
// them).
EntityPtrList OrderLegendEntries(const std::vector<LegendCandidate>& groups,
                                 const std::vector<LegendCandidate>& graphics);

} // namespace vkl
