// CDBLineArc: construction of the corner layout, the edge pieces, drawing,
// grips, hit tests and the box.
#include "entities/construction/CDBLineArc.h"

#include "entities/annotation/CAllEntity.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityListHelpers.h"
#include "entities/core/EntityTypes.h"
#include "entities/core/PolylineGeometry.h"
#include "entities/shapes/CArc.h"
#include "entities/shapes/FilletArc.h"

#include "foundation/draw/CVklDrawMode.h"

#include <algorithm>

namespace {

constexpr double DefaultRoadWidth = 8.0;

// The radius that fits a leg of length `leg`: the wanted one, or a third of
// the leg when the wanted one exceeds half of it.
double FittingRadius(double wanted, double leg)
{
    return wanted > leg * 0.5 ? leg / 3.0 : wanted;
}

} // namespace

CDBLineArc::CDBLineArc()
{
    CDBLineArc::InitDefaults();
}

CDBLineArc::CDBLineArc(const std::vector<CVklPos>& points, double radius) : CDBLineArc()
{
    vertices = CornerLayout(points, radius);
}

CDBLineArc::CDBLineArc(const CDBLineArc& other) : CDBbreakLine(other)
{
    typeCode = vkl::TypeDBLineArc;
}

CDBLineArc::~CDBLineArc() = default;

std::vector<CVklPos> CDBLineArc::CornerLayout(const std::vector<CVklPos>& points, double radius)
{
    if (points.size() < 3)
        return points;
    std::vector<CVklPos> layout;
    layout.reserve(2 + 3 * (points.size() - 2));
    layout.push_back(points.front());
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const CVklPos& previous = points[i - 1];
        const CVklPos& corner = points[i];
        const CVklPos& next = points[i + 1];
        const double r = std::min(FittingRadius(radius, PosDistance(corner, previous)),
                                  FittingRadius(radius, PosDistance(corner, next)));
        CVklPos in = PolarPos(corner, r, PosAngle(corner, previous));
        // Two neighbouring corners never overlap: the tangent point stops at
        // the previous corner's.
        if (PosDistance(layout.back(), corner) < PosDistance(in, corner))
            in = layout.back();
        const CVklPos out = PolarPos(corner, r, PosAngle(corner, next));
        layout.insert(layout.end(), {in, corner, out});
    }
    layout.push_back(points.back());
    return layout;
}

void CDBLineArc::AddRoadPieces(vkl::EntityList& pieces, const std::vector<CVklPos>& outline)
{
    const std::size_t n = outline.size();
    if (n < 2)
        return;
    if (n < 3) {
        pieces.push_back(std::make_unique<CBreakLine>(outline));
        return;
    }
    const auto straight = [&pieces](const CVklPos& a, const CVklPos& b) {
        if (!SamePos(a, b))
            pieces.push_back(std::make_unique<CLine>(a, b));
    };
    std::size_t b = 1;
    for (; b + 2 < n; b += 3) {
        straight(outline[b - 1], outline[b]);
        if (std::unique_ptr<CArc> arc = MakeFilletArc(outline[b], outline[b + 2], outline[b + 1]))
            pieces.push_back(std::move(arc));
        else
            pieces.push_back(
                std::make_unique<CBreakLine>(std::vector<CVklPos>{outline[b], outline[b + 1], outline[b + 2]}));
    }
    // The last straight stretch (and, in a list of another length, every
    // point left after the last whole triple).
    for (std::size_t i = b - 1; i + 1 < n; ++i)
        straight(outline[i], outline[i + 1]);
}

bool CDBLineArc::AdjustCorner(std::int32_t index, double radius)
{
    const auto n = static_cast<std::int64_t>(vertices.size());
    const std::int64_t a = index;
    if (a <= 1 || a >= n - 2)
        return true;
    const auto at = [this](std::int64_t i) -> CVklPos& { return vertices[static_cast<std::size_t>(i)]; };
    const CVklPos corner = at(a);
    // The radius may not pass the neighbouring tangent points or ends.
    if (radius > PosDistance(corner, at(a - 2)) || radius > PosDistance(corner, at(a + 2)))
        return false;
    const CVklPos previous = at(std::max<std::int64_t>(a - 3, 0));
    const CVklPos next = at(std::min<std::int64_t>(a + 3, n - 1));
    at(a - 1) = PolarPos(corner, radius, PosAngle(corner, previous));
    at(a + 1) = PolarPos(corner, radius, PosAngle(corner, next));
    return true;
}

double CDBLineArc::LegLength(std::int32_t index) const
{
    if (index <= 0 || static_cast<std::size_t>(index) + 1 >= vertices.size())
        return 0.0;
    const auto i = static_cast<std::size_t>(index);
    return PosDistance(vertices[i], vertices[i - 1]);
}

std::vector<std::size_t> CDBLineArc::CornerIndices() const
{
    std::vector<std::size_t> corners;
    for (std::size_t c = 2; c + 1 < vertices.size(); c += 3)
        corners.push_back(c);
    return corners;
}

std::unique_ptr<CEntity> CDBLineArc::Clone() const
{
    return std::make_unique<CDBLineArc>(*this);
}

void CDBLineArc::InitDefaults()
{
    CDBbreakLine::InitDefaults();
    typeCode = vkl::TypeDBLineArc;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeDBLineArc);
    spacing = DefaultRoadWidth;
    closed = false;
    startCap = false;
    endCap = false;
}

void CDBLineArc::BuildRoadOutline(vkl::EntityList& pieces) const
{
    std::vector<CVklPos> right;
    std::vector<CVklPos> left;
    OffsetPointList(vertices, right, left, spacing, false);
    std::reverse(right.begin(), right.end());
    AddRoadPieces(pieces, left);
    AddRoadPieces(pieces, right);
}

void CDBLineArc::DrawRoadPieces(const CVklDrawMode& dm) const
{
    vkl::EntityList pieces;
    BuildRoadOutline(pieces);
    // The area the edges enclose, filled through a compound polyline of
    // copies of them in the road's style without its outline (nothing shows
    // with the default fill style 1).
    CAllEntity area(pieces);
    area.AssignStyle(*this);
    area.ClearOutline();
    area.DrawOutlinePath(dm);
    // The edges in the road's pen, never filled themselves.
    for (const auto& piece : pieces) {
        piece->AssignStyle(*this);
        piece->ClearFill();
        piece->Draw(dm);
    }
}

void CDBLineArc::Draw(const CVklDrawMode& dm)
{
    DrawRoadPieces(dm);
}

void CDBLineArc::DrawGrips(const CVklDrawMode& dm)
{
    // Squares on the main vertices, circles on the tangent points.
    const std::size_t n = vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
        const bool main = i == 0 || i + 1 == n || i % 3 == 2;
        if (main)
            DrawGripSquare(vertices[i], dm);
        else
            DrawGripCircle(vertices[i], dm);
    }
}

bool CDBLineArc::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    // Only the edges count: a click between them misses the road.
    vkl::EntityList pieces;
    BuildRoadOutline(pieces);
    return HitTestInList(pieces, dm, point, tolerance);
}

int CDBLineArc::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    CVklPos snapped = point;
    if (!SnapToVertex(dm, snapped, tolerance))
        return GripNone;
    grip = snapped;
    return GripShape;
}

void CDBLineArc::GetBoundRect(CBoundRect& box) const
{
    vkl::EntityList pieces;
    BuildRoadOutline(pieces);
    GetEntitiesBoundRect(pieces, box);
}

std::unique_ptr<CEntity> CDBLineArc::BreakAt(const CVklDrawMode&, const CVklPos&)
{
    return nullptr;
}

std::unique_ptr<CEntity> CDBLineArc::BreakBetween(const CVklDrawMode&, const CVklPos&, const CVklPos&)
{
    return nullptr;
}

void CDBLineArc::DescribeOutline(vkl::OutlineSink&) const {}

void CDBLineArc::DescribeCrossingChain(vkl::OutlineSink& sink) const
{
    CDBbreakLine::DescribeOutline(sink);
}
