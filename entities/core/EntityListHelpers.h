// Free functions over entities, entity lists and point lists shared by the
// tools and the container entities: the box of a list, hit and grip tests over
// a list, the 45° constraint and line snaps of the pointer, comparison and
// chaining helpers, the two side outlines of a centre line and the vertex
// alignment searches. None of them keeps state or takes ownership, except
// DeleteEntitiesInList.
#pragma once

#include "entities/core/CEntity.h"

#include <cstdint>
#include <vector>

class CBoundRect;
class CVklDrawMode;

// Angle within which the pointer is pulled onto a snap direction: 4 degrees.
extern const double AngleSnapTolerance;

// The box of all entities of the list. Absent entries and entities that have
// no box (whose GetBoundRect leaves the box untouched) are skipped; when no
// entity has a box, the box is left as the caller set it.
void GetEntitiesBoundRect(const vkl::EntityList& list, CBoundRect& box);
void GetEntitiesBoundRect(const vkl::EntityPtrList& list, CBoundRect& box);

// True as soon as one entity accepts the point (in list order).
bool HitTestInList(const vkl::EntityList& list, const CVklDrawMode& dm, const CVklPos& point, double tolerance);
bool HitTestInList(const vkl::EntityPtrList& list, const CVklDrawMode& dm, const CVklPos& point, double tolerance);
// True as soon as one entity reports a grip; that entity has written it out.
bool GetGripAtInList(const vkl::EntityList& list, const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip,
                     double tolerance);
bool GetGripAtInList(const vkl::EntityPtrList& list, const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip,
                     double tolerance);
// Deletes every entity of the list; the entries become null, the length stays.
void DeleteEntitiesInList(vkl::EntityList& list);

// Both absent is equal, one absent unequal, else a's IsEqual(b).
bool EntitiesEqual(const CEntity* a, const CEntity* b);
// The same length and EntitiesEqual at every position.
bool EntityListsEqual(const vkl::EntityList& a, const vkl::EntityList& b);
// A clone of every present entity, in order, owned by the caller: how the
// containers and the pattern brush take entities in.
vkl::EntityList CloneEntities(const vkl::EntityList& list);
vkl::EntityList CloneEntities(const vkl::EntityPtrList& list);
// 1 when a's start meets b's start or end, −1 when a's end does, else 0.
std::int32_t GetJoinEnd(const CEntity& a, const CEntity& b);

// Pulls the point onto the nearest multiple of 45° from the base when it lies
// within AngleSnapTolerance of one; true when it moved.
bool SnapDirection45(const CVklPos& base, CVklPos& point);
// Pulls the point onto the direction `angle` from the base when its own
// direction lies within the tolerance (the angles are not wrapped).
bool SnapToDirection(const CVklPos& base, double angle, CVklPos& point, double angleTolerance);
// Pulls the point onto the line through the base at `angle` when it lies
// within 4.5 screen pixels of it.
bool SnapToLineAtAngle(const CVklPos& base, double angle, CVklPos& point, const CVklDrawMode& dm);
// The same for the line through the base and the direction point.
bool SnapToLineThrough(const CVklPos& base, const CVklPos& directionPoint, CVklPos& point, const CVklDrawMode& dm);

// The two side outlines of a centre line at half the spacing on either side:
// `right` on the right of the direction, `left` symmetric about each vertex.
void OffsetPointList(const std::vector<CVklPos>& centre, std::vector<CVklPos>& right, std::vector<CVklPos>& left,
                     double spacing, bool closed);

// The first vertex other than the point itself that lies within the tolerance
// (pixels) of the horizontal (vertical) through the point; nullptr when none.
const CVklPos* FindVertexOnHorizontal(const CVklDrawMode& dm, const std::vector<CVklPos>& vertices,
                                      const CVklPos& point, double tolerance);
const CVklPos* FindVertexOnVertical(const CVklDrawMode& dm, const std::vector<CVklPos>& vertices, const CVklPos& point,
                                    double tolerance);
