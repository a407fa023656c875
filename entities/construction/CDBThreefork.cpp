// CDBThreefork: construction, the three corners, grips, hit tests and the
// drags of the arm ends and the corner radius.
#include "entities/construction/CDBThreefork.h"

#include "entities/core/EntityListHelpers.h"
#include "entities/core/EntityTypes.h"
#include "entities/core/PolylineGeometry.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/ShapeQueries.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t ForkPoints = 4;
constexpr std::size_t Centre = 2;
// The arm ends, in the order of the corner points and of every search.
constexpr std::size_t Arms[] = {0, 1, 3};

} // namespace

CDBThreefork::CDBThreefork()
{
    CDBThreefork::InitDefaults();
}

CDBThreefork::CDBThreefork(const std::vector<CVklPos>& points) : CDBThreefork()
{
    if (points.size() != ForkPoints)
        return;
    vertices = points;
    FitToArms();
}

CDBThreefork::CDBThreefork(const CDBThreefork& other) : CDBCross(other)
{
    typeCode = vkl::TypeDBThreefork;
}

CDBThreefork::~CDBThreefork() = default;

bool CDBThreefork::GetCornerPoints(std::array<CVklPos, 3>& corners) const
{
    if (!HasPoints(ForkPoints))
        return false;
    const CVklPos& c = vertices[Centre];
    for (std::size_t i = 0; i < 3; ++i)
        corners[i] = PolarPos(c, std::fabs(cornerRadius), PosAngle(c, vertices[Arms[i]]));
    return true;
}

std::unique_ptr<CEntity> CDBThreefork::Clone() const
{
    return std::make_unique<CDBThreefork>(*this);
}

void CDBThreefork::InitDefaults()
{
    CDBCross::InitDefaults();
    typeCode = vkl::TypeDBThreefork;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeDBThreefork);
    cornerRadius = spacing;
}

void CDBThreefork::BuildRoadOutline(vkl::EntityList& pieces) const
{
    if (!HasPoints(ForkPoints))
        return;
    const std::vector<CVklPos>& p = vertices;
    const std::vector<CVklPos> corners[] = {{p[0], p[2], p[1]}, {p[1], p[2], p[3]}, {p[3], p[2], p[0]}};
    for (const std::vector<CVklPos>& arms : corners) {
        // The corner laid out as a road's, its radius cut to a third of an
        // arm wherever it exceeds half of that arm.
        const std::vector<CVklPos> centreLine = RemoveDuplicatePos(CornerLayout(arms, std::fabs(cornerRadius)));
        std::vector<CVklPos> right;
        std::vector<CVklPos> left;
        OffsetPointList(centreLine, right, left, spacing, false);
        AddRoadPieces(pieces, left);
    }
}

void CDBThreefork::DrawGrips(const CVklDrawMode& dm)
{
    std::array<CVklPos, 3> k;
    if (!GetCornerPoints(k))
        return;
    for (const CVklPos& v : vertices)
        DrawGripSquare(v, dm);
    for (const CVklPos& corner : k)
        DrawGripCircle(corner, dm);
}

bool CDBThreefork::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    if (!HasPoints(ForkPoints))
        return false;
    if (CDBLineArc::HitTest(dm, point, tolerance))
        return true;
    return std::any_of(std::begin(Arms), std::end(Arms), [&](std::size_t arm) {
        return vkl::SegmentHitTest(vertices[Centre], vertices[arm], dm, point, tolerance);
    });
}

int CDBThreefork::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    std::array<CVklPos, 3> k;
    if (!GetCornerPoints(k))
        return GripNone;
    if (CDBLineArc::GetGripAt(dm, point, grip, tolerance) != GripNone)
        return GripShape;
    for (const CVklPos& corner : k) {
        if (IsNearInPixels(corner, dm, point, tolerance)) {
            grip = corner;
            return GripShape;
        }
    }
    return GripNone;
}

void CDBThreefork::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode)
{
    if (mode >= MoveWhole) {
        CBreakLine::MoveOrStretch(dm, from, to, mode);
        return;
    }
    std::array<CVklPos, 3> k;
    if (!GetCornerPoints(k))
        return;
    const double tol = dm.WorldPerPixel() * dm.PickTolerancePx;
    // An arm end goes wherever it is dragged.
    for (const std::size_t arm : Arms) {
        if (IsNearPos(vertices[arm], from, tol)) {
            vertices[arm] = to;
            return;
        }
    }
    const CVklPos centre = vertices[Centre];
    for (const CVklPos& corner : k) {
        if (IsNearPos(corner, from, tol)) {
            // The radius follows the target's foot on the arm, up to the
            // shortest arm.
            const CVklPos foot = vkl::LineFoot({corner, centre}, to);
            cornerRadius = std::min(PosDistance(foot, centre), ShortestArm());
            return;
        }
    }
}

void CDBThreefork::Mirror(const CVklPos& axis1, const CVklPos& axis2)
{
    CDBLineArc::Mirror(axis1, axis2);
    // The mirror image runs the arms the other way round the centre; with
    // two of them exchanged they follow one another clockwise again and the
    // corners stay inside.
    if (HasPoints(ForkPoints))
        std::swap(vertices[0], vertices[1]);
}
