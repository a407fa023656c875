// What the entity core and the shapes need of the two containers, the group
// and the compound polyline, whose classes stand above them: made through
// these functions, defined beside the factory (entities/EntityFactory.cpp),
// so that no lower folder includes a container class.
#pragma once

#include "entities/core/CEntity.h"

#include <memory>

class CVklDrawMode;

// A new open compound polyline in the default style whose children are the
// pieces, in order: taken over, not copied (absent entries are dropped).
std::unique_ptr<CEntity> CreateCompoundPolyline(vkl::EntityList pieces);

// Clones of the entities fitted as a group is placed into a rectangle: moved
// so that the top-left corner of their box lies on `topLeft`, then scaled
// uniformly about it so that the box reaches `bottomRight` along the axis
// that comes first. Owned by the caller.
vkl::EntityList FitEntitiesIntoRect(const vkl::EntityList& entities, const CVklDrawMode& dm, const CVklPos& topLeft,
                                    const CVklPos& bottomRight);
