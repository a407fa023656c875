// CEllipse: construction, drawing, outline and region, the curve's hit test
// and line crossings, and breaking into two elliptic arcs.
#include "entities/shapes/CEllipse.h"

#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CEllipseArc.h"
#include "entities/shapes/ShapeHelpers.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdipShapes.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/base/Numbers.h"

#include <QTransform>

#include <cmath>
#include <utility>

CEllipse::CEllipse()
{
    CEllipse::InitDefaults();
}

CEllipse::CEllipse(double x1, double y1, double x2, double y2) : CRectangle(x1, y1, x2, y2)
{
    CEllipse::InitDefaults();
    topLeft = CVklPos(x1, y1);
    topRight = CVklPos(x2, y1);
    bottomRight = CVklPos(x2, y2);
    bottomLeft = CVklPos(x1, y2);
}

CEllipse::CEllipse(const CVklPos& p1, const CVklPos& p2)
{
    CEllipse::InitDefaults();
    SetCorners(p1, p2, CVklPos(p1.x, p2.y), CVklPos(p2.x, p1.y));
}

CEllipse::CEllipse(const CVklPos& centre, double width, double height, double angle)
    : CRectangle(centre, width, height, angle)
{
    const CRectangle box(*this);
    CEllipse::InitDefaults();
    SetCorners(box.topLeft, box.bottomRight, box.bottomLeft, box.topRight);
}

CEllipse::CEllipse(const CEllipse& other) : CRectangle(other)
{
    CEllipse::InitDefaults();
    Assign(other);
}

CEllipse& CEllipse::operator=(const CEllipse& other)
{
    Assign(other);
    return *this;
}

CEllipse::~CEllipse() = default;

std::unique_ptr<CEntity> CEllipse::Clone() const
{
    auto copy = std::make_unique<CEllipse>(topLeft, bottomRight);
    copy->Assign(*this);
    return copy;
}

void CEllipse::InitDefaults()
{
    CRectangle::InitDefaults();
    typeCode = vkl::TypeEllipse;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeEllipse);
}

void CEllipse::Draw(const CVklDrawMode& dm)
{
    const TPos2D c = dm.WorldToDeviceMm(GetCentre());
    const double a = PosAngle(topLeft, topRight);
    const double w = dm.WidthToDevice(GetWidth());
    const double h = dm.HeightToDevice(GetHeight());
    TCanvasProp prop = GetCanvasProp();
    if (cusBrush) {
        const QBrush texture = CreateCusBrushTexture(dm);
        FillEllipse(dm.canvas, &texture, c.x, c.y, w, h, a);
        prop.brushStyle = 1;
    }
    DrawEllipse(dm.canvas, prop, c.x, c.y, w, h, a);
}

CEllipse::DeviceFrame CEllipse::GetDeviceFrame(const CVklDrawMode& dm) const
{
    const CVklPos tl = WorldToScreenPoint(dm, topLeft);
    const CVklPos tr = WorldToScreenPoint(dm, topRight);
    const CVklPos bl = WorldToScreenPoint(dm, bottomLeft);
    const CVklPos c = WorldToScreenPoint(dm, GetCentre());
    DeviceFrame frame;
    frame.centre = QPointF(c.x, c.y);
    frame.width = PosDistance(tl, tr);
    frame.height = PosDistance(tl, bl);
    // The direction of the top side on the y-down device is the turn that
    // Qt's transform takes (positive turns clockwise on the screen).
    frame.rotationDeg =
        (PosDistance(tl, tr) < DirectionTolerance) ? 0.0 : std::atan2(tr.y - tl.y, tr.x - tl.x) * vkl::kDegPerRad;
    return frame;
}

QPainterPath CEllipse::DevicePath(const CVklDrawMode& dm) const
{
    const DeviceFrame f = GetDeviceFrame(dm);
    QPainterPath own;
    own.addEllipse(QRectF(-f.width * 0.5, -f.height * 0.5, f.width, f.height));
    QTransform turn;
    turn.translate(f.centre.x(), f.centre.y());
    turn.rotate(f.rotationDeg);
    return turn.map(own);
}

void CEllipse::AddOutlineToPath(const CVklDrawMode& dm, QPainterPath& path) const
{
    path.addPath(DevicePath(dm));
}

QPainterPath CEllipse::CreateRegion(const CVklDrawMode& dm) const
{
    QPainterPath region = DevicePath(dm);
    region.setFillRule(Qt::WindingFill);
    return region;
}

namespace {

// The crossings of the line through d and e (not vertical) with the ellipse
// x²/a² + y²/b² = 1, the one of larger x first, as the slope form
// y = k x + q orders them. The line is followed along its own direction
// instead of its slope: for a steep line the slope form cancels terms of the
// order k⁴ and loses every digit, and the direction angle it starts from is
// already rounded to the vertical. False when the line misses the ellipse.
bool SlopedLineCrossings(const CVklPos& d, const CVklPos& e, double a, double b, CVklPos (&found)[2])
{
    const double length = PosDistance(d, e);
    const CVklPos u((e.x - d.x) / length, (e.y - d.y) / length);
    // d + t u on the ellipse: A t² + 2 H t + C = 0, with the discriminant
    // H² − A C written as A − (d × u)² / (a² b²), which stays exact.
    const double aa = a * a;
    const double bb = b * b;
    const double quad = u.x * u.x / aa + u.y * u.y / bb;
    const double half = d.x * u.x / aa + d.y * u.y / bb;
    const double cross = d.x * u.y - d.y * u.x;
    const double disc = quad - cross * cross / (aa * bb);
    if (disc < 0)
        return false;
    const double root = std::sqrt(disc);
    found[0] = d + u * ((-half + root) / quad);
    found[1] = d + u * ((-half - root) / quad);
    if (found[0].x < found[1].x)
        std::swap(found[0], found[1]);
    return true;
}

} // namespace

void CEllipse::EllipseLineCrossings(const CLine& line, std::vector<CVklPos>& points) const
{
    // Work in the ellipse's own frame: centre at the origin, axes along x, y.
    const CVklPos c = GetCentre();
    const double theta = PosAngle(c, (topRight + bottomRight) * 0.5);
    const double a = 0.5 * PosDistance(topLeft, topRight);
    const double b = 0.5 * PosDistance(topLeft, bottomLeft);
    if (!(a > 0.0) || !(b > 0.0))
        return;
    const CVklPos d = RotatePos(line.startPoint, c, -theta) - c;
    const CVklPos e = RotatePos(line.endPoint, c, -theta) - c;
    CVklPos found[2];
    if (SameDouble(d.x, e.x, 8)) {
        const double x = d.x;
        const double m = b * b - x * x * b * b / (a * a);
        if (m < 0)
            return;
        found[0] = CVklPos(x, std::sqrt(m));
        found[1] = CVklPos(x, -std::sqrt(m));
    } else if (!SlopedLineCrossings(d, e, a, b, found)) {
        return;
    }
    for (const CVklPos& p : found)
        points.push_back(RotatePos(p + c, c, theta));
}

void CEllipse::IntersectionsWithInfiniteLine(const CLine& line, std::vector<CVklPos>& points) const
{
    EllipseLineCrossings(line, points);
}

bool CEllipse::RadialCrossingNear(const CVklPos& point, double tolerance, CVklPos& crossing) const
{
    std::vector<CVklPos> crossings;
    IntersectionsWithInfiniteLine(CLine(point, GetCentre()), crossings);
    for (const CVklPos& p : crossings) {
        if (IsNearPos(p, point, tolerance)) {
            crossing = p;
            return true;
        }
    }
    return false;
}

bool CEllipse::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    // Radial test: along the line through the point and the centre.
    CVklPos crossing;
    return RadialCrossingNear(point, tolerance * dm.WorldPerPixel(), crossing);
}

bool CEllipse::HitSegment(const CVklDrawMode&, const CVklPos&, double, CVklPos&, CVklPos&) const
{
    return false;
}

bool CEllipse::NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const
{
    return RadialCrossingNear(point, PickTolerancePx * dm.WorldPerPixel(), nearest);
}

std::pair<std::unique_ptr<CEntity>, std::unique_ptr<CEntity>>
CEllipse::BreakClosedBetween(const CVklDrawMode& dm, const CVklPos& a, const CVklPos& b)
{
    CVklPos pa;
    CVklPos pb;
    if (!NearestPoint(dm, a, pa) || !NearestPoint(dm, b, pb))
        return {};
    const CVklPos c = GetCentre();
    const double d = VectorAngleDown(topLeft, topRight) * vkl::kDegPerRad;
    const double fa = VectorAngleDown(c, pa) * vkl::kDegPerRad;
    const double fb = VectorAngleDown(c, pb) * vkl::kDegPerRad;
    double s = fb - fa;
    if (fa > fb)
        s += 360.0;
    auto first = std::make_unique<CEllipseArc>(*this, fa - d, s);
    auto second = std::make_unique<CEllipseArc>(*this, fa - d, s - 360.0);
    // The pieces keep the colours, layer and pattern of the ellipse.
    vkl::AssignStyleKeepName(*first, *this);
    vkl::AssignStyleKeepName(*second, *this);
    return {std::move(first), std::move(second)};
}
