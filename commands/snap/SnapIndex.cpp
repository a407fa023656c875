#include "commands/snap/SnapIndex.h"

#include "document/TVklGra.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"

#include <cmath>

namespace vkl {

namespace {

// What the reach covers (see SnapReach): the rotation grip of the box family
// lies this many pick tolerances (device millimetres at the context's scale)
// beyond the box; a query point is caught within one pick tolerance (screen
// pixels) of what it hits; and a quarter more on top.
constexpr double RotationGripTolerances = 1.5;
constexpr double ReachMargin = 1.25;

const SnapIndex* activeIndex = nullptr;

} // namespace

double SnapReach(const CVklDrawMode& dm)
{
    return ReachMargin * dm.PickTolerancePx *
           (RotationGripTolerances * std::fabs(dm.scale) + std::fabs(dm.WorldPerPixel()));
}

SnapIndexScope::SnapIndexScope(const TVklGra& document) : SnapIndexScope(document.EntitySnapIndex(), document) {}

SnapIndexScope::SnapIndexScope(SnapIndex& index, const TVklGra& document) : previous_(activeIndex)
{
    if (!index.Matches(document.Entities()))
        index.Build(document.Entities());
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
    activeIndex->Candidates(list, SnapReach(dm), point, narrowed);
    return narrowed;
}

} // namespace vkl
