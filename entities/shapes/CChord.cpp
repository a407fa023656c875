// CChord: the arc closed by its chord line.
#include "entities/shapes/CChord.h"

#include "entities/core/CBreakLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/core/OutlinePath.h"
#include "entities/core/PolylineGeometry.h"
#include "entities/shapes/ShapeHelpers.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Crossings.h"
#include "foundation/geometry/Geometry.h"

#include <cmath>

// Treats the straight line between the arc's ends as part of the shape, adding no data of its own:
// the line is taken from the start and end points whenever it is needed. Most operations combine
// the CArc version, called by its qualified name, with a matching step for the line. Breaking
// hands both to BreakArcAndLines, which returns separate arcs and polylines and leaves the chord
// itself untouched.
CChord::CChord()
{
    CChord::InitDefaults();
}

CChord::CChord(const CVklPos& start, const CVklPos& end, const CVklPos& third) : CChord()
{
    SetPoints(start, end, third);
}

CChord::CChord(const CChord& other) : CArc(other)
{
    // The CArc copy constructor has just set the arc's type code, so the chord's must be set after
    // it.
    typeCode = vkl::TypeChord;
}

CChord& CChord::operator=(const CChord& other)
{
    Assign(other);
    return *this;
}

CChord::~CChord() = default;

std::unique_ptr<CEntity> CChord::Clone() const
{
    return std::make_unique<CChord>(*this);
}

void CChord::InitDefaults()
{
    CArc::InitDefaults();
    // Must follow CArc::InitDefaults, which sets the arc's code and name.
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
    const CVklPos a = WorldToScreenPoint(dm, endPoint);
    const CVklPos b = WorldToScreenPoint(dm, startPoint);
    // Pixel positions are cut towards zero, so 12.7 becomes 12. The line starts at the arc's end,
    // where the arc's path stops, so the two join in this order.
    vkl::AddPathPolyline(chord, {QPointF(std::trunc(a.x), std::trunc(a.y)), QPointF(std::trunc(b.x), std::trunc(b.y))});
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
    return vkl::SegmentHitTest(startPoint, endPoint, dm, point, tolerance) || CArc::HitTest(dm, point, tolerance);
}

int CChord::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    // The arc's own grips go first. On a half circle the centre and the chord's middle coincide,
    // and the arc answers for both.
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
    // The line is asked only when the arc is out of reach, so near a corner the result lies on the
    // arc.
    return CArc::NearestPoint(dm, point, nearest) || vkl::SegmentNearestPoint(startPoint, endPoint, dm, point, nearest);
}

void CChord::DescribeOutline(vkl::OutlineSink& sink) const
{
    // The arc, then the chord line from start to end.
    CArc::DescribeOutline(sink);
    sink.AddEdge({startPoint, endPoint});
}

bool CChord::IsInsideRect(double minX, double minY, double maxX, double maxY) const
{
    const double rect[4] = {minX, minY, maxX, maxY};
    // The rectangle is convex, so a straight line is inside as soon as both its ends are.
    return CArc::IsInsideRect(minX, minY, maxX, maxY) && IsPosInRect(startPoint, rect) && IsPosInRect(endPoint, rect);
}

void CChord::GetBoundRect(CBoundRect& box) const
{
    // The arc's box and the chord line's.
    CBoundRect arc = UnsetBoundRect();
    CArc::GetBoundRect(arc);
    CBoundRect chord;
    // A straight line reaches no farther than its ends, so two corners describe it fully.
    chord.SetCorners(startPoint.x, startPoint.y, endPoint.x, endPoint.y);
    UniteBoxes(box, {arc, chord});
}

// With a pick inside the line, at least three vertices exist and part of the line remains. The
// caller has to put the returned pieces in this chord's place; an empty result means no break.
std::vector<std::unique_ptr<CEntity>> CChord::BreakClosedBetween(const CVklDrawMode& dm, CVklPos& a, CVklPos& b)
{
    // No pick inserted (both at the chord's ends): the whole chord line goes.
    return BreakArcAndLines(
        dm, a, b, {startPoint, endPoint},
        [](const CBreakLine& line, const CVklPos&, const CVklPos&) { return line.vertices.size() <= 2; });
}
