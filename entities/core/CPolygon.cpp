// CPolygon: the polyline operations that take the implied closing edge from
// the last vertex back to the first into account, the polygon's drawing with
// fills, opening it into a polyline and its area as a clip region.
#include "entities/core/CPolygon.h"

#include "entities/core/EntityTypes.h"
#include "entities/core/PolylineGeometry.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdipShapes.h"
#include "foundation/draw/GdipUnits.h"
#include "foundation/geometry/ShapeQueries.h"

#include <QPolygonF>

#include <cmath>

CPolygon::CPolygon()
{
    CPolygon::InitDefaults();
}

CPolygon::CPolygon(const std::vector<CVklPos>& points) : CPolygon()
{
    vertices = points;
}

CPolygon::CPolygon(const CPolygon& other) : CBreakLine(other)
{
    typeCode = vkl::TypePolygon;
}

CPolygon::~CPolygon() = default;

CBreakLine CPolygon::ClosedOutline() const
{
    CBreakLine outline(vertices);
    if (!vertices.empty())
        outline.vertices.push_back(vertices.front());
    return outline;
}

bool CPolygon::GetSegmentMidpointAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& midpoint) const
{
    return vkl::ChainSegmentMidpointAt(Chain(), dm, point, midpoint);
}

std::unique_ptr<CBreakLine> CPolygon::BreakToPolyline(const CVklDrawMode& dm, const CVklPos& point) const
{
    const double t = dm.PickTolerancePx * dm.WorldPerPixel();
    const std::size_t n = vertices.size();
    if (n < 2)
        return nullptr;
    if (IsNearPos(point, vertices.front(), t) || IsNearPos(point, vertices.back(), t))
        return nullptr;
    // w: the vertex that starts the new polyline, the end of the edge hit.
    std::size_t w = n;
    for (std::size_t u = 0; u + 1 < n && w == n; ++u) {
        if (vkl::SegmentHitTest(vertices[u], vertices[u + 1], dm, point, dm.PickTolerancePx))
            w = u + 1;
    }
    if (w == n) {
        if (!vkl::SegmentHitTest(vertices.front(), vertices.back(), dm, point, dm.PickTolerancePx))
            return nullptr;
        w = 0;
    }
    std::vector<CVklPos> opened(vertices.begin() + static_cast<std::ptrdiff_t>(w), vertices.end());
    opened.insert(opened.end(), vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(w));
    auto polyline = std::make_unique<CBreakLine>(opened);
    polyline->AssignStyle(*this);
    polyline->SetType(vkl::TypeBreakLine);
    polyline->displayName = vkl::EntityTypeDisplayName(vkl::TypeBreakLine);
    return polyline;
}

QPainterPath CPolygon::CreateRegion(const CVklDrawMode& dm) const
{
    QPainterPath region;
    region.setFillRule(Qt::WindingFill);
    if (vertices.empty())
        return region;
    QPolygonF outline;
    outline.reserve(static_cast<qsizetype>(vertices.size()) + 1);
    const auto devicePoint = [&](const CVklPos& v) {
        const CVklPos p = WorldToScreenPoint(dm, v);
        return QPointF(vkl::TruncPixels(p.x), vkl::TruncPixels(p.y));
    };
    outline << devicePoint(vertices.front());
    for (const CVklPos& v : vertices)
        outline << devicePoint(v);
    region.addPolygon(outline);
    region.closeSubpath();
    return region;
}

std::unique_ptr<CEntity> CPolygon::Clone() const
{
    return std::make_unique<CPolygon>(*this);
}

void CPolygon::InitDefaults()
{
    CBreakLine::InitDefaults();
    typeCode = vkl::TypePolygon;
    displayName = vkl::EntityTypeDisplayName(vkl::TypePolygon);
}

void CPolygon::Draw(const CVklDrawMode& dm)
{
    CBoundRect clip;
    dm.GetWorldClipRect(clip);
    if (!IntersectsRect(clip, dm))
        return;
    const std::vector<TPos2D> points = DeviceVertices(dm);
    TCanvasProp prop = GetCanvasProp();
    if (cusBrush) {
        // The pattern brush takes the place of the fill style.
        const QBrush texture = CreateCusBrushTexture(dm);
        FillPolygon(dm.canvas, &texture, points);
        prop.brushStyle = vkl::FillStyleNone;
    }
    DrawPolygon(dm.canvas, prop, points);
}

void CPolygon::DrawGrips(const CVklDrawMode& dm)
{
    CBreakLine::DrawGrips(dm);
    if (vertices.size() >= 3)
        DrawGripCircle((vertices.front() + vertices.back()) * 0.5, dm);
}

bool CPolygon::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    // A polygon is always tested with the program's own pick tolerance, and
    // only along its edges: the inside does not count.
    return vkl::ChainHitTest(Chain(), dm, point, tolerance);
}

int CPolygon::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    if (vertices.size() < 3)
        return GripNone;
    if (vkl::SegmentMidpointNear(vertices.front(), vertices.back(), dm, point, dm.PickTolerancePx, grip))
        return GripShape;
    return CBreakLine::GetGripAt(dm, point, grip, tolerance);
}

bool CPolygon::GetMidpointAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& midpoint, double tolerance) const
{
    // The open chain's midpoints, then the closing edge's.
    return vkl::ChainMidpointAt(Chain(), dm, point, midpoint, tolerance);
}

bool CPolygon::HitSegment(const CVklDrawMode& dm, const CVklPos& point, double tolerance, CVklPos& first,
                          CVklPos& second) const
{
    return vkl::ChainHitSegment(Chain(), dm, point, tolerance, first, second);
}

bool CPolygon::NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const
{
    return vkl::ChainNearestPoint(Chain(), dm, point, nearest);
}

bool CPolygon::PerpendicularFoot(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& picked,
                                 CVklPos& foot) const
{
    return vkl::ChainPerpendicularFoot(Chain(), dm, from, picked, foot);
}

bool CPolygon::IntersectsRect(const CBoundRect& rect, const CVklDrawMode&) const
{
    return vkl::ChainIntersectsRect(Chain(), rect);
}

void CPolygon::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode)
{
    if (mode >= MoveWhole) {
        CBreakLine::MoveOrStretch(dm, from, to, mode);
        return;
    }
    if (DragVertex(dm, from, to) || DragSegment(dm, from, to) || vertices.size() < 3)
        return;
    // The closing edge's midpoint grip moves that edge parallel, as the other
    // edges move by theirs.
    CVklPos& last = vertices.back();
    CVklPos& first = vertices.front();
    if (!vkl::SegmentHitTest(last, first, dm, from, dm.PickTolerancePx) ||
        !IsNearPos((last + first) * 0.5, from, dm.PickTolerancePx * dm.WorldPerPixel()))
        return;
    const vkl::Segment moved = vkl::SegmentThrough({last, first}, to);
    last = moved.a;
    first = moved.b;
}

bool CPolygon::AddPoint(const CVklDrawMode& dm, CVklPos& point)
{
    return vkl::ChainAddPoint(vertices, true, dm, point);
}

std::vector<std::unique_ptr<CEntity>> CPolygon::FilletCorner(const CVklDrawMode& dm, const CVklPos& a, const CVklPos& b,
                                                             const CVklPos& third)
{
    if (vertices.empty())
        return {};
    // The polygon itself is not changed: the corner is cut from its closed
    // outline, which yields open polylines and the arc.
    CBreakLine outline = ClosedOutline();
    return outline.FilletCorner(dm, a, b, third);
}

vkl::CrossingRole CPolygon::GetCrossingRole() const
{
    return vkl::CrossingRole::Polygon;
}

void CPolygon::DescribeOutline(vkl::OutlineSink& sink) const
{
    // The open chain, then the closing edge from the first vertex to the last.
    sink.AddChain(vertices);
    if (vertices.size() >= 3)
        sink.AddEdge({vertices.front(), vertices.back()});
}
