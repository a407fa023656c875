// Picking and snapping over lists of entities for the interactive tools:
// the entity with a grip or a segment under the pointer, the perpendicular
// foot on a segment, key points (grips of every entity first, then side
// midpoints) and the polyline that owns a vertex. No state is kept; absent
// entries are skipped; the entities returned are not owned by the caller.
#pragma once

#include "entities/core/CEntity.h"
// MakeFilletArc, the arc that rounds the corner between two legs.
#include "entities/shapes/FilletArc.h"

#include <memory>

class CArc;

// The first entity whose GetGripAt (pick tolerance) reports a grip; the grip
// goes to `grip`.
CEntity* PickGripInList(const vkl::EntityList& list, const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip);
CEntity* PickGripInList(const vkl::EntityPtrList& list, const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip);

// The first entity whose HitSegment accepts the point; the segment's ends go
// to `first` and `second`.
CEntity* PickSegmentInList(const vkl::EntityList& list, const CVklDrawMode& dm, const CVklPos& point, double tolerance,
                           CVklPos& first, CVklPos& second);
CEntity* PickSegmentInList(const vkl::EntityPtrList& list, const CVklDrawMode& dm, const CVklPos& point,
                           double tolerance, CVklPos& first, CVklPos& second);

// The foot of the perpendicular from `base` on the segment under the cursor
// of the first entity that has one, when the foot lies on that segment.
CEntity* SnapPerpendicularInList(const CVklPos& base, const CVklPos& cursor, const vkl::EntityList& list,
                                 const CVklDrawMode& dm, double tolerance, CVklPos& foot);
CEntity* SnapPerpendicularInList(const CVklPos& base, const CVklPos& cursor, const vkl::EntityPtrList& list,
                                 const CVklDrawMode& dm, double tolerance, CVklPos& foot);

// Pulls the point onto the first grip of any entity; failing that onto the
// first side midpoint of a rectangle, polygon or polyline. None: unchanged.
CEntity* SnapKeyPointInList(const vkl::EntityList& list, const CVklDrawMode& dm, CVklPos& point);
CEntity* SnapKeyPointInList(const vkl::EntityPtrList& list, const CVklDrawMode& dm, CVklPos& point);

// The first polyline-like entity (polyline, word line, polygon, double
// line, edge line, railway, wide arrow, connector) with a vertex at the
// point. Bézier and spline curves and roads are not among them.
CEntity* FindPolylineWithVertex(const vkl::EntityList& list, const CVklPos& point);
CEntity* FindPolylineWithVertex(const vkl::EntityPtrList& list, const CVklPos& point);
