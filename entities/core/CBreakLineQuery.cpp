// CBreakLine: the outline for the crossing kernel and the bounded crossings
// of the polyline family, the nearest point and the perpendicular foot, the
// segment midpoint under a point, the segment equal to a line, vertex lookup
// and the key point.
#include "entities/core/CBreakLine.h"

#include "entities/core/CPolygon.h"
#include "entities/core/EntityTypes.h"
#include "entities/core/PolylineGeometry.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Crossings.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/geometry/ShapeQueries.h"

namespace {

// Key points within this distance (world units) catch SnapKeyPoint.
constexpr double KeyPointSnapDistance = 0.5;

// The crossings of the chain's segments with the edge, each bounded by both.
void CrossSegments(const std::vector<CVklPos>& chain, const vkl::Segment& edge, std::vector<CVklPos>& points)
{
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        if (const auto crossing = vkl::SlopeFormSegmentCrossing({chain[i], chain[i + 1]}, edge))
            points.push_back(*crossing);
    }
}

} // namespace

bool CBreakLine::NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const
{
    CVklPos first;
    CVklPos second;
    if (!HitSegment(dm, point, dm.PickTolerancePx, first, second))
        return false;
    nearest = vkl::SlopeFormFoot({first, second}, point);
    return true;
}

bool CBreakLine::PerpendicularFoot(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& picked,
                                   CVklPos& foot) const
{
    if (SamePos(from, picked))
        return false;
    CVklPos first;
    CVklPos second;
    if (!HitSegment(dm, picked, dm.PickTolerancePx, first, second))
        return false;
    const CVklPos f = vkl::SlopeFormFoot({first, second}, from);
    if (!IsNearInPixels(f, dm, picked, dm.PickTolerancePx))
        return false;
    foot = f;
    return true;
}

bool CBreakLine::GetSegmentMidpointAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& midpoint) const
{
    CVklPos first;
    CVklPos second;
    if (!HitSegment(dm, point, dm.PickTolerancePx, first, second))
        return false;
    return vkl::SegmentMidpointNear(first, second, dm, point, dm.PickTolerancePx, midpoint);
}

bool CBreakLine::FindSegment(const vkl::Segment& line, int& firstIndex, int& secondIndex) const
{
    const CVklPos s(line.a);
    const CVklPos e(line.b);
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        const CVklPos& a = vertices[i];
        const CVklPos& b = vertices[i + 1];
        // The segment's ends are the line's ends, in either order.
        if ((SamePos(s, a) && SamePos(e, b)) || (SamePos(e, a) && SamePos(s, b))) {
            firstIndex = static_cast<int>(i);
            secondIndex = static_cast<int>(i) + 1;
            return true;
        }
    }
    return false;
}

bool CBreakLine::SnapKeyPoint(CVklPos& point) const
{
    // Only the first segment takes part; a single vertex is its own key point.
    std::vector<CVklPos> keys;
    if (!vertices.empty())
        keys.push_back(vertices[0]);
    if (vertices.size() >= 2) {
        keys.push_back(vertices[1]);
        keys.push_back((vertices[0] + vertices[1]) * 0.5);
    }
    for (const CVklPos& key : keys) {
        if (PosDistance(key, point) < KeyPointSnapDistance) {
            point = key;
            return true;
        }
    }
    return false;
}

void CBreakLine::IntersectWithLine(const vkl::Segment& line, std::vector<CVklPos>& points) const
{
    CrossSegments(vertices, line, points);
}

void CBreakLine::IntersectWithPolyline(const CBreakLine& other, std::vector<CVklPos>& points) const
{
    const std::vector<CVklPos>& v = other.vertices;
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
        CrossSegments(vertices, {v[i], v[i + 1]}, points);
    if (other.GetType() == vkl::TypePolygon && v.size() >= 2)
        CrossSegments(vertices, {v.back(), v.front()}, points);
}

std::int32_t CBreakLine::IndexOfVertex(const CVklPos& point) const
{
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (SamePos(vertices[i], point))
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

bool CBreakLine::HasVertex(const CVklPos& point) const
{
    return IndexOfVertex(point) >= 0;
}

vkl::CrossingRole CBreakLine::GetCrossingRole() const
{
    return vkl::CrossingRole::Polyline;
}

void CBreakLine::DescribeOutline(vkl::OutlineSink& sink) const
{
    sink.AddChain(vertices);
}
