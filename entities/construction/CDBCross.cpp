// CDBCross: construction, the four corners, grips, hit tests, the drags of
// the corner radius and the arm ends, and the record.
#include "entities/construction/CDBCross.h"

#include "entities/construction/SymbolRecord.h"
#include "entities/core/EntityListHelpers.h"
#include "entities/core/EntityTypes.h"
#include "entities/core/PolylineGeometry.h"

#include "foundation/base/Numbers.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/ShapeQueries.h"
#include "foundation/io/FileStream.h"
#include "foundation/io/StreamIO.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr std::size_t CrossPoints = 5;
constexpr std::size_t Centre = 2;
// Corner radii are equal to 8 decimals.
constexpr int EqualDecimals = 8;
// The corner radius a new junction may take: this share of its shortest arm.
constexpr double CornerShareOfArm = 0.3;

} // namespace

CDBCross::CDBCross()
{
    CDBCross::InitDefaults();
}

CDBCross::CDBCross(const std::vector<CVklPos>& points) : CDBCross()
{
    if (points.size() != CrossPoints)
        return;
    vertices = points;
    FitToArms();
}

CDBCross::CDBCross(const CDBCross& other) : CDBLineArc(other), cornerRadius(other.cornerRadius)
{
    typeCode = vkl::TypeDBCross;
}

CDBCross::~CDBCross() = default;

double CDBCross::ShortestArm() const
{
    double shortest = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (i != Centre)
            shortest = std::min(shortest, PosDistance(vertices[i], vertices[Centre]));
    }
    return shortest;
}

void CDBCross::FitToArms()
{
    const double m = ShortestArm();
    if (cornerRadius > CornerShareOfArm * m)
        cornerRadius = CornerShareOfArm * m;
    if (spacing > cornerRadius)
        spacing = cornerRadius;
}

bool CDBCross::GetCornerPoints(std::array<CVklPos, 4>& corners) const
{
    if (!HasPoints(CrossPoints))
        return false;
    const CVklPos& c = vertices[Centre];
    const CVklPos q0 = PolarPos(c, std::fabs(cornerRadius), PosAngle(c, vertices[3]));
    corners = {RotatePos(q0, c, Pi), RotatePos(q0, c, Pi * 0.5), q0, RotatePos(q0, c, Pi * 1.5)};
    return true;
}

std::unique_ptr<CEntity> CDBCross::Clone() const
{
    return std::make_unique<CDBCross>(*this);
}

bool CDBCross::IsEqual(const CEntity& other) const
{
    if (!CDBbreakLine::IsEqual(other))
        return false;
    const auto* cross = dynamic_cast<const CDBCross*>(&other);
    return cross && SameDouble(cornerRadius, cross->cornerRadius, EqualDecimals);
}

void CDBCross::InitDefaults()
{
    CDBLineArc::InitDefaults();
    typeCode = vkl::TypeDBCross;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeDBCross);
    cornerRadius = spacing;
}

void CDBCross::BuildRoadOutline(vkl::EntityList& pieces) const
{
    std::array<CVklPos, 4> q;
    if (!GetCornerPoints(q))
        return;
    const std::vector<CVklPos>& p = vertices;
    // Each L turns left by 90°: its left edge is the inner one.
    const std::vector<CVklPos> corners[] = {
        {p[0], q[0], p[2], q[1], p[1]},
        {p[1], q[1], p[2], q[2], p[3]},
        {p[3], q[2], p[2], q[3], p[4]},
        {p[4], q[3], p[2], q[0], p[0]},
    };
    for (const std::vector<CVklPos>& centreLine : corners) {
        std::vector<CVklPos> right;
        std::vector<CVklPos> left;
        OffsetPointList(centreLine, right, left, spacing, false);
        AddRoadPieces(pieces, left);
    }
}

void CDBCross::DrawGrips(const CVklDrawMode& dm)
{
    std::array<CVklPos, 4> q;
    if (!GetCornerPoints(q))
        return;
    for (const CVklPos& v : vertices)
        DrawGripSquare(v, dm);
    for (const CVklPos& corner : q)
        DrawGripCircle(corner, dm);
}

bool CDBCross::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    if (!HasPoints(CrossPoints))
        return false;
    if (CDBLineArc::HitTest(dm, point, tolerance))
        return true;
    // The road surface near the two centre lines selects it too.
    return vkl::SegmentHitTest(vertices[0], vertices[3], dm, point, tolerance) ||
           vkl::SegmentHitTest(vertices[1], vertices[4], dm, point, tolerance);
}

int CDBCross::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    std::array<CVklPos, 4> q;
    if (!GetCornerPoints(q))
        return GripNone;
    if (CDBLineArc::GetGripAt(dm, point, grip, tolerance) != GripNone)
        return GripShape;
    for (const CVklPos& corner : q) {
        if (IsNearInPixels(corner, dm, point, tolerance)) {
            grip = corner;
            return GripShape;
        }
    }
    return GripNone;
}

void CDBCross::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode)
{
    if (mode >= MoveWhole) {
        CBreakLine::MoveOrStretch(dm, from, to, mode);
        return;
    }
    std::array<CVklPos, 4> q;
    if (!GetCornerPoints(q))
        return;
    const double tol = dm.WorldPerPixel() * dm.PickTolerancePx;
    const CVklPos centre = vertices[Centre];
    const double m = ShortestArm();
    for (const CVklPos& corner : q) {
        if (IsNearPos(corner, from, tol)) {
            // The radius follows the target's foot on the corner's ray, no
            // less than half the width and no more than the shortest arm.
            const CVklPos foot = vkl::LineFoot({corner, centre}, to);
            cornerRadius = std::min(std::max(PosDistance(foot, centre), spacing * 0.5), m);
            return;
        }
    }
    for (const std::size_t arm : {0u, 1u, 3u, 4u}) {
        if (IsNearPos(vertices[arm], from, tol)) {
            // The arm end slides along its arm, never into the corner.
            const CVklPos foot = vkl::LineFoot({vertices[arm], centre}, to);
            if (PosDistance(foot, centre) > std::fabs(cornerRadius))
                vertices[arm] = foot;
            return;
        }
    }
}

void CDBCross::Mirror(const CVklPos& axis1, const CVklPos& axis2)
{
    CDBLineArc::Mirror(axis1, axis2);
    // A mirror image turns the arms the other way round the centre: the
    // arms at θ + 90° and θ + 270° change places so that the corners stay
    // between neighbouring arms.
    if (HasPoints(CrossPoints))
        std::swap(vertices[1], vertices[4]);
}

bool CDBCross::AddPoint(const CVklDrawMode&, CVklPos&)
{
    return false;
}

void CDBCross::DeletePoint(const CVklDrawMode&, const CVklPos&) {}

void CDBCross::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteSymbolMarker(stream);
    CDBbreakLine::SaveToStream(stream);
    vkl::WriteValue(stream, cornerRadius);
}

void CDBCross::LoadFromStream(vkl::FileStream* stream)
{
    // Only one layout exists: a record with any other marker cannot be
    // read and fails the stream.
    if (!vkl::ReadSymbolMarker(stream))
        return;
    CDBbreakLine::LoadFromStream(stream);
    vkl::ReadFinite(stream, cornerRadius);
}
