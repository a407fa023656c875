/*
 * Walks a list of entities and returns the first one that offers a grip, segment, snap point or
 * vertex at a given place, or null. Each search is written once as a template; the exported pairs
 * pass it one of two list types, and Raw reduces owned and plain items alike to a plain pointer.
 * The geometry comes from the entities themselves and from the shared segment functions. List
 * order decides between overlapping entities, and null items are skipped. A returned pointer
 * carries no ownership.
 */
#include "entities/lists/EntityPicking.h"

#include "entities/core/CBreakLine.h"
#include "entities/core/CPolygon.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CArc.h"
#include "entities/shapes/CRectangle.h"

#include "entities/core/PolylineGeometry.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/geometry/ShapeQueries.h"

#include <algorithm>
#include <array>

namespace {

CEntity* Raw(const std::unique_ptr<CEntity>& entity)
{
    return entity.get();
}

CEntity* Raw(CEntity* entity)
{
    return entity;
}

template <class List> CEntity* PickGrip(const List& list, const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip)
{
    for (const auto& item : list) {
        CEntity* entity = Raw(item);
        // The nearest grip is not sought: the first entity that reports anything but GripNone ends
        // the search.
        if (entity && entity->GetGripAt(dm, point, grip, dm.PickTolerancePx) != GripNone)
            return entity;
    }
    return nullptr;
}

template <class List>
CEntity* PickSegment(const List& list, const CVklDrawMode& dm, const CVklPos& point, double tolerance, CVklPos& first,
                     CVklPos& second)
{
    for (const auto& item : list) {
        CEntity* entity = Raw(item);
        // The two end points belong to the returned entity and have a meaning only when the result
        // is not null.
        if (entity && entity->HitSegment(dm, point, tolerance, first, second))
            return entity;
    }
    return nullptr;
}

template <class List>
CEntity* SnapPerpendicular(const CVklPos& base, const CVklPos& cursor, const List& list, const CVklDrawMode& dm,
                           double tolerance, CVklPos& foot)
{
    CVklPos p1;
    CVklPos p2;
    // Only the first entity hit at the cursor is considered; if its foot fails below, no other
    // entity is tried.
    CEntity* entity = PickSegment(list, dm, cursor, tolerance, p1, p2);
    if (!entity)
        return nullptr;
    const CVklPos f = vkl::SlopeFormFoot({p1, p2}, base);
    // The foot must lie on the picked segment but may be far from the cursor. On (0,0)–(10,0),
    // base (4,5) gives (4,0); base (20,5) gives (20,0), 10 units past the end, and is refused
    // unless the tolerance reaches that far.
    if (!vkl::SegmentHitTest(p1, p2, dm, f, tolerance))
        return nullptr;
    foot = f;
    return entity;
}

// The side midpoint under the point for the kinds that offer one.
bool SideMidpointOf(const CEntity& entity, const CVklDrawMode& dm, const CVklPos& point, CVklPos& midpoint)
{
    // The type code chooses the query and the cast confirms the class, so an entity whose code
    // does not match its class yields false instead of being read as the wrong type. Under any
    // other code an entity offers no side midpoint, even if it derives from one of these classes.
    switch (entity.GetType()) {
    case vkl::TypeRectangle:
        if (const auto* box = dynamic_cast<const CRectangle*>(&entity))
            return box->NearSideMidpoint(dm, point, midpoint);
        return false;
    case vkl::TypePolygon:
        if (const auto* polygon = dynamic_cast<const CPolygon*>(&entity))
            return polygon->GetSegmentMidpointAt(dm, point, midpoint);
        return false;
    case vkl::TypeBreakLine:
        if (const auto* polyline = dynamic_cast<const CBreakLine*>(&entity))
            return polyline->GetSegmentMidpointAt(dm, point, midpoint);
        return false;
    default:
        return false;
    }
}

template <class List> CEntity* SnapKeyPoint(const List& list, const CVklDrawMode& dm, CVklPos& point)
{
    // Grips of the whole list are tried before any side midpoint, so a grip on a late entity beats
    // a midpoint on an early one.
    for (const auto& item : list) {
        CEntity* entity = Raw(item);
        CVklPos key;
        if (entity && entity->GetGripAt(dm, CVklPos(point), key, dm.PickTolerancePx) != GripNone) {
            // The point is both input and result. It is overwritten only when a key point is
            // found, so a null return leaves it as it came.
            point = key;
            return entity;
        }
    }
    for (const auto& item : list) {
        CEntity* entity = Raw(item);
        CVklPos midpoint;
        if (entity && SideMidpointOf(*entity, dm, point, midpoint)) {
            point = midpoint;
            return entity;
        }
    }
    return nullptr;
}

// The kinds whose vertices the move tool may drag together.
constexpr std::array<std::int32_t, 8> PolylineKinds{vkl::TypeBreakLine,   vkl::TypeZBreakLine,  vkl::TypePolygon,
                                                    vkl::TypeDBbreakLine, vkl::TypeBYBreakLine, vkl::TypeTielu,
                                                    vkl::TypeArrowDBLine, vkl::TypeFlowLine};

template <class List> CEntity* FindPolyline(const List& list, const CVklPos& point)
{
    for (const auto& item : list) {
        CEntity* entity = Raw(item);
        // Checking the code first saves the cast for other kinds and leaves out a class that
        // derives from CBreakLine but is not listed.
        if (!entity || std::find(PolylineKinds.begin(), PolylineKinds.end(), entity->GetType()) == PolylineKinds.end())
            continue;
        const auto* polyline = dynamic_cast<const CBreakLine*>(entity);
        // No draw mode reaches this search, so the match takes no account of the zoom or the pick
        // tolerance.
        if (polyline && polyline->HasVertex(point))
            return entity;
    }
    return nullptr;
}

} // namespace

CEntity* PickGripInList(const vkl::EntityList& list, const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip)
{
    return PickGrip(list, dm, point, grip);
}

CEntity* PickGripInList(const vkl::EntityPtrList& list, const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip)
{
    return PickGrip(list, dm, point, grip);
}

CEntity* PickSegmentInList(const vkl::EntityList& list, const CVklDrawMode& dm, const CVklPos& point, double tolerance,
                           CVklPos& first, CVklPos& second)
{
    return PickSegment(list, dm, point, tolerance, first, second);
}

CEntity* PickSegmentInList(const vkl::EntityPtrList& list, const CVklDrawMode& dm, const CVklPos& point,
                           double tolerance, CVklPos& first, CVklPos& second)
{
    return PickSegment(list, dm, point, tolerance, first, second);
}

CEntity* SnapPerpendicularInList(const CVklPos& base, const CVklPos& cursor, const vkl::EntityList& list,
                                 const CVklDrawMode& dm, double tolerance, CVklPos& foot)
{
    return SnapPerpendicular(base, cursor, list, dm, tolerance, foot);
}

CEntity* SnapPerpendicularInList(const CVklPos& base, const CVklPos& cursor, const vkl::EntityPtrList& list,
                                 const CVklDrawMode& dm, double tolerance, CVklPos& foot)
{
    return SnapPerpendicular(base, cursor, list, dm, tolerance, foot);
}

CEntity* SnapKeyPointInList(const vkl::EntityList& list, const CVklDrawMode& dm, CVklPos& point)
{
    return SnapKeyPoint(list, dm, point);
}

CEntity* SnapKeyPointInList(const vkl::EntityPtrList& list, const CVklDrawMode& dm, CVklPos& point)
{
    return SnapKeyPoint(list, dm, point);
}

CEntity* FindPolylineWithVertex(const vkl::EntityList& list, const CVklPos& point)
{
    return FindPolyline(list, point);
}

CEntity* FindPolylineWithVertex(const vkl::EntityPtrList& list, const CVklPos& point)
{
    return FindPolyline(list, point);
}
