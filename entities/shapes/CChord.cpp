// CChord: the arc closed by its chord line.
#include "entities/shapes/CChord.h"

#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityListHelpers.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/ShapeHelpers.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"

CChord::CChord()
{
    CChord::InitDefaults();
}

CChord::CChord(const CVklPos& start, const CVklPos& end, const CVklPos& third) : CChord()
{
    SetPoints(start, end, third);
}

CChord::~CChord() = default;

std::unique_ptr<CEntity> CChord::Clone() const
{
    auto copy = std::make_unique<CChord>(startPoint, endPoint, thirdPoint);
    copy->Assign(*this);
    return copy;
}

void CChord::InitDefaults()
{
    CArc::InitDefaults();
    typeCode = vkl::TypeChord;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeChord);
}

void CChord::Draw(const CVklDrawMode& dm)
{
    if (SamePos(startPoint, endPoint))
        return;
    DrawOutlinePath(dm);
}

void CChord::AddOutlineToPath(const CVklDrawMode& dm, QPainterPath& path) const
{
    // One figure: the arc from start to end, then the chord back to the start.
    QPainterPath arc;
    CArc::AddOutlineToPath(dm, arc);
    QPainterPath chord;
    CBreakLine({endPoint, startPoint}).AddOutlineToPath(dm, chord);
    vkl::AppendToFigure(path, arc);
    vkl::AppendToFigure(path, chord);
}

void CChord::DrawGrips(const CVklDrawMode& dm)
{
    CArc::DrawGrips(dm);
    DrawGripCircle((startPoint + endPoint) * 0.5, dm);
}

bool CChord::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    return CLine(startPoint, endPoint).HitTest(dm, point, tolerance) || CArc::HitTest(dm, point, tolerance);
}

int CChord::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    const int found = CArc::GetGripAt(dm, point, grip, tolerance);
    if (found != GripNone)
        return found;
    const CVklPos mid = (startPoint + endPoint) * 0.5;
    if (!IsNearPos(mid, point, tolerance * dm.WorldPerPixel()))
        return GripNone;
    grip = mid;
    return GripShape;
}

bool CChord::NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const
{
    return CArc::NearestPoint(dm, point, nearest) || CLine(startPoint, endPoint).NearestPoint(dm, point, nearest);
}

void CChord::IntersectionsWithInfiniteLine(const CLine& line, std::vector<CVklPos>& points) const
{
    CArc::IntersectionsWithInfiniteLine(line, points);
    CVklPos crossing;
    if (CLine(startPoint, endPoint).GetIntersection(line, crossing))
        points.push_back(crossing);
}

bool CChord::IsInsideRect(double minX, double minY, double maxX, double maxY) const
{
    return CArc::IsInsideRect(minX, minY, maxX, maxY) &&
           CLine(startPoint, endPoint).IsInsideRect(minX, minY, maxX, maxY);
}

void CChord::GetBoundRect(CBoundRect& box) const
{
    vkl::EntityList parts;
    parts.push_back(std::make_unique<CArc>(startPoint, endPoint, thirdPoint));
    parts.push_back(std::make_unique<CLine>(startPoint, endPoint));
    GetEntitiesBoundRect(parts, box);
}

std::vector<std::unique_ptr<CEntity>> CChord::BreakClosedBetween(const CVklDrawMode& dm, CVklPos& a, CVklPos& b)
{
    // No pick inserted (both at the chord's ends): the whole chord line goes.
    return BreakArcAndLines(
        dm, a, b, {startPoint, endPoint},
        [](const CBreakLine& line, const CVklPos&, const CVklPos&) { return line.vertices.size() <= 2; });
}
