// CArc: construction, the three-point geometry, the transformations, the
// radius edits and the record.
#include "entities/shapes/CArc.h"

#include "entities/core/EntityTypes.h"

#include "foundation/base/Numbers.h"
#include "foundation/base/Prompt.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/io/StreamIO.h"

#include <cmath>

namespace {

// Keeps a circular arc as three points and derives centre, direction and sweep from them anew at
// each query, so no stored value can go stale when a point is written. Input given by centre is
// turned into three points first: SetFromCentre and SetFromLegacyPoints place the third point
// halfway along the wanted arc. The transformations just move the points, and the direction
// follows from where the third one lands. Saving writes a marker ahead of the base record, and
// loading uses it to tell the three-point layout from the older one with a centre.
constexpr std::int32_t ArcMarker = -3;
// Axis points closer than this define no mirror line (mm).
constexpr double MirrorAxisTolerance = 1e-6;

} // namespace

CArc::CArc()
{
    CArc::InitDefaults();
}

CArc::CArc(const CArc& other)
    : CEntity(other), startPoint(other.startPoint), endPoint(other.endPoint), thirdPoint(other.thirdPoint)
{
    // A chord can be copied through this constructor too, and the result is then a plain arc;
    // CChord's copy constructor sets its own code again afterwards.
    typeCode = vkl::TypeArc;
}

CArc::CArc(const CVklPos& start, const CVklPos& end, const CVklPos& third) : CArc()
{
    SetPoints(start, end, third);
}

CArc::CArc(const CVklPos& centre, const CVklPos& start, const CVklPos& end, bool clockwise) : CArc()
{
    SetFromCentre(centre, start, end, clockwise);
}

CArc& CArc::operator=(const CArc& other)
{
    Assign(other);
    return *this;
}

CArc::~CArc() = default;

void CArc::Assign(const CArc& other)
{
    AssignStyle(other);
    SetPoints(other.startPoint, other.endPoint, other.thirdPoint);
}

void CArc::SetPoints(const CVklPos& start, const CVklPos& end, const CVklPos& third)
{
    startPoint = start;
    endPoint = end;
    thirdPoint = third;
}

void CArc::SetFromCentre(const CVklPos& centre, const CVklPos& start, const CVklPos& end, bool clockwise)
{
    const double s = GetSweepAngle(centre, start, end, clockwise);
    startPoint = start;
    endPoint = end;
    // The sweep is positive clockwise while RotatePos turns counter-clockwise for a positive
    // angle, so half the sweep leads from the end back along the arc. Centre (0, 0), start (0,
    // 10), end (10, 0), clockwise: the sweep is π/2 and the third point lands at (7.07, 7.07).
    thirdPoint = RotatePos(end, centre, s * 0.5);
}

void CArc::GetEndPoints(CVklPos& start, CVklPos& end) const
{
    start = startPoint;
    end = endPoint;
}

CVklPos CArc::CircleThrough3Points() const
{
    // Copies: the circle routine may exchange its two end points.
    TPos2D centre;
    TPos2D first = startPoint;
    TPos2D second = endPoint;
    CircleFrom3Points(centre, first, second, thirdPoint);
    return centre;
}

bool CArc::IsClockwise() const
{
    const CVklPos c = CircleThrough3Points();
    return IsAngleOutsideSweep(PosAngle(c, startPoint), PosAngle(c, endPoint), PosAngle(c, thirdPoint));
}

double CArc::GetSweep() const
{
    return GetArcSweep(CircleThrough3Points(), startPoint, endPoint, thirdPoint);
}

CVklPos CArc::GetMidPoint() const
{
    return RotatePos(endPoint, CircleThrough3Points(), GetSweep() * 0.5);
}

bool CArc::IsWithinSweep(const CVklPos& point) const
{
    const CVklPos c = CircleThrough3Points();
    const double as = PosAngle(c, startPoint);
    const double ae = PosAngle(c, endPoint);
    // The point and the third point must give the same answer: both on the counter-clockwise way
    // from start to end, or both off it. That serves either direction of the arc.
    return IsAngleOutsideSweep(as, ae, PosAngle(c, point)) == IsAngleOutsideSweep(as, ae, PosAngle(c, thirdPoint));
}

vkl::CircularArc CArc::GetArcShape() const
{
    const CVklPos c = CircleThrough3Points();
    const double as = PosAngle(c, startPoint);
    const double ae = PosAngle(c, endPoint);
    return {{c, RoundDecimals(std::fabs(PosDistance(c, startPoint)), 2)},
            as,
            ae,
            IsAngleOutsideSweep(as, ae, PosAngle(c, thirdPoint))};
}

double CArc::GetRadius() const
{
    return RoundDecimals(std::fabs(PosDistance(CircleThrough3Points(), startPoint)), 2);
}

void CArc::SetRadiusAboutCentre(double r)
{
    // Taken once before the loop: moving the first point would shift the circle that the others
    // are measured from.
    const CVklPos c = CircleThrough3Points();
    const double length = std::fabs(r);
    for (CVklPos* p : {&startPoint, &endPoint, &thirdPoint})
        *p = PolarPos(c, length, PosAngle(c, *p));
}

bool CArc::SetRadiusKeepEnds(double r)
{
    r = std::fabs(r);
    const double h = RoundDecimals(std::fabs(PosDistance(startPoint, endPoint) * 0.5), 2);
    // A radius of 0, an infinite one or one that is not a number gives no
    // circle through the ends either: refused like a radius below half the
    // chord.
    if (h > r || !(r > 0.0) || !std::isfinite(r)) {
        vkl::ShowMessage(QStringLiteral("半径不能小于") + FloatToWStrN(h, 2) + QStringLiteral("!"),
                         QStringLiteral("提示"), vkl::PromptIcon::Information);
        return false;
    }
    // Distance from the chord's middle to the new centre, by Pythagoras: ends 6 apart give h = 3,
    // and r = 5 then gives 4. The check above keeps h / r at 1 or less, as acos needs.
    const double offset = std::fabs(std::sin(std::acos(h / r)) * r);
    const CVklPos c0 = CircleThrough3Points();
    const CVklPos m0 = GetMidPoint();
    const CVklPos m = (startPoint + endPoint) * 0.5;
    const double v = PosAngle(c0, m0);
    // Less than a half circle keeps its centre on the far side of the chord.
    const bool minor = std::fabs(PosDistance(c0, m0)) > std::fabs(PosDistance(m, m0));
    // v points from the old centre to the arc's middle, so the bulge stays on its side. With ends
    // (-3, 0) and (3, 0), r = 5 and an upward bulge, a minor arc gets centre (0, -4) and third
    // point (0, 1), a major one (0, 4) and (0, 9).
    const CVklPos centre = PolarPos(m, minor ? -offset : offset, v);
    thirdPoint = PolarPos(centre, r, v);
    return true;
}

void CArc::SetFromLegacyPoints(const CVklPos& centre, const CVklPos& start, const CVklPos& end)
{
    startPoint = start;
    endPoint = end;
    const double b = PosAngle(centre, end);
    const double c = PosAngle(centre, start);
    // The mean angle lies on the counter-clockwise arc only when the end's angle is the larger.
    // From 270° to 90° the mean is 180°, on the opposite side, so the end is turned by 180 - 90 -
    // 180 = -90° and the third point comes to 0°. Equal angles leave the third point as it was.
    const double m = (b + c) * 0.5;
    if (b > c)
        thirdPoint = RotatePos(start, centre, m - c);
    else if (b < c)
        thirdPoint = RotatePos(end, centre, m - b - Pi);
}

std::unique_ptr<CArc> CArc::ToPlainArc() const
{
    auto arc = std::make_unique<CArc>(startPoint, endPoint, thirdPoint);
    arc->AssignStyle(*this);
    return arc;
}

std::unique_ptr<CEntity> CArc::Clone() const
{
    return std::make_unique<CArc>(*this);
}

bool CArc::IsEqual(const CEntity& other) const
{
    if (!CEntity::IsEqual(other))
        return false;
    const auto* arc = dynamic_cast<const CArc*>(&other);
    // Compared point by point: the same curve with its ends exchanged or with another third point
    // counts as different.
    return arc && SamePos(startPoint, arc->startPoint) && SamePos(endPoint, arc->endPoint) &&
           SamePos(thirdPoint, arc->thirdPoint);
}

void CArc::InitDefaults()
{
    CEntity::InitDefaults();
    typeCode = vkl::TypeArc;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeArc);
}

CVklPos CArc::GetStartPoint() const
{
    return startPoint;
}

CVklPos CArc::GetEndPoint() const
{
    return endPoint;
}

void CArc::Rotate(const CVklPos& centre, double angle)
{
    // Every angle turns, brought into one turn, so that an arc in a mixed
    // selection rotates with the rest.
    if (!std::isfinite(angle))
        return;
    // fmod keeps the sign, so -450° becomes -90° and the turn keeps its direction.
    const double a = std::fmod(angle, 2.0 * Pi);
    for (CVklPos* p : {&thirdPoint, &endPoint, &startPoint})
        *p = RotatePos(*p, centre, a);
}

void CArc::Mirror(const CVklPos& axis1, const CVklPos& axis2)
{
    if (!(PosDistance(axis1, axis2) > MirrorAxisTolerance))
        return;
    // A mirror image runs the other way round. The third point is mirrored with the ends, so the
    // direction reverses without a flag to flip.
    for (CVklPos* p : {&thirdPoint, &endPoint, &startPoint})
        *p = MirrorPos(*p, axis1, axis2);
}

void CArc::Scale(const CVklPos& centre, double factorX, double factorY)
{
    // Unequal factors still give a circular arc, the one through the three scaled points.
    for (CVklPos* p : {&startPoint, &endPoint, &thirdPoint}) {
        p->x = centre.x + factorX * (p->x - centre.x);
        p->y = centre.y + factorY * (p->y - centre.y);
    }
}

bool CArc::AddPoint(const CVklDrawMode&, CVklPos&)
{
    return false;
}

void CArc::DeletePoint(const CVklDrawMode&, const CVklPos&) {}

void CArc::SaveToStream(vkl::FileStream* stream) const
{
    // LoadFromStream relies on this order: marker, base record, start, end, third point.
    vkl::WriteValue(stream, ArcMarker);
    CEntity::SaveToStream(stream);
    WritePos(startPoint, stream);
    WritePos(endPoint, stream);
    WritePos(thirdPoint, stream);
}

void CArc::LoadFromStream(vkl::FileStream* stream)
{
    std::int32_t marker = ArcMarker;
    vkl::ReadValue(stream, marker);
    if (marker <= ArcMarker) {
        CEntity::LoadFromStream(stream);
        ReadPos(startPoint, stream);
        ReadPos(endPoint, stream);
        ReadPos(thirdPoint, stream);
        return;
    }
    // The older record has no marker of its own and stores centre, start
    // and end of a counter-clockwise arc.
    FileIOTable.FileSeek(stream, -4, 1);
    CEntity::LoadFromStream(stream);
    CVklPos centre;
    CVklPos start;
    CVklPos end;
    ReadPos(centre, stream);
    ReadPos(start, stream);
    ReadPos(end, stream);
    SetFromLegacyPoints(centre, start, end);
}
