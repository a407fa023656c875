// CEllipseArc: angles and end points, drawing and outline, grips and drags,
// cutting and breaking, and the record.
#include "entities/shapes/CEllipseArc.h"

#include "entities/core/EntityTypes.h"
#include "entities/shapes/ShapeHelpers.h"

#include "foundation/base/Numbers.h"
#include "foundation/base/Units.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdipLines.h"
#include "foundation/draw/GdipShapes.h"
#include "foundation/geometry/Crossings.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/io/StreamIO.h"

#include <QTransform>

#include <cmath>

namespace {

// Cuts an arc out of the ellipse in the box by a start angle and a signed sweep, both in degrees
// and relative to the box's turn, so that they follow when the box is rotated. A picked point
// becomes an angle through RelativeAngle and a distance from the start through OffsetAlongArc;
// PointAtAngle leads back from an angle to the curve. The end is not stored but derived from start
// and sweep, so code that changes either must fetch the old end first if it is to stay. Drags and
// BreakAt alter the arc itself, while BreakClosedBetween builds new pieces and leaves it alone.
constexpr std::int32_t EllipseArcMarker = 0;
// Angles (degrees) closer than this are equal in the angle tests.
constexpr double AngleEps = 1e-6;
// Sweeps (degrees) below this count as zero.
constexpr double ZeroSweep = 1e-8;

// The difference a − b brought into [0, 360), exact 0 staying 0.
double TurnDifference(double a, double b)
{
    // For 10 and 350 the raw difference -340 comes out as 20.
    const double d = a - b;
    return d == 0.0 ? 0.0 : vkl::NormalizeDegrees(d);
}

// NaN fails every comparison, so a NaN sweep would slip past the ZeroSweep tests; as 0 it is
// caught by them.
double FiniteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

CEllipseArc::CEllipseArc()
{
    CEllipseArc::InitDefaults();
}

CEllipseArc::CEllipseArc(const CRectangle& box, double start, double sweep)
{
    // Comes first because it sets both angles to 0. Of the box just the corners are taken, so
    // callers that want its style add it with AssignStyleKeepName.
    CEllipseArc::InitDefaults();
    SetCorners(box.GetTopLeft(), box.GetBottomRight(), box.GetBottomLeft(), box.GetTopRight());
    startAngle = start;
    sweepAngle = sweep;
}

CEllipseArc::CEllipseArc(const CEllipseArc& other)
    : CEllipse(other), startAngle(other.startAngle), sweepAngle(other.sweepAngle)
{
    typeCode = vkl::TypeEllipseArc;
}

CEllipseArc& CEllipseArc::operator=(const CEllipseArc& other)
{
    Assign(other);
    startAngle = other.startAngle;
    sweepAngle = other.sweepAngle;
    return *this;
}

CEllipseArc::~CEllipseArc() = default;

vkl::EllipticArc CEllipseArc::GetArcShape() const
{
    return {GetEllipseShape(), GetRotationDegrees(), startAngle, sweepAngle};
}

double CEllipseArc::GetRotationDegrees() const
{
    return VectorAngleDown(topLeft, topRight) * vkl::kDegPerRad;
}

double CEllipseArc::RelativeAngle(const CVklPos& point) const
{
    // The result may be negative: direction 10 in a box turned by 30 gives -20. TurnDifference
    // brings it into range where that matters.
    return VectorAngleDown(GetCentre(), point) * vkl::kDegPerRad - GetRotationDegrees();
}

double CEllipseArc::GetEndAngle() const
{
    // Start 300 with sweep 90 ends at 30, and start 30 with sweep -90 ends at 300. One turn at
    // most is corrected, and a sum of exactly 360 stays 360.
    double e = startAngle + sweepAngle;
    if (sweepAngle > ZeroSweep && e > 360.0)
        e -= 360.0;
    else if (sweepAngle < ZeroSweep && e < 0.0)
        e += 360.0;
    return e;
}

bool CEllipseArc::IsAngleOnArc(double angle) const
{
    return vkl::OnArcDegrees(GetArcShape(), angle);
}

double CEllipseArc::OffsetAlongArc(double relativeAngle) const
{
    // The offset carries the sign of the sweep. From start 350, the angle 10 lies at 20 on a
    // forward arc, and 330 lies at -20 on a backward one. The test for 0 below avoids a negative
    // zero.
    if (sweepAngle > 0)
        return TurnDifference(relativeAngle, startAngle);
    const double back = TurnDifference(startAngle, relativeAngle);
    return back == 0.0 ? 0.0 : -back;
}

CVklPos CEllipseArc::PointAtAngle(double angle) const
{
    // The middle of the right side is the direction of angle 0, and the fallback when no crossing
    // qualifies.
    const CVklPos r0 = (topRight + bottomRight) * 0.5;
    const CVklPos c = GetCentre();
    const CVklPos d = RotatePos(r0, c, (360.0 - angle) / 180.0 * Pi);
    const CVklPos dir = d - c;
    // The angle is a true direction from the centre, not the ellipse's parameter: with half axes
    // 20 and 10, an angle of 45 meets the curve about 8.9 along each axis. The line crosses the
    // ellipse on both sides, and the positive dot product picks the crossing on the wanted side.
    for (const CVklPos p : vkl::EllipseLineCrossings(GetEllipseShape(), {c, d})) {
        const CVklPos v = p - c;
        if (v.x * dir.x + v.y * dir.y > 0.0)
            return p;
    }
    return r0;
}

CVklPos CEllipseArc::GetStartPoint() const
{
    return PointAtAngle(startAngle);
}

CVklPos CEllipseArc::GetEndPoint() const
{
    return PointAtAngle(GetEndAngle());
}

void CEllipseArc::DragEndTo(const CVklPos& target)
{
    const double t = RelativeAngle(target);
    if (std::fabs(sweepAngle) < ZeroSweep) {
        // A zero sweep opens clockwise from the start to the target.
        sweepAngle = t - startAngle;
        return;
    }
    // The start stays and the direction of travel is kept. With start 30 and a positive sweep, a
    // target at 100 gives 70, and one at 29 gives 359, since the end does not jump back over the
    // start.
    if (sweepAngle > 0) {
        sweepAngle = TurnDifference(t, startAngle);
    } else {
        const double back = TurnDifference(startAngle, t);
        sweepAngle = back == 0.0 ? 0.0 : -back;
    }
}

void CEllipseArc::DragStartTo(const CVklPos& target)
{
    const double a = RelativeAngle(target);
    // Taken before either field changes, because the end is derived from both and has to stay
    // where it is. With start 30 and sweep 60 the end is 90; a target at 350 gives sweep 100,
    // which ends at 90 again.
    const double h = GetEndAngle();
    if (std::fabs(sweepAngle) < ZeroSweep) {
        const double s = h - a;
        // When start and end coincide but their angles differ by a full turn, the arc stays empty
        // and does not become a whole ellipse.
        sweepAngle = SameDouble(s, 360.0, 8) ? 0.0 : s;
    } else if (sweepAngle < 0) {
        const double back = TurnDifference(a, h);
        sweepAngle = back == 0.0 ? 0.0 : -back;
    } else {
        sweepAngle = TurnDifference(h, a);
    }
    startAngle = a;
}

std::unique_ptr<CEntity> CEllipseArc::Clone() const
{
    return std::make_unique<CEllipseArc>(*this);
}

bool CEllipseArc::IsEqual(const CEntity& other) const
{
    if (!CRectangle::IsEqual(other))
        return false;
    const auto* arc = dynamic_cast<const CEllipseArc*>(&other);
    // Angles are compared as stored, so starts of 0 and 360 count as different although they mean
    // the same point.
    return arc && std::fabs(startAngle - arc->startAngle) <= ZeroSweep &&
           std::fabs(sweepAngle - arc->sweepAngle) <= ZeroSweep;
}

void CEllipseArc::InitDefaults()
{
    CEllipse::InitDefaults();
    typeCode = vkl::TypeEllipseArc;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeEllipseArc);
    startAngle = 0.0;
    sweepAngle = 0.0;
}

void CEllipseArc::Draw(const CVklDrawMode& dm)
{
    const TPos2D c = dm.WorldToDeviceMm(GetCentre());
    const double a = PosAngle(topLeft, topRight);
    const double w = dm.WidthToDevice(GetWidth());
    const double h = dm.HeightToDevice(GetHeight());
    // The angles go in relative to the box, with its turn passed separately. Unlike the full
    // ellipse, the arc does not look at cusBrush here.
    DrawEllipseArc(dm.canvas, GetCanvasProp(), c.x, c.y, w, h, startAngle, sweepAngle, a);
}

void CEllipseArc::AddOutlineToPath(const CVklDrawMode& dm, QPainterPath& path) const
{
    // Built in the ellipse's own frame and turned about its centre, so that
    // fills and clips of a turned arc lie where the arc is drawn.
    const DeviceFrame f = GetDeviceFrame(dm);
    const QPainterPath own =
        vkl::PolarArcPath(QRectF(-f.width * 0.5, -f.height * 0.5, f.width, f.height), startAngle, sweepAngle, false);
    QTransform turn;
    turn.translate(f.centre.x(), f.centre.y());
    turn.rotate(f.rotationDeg);
    vkl::AppendToFigure(path, turn.map(own));
}

void CEllipseArc::DrawGrips(const CVklDrawMode& dm)
{
    // These midpoints lie on the full ellipse, so a round grip can stand where the arc itself does
    // not run.
    for (const CVklPos& midpoint : SideMidpoints())
        DrawGripCircle(midpoint, dm);
    DrawGripSquare(GetStartPoint(), dm);
    DrawGripSquare(GetEndPoint(), dm);
}

bool CEllipseArc::HitTest(const CVklDrawMode& dm, const CVklPos& point, double) const
{
    CVklPos nearest;
    // The tolerance argument has no effect; NearestPoint uses the drawing mode's pick tolerance.
    return NearestPoint(dm, point, nearest);
}

int CEllipseArc::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    const double t = tolerance * dm.WorldPerPixel();
    for (const CVklPos& m : SideMidpoints()) {
        if (IsNearPos(m, point, t)) {
            grip = m;
            return GripShape;
        }
    }
    if (HitRotateGrip(dm, point, grip, tolerance))
        return GripRotate;
    for (const CVklPos& end : {GetStartPoint(), GetEndPoint()}) {
        if (IsNearPos(end, point, t)) {
            grip = end;
            return GripShape;
        }
    }
    return GripNone;
}

bool CEllipseArc::NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const
{
    // The ellipse's radial search, which meets only this arc's crossings.
    return CEllipse::NearestPoint(dm, point, nearest);
}

void CEllipseArc::DescribeOutline(vkl::OutlineSink& sink) const
{
    sink.AddEllipticArc(GetArcShape());
}

bool CEllipseArc::IsInsideRect(double minX, double minY, double maxX, double maxY) const
{
    const double rect[4] = {minX, minY, maxX, maxY};
    return IsPosInRect(GetStartPoint(), rect) && IsPosInRect(GetEndPoint(), rect);
}

void CEllipseArc::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode)
{
    if (mode >= MoveWhole) {
        Translate(from, to);
        return;
    }
    const double t = dm.WorldPerPixel() * dm.PickTolerancePx;
    const auto near = [&](const CVklPos& grip) { return IsNearPos(grip, from, t); };
    const CVklPos rotate = GetRotateGripPoint(dm);
    // The order decides where grips coincide. An arc starting at 0 has its start on the middle of
    // the right side, and the drag then moves the start, not the side. DragSideAtMidpoint does its
    // work inside the condition, so it must not be called ahead of the end tests.
    if (near(GetEndPoint()))
        DragEndTo(to);
    else if (near(GetStartPoint()))
        DragStartTo(to);
    else if (DragSideAtMidpoint(from, to, t))
        return;
    else if (near(rotate))
        RotateByGrip(rotate, to);
    else
        Translate(from, to);
}

std::unique_ptr<CEntity> CEllipseArc::BreakAt(const CVklDrawMode& dm, const CVklPos& point)
{
    CVklPos p;
    if (!NearestPoint(dm, point, p) || std::fabs(sweepAngle) < ZeroSweep)
        return nullptr;
    const double g = OffsetAlongArc(RelativeAngle(p));
    // Built before the sweep is shortened, since it needs the old value. With start 20, sweep 100
    // and a pick at 50, g is 30: the piece gets start 50 and sweep 70, and this arc keeps start 20
    // and sweep 30.
    auto piece = std::make_unique<CEllipseArc>(*this, RelativeAngle(p), sweepAngle - g);
    vkl::AssignStyleKeepName(*piece, *this);
    sweepAngle = g;
    return piece;
}

std::pair<std::unique_ptr<CEntity>, std::unique_ptr<CEntity>>
CEllipseArc::BreakClosedBetween(const CVklDrawMode& dm, const CVklPos& a, const CVklPos& b)
{
    CVklPos pa;
    CVklPos pb;
    if (!NearestPoint(dm, a, pa) || !NearestPoint(dm, b, pb) || std::fabs(sweepAngle) < ZeroSweep)
        return {};
    const double oa = OffsetAlongArc(RelativeAngle(pa));
    const double ob = OffsetAlongArc(RelativeAngle(pb));
    // n: the offset nearer to the start (nearer to 0 in either direction).
    const bool aFirst = std::fabs(oa) <= std::fabs(ob);
    const double n = aFirst ? oa : ob;
    const double f = aFirst ? ob : oa;
    // The part between the picks is dropped, whichever was picked first. With start 10, sweep 100
    // and offsets 70 and 20, the pieces are start 10 with sweep 20 and start 80 with sweep 30.
    auto first = std::make_unique<CEllipseArc>(*this, startAngle, n);
    auto second = std::make_unique<CEllipseArc>(*this, startAngle + f, sweepAngle - f);
    vkl::AssignStyleKeepName(*first, *this);
    vkl::AssignStyleKeepName(*second, *this);
    return {std::move(first), std::move(second)};
}

void CEllipseArc::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteValue(stream, EllipseArcMarker);
    // The rectangle's record sits between the marker and the angles; LoadFromStream has to read in
    // the same order.
    CRectangle::SaveToStream(stream);
    vkl::WriteValue(stream, startAngle);
    vkl::WriteValue(stream, sweepAngle);
}

void CEllipseArc::LoadFromStream(vkl::FileStream* stream)
{
    // One layout only: the marker is read and not examined.
    std::int32_t marker = EllipseArcMarker;
    // Still has to be consumed, or the rectangle's record would be read four bytes too early.
    vkl::ReadValue(stream, marker);
    CRectangle::LoadFromStream(stream);
    vkl::ReadValue(stream, startAngle);
    vkl::ReadValue(stream, sweepAngle);
    // A damaged angle would make every angle test meaningless.
    startAngle = FiniteOrZero(startAngle);
    sweepAngle = FiniteOrZero(sweepAngle);
}
