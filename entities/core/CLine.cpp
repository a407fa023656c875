// CLine: construction, the geometry members, and the CEntity operations.
#include "entities/core/CLine.h"

#include "entities/core/EntityTypes.h"
#include "entities/core/OutlinePath.h"

#include "foundation/base/Numbers.h"
#include "foundation/base/Units.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdipLines.h"
#include "foundation/geometry/Crossings.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/geometry/ShapeQueries.h"
#include "foundation/io/StreamIO.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Key points within this distance (world units) catch SnapKeyPoint.
constexpr double KeyPointSnapDistance = 0.5;
// Length of the construction ray drawn by DrawGuideLine (world units).
constexpr double GuideLineLength = 1000.0;
// LoadFromStream tests only the sign of this word. The style record that follows starts with its
// own marker, so a new line record begins with -1, -3.
constexpr std::int32_t LineMarker = -1;

} // namespace

CLine::CLine()
{
    // While this constructor runs, an override in a derived class is not reached, so a derived
    // entity has to set its own defaults afterwards.
    CLine::InitDefaults();
}

CLine::CLine(const CVklPos& start, const CVklPos& end) : CLine()
{
    // The delegated constructor has already cleared both points, so they can only be set here,
    // after it.
    startPoint = start;
    endPoint = end;
}

CLine::CLine(const CLine& other) : CEntity(other), startPoint(other.startPoint), endPoint(other.endPoint)
{
    // A copy made from a derived entity is a plain line, so the type code taken over by the
    // CEntity copy is replaced.
    typeCode = vkl::TypeLine;
}

CLine& CLine::operator=(const CLine& other)
{
    Assign(other);
    return *this;
}

CLine::~CLine() = default;

void CLine::Assign(const CLine& other)
{
    startPoint = other.startPoint;
    endPoint = other.endPoint;
    AssignStyle(other);
}

double CLine::GetLength() const
{
    return PosDistance(startPoint, endPoint);
}

double CLine::GetAngle() const
{
    return PosAngle(startPoint, endPoint);
}

CVklPos CLine::GetMidPoint() const
{
    return (startPoint + endPoint) * 0.5;
}

double CLine::SignedDistance(const CVklPos& point) const
{
    return vkl::SlopeFormSignedDistance(GetSegment(), point);
}

CVklPos CLine::ProjectPoint(const CVklPos& point) const
{
    return vkl::SlopeFormFoot(GetSegment(), point);
}

void CLine::GetPerpendicularLine(const CVklPos& point, CLine& out) const
{
    out.startPoint = point;
    // The new line is turned a quarter turn to the left: for a line (0,0)-(10,0) and the point
    // (3,2) it runs from (3,2) to (3,12). Only the two points of out are written. It must be a
    // different line from this one, because its start changes before this line's length and angle
    // are read.
    out.endPoint = PolarPos(point, GetLength(), GetAngle() + Pi * 0.5);
}

void CLine::Translate(const CVklPos& from, const CVklPos& to)
{
    // The shift is fixed before either point changes, so from or to may refer to one of this
    // line's own points.
    const CVklPos delta = to - from;
    startPoint = OffsetPos(startPoint, delta);
    endPoint = OffsetPos(endPoint, delta);
}

// Uses the same sign as SignedDistance, so offsetting by the signed distance of a point brings the
// line through that point. MoveOrStretch relies on this.
void CLine::OffsetParallel(double distance)
{
    const vkl::Segment moved = vkl::OffsetSegment(GetSegment(), distance);
    startPoint = moved.a;
    endPoint = moved.b;
}

bool CLine::GetIntersection(const CLine& other, CVklPos& point) const
{
    const std::optional<TPos2D> crossing = vkl::SlopeFormCrossing(GetSegment(), other.GetSegment());
    // Parallel lines leave point untouched. A crossing that is found may lie outside both
    // segments.
    if (!crossing)
        return false;
    point = *crossing;
    return true;
}

bool CLine::IsParallelTo(const CLine& other) const
{
    return SegmentsParallel(startPoint, endPoint, other.startPoint, other.endPoint);
}

bool CLine::ContainsPoint(const CVklPos& point) const
{
    return PointOnSegment(point, startPoint, endPoint);
}

void CLine::Extend(double length, int which)
{
    // The direction is read before an end moves. With (0,0)-(10,0) and length 5, ExtendEnd gives
    // the end (15,0) and ExtendStart gives the start (-5,0). A negative length shortens the line.
    const double angle = GetAngle();
    if (which == ExtendEnd)
        endPoint = PolarPos(endPoint, length, angle);
    else if (which == ExtendStart)
        startPoint = PolarPos(startPoint, -length, angle);
}

bool CLine::IsSameSegment(const CEntity& other) const
{
    // The ends come from virtual calls and the type is not compared, so an entity of another class
    // matches if its ends do.
    const CVklPos s = other.GetStartPoint();
    const CVklPos e = other.GetEndPoint();
    return (SamePos(s, startPoint) && SamePos(e, endPoint)) || (SamePos(e, startPoint) && SamePos(s, endPoint));
}

bool CLine::IsAlongDirection(const CVklPos& point) const
{
    // A point beyond the end still passes, while one behind the start has the opposite angle and
    // fails.
    return SameDouble(PosAngle(startPoint, endPoint), PosAngle(startPoint, point), 6);
}

void CLine::DrawGuideLine(CVklDrawMode& dm) const
{
    dm.mode = DrawModeGuide;
    double x1 = startPoint.x;
    double y1 = startPoint.y;
    const CVklPos far = PolarPos(startPoint, GuideLineLength, GetAngle());
    double x2 = far.x;
    double y2 = far.y;
    // The conversion overwrites its arguments, hence the local copies of the coordinates.
    dm.WorldToDeviceMm(x1, y1);
    dm.WorldToDeviceMm(x2, y2);
    TCanvasProp prop;
    prop.penWidthMm = vkl::RoundedPointsToMm(0.5);
    prop.penColor = 255;
    prop.penStyle = vkl::PenStyleDot;
    DrawLine(dm.canvas, prop, x1, y1, x2, y2);
}

void CLine::GetTextPlacement(const CVklDrawMode& dm, double textWidth, double textHeight, int placement, CVklPos& first,
                             CVklPos& second) const
{
    TextPlacementOn(GetSegment(), dm, textWidth, textHeight, placement, first, second);
}

void CLine::TextPlacementOn(const vkl::Segment& line, const CVklDrawMode& dm, double textWidth, double textHeight,
                            int placement, CVklPos& first, CVklPos& second)
{
    const CVklPos start(line.a);
    const double a = PosAngle(start, CVklPos(line.b));
    double sx = line.a.x;
    double sy = line.a.y;
    double ex = line.b.x;
    double ey = line.b.y;
    dm.MapToDevice(sx, sy);
    dm.MapToDevice(ex, ey);
    const double length = PosDistance(CVklPos(sx, sy), CVklPos(ex, ey));
    double x1 = sx + length * 0.5 - textWidth * 0.5;
    double x2 = x1 + textWidth;
    double y = 0.0;
    if (placement == TextAbove)
        y = sy - textHeight;
    else if (placement == TextCentred)
        y = sy - textHeight * 0.5;
    else if (placement == TextBelow)
        y = sy;
    double y1 = y;
    double y2 = y;
    dm.MapFromDevice(x1, y1);
    dm.MapFromDevice(x2, y2);
    CVklPos p1(x1, y1);
    CVklPos p2(x2, y2);
    // Text on a line heading left would be upside down, so it first gets a half turn about its own
    // middle at the height of the line. Take a line running 100 to the left from (0,0), with y
    // upwards and text ends (30,10) and (70,10). The half turn gives (70,-10) and (30,-10), and
    // the turn by Pi then gives (-70,10) and (-30,10): left to right and still above the line.
    // Both limits are included, so vertical lines are flipped too.
    if (Pi * 0.5 <= a && a <= Pi * 1.5) {
        const CVklPos c((p1.x + p2.x) * 0.5, start.y);
        p1 = RotatePos(p1, c, Pi);
        p2 = RotatePos(p2, c, Pi);
    }
    first = RotatePos(p1, start, a);
    second = RotatePos(p2, start, a);
}

std::unique_ptr<CEntity> CLine::Clone() const
{
    // Builds exactly a CLine, so a derived class must override this to keep its own type and data.
    return std::make_unique<CLine>(*this);
}

bool CLine::IsEqual(const CEntity& other) const
{
    if (!CEntity::IsEqual(other))
        return false;
    const auto* line = dynamic_cast<const CLine*>(&other);
    // The ends must match in order, so a reversed line is not equal here although IsSameSegment
    // accepts it.
    return line && SamePos(startPoint, line->startPoint) && SamePos(endPoint, line->endPoint);
}

void CLine::InitDefaults()
{
    // The base defaults go first, because the type code and name set below replace theirs.
    CEntity::InitDefaults();
    typeCode = vkl::TypeLine;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeLine);
    startPoint.Clear();
    endPoint.Clear();
}

void CLine::Draw(const CVklDrawMode& dm)
{
    CBoundRect clip;
    dm.GetWorldClipRect(clip);
    // The clip rectangle is in world units, so this test has to come before the points are
    // converted for the canvas.
    if (!IntersectsRect(clip, dm))
        return;
    double x1 = startPoint.x;
    double y1 = startPoint.y;
    double x2 = endPoint.x;
    double y2 = endPoint.y;
    dm.WorldToDeviceMm(x1, y1);
    dm.WorldToDeviceMm(x2, y2);
    DrawLine(dm.canvas, GetCanvasProp(), x1, y1, x2, y2);
}

void CLine::AddOutlineToPath(const CVklDrawMode& dm, QPainterPath& path) const
{
    const CVklPos a = WorldToScreenPoint(dm, startPoint);
    const CVklPos b = WorldToScreenPoint(dm, endPoint);
    // Coordinates are cut to whole numbers towards zero: 10.9 becomes 10 and -3.7 becomes -3.
    vkl::AddPathLine(path, QPointF(std::trunc(a.x), std::trunc(a.y)), QPointF(std::trunc(b.x), std::trunc(b.y)));
}

void CLine::DrawGrips(const CVklDrawMode& dm)
{
    DrawGripSquare(startPoint, dm);
    DrawGripSquare(endPoint, dm);
}

bool CLine::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    CVklPos grip;
    if (GetGripAt(dm, point, grip, tolerance) != GripNone)
        return true;
    // The tolerance arrives in pixels, while the segment is in world units: 5 pixels at 0.2 units
    // per pixel allow a distance of 1.
    return vkl::Hit(GetSegment(), point, vkl::HitTolerance{tolerance * dm.WorldPerPixel()});
}

int CLine::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    // The start is tried first and wins when both ends are within reach. Both answer GripShape, so
    // only the returned grip position tells them apart.
    for (const CVklPos* end : {&startPoint, &endPoint}) {
        if (IsNearInPixels(*end, dm, point, tolerance)) {
            grip = *end;
            return GripShape;
        }
    }
    return GripNone;
}

bool CLine::GetVertexAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& vertex, double tolerance) const
{
    // The qualified call keeps the vertices to the two ends, even if a derived class adds grips.
    return CLine::GetGripAt(dm, point, vertex, tolerance) != GripNone;
}

bool CLine::GetMidpointAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& midpoint, double tolerance) const
{
    const CVklPos mid = GetMidPoint();
    if (!IsNearPos(mid, point, tolerance * dm.WorldPerPixel()))
        return false;
    midpoint = mid;
    return true;
}

bool CLine::NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const
{
    if (!CLine::HitTest(dm, point, dm.PickTolerancePx))
        return false;
    // The foot is taken on the infinite line, so a pick caught just past an end gives a point past
    // that end.
    nearest = ProjectPoint(point);
    return true;
}

bool CLine::PerpendicularFoot(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& picked, CVklPos& foot) const
{
    if (SamePos(from, picked) || !HitTest(dm, picked, dm.PickTolerancePx))
        return false;
    const CVklPos f = ProjectPoint(from);
    // The pick must be near the foot itself, not just anywhere on the line. From (4,5) to the line
    // (0,0)-(10,0), only picks around (4,0) succeed.
    if (!IsNearInPixels(f, dm, picked, dm.PickTolerancePx))
        return false;
    foot = f;
    return true;
}

bool CLine::IsInsideRect(double minX, double minY, double maxX, double maxY) const
{
    const double rect[4] = {minX, minY, maxX, maxY};
    return IsPosInRect(startPoint, rect) && IsPosInRect(endPoint, rect);
}

void CLine::GetBoundRect(CBoundRect& box) const
{
    box.SetCorners(startPoint.x, startPoint.y, endPoint.x, endPoint.y);
}

bool CLine::IntersectsRect(const CBoundRect& rect, const CVklDrawMode&) const
{
    // The corners are passed as left, top, right, bottom, with maxY as the top.
    return SegmentTouchesRect(startPoint, endPoint, rect.minX, rect.maxY, rect.maxX, rect.minY);
}

CVklPos CLine::GetStartPoint() const
{
    return startPoint;
}

CVklPos CLine::GetEndPoint() const
{
    return endPoint;
}

void CLine::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode)
{
    if (mode >= MoveWhole) {
        Translate(from, to);
        return;
    }
    const double t = dm.PickTolerancePx * dm.WorldPerPixel();
    // The order decides which point is grabbed when a short line has several within tolerance:
    // start, end, then midpoint.
    if (IsNearPos(startPoint, from, t))
        startPoint = to;
    else if (IsNearPos(endPoint, from, t))
        endPoint = to;
    else if (IsNearPos(GetMidPoint(), from, t))
        OffsetParallel(SignedDistance(to));
    else
        Translate(from, to);
}

void CLine::Rotate(const CVklPos& centre, double angle)
{
    startPoint = RotatePos(startPoint, centre, angle);
    endPoint = RotatePos(endPoint, centre, angle);
}

void CLine::Mirror(const CVklPos& axis1, const CVklPos& axis2)
{
    startPoint = MirrorPos(startPoint, axis1, axis2);
    endPoint = MirrorPos(endPoint, axis1, axis2);
}

void CLine::Scale(const CVklPos& centre, double factorX, double factorY)
{
    for (CVklPos* p : {&startPoint, &endPoint}) {
        // Each axis scales by its own factor about the centre: with centre (1,1) and factors 2 and
        // 3, the point (3,2) becomes (5,4). Unequal factors can change the line's angle.
        p->x = centre.x + factorX * (p->x - centre.x);
        p->y = centre.y + factorY * (p->y - centre.y);
    }
}

bool CLine::SnapKeyPoint(CVklPos& point) const
{
    for (const CVklPos& key : {startPoint, endPoint, GetMidPoint()}) {
        // The first key within reach wins, not the nearest. On (0,0)-(0.8,0) the point (0.45,0)
        // snaps to the start, although the midpoint is closer.
        if (PosDistance(key, point) < KeyPointSnapDistance) {
            point = key;
            return true;
        }
    }
    return false;
}

void CLine::SaveToStream(vkl::FileStream* stream) const
{
    // LoadFromStream reads in this same order, so the two must change together.
    vkl::WriteValue(stream, LineMarker);
    CEntity::SaveToStream(stream);
    WritePos(startPoint, stream);
    WritePos(endPoint, stream);
}

void CLine::LoadFromStream(vkl::FileStream* stream)
{
    std::int32_t marker = LineMarker;
    vkl::ReadValue(stream, marker);
    // A first word of 0 or more belongs to an older record without marker.
    if (marker >= 0)
        FileIOTable.FileSeek(stream, -4, 1);
    // After the step back, the base reads the same word again as its own marker, finds it not
    // negative, steps back in turn and reads the legacy style.
    CEntity::LoadFromStream(stream);
    ReadPos(startPoint, stream);
    ReadPos(endPoint, stream);
}

vkl::CrossingRole CLine::GetCrossingRole() const
{
    return vkl::CrossingRole::Line;
}

void CLine::DescribeOutline(vkl::OutlineSink& sink) const
{
    // The outline is a single open edge, directed from start to end.
    sink.AddEdge(GetSegment());
}
