// CCircle: construction, drawing, hit tests and grips, line crossings,
// dragging and transformations, tangents, breaking and the record.
#include "entities/shapes/CCircle.h"

#include "entities/core/EntityTypes.h"
#include "entities/shapes/CArc.h"
#include "entities/shapes/ShapeHelpers.h"

#include "foundation/base/Numbers.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdipShapes.h"
#include "foundation/geometry/Crossings.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/geometry/ShapeQueries.h"
#include "foundation/io/StreamIO.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps a circle as a centre and a radius and works out everything else from these two when asked:
// grips, box, region, tangent points and the stored record. Picking goes through HitTest, and a
// pick that passes is moved onto the curve by ProjectOntoCircle; HitSegment, NearestPoint and
// BreakClosedBetween rest on that pair. Drags and transformations change the two fields in place,
// while breaking leaves the circle as it is and hands out two new arcs. The record is written and
// read in one fixed order, led by a negative marker.
constexpr std::int32_t CircleMarker = -1;
// Below this (mm) a point coincides with the centre or lies on the circle.
constexpr double TangentTolerance = 1e-8;

} // namespace

CCircle::CCircle()
{
    CCircle::InitDefaults();
}

// Delegates to the default constructor first, because InitDefaults clears the centre and sets the
// radius to 0; values set before it would be lost.
CCircle::CCircle(const CVklPos& centrePoint, double radiusValue) : CCircle()
{
    centre = centrePoint;
    radius = radiusValue;
}

CCircle::CCircle(const CVklPos& centrePoint, const CVklPos& point) : CCircle()
{
    centre = centrePoint;
    radius = PosDistance(centrePoint, point);
}

CCircle::CCircle(const CCircle& other) : CEntity(other), centre(other.centre), radius(other.radius)
{
    // Set here so that the copy carries the circle's code whatever the base copy left in the
    // field.
    typeCode = vkl::TypeCircle;
}

CCircle& CCircle::operator=(const CCircle& other)
{
    Assign(other);
    return *this;
}

CCircle::~CCircle() = default;

void CCircle::Assign(const CCircle& other)
{
    AssignStyle(other);
    centre = other.centre;
    radius = other.radius;
}

QPainterPath CCircle::CreateRegion(const CVklDrawMode& dm) const
{
    const CVklPos p1 = WorldToScreenPoint(dm, CVklPos(centre.x - radius, centre.y + radius));
    const CVklPos p2 = WorldToScreenPoint(dm, CVklPos(centre.x + radius, centre.y - radius));
    // Truncation goes toward zero, so 10.9 becomes 10 and -3.7 becomes -3. The rectangle is
    // normalized below because the two mapped corners need not arrive as upper left and lower
    // right.
    const QPointF a(std::trunc(p1.x), std::trunc(p1.y));
    const QPointF b(std::trunc(p2.x), std::trunc(p2.y));
    QPainterPath region;
    region.setFillRule(Qt::WindingFill);
    region.addEllipse(QRectF(a, b).normalized());
    return region;
}

bool CCircle::TangentPoints(const CVklPos& point, CVklPos& first, CVklPos& second) const
{
    const double a = PosDistance(point, centre);
    // The distance is tested first, so that the division by a is not reached for a point at the
    // centre. A ratio above 1 means the point is inside, where asin has no result.
    if (a < TangentTolerance || std::fabs(a - radius) < TangentTolerance || radius / a > 1)
        return false;
    // The centre, the point and a touching point form a right triangle with the right angle at the
    // touch. For radius 3 and distance 5, the sine of beta is 0.6 and the length is 4: both
    // touching points lie 4 away from the point, beta to either side of the direction to the
    // centre.
    const double beta = std::asin(radius / a);
    const double length = std::fabs(std::cos(beta) * a);
    const double v = PosAngle(point, centre);
    first = PolarPos(point, length, v + beta);
    second = PolarPos(point, length, v - beta);
    return true;
}

std::unique_ptr<CEntity> CCircle::Clone() const
{
    return std::make_unique<CCircle>(*this);
}

bool CCircle::IsEqual(const CEntity& other) const
{
    if (!CEntity::IsEqual(other))
        return false;
    const auto* circle = dynamic_cast<const CCircle*>(&other);
    // The cast gives null for an entity that is no circle, which makes the result false before its
    // fields are read.
    return circle && SamePos(centre, circle->centre) && SameDouble(radius, circle->radius, 8);
}

void CCircle::InitDefaults()
{
    CEntity::InitDefaults();
    typeCode = vkl::TypeCircle;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeCircle);
    centre.Clear();
    radius = 0.0;
}

void CCircle::Draw(const CVklDrawMode& dm)
{
    const TPos2D c = dm.WorldToDeviceMm(centre);
    const double w = dm.WidthToDevice(2 * radius);
    TCanvasProp prop = GetCanvasProp();
    if (cusBrush) {
        const QBrush texture = CreateCusBrushTexture(dm);
        FillEllipse(dm.canvas, &texture, c.x, c.y, w, w, 0.0);
        // The texture has already filled the disc. Without this the ellipse drawn next would paint
        // its own fill over it; prop is a local copy, so the entity's style stays as it was.
        prop.brushStyle = vkl::FillStyleNone;
    }
    DrawEllipse(dm.canvas, prop, c.x, c.y, w, w, 0.0);
}

void CCircle::DrawGrips(const CVklDrawMode& dm)
{
    DrawGripSquare(CVklPos(centre.x - radius, centre.y), dm);
    DrawGripSquare(CVklPos(centre.x + radius, centre.y), dm);
    DrawGripSquare(CVklPos(centre.x, centre.y + radius), dm);
    DrawGripSquare(CVklPos(centre.x, centre.y - radius), dm);
    DrawGripSquare(centre, dm);
}

bool CCircle::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    const double t = tolerance * dm.WorldPerPixel();
    const double d = PosDistance(point, centre);
    // Two zones hit: a band around the curve and a small disc around the centre. With radius 10
    // and t 0.5, distances from 9.5 to 10.5 hit, and so do those below 0.5.
    return std::fabs(d - radius) <= t || d < t;
}

int CCircle::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    const double t = tolerance * dm.WorldPerPixel();
    const CVklPos candidates[5] = {CVklPos(centre.x - radius, centre.y), CVklPos(centre.x + radius, centre.y),
                                   CVklPos(centre.x, centre.y + radius), CVklPos(centre.x, centre.y - radius), centre};
    // The first match wins and the centre comes last, so on a circle small enough for its grips to
    // overlap, a side grip is reported before the centre. The grip argument is written on a match
    // alone.
    for (const CVklPos& candidate : candidates) {
        if (PosDistance(candidate, point) < t) {
            grip = candidate;
            return GripShape;
        }
    }
    return GripNone;
}

CVklPos CCircle::ProjectOntoCircle(const CVklPos& point) const
{
    return vkl::RadialPoint({centre, radius}, point);
}

// The passed tolerance is ignored in favour of the drawing mode's pick tolerance. A circle has no
// segment ends, so both results are the same projected point; a pick near the centre passes too
// and is projected out to the curve.
bool CCircle::HitSegment(const CVklDrawMode& dm, const CVklPos& point, double, CVklPos& first, CVklPos& second) const
{
    if (!HitTest(dm, point, dm.PickTolerancePx))
        return false;
    first = ProjectOntoCircle(point);
    second = first;
    return true;
}

bool CCircle::NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const
{
    if (!HitTest(dm, point, dm.PickTolerancePx))
        return false;
    nearest = ProjectOntoCircle(point);
    return true;
}

bool CCircle::IsInsideRect(double minX, double minY, double maxX, double maxY) const
{
    const double rect[4] = {minX, minY, maxX, maxY};
    const double r = radius;
    // The four corners of the bounding box are enough: the circle touches each side of that box,
    // so it fits in an upright rectangle exactly when the box does.
    return IsPosInRect(CVklPos(centre.x - r, centre.y - r), rect) &&
           IsPosInRect(CVklPos(centre.x - r, centre.y + r), rect) &&
           IsPosInRect(CVklPos(centre.x + r, centre.y - r), rect) &&
           IsPosInRect(CVklPos(centre.x + r, centre.y + r), rect);
}

void CCircle::GetBoundRect(CBoundRect& box) const
{
    box.minX = centre.x - radius;
    box.minY = centre.y - radius;
    box.maxX = centre.x + radius;
    box.maxY = centre.y + radius;
}

// The centre is tested before the side grips, so on a tiny circle with overlapping grips the drag
// moves it and does not resize it.
void CCircle::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode)
{
    const CVklPos delta = to - from;
    if (mode >= MoveWhole) {
        centre = OffsetPos(centre, delta);
        return;
    }
    const double t = dm.PickTolerancePx * dm.WorldPerPixel();
    const auto near = [&](const CVklPos& p) { return PosDistance(p, from) < t; };
    // A grip on the left or right or on the top or bottom sets the radius;
    // the centre and anywhere else move the circle.
    if (!near(centre)) {
        if (near(CVklPos(centre.x - radius, centre.y)) || near(CVklPos(centre.x + radius, centre.y))) {
            // Just the x distance counts, and the centre stays put. With the centre at x 10,
            // dragging a side grip to x 17 gives radius 7, and dragging it across to x 3 gives 7
            // as well.
            radius = std::fabs(centre.x - to.x);
            return;
        }
        if (near(CVklPos(centre.x, centre.y + radius)) || near(CVklPos(centre.x, centre.y - radius))) {
            radius = std::fabs(centre.y - to.y);
            return;
        }
    }
    centre = OffsetPos(centre, delta);
}

void CCircle::Rotate(const CVklPos& about, double angle)
{
    // Turning and mirroring keep lengths, so the centre is all that changes.
    centre = RotatePos(centre, about, angle);
}

void CCircle::Mirror(const CVklPos& axis1, const CVklPos& axis2)
{
    centre = MirrorPos(centre, axis1, axis2);
}

void CCircle::Scale(const CVklPos& about, double factorX, double factorY)
{
    centre.x = about.x + factorX * (centre.x - about.x);
    centre.y = about.y + factorY * (centre.y - about.y);
    // A circle stays a circle: enlarging takes the larger factor, shrinking
    // the smaller.
    const double larger = std::max(factorX, factorY);
    // Factors 2 and 3 give k = 3, and 0.5 and 0.8 give 0.5. A mixed pair such as 2 and 0.5 counts
    // as enlarging and gives 2. The centre has already moved by each axis's own factor.
    const double k = larger > 1 ? larger : std::min(factorX, factorY);
    radius = std::fabs(radius * k);
}

bool CCircle::SnapKeyPoint(CVklPos& point) const
{
    // The centre catches within the pick tolerance of the reference screen,
    // taken as a world distance (the operation has no drawing context).
    if (PosDistance(point, centre) >= vkl::kReferencePickTolerancePx)
        return false;
    point = centre;
    return true;
}

void CCircle::SaveToStream(vkl::FileStream* stream) const
{
    // The marker has to stay negative, since LoadFromStream tells the two layouts apart by its
    // sign.
    vkl::WriteValue(stream, CircleMarker);
    CEntity::SaveToStream(stream);
    WritePos(centre, stream);
    vkl::WriteValue(stream, radius);
}

void CCircle::LoadFromStream(vkl::FileStream* stream)
{
    std::int32_t marker = CircleMarker;
    // In an older record these four bytes are already the start of the base data, so the step back
    // of 4 returns them to the stream for CEntity::LoadFromStream.
    vkl::ReadValue(stream, marker);
    // A first word of 0 or more starts an older record without marker.
    if (marker >= 0)
        FileIOTable.FileSeek(stream, -4, 1);
    CEntity::LoadFromStream(stream);
    ReadPos(centre, stream);
    vkl::ReadValue(stream, radius);
    // A damaged radius is read as 0, as damaged coordinates are.
    if (!std::isfinite(radius) || std::fabs(radius) > StoredCoordinateLimit)
        radius = 0.0;
}

// Pick a is replaced by its projection before b is tested, so when b misses the result is empty
// but a has already changed.
std::pair<std::unique_ptr<CEntity>, std::unique_ptr<CEntity>> CCircle::BreakClosedBetween(const CVklDrawMode& dm,
                                                                                          CVklPos& a, CVklPos& b)
{
    CVklPos q;
    CVklPos unused;
    if (!HitSegment(dm, a, dm.PickTolerancePx, q, unused))
        return {};
    a = q;
    if (!HitSegment(dm, b, dm.PickTolerancePx, q, unused))
        return {};
    b = q;
    // Both arcs run from a to b and differ in the direction flag alone, so together they cover the
    // whole circle.
    auto first = std::make_unique<CArc>(centre, a, b, true);
    auto second = std::make_unique<CArc>(centre, a, b, false);
    // The pieces keep the colours, layer and pattern of the circle.
    vkl::AssignStyleKeepName(*first, *this);
    vkl::AssignStyleKeepName(*second, *this);
    return {std::move(first), std::move(second)};
}

vkl::CrossingRole CCircle::GetCrossingRole() const
{
    return vkl::CrossingRole::Circle;
}

void CCircle::DescribeOutline(vkl::OutlineSink& sink) const
{
    sink.AddCircle({centre, radius});
}
