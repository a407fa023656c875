/*
 * Runs the same walk over owning lists and plain pointer lists: thin public overloads pass both
 * kinds to shared templates, which skip null entries and see each entity through a raw pointer.
 * The pointer snaps build on one another, from a single direction or line up to the eight 45°
 * directions, and write the point only when they succeed. The side outlines of a centre line come
 * from offsetting each segment, joining neighbours and mirroring the result across each vertex.
 * Nothing is remembered between calls, so results depend on the arguments alone.
 */
#include "entities/core/EntityListHelpers.h"

#include "entities/core/CBoundRect.h"
#include "entities/core/PolylineGeometry.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Crossings.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/geometry/ShapeQueries.h"

#include <cmath>
#include <limits>
#include <optional>

// The window is 8° wide in all against steps of 45°, so neighbouring snap directions never compete
// for the same point.
const double AngleSnapTolerance = Pi / 45.0;

namespace {

// Snap distance of SnapToLineAtAngle, in screen pixels.
constexpr double LineSnapPixels = 4.5;

// The two overloads let one template body take either list type; neither changes who owns the
// entity.
CEntity* Raw(const std::unique_ptr<CEntity>& e)
{
    return e.get();
}

CEntity* Raw(CEntity* e)
{
    return e;
}

// The entity's box, or false when it has none (its GetBoundRect leaves the
// box untouched).
bool EntityBox(const CEntity& entity, CBoundRect& box)
{
    // The scratch box shows whether GetBoundRect wrote anything: a coordinate still NaN afterwards
    // means no box, and the caller's box is then left alone.
    CBoundRect scratch = UnsetBoundRect();
    entity.GetBoundRect(scratch);
    if (std::isnan(scratch.minX) || std::isnan(scratch.minY) || std::isnan(scratch.maxX) || std::isnan(scratch.maxY))
        return false;
    box = scratch;
    return true;
}

template <typename List> void BoundRectOf(const List& list, CBoundRect& box)
{
    bool first = true;
    for (const auto& item : list) {
        const CEntity* entity = Raw(item);
        CBoundRect entityBox;
        if (!entity || !EntityBox(*entity, entityBox))
            continue;
        // The first box found replaces the caller's instead of being merged with it, so old
        // contents of `box` cannot widen the result.
        if (first)
            box = entityBox;
        else
            box.UnionRect(entityBox);
        first = false;
    }
}

template <typename List>
bool HitTestIn(const List& list, const CVklDrawMode& dm, const CVklPos& point, double tolerance)
{
    for (const auto& item : list) {
        const CEntity* entity = Raw(item);
        if (entity && entity->HitTest(dm, point, tolerance))
            return true;
    }
    return false;
}

// Stopping at the first grip matters for the output too: a later entity could otherwise overwrite
// `grip`.
template <typename List>
bool GripIn(const List& list, const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance)
{
    for (const auto& item : list) {
        const CEntity* entity = Raw(item);
        if (entity && entity->GetGripAt(dm, point, grip, tolerance) != GripNone)
            return true;
    }
    return false;
}

// Intersection of two offset segments, or `fallback` when they are parallel.
CVklPos JoinOf(const vkl::Segment& first, const vkl::Segment& second, const CVklPos& fallback)
{
    // The segments are crossed as unbounded lines, so the join may lie beyond their ends, as the
    // outer side of a corner requires.
    const std::optional<TPos2D> join = vkl::SlopeFormCrossing(first, second);
    return join ? CVklPos(*join) : fallback;
}

// Tests each vertex against the segment from the point to `through(v)`, the vertex's projection on
// the guide line. For a point (10, 5) and a vertex (2, 5.1), the horizontal guide ends at (2, 5),
// 0.1 from the vertex. The result points into the caller's vector and is valid only until that
// vector changes.
template <typename Through>
const CVklPos* FindAligned(const CVklDrawMode& dm, const std::vector<CVklPos>& vertices, const CVklPos& point,
                           double tolerance, Through through)
{
    for (const CVklPos& v : vertices) {
        if (SamePos(v, point))
            continue;
        if (vkl::SegmentHitTest(point, through(v), dm, v, tolerance))
            return &v;
    }
    return nullptr;
}

} // namespace

void GetEntitiesBoundRect(const vkl::EntityList& list, CBoundRect& box)
{
    BoundRectOf(list, box);
}

void GetEntitiesBoundRect(const vkl::EntityPtrList& list, CBoundRect& box)
{
    BoundRectOf(list, box);
}

bool HitTestInList(const vkl::EntityList& list, const CVklDrawMode& dm, const CVklPos& point, double tolerance)
{
    return HitTestIn(list, dm, point, tolerance);
}

bool HitTestInList(const vkl::EntityPtrList& list, const CVklDrawMode& dm, const CVklPos& point, double tolerance)
{
    return HitTestIn(list, dm, point, tolerance);
}

bool GetGripAtInList(const vkl::EntityList& list, const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip,
                     double tolerance)
{
    return GripIn(list, dm, point, grip, tolerance);
}

bool GetGripAtInList(const vkl::EntityPtrList& list, const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip,
                     double tolerance)
{
    return GripIn(list, dm, point, grip, tolerance);
}

void DeleteEntitiesInList(vkl::EntityList& list)
{
    for (auto& entity : list)
        entity.reset();
}

bool EntitiesEqual(const CEntity* a, const CEntity* b)
{
    if (!a || !b)
        return !a && !b;
    return a->IsEqual(*b);
}

bool EntityListsEqual(const vkl::EntityList& a, const vkl::EntityList& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!EntitiesEqual(a[i].get(), b[i].get()))
            return false;
    }
    return true;
}

namespace {

// Dropping nulls shifts later positions: {A, null, B} gives two clones, with B's at index 1, so
// EntityListsEqual finds that copy unequal to its source.
template <typename List> vkl::EntityList CloneEach(const List& list)
{
    vkl::EntityList copies;
    copies.reserve(list.size());
    for (const auto& entity : list) {
        if (entity)
            copies.push_back(entity->Clone());
    }
    return copies;
}

} // namespace

vkl::EntityList CloneEntities(const vkl::EntityList& list)
{
    return CloneEach(list);
}

vkl::EntityList CloneEntities(const vkl::EntityPtrList& list)
{
    return CloneEach(list);
}

std::int32_t GetJoinEnd(const CEntity& a, const CEntity& b)
{
    const CVklPos bStart = b.GetStartPoint();
    const CVklPos bEnd = b.GetEndPoint();
    const CVklPos aStart = a.GetStartPoint();
    // The start is tested first, so when both ends of `a` touch `b` the answer is 1.
    if (SamePos(aStart, bStart) || SamePos(aStart, bEnd))
        return 1;
    const CVklPos aEnd = a.GetEndPoint();
    if (SamePos(aEnd, bStart) || SamePos(aEnd, bEnd))
        return -1;
    return 0;
}

bool SnapToDirection(const CVklPos& base, double angle, CVklPos& point, double angleTolerance)
{
    if (std::fabs(PosAngle(base, point) - angle) >= angleTolerance)
        return false;
    point = vkl::SlopeFormFoot({base, PolarPos(base, 10.0, angle)}, point);
    return true;
}

bool SnapDirection45(const CVklPos& base, CVklPos& point)
{
    // Both 0 and 8 are tried because SnapToDirection compares plain angles: a direction of 358° is
    // 358° away from 0 but only 2° from 360°.
    for (int k = 0; k <= 8; ++k) {
        if (SnapToDirection(base, k * Pi / 4.0, point, AngleSnapTolerance))
            return true;
    }
    return false;
}

bool SnapToLineAtAngle(const CVklPos& base, double angle, CVklPos& point, const CVklDrawMode& dm)
{
    const vkl::Segment line{base, PolarPos(base, 10.0, angle)};
    // The pixel limit is converted to world units, so the pull feels the same at every zoom: at
    // 0.5 units per pixel it reaches 2.25 units.
    if (std::fabs(vkl::SlopeFormSignedDistance(line, point)) >= dm.WorldPerPixel() * LineSnapPixels)
        return false;
    point = vkl::SlopeFormFoot(line, point);
    return true;
}

bool SnapToLineThrough(const CVklPos& base, const CVklPos& directionPoint, CVklPos& point, const CVklDrawMode& dm)
{
    const double angle = PosAngle(base, directionPoint);
    if (SnapToLineAtAngle(base, angle, point, dm))
        return true;
    // The second try takes the opposite direction, with fmod keeping the angle below a full turn:
    // 270° plus 180° is 450°, which becomes 90°.
    return SnapToLineAtAngle(base, std::fmod(Pi + angle, 2.0 * Pi), point, dm);
}

// The outputs are cleared while `centre` is still needed, so neither may be the same vector as
// `centre`.
void OffsetPointList(const std::vector<CVklPos>& centre, std::vector<CVklPos>& right, std::vector<CVklPos>& left,
                     double spacing, bool closed)
{
    const double h = -(spacing * 0.5);
    right.clear();
    const std::size_t n = centre.size();
    // At least one segment is needed for front() and back() below, and n - 1 would wrap around for
    // an empty list.
    if (n < 2)
        return;
    std::vector<vkl::Segment> segments;
    segments.reserve(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i)
        segments.push_back(vkl::OffsetSegment({centre[i], centre[i + 1]}, h));

    right.push_back(segments.front().a);
    // One end, n - 2 joins and the other end make n points, so right[i] belongs to centre[i],
    // which the mirroring below relies on. Parallel neighbours have no crossing and use the end of
    // the earlier offset segment.
    for (std::size_t j = 0; j + 1 < segments.size(); ++j)
        right.push_back(JoinOf(segments[j], segments[j + 1], segments[j].b));
    right.push_back(segments.back().b);

    // A closed line has corners at its first and last vertices too, so both open ends are replaced
    // by joins with the offset closing edge. Two points are left open, since their closing edge
    // would only retrace the single segment.
    if (closed && n >= 3) {
        const vkl::Segment closing = vkl::OffsetSegment({centre[n - 1], centre[0]}, h);
        right.back() = JoinOf(segments.back(), closing, right.back());
        right.front() = JoinOf(closing, segments.front(), right.front());
    }

    left.clear();
    // A half turn about the vertex puts the left point exactly opposite: (3, -5) about (3, 0)
    // becomes (3, 5). This must follow the closing joins so that the left side gets them as well.
    for (std::size_t i = 0; i < n; ++i)
        left.push_back(RotatePos(right[i], centre[i], Pi));
}

const CVklPos* FindVertexOnHorizontal(const CVklDrawMode& dm, const std::vector<CVklPos>& vertices,
                                      const CVklPos& point, double tolerance)
{
    return FindAligned(dm, vertices, point, tolerance, [&point](const CVklPos& v) { return CVklPos(v.x, point.y); });
}

const CVklPos* FindVertexOnVertical(const CVklDrawMode& dm, const std::vector<CVklPos>& vertices, const CVklPos& point,
                                    double tolerance)
{
    // The guide keeps the pointer's x and takes the vertex's y, so the distance tested is the
    // horizontal gap between them.
    return FindAligned(dm, vertices, point, tolerance, [&point](const CVklPos& v) { return CVklPos(point.x, v.y); });
}
