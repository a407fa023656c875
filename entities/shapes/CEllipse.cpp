// CEllipse: construction, drawing, outline and region, the curve's hit test
// and line crossings, and breaking into two elliptic arcs.
#include "entities/shapes/CEllipse.h"

#include "entities/core/EntityIntersections.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CEllipseArc.h"
#include "entities/shapes/ShapeHelpers.h"

#include "foundation/base/Numbers.h"
#include "foundation/base/Units.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdipShapes.h"
#include "foundation/geometry/Crossings.h"
#include "foundation/geometry/Geometry.h"

#include <QTransform>

#include <cmath>
#include <utility>

// Treats an ellipse as the curve inscribed in a rectangle's four corners, so centre, size and turn
// are read from the box each time. Drawing works in device units, while the outline and the region
// share one path built from the box's frame in pixels. Picking runs through RadialCrossingNear,
// which looks at the crossings of the outline that DescribeOutline reports. Breaking takes two
// such picks and turns them into angles relative to the box for two elliptic arcs.
CEllipse::CEllipse()
{
    CEllipse::InitDefaults();
}

CEllipse::CEllipse(double x1, double y1, double x2, double y2) : CRectangle(x1, y1, x2, y2)
{
    // Runs before the corners are assigned, so that they hold the given values whatever the
    // defaults put there.
    CEllipse::InitDefaults();
    topLeft = CVklPos(x1, y1);
    topRight = CVklPos(x2, y1);
    bottomRight = CVklPos(x2, y2);
    bottomLeft = CVklPos(x1, y2);
}

CEllipse::CEllipse(const CVklPos& p1, const CVklPos& p2)
{
    CEllipse::InitDefaults();
    // SetCorners takes top left, bottom right, bottom left, top right. With p1 (0, 10) and p2 (20,
    // 0) the last two become (0, 0) and (20, 10).
    SetCorners(p1, p2, CVklPos(p1.x, p2.y), CVklPos(p2.x, p1.y));
}

CEllipse::CEllipse(const CVklPos& centre, double width, double height, double angle) : CEllipse()
{
    const std::array<CVklPos, 4> corners = TurnedCorners(centre, width, height, angle);
    SetCorners(corners[0], corners[1], corners[2], corners[3]);
}

CEllipse::CEllipse(const CEllipse& other) : CRectangle(other)
{
    // Copying from an elliptic arc thus gives an entity with the ellipse's code, not the arc's.
    typeCode = vkl::TypeEllipse;
}

CEllipse& CEllipse::operator=(const CEllipse& other)
{
    Assign(other);
    return *this;
}

CEllipse::~CEllipse() = default;

std::unique_ptr<CEntity> CEllipse::Clone() const
{
    return std::make_unique<CEllipse>(*this);
}

void CEllipse::InitDefaults()
{
    // The base goes first, so that the code and name set after it are the ones that stay.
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
        // Keeps the outline pass from filling over the texture just painted.
        prop.brushStyle = vkl::FillStyleNone;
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
    // Width and height are the full side lengths in pixels, measured after the mapping to the
    // screen; DevicePath halves them. A top side too short to give a direction counts as unturned.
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
    // Qt applies the later call to a point first, so the path turns about the origin and then
    // moves to the centre; swapping the calls would swing the centre around too. With centre (100,
    // 50), width 40 and a turn of 90, the point (20, 0) goes to (0, 20) and ends at (100, 70).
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

vkl::Ellipse CEllipse::GetEllipseShape() const
{
    return vkl::EllipseInBox(topLeft, topRight, bottomRight, bottomLeft);
}

void CEllipse::DescribeOutline(vkl::OutlineSink& sink) const
{
    sink.AddEllipse(GetEllipseShape());
}

bool CEllipse::RadialCrossingNear(const CVklPos& point, double tolerance, CVklPos& crossing) const
{
    // The outline the class describes: an arc keeps only its own crossings.
    std::vector<CVklPos> crossings;
    // A line through the centre meets a full ellipse at two opposite points, and the tolerance
    // picks the one beside the given point. The distance is taken along this line, not square to
    // the curve. With half axes 10 and 5 about the origin, the point (10.4, 0) finds (10, 0) at
    // distance 0.4.
    vkl::OutlineLineCrossings(*this, {point, GetCentre()}, crossings);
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
    // An ellipse offers no segment to pick: every call fails and leaves both result points
    // untouched.
    return false;
}

bool CEllipse::NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const
{
    return RadialCrossingNear(point, dm.PickTolerancePx * dm.WorldPerPixel(), nearest);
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
    // The sweep from a forward to b. With the box turned by 30, fa 350 and fb 20, the difference
    // -330 becomes 30; the arcs then start at 320 with sweeps 30 and -330, meeting at both picks.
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
