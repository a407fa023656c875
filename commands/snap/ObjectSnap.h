// The object snap of the tools: the pointer pulled onto a key point (a grip,
// or the midpoint of a side of a rectangle, polygon or polyline), else onto
// the crossing of two entities under it or onto the one entity under it,
// else onto the foot of the perpendicular from a base point; and the guide
// along the side of a box under the pointer. The snaps draw their markers
// into the context they are given (the window's overlay during mouse moves).
//
// Every helper answers exactly as a scan of its list in list order would;
// while the document window routes a mouse move, a spatial index narrows the
// scan to the entities near the pointer first (SnapIndex.h).
#pragma once

#include "entities/core/CEntity.h"

#include <deque>

class CLine;
class CVklDrawMode;
class CVklPos;

// The common core of CCommand::SnapPoint and CCommand::SnapPointFrom. The
// pointer is the line's end, the base of the perpendicular its start. Returns
// the entity snapped to and its point in `snapped`, or null (`snapped`
// untouched).
CEntity* SnapPointToEntities(const vkl::EntityPtrList& entities, const CVklDrawMode& dm, const CLine& line,
                             CVklPos& snapped);

// The entities whose nearest point accepts the point: rectangles, polylines
// and polygons first (in reverse list order), then the others in list order.
// With two or more, the point moves to the last crossing of the first two
// that lies within the pick tolerance of it (white squares), or stays; with
// exactly one, it moves onto that entity (an hourglass marker).
std::deque<CEntity*> CollectNearEntities(CVklPos& point, const vkl::EntityPtrList& entities, const CVklDrawMode& dm);

// For the first rectangle, flow-chart shape or group (in list order) with a
// side whose line passes near the point: a guide line from the side's first
// corner through the point and an hourglass at the point; true. The point
// itself does not move.
bool SnapToBoxSide(const vkl::EntityPtrList& entities, const CVklDrawMode& dm, const CVklPos& point);
