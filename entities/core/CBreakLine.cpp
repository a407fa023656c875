// CBreakLine: construction, copying and comparison, vertex access, drawing,
// the outline path, grips, hit tests and the box.
#include "entities/core/CBreakLine.h"

#include "entities/core/EntityTypes.h"
#include "entities/core/OutlinePath.h"
#include "entities/core/PolylineGeometry.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdipLines.h"
#include "foundation/geometry/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Start and end point reported by a polyline without vertices.
const CVklPos NoVertexPoint(-1.0, -1.0);

} // namespace

CBreakLine::CBreakLine()
{
    CBreakLine::InitDefaults();
}

CBreakLine::CBreakLine(const std::vector<CVklPos>& points) : CBreakLine()
{
    vertices = points;
}

CBreakLine::CBreakLine(const CBreakLine& other) : CEntity(other), vertices(other.vertices)
{
    // The source may be a derived object such as a Bézier curve, but the copy is a plain polyline,
    // so the type code is set here and not taken over.
    typeCode = vkl::TypeBreakLine;
}

CBreakLine::~CBreakLine() = default;

void CBreakLine::Assign(const CBreakLine& other)
{
    vertices = other.vertices;
    AssignStyle(other);
}

std::int32_t CBreakLine::GetPointCount() const
{
    // The size is capped at the largest 32-bit value before the cast, so the count cannot turn
    // negative.
    return static_cast<std::int32_t>(
        std::min<std::size_t>(vertices.size(), static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())));
}

std::vector<CLine> CBreakLine::GetSegmentLines() const
{
    std::vector<CLine> lines;
    // This test also protects the reserve below: for an empty list, size() - 1 would wrap around
    // to a huge number.
    if (vertices.size() < 2)
        return lines;
    lines.reserve(vertices.size() - 1);
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i)
        lines.emplace_back(vertices[i], vertices[i + 1]);
    return lines;
}

bool CBreakLine::SnapToVertex(const CVklDrawMode& dm, CVklPos& point, double tolerance) const
{
    const vkl::SegmentPick pick(dm, point, tolerance);
    // The first vertex in list order within the tolerance wins, not the nearest one. The point is
    // changed only on a match.
    for (const CVklPos& v : vertices) {
        if (pick.Near(v)) {
            point = v;
            return true;
        }
    }
    return false;
}

std::vector<QPoint> CBreakLine::GetFlattenedOutline(const CVklDrawMode& dm) const
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    AddOutlineToPath(dm, path);
    // An outline without a segment has nothing to flatten (and no flatness).
    if (path.isEmpty())
        return {};
    // The flatness is one divided by the number of path elements. A move and one cubic segment
    // count as four elements and give 0.25, so longer outlines are flattened more finely.
    const int k = path.elementCount();
    return vkl::FlattenPathToPoints(path, static_cast<double>(1.0f / static_cast<float>(k)));
}

// This makes a plain polyline. A derived class has to override it, as the Bézier curve does, or
// its clones would lose their type.
std::unique_ptr<CEntity> CBreakLine::Clone() const
{
    return std::make_unique<CBreakLine>(*this);
}

bool CBreakLine::IsEqual(const CEntity& other) const
{
    if (!CEntity::IsEqual(other))
        return false;
    const auto* polyline = dynamic_cast<const CBreakLine*>(&other);
    if (!polyline || polyline->vertices.size() != vertices.size())
        return false;
    // The sizes are known to match here, which this form of std::equal needs, as it does not check
    // the end of the second list. Points are compared position by position, so the same points in
    // another order do not make an equal polyline.
    return std::equal(vertices.begin(), vertices.end(), polyline->vertices.begin(),
                      [](const CVklPos& a, const CVklPos& b) { return SamePos(a, b); });
}

// Only the type code and the display name are set; the vertices and the rest of the style stay as
// they are.
void CBreakLine::InitDefaults()
{
    typeCode = vkl::TypeBreakLine;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeBreakLine);
}

std::vector<TPos2D> CBreakLine::DeviceVertices(const CVklDrawMode& dm) const
{
    std::vector<TPos2D> points;
    points.reserve(vertices.size());
    for (const CVklPos& v : vertices)
        points.push_back(dm.WorldToDeviceMm(v));
    return points;
}

void CBreakLine::Draw(const CVklDrawMode& dm)
{
    CBoundRect clip;
    dm.GetWorldClipRect(clip);
    // A polyline that misses the visible world area is dropped here, before any vertex is
    // converted.
    if (!IntersectsRect(clip, dm))
        return;
    const std::vector<TPos2D> points = DeviceVertices(dm);
    // A polyline is never filled: only the pen of the style is used.
    DrawPolyline(dm.canvas, GetCanvasProp(), points);
}

void CBreakLine::AddOutlineToPath(const CVklDrawMode& dm, QPainterPath& path) const
{
    std::vector<QPointF> points;
    points.reserve(vertices.size());
    for (const CVklPos& v : vertices) {
        const CVklPos p = WorldToScreenPoint(dm, v);
        // Whole pixels are stored, cut toward zero, so 0.7 and -0.7 both become 0.
        points.emplace_back(std::trunc(p.x), std::trunc(p.y));
    }
    vkl::AddPathPolyline(path, points);
}

void CBreakLine::DrawGrips(const CVklDrawMode& dm)
{
    // The first vertex is drawn ahead of the loop, so an empty list has to leave here.
    if (vertices.empty())
        return;
    DrawGripSquare(vertices[0], dm);
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        // Each segment gets a circle halfway along it: from (0, 0) to (10, 4) it sits at (5, 2).
        // Three vertices therefore show three squares and two circles.
        DrawGripCircle((vertices[i - 1] + vertices[i]) * 0.5, dm);
        DrawGripSquare(vertices[i], dm);
    }
}

bool CBreakLine::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    int index = 0;
    // The qualified call keeps to this class's segment test even if a derived class overrides it.
    // The index is needed only for the call.
    return CBreakLine::HitSegmentIndex(dm, point, tolerance, index);
}

int CBreakLine::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    // A vertex and a segment midpoint give the same result code; the caller can tell them apart
    // only by the returned position.
    return GetVertexAt(dm, point, grip, tolerance) ? GripShape : GripNone;
}

bool CBreakLine::GetVertexAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& vertex, double tolerance) const
{
    CVklPos snapped = point;
    // Vertices come before midpoints, so on a short segment where both are within reach the vertex
    // is taken. The midpoint search starts from the original point.
    if (CBreakLine::SnapToVertex(dm, snapped, tolerance)) {
        vertex = snapped;
        return true;
    }
    return GetMidpointAt(dm, point, vertex, tolerance);
}

bool CBreakLine::GetMidpointAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& midpoint, double tolerance) const
{
    const vkl::SegmentPick pick(dm, point, tolerance);
    // Written as i + 1 < size() because size() - 1 would wrap around for an empty list.
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        if (pick.MidpointNear(vertices[i], vertices[i + 1], midpoint))
            return true;
    }
    return false;
}

bool CBreakLine::HitSegment(const CVklDrawMode& dm, const CVklPos& point, double tolerance, CVklPos& first,
                            CVklPos& second) const
{
    int index = 0;
    if (!CBreakLine::HitSegmentIndex(dm, point, tolerance, index))
        return false;
    // The index is at most the vertex count minus two, so the entry after it exists as well.
    first = vertices[static_cast<std::size_t>(index)];
    second = vertices[static_cast<std::size_t>(index) + 1];
    return true;
}

bool CBreakLine::HitSegmentIndex(const CVklDrawMode& dm, const CVklPos& point, double tolerance, int& index) const
{
    // Fewer than two vertices mean no segment, and the test keeps the subtraction from wrapping.
    // The cap makes sure that the index fits into an int.
    const std::size_t segments = vertices.size() < 2 ? 0 : std::min<std::size_t>(vertices.size() - 1, INT32_MAX);
    const vkl::SegmentPick pick(dm, point, tolerance);
    for (std::size_t i = 0; i < segments; ++i) {
        if (pick.Hits(vertices[i], vertices[i + 1])) {
            // The first segment hit in list order is reported; without a hit the caller's index
            // stays unchanged.
            index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

bool CBreakLine::IsInsideRect(double minX, double minY, double maxX, double maxY) const
{
    const double rect[4] = {minX, minY, maxX, maxY};
    // Testing the vertices is enough, because a rectangle is convex and a segment between two
    // inside points cannot leave it. A polyline without vertices counts as inside.
    return std::all_of(vertices.begin(), vertices.end(), [&](const CVklPos& v) { return IsPosInRect(v, rect); });
}

void CBreakLine::GetBoundRect(CBoundRect& box) const
{
    // Without vertices the box is left untouched, so a caller that preset it with UnsetBoundRect
    // can tell that there is no extent.
    if (vertices.empty())
        return;
    CBoundRect result;
    // Starting at the first vertex keeps the origin out: for (5, 5) and (8, 9) the minimum is 5,
    // whereas the zero default would give 0.
    result.SetCorners(vertices[0].x, vertices[0].y, vertices[0].x, vertices[0].y);
    for (const CVklPos& v : vertices)
        result.ExtendByPoint(v.x, v.y);
    box = result;
}

bool CBreakLine::IntersectsRect(const CBoundRect& rect, const CVklDrawMode&) const
{
    return vkl::ChainIntersectsRect({vertices, false}, rect);
}

CVklPos CBreakLine::GetStartPoint() const
{
    // An empty polyline reports (-1, -1). A real vertex may have the same coordinates, so the
    // value alone does not prove that the list is empty.
    return vertices.empty() ? NoVertexPoint : vertices.front();
}

CVklPos CBreakLine::GetEndPoint() const
{
    return vertices.empty() ? NoVertexPoint : vertices.back();
}
