// CBreakLine: grip and segment drags, transformations, adding and deleting
// vertices, splitting and breaking, trimming, the corner fillet, linking two
// polylines and the conversions to other entity classes.
#include "entities/core/CBreakLine.h"

#include "entities/core/CCurveline.h"
#include "entities/core/CPolygon.h"
#include "entities/core/EntityTypes.h"
#include "entities/core/PolylineGeometry.h"

#include "foundation/base/Numbers.h"
#include "foundation/base/Prompt.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/geometry/ShapeQueries.h"

#include <algorithm>

namespace {

// Below this many vertices a vertex is not deleted.
constexpr std::size_t MinVerticesForDelete = 3;

double PickDistance(const CVklDrawMode& dm)
{
    return dm.PickTolerancePx * dm.WorldPerPixel();
}

// The vertices from..to (inclusive) of a list.
std::vector<CVklPos> Slice(const std::vector<CVklPos>& list, std::size_t from, std::size_t to)
{
    return {list.begin() + static_cast<std::ptrdiff_t>(from), list.begin() + static_cast<std::ptrdiff_t>(to) + 1};
}

// The stored pieces on both sides of the vertices equal to A and B:
// v[0] .. v[lo] and v[hi] .. v[n − 1]. False for two vertices or fewer, or
// when A or B is not a vertex.
bool PiecesAround(const CBreakLine& polyline, const CVklPos& a, const CVklPos& b, std::vector<CVklPos>& first,
                  std::vector<CVklPos>& second)
{
    const std::vector<CVklPos>& v = polyline.vertices;
    if (v.size() <= 2)
        return false;
    const std::int32_t ia = polyline.IndexOfVertex(a);
    const std::int32_t ib = polyline.IndexOfVertex(b);
    if (ia < 0 || ib < 0)
        return false;
    const auto lo = static_cast<std::size_t>(std::min(ia, ib));
    const auto hi = static_cast<std::size_t>(std::max(ia, ib));
    first = Slice(v, 0, lo);
    second = Slice(v, hi, v.size() - 1);
    return true;
}

// A copy of the entity (same class and style) holding the given vertices.
std::unique_ptr<CEntity> CloneWithVertices(const CBreakLine& polyline, const std::vector<CVklPos>& points)
{
    std::unique_ptr<CEntity> copy = polyline.Clone();
    auto* chain = dynamic_cast<CBreakLine*>(copy.get());
    if (!chain)
        return nullptr;
    chain->vertices = points;
    return copy;
}

} // namespace

bool CBreakLine::DragVertex(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to)
{
    const double t = PickDistance(dm);
    for (CVklPos& v : vertices) {
        if (IsNearPos(v, from, t)) {
            v = to;
            return true;
        }
    }
    return false;
}

bool CBreakLine::DragSegment(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to)
{
    const double d = PickDistance(dm);
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        CVklPos& a = vertices[i];
        CVklPos& b = vertices[i + 1];
        if (!vkl::SegmentHitTest(a, b, dm, from, dm.PickTolerancePx) || !IsNearPos((a + b) * 0.5, from, d))
            continue;
        const vkl::Segment moved = vkl::SegmentThrough({a, b}, to);
        a = moved.a;
        b = moved.b;
        return true;
    }
    return false;
}

void CBreakLine::MoveSegmentAtMidpoint(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to)
{
    DragSegment(dm, from, to);
}

void CBreakLine::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode)
{
    if (mode >= MoveWhole) {
        const CVklPos delta = to - from;
        for (CVklPos& v : vertices)
            v = OffsetPos(v, delta);
        return;
    }
    // A grip drag: a vertex, else a segment by its midpoint; a drag that
    // starts away from both moves nothing.
    if (!DragVertex(dm, from, to))
        DragSegment(dm, from, to);
}

void CBreakLine::Rotate(const CVklPos& centre, double angle)
{
    for (CVklPos& v : vertices)
        v = RotatePos(v, centre, angle);
}

void CBreakLine::Mirror(const CVklPos& axis1, const CVklPos& axis2)
{
    for (CVklPos& v : vertices)
        v = MirrorPos(v, axis1, axis2);
}

void CBreakLine::Scale(const CVklPos& centre, double factorX, double factorY)
{
    for (CVklPos& v : vertices) {
        v.x = centre.x + factorX * (v.x - centre.x);
        v.y = centre.y + factorY * (v.y - centre.y);
    }
}

bool CBreakLine::AddPoint(const CVklDrawMode& dm, CVklPos& point)
{
    return vkl::ChainAddPoint(vertices, false, dm, point);
}

void CBreakLine::DeletePoint(const CVklDrawMode& dm, const CVklPos& point)
{
    if (vertices.size() < MinVerticesForDelete) {
        vkl::ShowMessage(QStringLiteral("折线节点数小于3，不能删除该该点!"), QStringLiteral("提示"),
                         vkl::PromptIcon::Information);
        return;
    }
    const double t = PickDistance(dm);
    const auto hit =
        std::find_if(vertices.begin(), vertices.end(), [&](const CVklPos& v) { return IsNearPos(v, point, t); });
    if (hit != vertices.end())
        vertices.erase(hit);
}

std::unique_ptr<CEntity> CBreakLine::SplitAtVertex(std::int32_t index)
{
    if (index <= 0 || static_cast<std::size_t>(index) + 1 >= vertices.size())
        return nullptr;
    const auto i = static_cast<std::size_t>(index);
    std::unique_ptr<CEntity> second = CloneWithVertices(*this, Slice(vertices, i, vertices.size() - 1));
    if (!second)
        return nullptr;
    vertices.resize(i + 1);
    return second;
}

std::unique_ptr<CEntity> CBreakLine::BreakAt(const CVklDrawMode& dm, const CVklPos& point)
{
    const double d = PickDistance(dm);
    if (vertices.size() < 2)
        return nullptr;
    // A polyline is not broken at its ends.
    if (IsNearPos(vertices.front(), point, d) || IsNearPos(vertices.back(), point, d))
        return nullptr;
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        if (IsNearPos(vertices[i], point, d))
            return SplitAtVertex(static_cast<std::int32_t>(i));
    }
    if (!HitTest(dm, point, dm.PickTolerancePx))
        return nullptr;
    CVklPos added = point;
    AddPoint(dm, added);
    const std::int32_t k = IndexOfVertex(added);
    return k < 0 ? nullptr : SplitAtVertex(k);
}

std::unique_ptr<CEntity> CBreakLine::BreakBetween(const CVklDrawMode&, const CVklPos& a, const CVklPos& b)
{
    std::vector<CVklPos> first;
    std::vector<CVklPos> second;
    if (!PiecesAround(*this, a, b, first, second))
        return nullptr;
    // This polyline keeps the first piece when it has a segment, else the
    // second; only a kept first piece leaves a second one to return.
    if (first.size() >= 2) {
        std::unique_ptr<CEntity> rest = second.size() >= 2 ? CloneWithVertices(*this, second) : nullptr;
        vertices = std::move(first);
        return rest;
    }
    if (second.size() >= 2)
        vertices = std::move(second);
    return nullptr;
}

std::pair<std::unique_ptr<CEntity>, std::unique_ptr<CEntity>>
CBreakLine::SubPointList(const CVklDrawMode&, const CVklPos& a, const CVklPos& b) const
{
    std::vector<CVklPos> first;
    std::vector<CVklPos> second;
    if (!PiecesAround(*this, a, b, first, second))
        return {};
    return {first.size() >= 2 ? CloneWithVertices(*this, first) : nullptr,
            second.size() >= 2 ? CloneWithVertices(*this, second) : nullptr};
}

std::unique_ptr<CEntity> CBreakLine::TrimToward(CVklPos& point, const CVklPos& toward, const CVklDrawMode& dm)
{
    CVklPos grip;
    if (GetVertexAt(dm, point, grip, dm.PickTolerancePx)) {
        point = grip;
        return nullptr;
    }
    CVklPos p1;
    CVklPos p2;
    if (!HitSegment(dm, point, dm.PickTolerancePx, p1, p2))
        return nullptr;
    CVklPos cut = point;
    AddPoint(dm, cut);
    point = cut;
    const double direction = PosAngle(cut, toward);
    std::vector<CVklPos> neighbours;
    for (std::size_t i = 0; i < vertices.size() && vertices.size() >= 2; ++i) {
        if (!SamePos(vertices[i], cut))
            continue;
        if (i > 0)
            neighbours.push_back(vertices[i - 1]);
        if (i + 1 < vertices.size())
            neighbours.push_back(vertices[i + 1]);
    }
    for (const CVklPos& n : neighbours) {
        if (SameDouble(direction, PosAngle(cut, n), 6))
            return BreakBetween(dm, cut, n);
    }
    return nullptr;
}

std::vector<std::unique_ptr<CEntity>> CBreakLine::FilletCorner(const CVklDrawMode& dm, const CVklPos& a,
                                                               const CVklPos& b, const CVklPos& third)
{
    const std::size_t m = vertices.size();
    CVklPos pa = a;
    CVklPos pb = b;
    for (CVklPos* pick : {&pa, &pb}) {
        if (!SnapToVertex(dm, *pick, dm.PickTolerancePx) && !AddPoint(dm, *pick))
            return {};
    }
    // The arc is built before the corner is cut, so that a corner is only
    // removed when its rounding arc exists.
    std::unique_ptr<CEntity> arc = CreateArcFrom3Points(pa, pb, third);
    if (!arc)
        return {};
    if (m >= 4) {
        // The joint of a closed outline whose first and last vertices
        // coincide: the duplicate ends go, so that the corner is cut as one.
        const std::int32_t ia = IndexOfVertex(pa);
        const std::int32_t ib = IndexOfVertex(pb);
        const std::int32_t k = GetPointCount();
        if ((ia == 1 && ib == k - 2) || (ia == k - 2 && ib == 1)) {
            const CVklPos first = vertices.front();
            const CVklPos last = vertices.back();
            DeletePoint(dm, first);
            DeletePoint(dm, last);
        }
    }
    std::unique_ptr<CEntity> rest = BreakBetween(dm, pa, pb);
    std::vector<std::unique_ptr<CEntity>> result;
    result.push_back(Clone());
    result.push_back(arc->Clone());
    if (rest)
        result.push_back(std::move(rest));
    return result;
}

std::int32_t CBreakLine::LinkWith(const CBreakLine* other, std::int32_t mode)
{
    if (!other)
        return 0;
    const std::vector<CVklPos> o = other->vertices;
    if (vertices.empty()) {
        vertices = o;
        return 1;
    }
    if (mode < LinkFirstToFirst || mode > LinkLastToLast)
        return 0;
    // Modes 0 and 3 join at ends that face the same way, so this chain turns
    // round; modes 1 and 3 put the other's vertices first. The other's
    // joining end vertex is dropped: this polyline's end stays.
    const bool otherFirst = mode == LinkFirstToLast || mode == LinkLastToLast;
    std::vector<CVklPos> own = vertices;
    if (mode == LinkFirstToFirst || mode == LinkLastToLast)
        std::reverse(own.begin(), own.end());
    std::vector<CVklPos> joined;
    joined.reserve(own.size() + o.size());
    if (otherFirst) {
        if (o.size() >= 2)
            joined.insert(joined.end(), o.begin(), o.end() - 1);
        joined.insert(joined.end(), own.begin(), own.end());
    } else {
        joined.insert(joined.end(), own.begin(), own.end());
        if (o.size() >= 2)
            joined.insert(joined.end(), o.begin() + 1, o.end());
    }
    vertices = std::move(joined);
    return 1;
}

std::unique_ptr<CPolygon> CBreakLine::ToPolygon() const
{
    if (vertices.size() < 3)
        return nullptr;
    auto polygon = std::make_unique<CPolygon>(vertices);
    polygon->AssignStyle(*this);
    polygon->SetType(vkl::TypePolygon);
    polygon->displayName = vkl::EntityTypeDisplayName(vkl::TypePolygon);
    return polygon;
}

std::unique_ptr<CEntity> CBreakLine::ToCurveline() const
{
    auto curve = std::make_unique<CCurveline>(vertices);
    curve->AssignStyle(*this);
    return curve;
}
