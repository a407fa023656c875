// CBezierLine: construction and copying, the segment queries, drawing with
// and without handle lines, the outline path, grips and the hit tests.
#include "entities/core/CBezierLine.h"

#include "entities/core/BezierGeometry.h"
#include "entities/core/EntityTypes.h"

#include "foundation/base/Units.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdipLines.h"

#include <QPainterPathStroker>

#include <cmath>

namespace {

// Pen style of the handle lines: dotted.
constexpr std::int32_t HandleLinePenStyle = vkl::PenStyleDot;

// The control points as device pixels truncated toward zero, as the outline
// path holds them.
std::vector<QPointF> DevicePoints(const CEntity& entity, const CVklDrawMode& dm, const std::vector<CVklPos>& points)
{
    std::vector<QPointF> device;
    device.reserve(points.size());
    for (const CVklPos& p : points) {
        const CVklPos d = entity.WorldToScreenPoint(dm, p);
        // Truncation drops the fraction on both sides of zero: 12.9 becomes 12 and -12.9 becomes
        // -12.
        device.emplace_back(std::trunc(d.x), std::trunc(d.y));
    }
    return device;
}

void DrawHandleLine(const CVklDrawMode& dm, const CVklPos& a, const CVklPos& b)
{
    CLine line(a, b);
    line.SetPenStyle(HandleLinePenStyle);
    line.Draw(dm);
}

} // namespace

CBezierLine::CBezierLine()
{
    CBezierLine::InitDefaults();
}

CBezierLine::CBezierLine(const std::vector<CVklPos>& points) : CBezierLine()
{
    vertices = points;
}

CBezierLine::CBezierLine(const CBezierLine& other) : CBezierLine(other.vertices)
{
    // A copy made this way starts from the default style: only the control
    // points are copied (Clone keeps the style).
}

CBezierLine::~CBezierLine() = default;

std::unique_ptr<CEntity> CBezierLine::Clone() const
{
    // The constructor takes over only the control points and leaves the default style; Assign then
    // brings this curve's style.
    auto copy = std::make_unique<CBezierLine>(vertices);
    copy->Assign(*this);
    return copy;
}

void CBezierLine::InitDefaults()
{
    // The polyline's InitDefaults leaves the style alone; a curve starts from
    // the default style.
    CEntity::InitDefaults(); // NOLINT(bugprone-parent-virtual-call)
    // The base constructor has already run the polyline's InitDefaults, so its type code and name
    // are replaced here.
    typeCode = vkl::TypeBezierLine;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeBezierLine);
}

std::vector<CVklPos> CBezierLine::GetAnchorPoints() const
{
    std::vector<CVklPos> anchors;
    // Seven points give the anchors 0, 3 and 6. A list of one to three points still yields its
    // first point, although it holds no complete segment.
    for (std::size_t i = 0; i < vertices.size(); i += vkl::BezierGroupStep)
        anchors.push_back(vertices[i]);
    return anchors;
}

std::vector<std::unique_ptr<CBezierLine>> CBezierLine::SplitIntoSegments() const
{
    std::vector<std::unique_ptr<CBezierLine>> segments;
    // A short list is passed on whole, so the result has at least one entry even for an empty
    // curve.
    if (vertices.size() <= 4) {
        segments.push_back(std::make_unique<CBezierLine>(*this));
        return segments;
    }
    // Neighbouring groups share an anchor: seven points give 0 to 3 and 3 to 6. With nine points
    // the result is the same, because a group starting at 6 would need ten.
    for (std::size_t i = 0; i + 4 <= vertices.size(); i += vkl::BezierGroupStep) {
        const std::vector<CVklPos> group(vertices.begin() + static_cast<std::ptrdiff_t>(i),
                                         vertices.begin() + static_cast<std::ptrdiff_t>(i) + 4);
        segments.push_back(std::make_unique<CBezierLine>(group));
    }
    return segments;
}

bool CBezierLine::SnapToAnchor(const CVklDrawMode& dm, CVklPos& point, double tolerance) const
{
    // The tolerance comes in pixels; it is turned into millimetres at the horizontal screen
    // resolution and then scaled to world size, the unit of the vertices.
    const double t = vkl::PixelsToMm(tolerance, dm.ScreenDpiX) * dm.scale;
    for (std::size_t i = 0; i < vertices.size(); i += vkl::BezierGroupStep) {
        // The first anchor in list order within reach wins, even if a later one is nearer. Without
        // a match the point keeps its value.
        if (IsNearPos(vertices[i], point, t)) {
            point = vertices[i];
            return true;
        }
    }
    return false;
}

bool CBezierLine::HitTestSegments(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    // The pieces carry the default style, so the stroke tested in IsOnOutline gets its width from
    // the default pen and not from this curve's pen.
    for (const auto& segment : SplitIntoSegments()) {
        CBoundRect box;
        segment->GetBoundRect(box);
        // The box test spares building a path for most far points, and it also cuts off the parts
        // of the widened stroke outside the control point box. For an empty curve the box stays
        // all zero, and the strict comparison then rejects any point.
        if (box.ContainsPoint(point.x, point.y) != 0 && segment->IsOnOutline(dm, point, tolerance))
            return true;
    }
    return false;
}

bool CBezierLine::IsOnOutline(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    AddOutlineToPath(dm, path);
    if (path.isEmpty())
        return false;
    QPainterPathStroker pen;
    // The stroker's width is the full width, half of it on each side of the curve. A tolerance of
    // 3 with a pen 2 pixels wide gives 12, so points up to 6 pixels away are hit.
    pen.setWidth(tolerance * GetPenDeviceWidth(dm) * 2.0);
    // Flat caps end the stroke at the end anchors, so a point beyond the end of the curve is not
    // hit.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    const QPainterPath stroke = pen.createStroke(path);
    const CVklPos device = WorldToScreenPoint(dm, point);
    // The cheap test first: the point (whole pixels) inside the bounds of
    // the widened outline.
    const QRect bounds = stroke.boundingRect().toAlignedRect();
    const QPoint whole(static_cast<int>(std::trunc(device.x)), static_cast<int>(std::trunc(device.y)));
    if (!bounds.contains(whole))
        return false;
    return stroke.contains(QPointF(static_cast<float>(device.x), static_cast<float>(device.y)));
}

void CBezierLine::DrawCurve(const CVklDrawMode& dm)
{
    const CVklDrawMode copy = dm;
    std::vector<TPos2D> points;
    // Only complete segments are passed on: of nine stored points the first seven are drawn.
    const std::size_t used = vkl::BezierUsedPointCount(vertices.size());
    points.reserve(used);
    for (std::size_t i = 0; i < used; ++i)
        points.push_back(copy.WorldToDeviceMm(vertices[i]));
    // The fill comes first so that the stroke drawn next lies on top of it.
    FillOutlinePath(copy);
    DrawBeziers(copy.canvas, GetCanvasProp(), points);
}

void CBezierLine::DrawWithHandles(const CVklDrawMode& dm)
{
    DrawCurve(dm);
    for (const vkl::HandleLine& h : vkl::BezierHandleLines(vertices.size()))
        DrawHandleLine(dm, vertices[h.from], vertices[h.to]);
}

void CBezierLine::Draw(const CVklDrawMode& dm)
{
    if (dm.mode == DrawModeGuide)
        DrawWithHandles(dm);
    else
        DrawCurve(dm);
}

void CBezierLine::AddOutlineToPath(const CVklDrawMode& dm, QPainterPath& path) const
{
    // This replaces the polyline's straight outline, so IsOnOutline and the inherited
    // GetFlattenedOutline both work on the curved shape.
    vkl::AddBezierChainToPath(path, DevicePoints(*this, dm, vertices));
}

void CBezierLine::DrawGrips(const CVklDrawMode& dm)
{
    const std::size_t n = vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
        DrawGripSquare(vertices[i], dm);
        if ((i + 1) % vkl::BezierGroupStep == 0 && i + 2 < n)
            DrawHandleLine(dm, vertices[i], vertices[i + 2]);
        if (i >= 1 && (i == 1 || i == n - 1))
            DrawHandleLine(dm, vertices[i - 1], vertices[i]);
    }
}

bool CBezierLine::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    // Snapping overwrites its argument, so it works on a copy and the segment test still gets the
    // original point. Handles count as hits too, even where they lie away from the curve.
    CVklPos snapped = point;
    if (SnapToVertex(dm, snapped, tolerance))
        return true;
    return HitTestSegments(dm, point, tolerance);
}

int CBezierLine::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    CVklPos snapped = point;
    // Only stored control points are grips; the segment midpoints that the polyline also offers
    // are left out. The caller's grip is written only on success.
    if (!SnapToVertex(dm, snapped, tolerance))
        return GripNone;
    grip = snapped;
    return GripShape;
}

CVklPos CBezierLine::GetStartPoint() const
{
    return vertices.empty() ? CVklPos() : vertices.front();
}

CVklPos CBezierLine::GetEndPoint() const
{
    // The end is the last anchor, not the last stored point: with six points it is index 3, where
    // the drawn curve stops.
    return vertices.empty() ? CVklPos() : vertices[vkl::BezierLastAnchorIndex(vertices.size())];
}
