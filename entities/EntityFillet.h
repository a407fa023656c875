// Joining two picked polylines or spline curves with an arc through a third
// point (the fillet tool). The work is done on clones: the picked entities
// are never changed. Every list returned is owned by the caller; an empty
// list means that no join is possible, and then every clone made on the way
// has been deleted. A spline takes part through its control polygon.
#pragma once

#include "entities/core/CEntity.h"

#include <memory>

// The join of entity 1 picked at pick1 and entity 2 picked at pick2 with an
// arc through `third`: at vertices when a pick lies on a vertex or segment
// midpoint, else at the corner of the two picked segments. Only polylines
// (type 9) and spline curves (type 23) take part. The leading pointer is
// not used.
vkl::EntityList FilletTwoEntities(const void* unused, const CEntity& entity1, const CVklPos& pick1,
                                  const CEntity& entity2, const CVklPos& pick2, const CVklPos& third,
                                  const CVklDrawMode& dm);

// The join at vertices: [arc, clone 1, clone 2] with the arc from the grip
// under pick 1 (or pick 1 itself) to the grip under pick 2 (or pick 2), or
// empty, leaving the clones to the caller, when neither pick lies on a grip.
vkl::EntityList FilletAtVertices(std::unique_ptr<CEntity>& clone1, const CVklPos& pick1,
                                 std::unique_ptr<CEntity>& clone2, const CVklPos& pick2, const CVklPos& third,
                                 const CVklDrawMode& dm);

// The join at the corner of the picked segments: each clone is trimmed from
// its pick towards the corner; the result is [part cut off 1, clone 1, part
// cut off 2, clone 2, arc] without the absent parts, or empty (clones
// deleted) when the segments give no corner.
vkl::EntityList FilletAtSegments(const void* unused, std::unique_ptr<CEntity> clone1, const CVklPos& pick1,
                                 std::unique_ptr<CEntity> clone2, const CVklPos& pick2, const CVklPos& third,
                                 const CVklDrawMode& dm);

// The intersection of the lines of the two segments under the picks; false
// when a pick lies on no segment or the segments are parallel.
bool CornerOfPickedSegments(const CVklPos& pick1, const CEntity& entity1, const CVklPos& pick2, const CEntity& entity2,
                            CVklPos& corner, const CVklDrawMode& dm);
