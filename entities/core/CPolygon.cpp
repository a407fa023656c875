// CPolygon: the polyline operations that take the implied closing edge from
// the last vertex back to the first into account, the polygon's drawing with
// fills, opening it into a polyline and its area as a clip region.
#include "entities/core/CPolygon.h"

#include "entities/core/EntityTypes.h"
#include "entities/core/PolylineGeometry.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdipUnits.h"
#include "foundation/draw/GdipShapes.h"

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

CPolygon& CPolygon::operator=(const CPolygon& other)
{
    CBreakLine::operator=(other);
    return *this;
}

CPolygon::~CPolygon() = default;

CLine CPolygon::ClosingEdge() const
{
    return CLine(vertices.front(), vertices.back());
}

CBreakLine CPolygon::ClosedOutline() const
{
    CBreakLine outline(vertices);
    if (!vertices.empty())
        outline.vertices.push_back(vertices.front());
    return outline;
}

bool CPolygon::GetSegmentMidpointAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& midpoint) const
{
    if (CBreakLine::GetSegmentMidpointAt(dm, point, midpoint))
        return true;
    return vertices.size() >= 3 && ClosingEdge().GetMidpointAt(dm, point, midpoint, PickTolerancePx);
}

std::unique_ptr<CBreakLine> CPolygon::BreakToPolyline(const CVklDrawMode& dm, const CVklPos& point) const
{
    const double t = PickTolerancePx * dm.WorldPerPixel();
    const std::size_t n = vertices.size();
    if (n < 2)
        return nullptr;
    if (IsNearPos(point, vertices.front(), t) || IsNearPos(point, vertices.back(), t))
        return nullptr;
    // w: the vertex that starts the new polyline, the end of the edge hit.
    std::size_t w = n;
    for (std::size_t u = 0; u + 1 < n && w == n; ++u) {
        if (vkl::SegmentHitTest(vertices[u], vertices[u + 1], dm, point, PickTolerancePx))
            w = u + 1;
    }
    if (w == n) {
        if (!vkl::SegmentHitTest(vertices.front(), vertices.back(), dm, point, PickTolerancePx))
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
    auto copy = std::make_unique<CPolygon>(vertices);
    copy->Assign(*this);
    return copy;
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
        prop.brushStyle = 1;
    }
    DrawPolygon(dm.canvas, prop, points);
}

void CPolygon::DrawGrips(const CVklDrawMode& dm)
{
    CBreakLine::DrawGrips(dm);
    if (vertices.size() >= 3)
        DrawGripCircle((vertices.front() + vertices.back()) * 0.5, dm);
}

bool CPolygon::HitTest(const CVklDrawMode& dm, const CVklPos& point, double) const
{
    // A polygon is always tested with the program's own pick tolerance, and
    // only along its edges: the inside does not count.
    if (vertices.size() < 2)
        return false;
    if (vkl::SegmentHitTest(vertices.front(), vertices.back(), dm, point, PickTolerancePx))
        return true;
    return CBreakLine::HitTest(dm, point, PickTolerancePx);
}

int CPolygon::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    if (vertices.size() < 3)
        return GripNone;
    if (vkl::SegmentMidpointNear(vertices.front(), vertices.back(), dm, point, PickTolerancePx, grip))
        return GripShape;
    return CBreakLine::GetGripAt(dm, point, grip, tolerance);
}

bool CPolygon::GetMidpointAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& midpoint, double tolerance) const
{
    if (vertices.size() < 2)
        return false;
    // The open chain's midpoints, then the closing edge's.
    if (CBreakLine::GetMidpointAt(dm, point, midpoint, tolerance))
        return true;
    return vkl::SegmentMidpointNear(vertices.back(), vertices.front(), dm, point, tolerance, midpoint);
}

bool CPolygon::HitSegment(const CVklDrawMode& dm, const CVklPos& point, double tolerance, CVklPos& first,
                          CVklPos& second) const
{
    if (vertices.size() < 2)
        return false;
    if (CBreakLine::HitSegment(dm, point, tolerance, first, second))
        return true;
    if (!vkl::SegmentHitTest(vertices.back(), vertices.front(), dm, point, tolerance))
        return false;
    first = vertices.back();
    second = vertices.front();
    return true;
}

bool CPolygon::NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const
{
    if (CBreakLine::NearestPoint(dm, point, nearest))
        return true;
    if (vertices.size() < 3)
        return false;
    const CLine edge = ClosingEdge();
    if (!edge.HitTest(dm, point, PickTolerancePx))
        return false;
    nearest = edge.ProjectPoint(point);
    return true;
}

bool CPolygon::PerpendicularFoot(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& picked,
                                 CVklPos& foot) const
{
    if (CBreakLine::PerpendicularFoot(dm, from, picked, foot))
        return true;
    return vertices.size() >= 3 && ClosingEdge().PerpendicularFoot(dm, from, picked, foot);
}

void CPolygon::IntersectionsWith(const CEntity& other, std::vector<CVklPos>& points) const
{
    if (vertices.empty())
        return;
    ClosedOutline().IntersectionsWith(other, points);
}

void CPolygon::IntersectionsWithInfiniteLine(const CLine& line, std::vector<CVklPos>& points) const
{
    CBreakLine::IntersectionsWithInfiniteLine(line, points);
    CVklPos crossing;
    if (vertices.size() >= 3 && ClosingEdge().GetIntersection(line, crossing))
        points.push_back(crossing);
}

bool CPolygon::IntersectsRect(const CBoundRect& rect, const CVklDrawMode& dm) const
{
    if (CBreakLine::IntersectsRect(rect, dm))
        return true;
    return vertices.size() >= 3 && ClosingEdge().IntersectsRect(rect, dm);
}

void CPolygon::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode)
{
    if (mode >= 2) {
        CBreakLine::MoveOrStretch(dm, from, to, mode);
        return;
    }
    if (DragVertex(dm, from, to) || DragSegment(dm, from, to) || vertices.size() < 3)
        return;
    // The closing edge's midpoint grip moves that edge parallel, as the other
    // edges move by theirs.
    CVklPos& last = vertices.back();
    CVklPos& first = vertices.front();
    if (!vkl::SegmentHitTest(last, first, dm, from, PickTolerancePx) ||
        !IsNearPos((last + first) * 0.5, from, PickTolerancePx * dm.WorldPerPixel()))
        return;
    CLine edge(last, first);
    edge.OffsetParallel(edge.SignedDistance(to));
    last = edge.startPoint;
    first = edge.endPoint;
}

bool CPolygon::AddPoint(const CVklDrawMode& dm, CVklPos& point)
{
    if (vertices.empty() || HasVertex(point))
        return false;
    if (vertices.size() >= 2 && vkl::SegmentHitTest(vertices.front(), vertices.back(), dm, point, PickTolerancePx)) {
        // A vertex on the closing edge goes after the last one.
        const CVklPos foot = ClosingEdge().ProjectPoint(point);
        vertices.push_back(foot);
        point = foot;
        return true;
    }
    return CBreakLine::AddPoint(dm, point);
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
