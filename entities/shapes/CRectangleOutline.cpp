// CRectangle: the operations that work on the box's outline as the closed
// chain of its corners in outline order, answered as a polygon of them would
// (snaps, crossings), the ones that cut a polygon of them into pieces
// (fillets, the outline break), and the inscribed circle.
#include "entities/shapes/CRectangle.h"

#include "entities/core/CPolygon.h"
#include "entities/core/PolylineGeometry.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/ShapeHelpers.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"

#include <algorithm>

namespace {

// Runs the query on the corners in outline order as a closed chain.
template <typename Query> auto OnOutline(const CRectangle& box, Query query)
{
    const std::array<CVklPos, 4> corners = box.OutlineCornerArray();
    return query(vkl::VertexChain{corners, true});
}

} // namespace

std::unique_ptr<CPolygon> CRectangle::ToPolygon() const
{
    auto polygon = std::make_unique<CPolygon>(OutlineCorners());
    polygon->AssignStyle(*this);
    return polygon;
}

void CRectangle::GetInscribedCircle(CCircle& circle) const
{
    circle.Assign(CCircle(GetCentre(), 0.5 * std::min(GetWidth(), GetHeight())));
}

bool CRectangle::NearSideMidpoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& midpoint) const
{
    return OnOutline(*this, [&](const vkl::VertexChain& outline) {
        return vkl::ChainSegmentMidpointAt(outline, dm, point, midpoint);
    });
}

bool CRectangle::GetMidpointAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& midpoint, double tolerance) const
{
    return OnOutline(*this, [&](const vkl::VertexChain& outline) {
        return vkl::ChainMidpointAt(outline, dm, point, midpoint, tolerance);
    });
}

bool CRectangle::HitSegment(const CVklDrawMode& dm, const CVklPos& point, double tolerance, CVklPos& first,
                            CVklPos& second) const
{
    return OnOutline(*this, [&](const vkl::VertexChain& outline) {
        return vkl::ChainHitSegment(outline, dm, point, tolerance, first, second);
    });
}

bool CRectangle::NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const
{
    return OnOutline(
        *this, [&](const vkl::VertexChain& outline) { return vkl::ChainNearestPoint(outline, dm, point, nearest); });
}

bool CRectangle::PerpendicularFoot(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& picked,
                                   CVklPos& foot) const
{
    return OnOutline(*this, [&](const vkl::VertexChain& outline) {
        return vkl::ChainPerpendicularFoot(outline, dm, from, picked, foot);
    });
}

vkl::CrossingRole CRectangle::GetCrossingRole() const
{
    return vkl::CrossingRole::Box;
}

void CRectangle::DescribeOutline(vkl::OutlineSink& sink) const
{
    // The corners as a polygon of them: the chain, then the closing edge from
    // the first corner to the last.
    const std::array<CVklPos, 4> corners = OutlineCornerArray();
    sink.AddChain(corners);
    sink.AddEdge({corners.front(), corners.back()});
}

void CRectangle::DescribeCrossingChain(vkl::OutlineSink& sink) const
{
    // The corners in outline order, whatever outline a derived box draws.
    sink.AddChain(OutlineCornerArray());
}

std::vector<std::unique_ptr<CEntity>> CRectangle::FilletCorner(const CVklDrawMode& dm, const CVklPos& a,
                                                               const CVklPos& b, const CVklPos& third)
{
    return ToPolygon()->FilletCorner(dm, a, b, third);
}

std::unique_ptr<CEntity> CRectangle::BreakOutlineBetween(const CVklDrawMode& dm, const CVklPos& a,
                                                         const CVklPos& b) const
{
    CPolygon outline(OutlineCorners());
    CVklPos pa = a;
    CVklPos pb = b;
    if (!outline.HitTest(dm, pa, dm.PickTolerancePx))
        return nullptr;
    outline.AddPoint(dm, pa);
    if (!outline.HitTest(dm, pb, dm.PickTolerancePx))
        return nullptr;
    outline.AddPoint(dm, pb);
    std::unique_ptr<CBreakLine> opened = outline.BreakToPolyline(dm, (pa + pb) * 0.5);
    // The polyline keeps the colours, layer and pattern of the rectangle.
    if (opened)
        vkl::AssignStyleKeepName(*opened, *this);
    return opened;
}
