// CCurveline: construction, conversions, drawing, the outline path, grips,
// point insertion along the flattened curve and the stored record.
#include "entities/core/CCurveline.h"

#include "entities/core/BezierGeometry.h"
#include "entities/core/CBezierLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/core/PolylineGeometry.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdipShapes.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/io/FileStream.h"
#include "foundation/io/StreamIO.h"

#include <cmath>

namespace {

// Keeps the control points of a spline in the inherited vertex list, adds a closed flag, and
// derives the curve from them on demand. Drawing hands the device vertices to the canvas, while
// AddOutlineToPath builds the spline as a path in pixels. The conversion to Bézier points reads
// that path's elements, and point insertion walks the flattened outline to find where a new
// control point belongs. The stored record wraps the polyline's record between a marker and the
// flag, so reading and writing must keep the same order.
constexpr std::int32_t CurvelineMarker = -1;

} // namespace

CCurveline::CCurveline()
{
    CCurveline::InitDefaults();
}

CCurveline::CCurveline(const std::vector<CVklPos>& points) : CCurveline()
{
    vertices = points;
}

CCurveline::CCurveline(const CCurveline& other) : CBreakLine(other), closed(other.closed)
{
    // The polyline's copy constructor sets its own type code whatever the source is, so the
    // curve's code has to be put back here.
    typeCode = vkl::TypeCurveline;
}

CCurveline::~CCurveline() = default;

// The control points become the corners of the result; neither the curved shape nor the closed
// flag is carried over.
std::unique_ptr<CBreakLine> CCurveline::ToBreakLine() const
{
    auto polyline = std::make_unique<CBreakLine>(vertices);
    polyline->AssignStyle(*this);
    polyline->SetType(vkl::TypeBreakLine);
    return polyline;
}

void CCurveline::FillWithBezierPoints(CBreakLine& target, const CVklDrawMode& dm) const
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    AddOutlineToPath(dm, path);
    std::vector<CVklPos> points;
    points.reserve(static_cast<std::size_t>(path.elementCount()));
    // A move element gives one point and a cubic piece gives three, so an open run of 3 pieces
    // yields 1 + 3 × 3 = 10 points.
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // Closing the figure adds a straight edge, not a Bézier point.
        if (e.type == QPainterPath::LineToElement)
            continue;
        // Rounding to whole device units makes the result depend on the zoom of the draw mode.
        points.push_back(dm.DeviceToWorld(TPos2D(std::round(e.x), std::round(e.y))));
    }
    target.AssignStyle(*this);
    target.SetPointList(points);
}

std::vector<CVklPos> CCurveline::GetBezierPoints(const CVklDrawMode& dm) const
{
    CBezierLine bezier;
    FillWithBezierPoints(bezier, dm);
    return bezier.vertices;
}

std::unique_ptr<CEntity> CCurveline::Clone() const
{
    return std::make_unique<CCurveline>(*this);
}

bool CCurveline::IsEqual(const CEntity& other) const
{
    if (!CBreakLine::IsEqual(other))
        return false;
    const auto* spline = dynamic_cast<const CCurveline*>(&other);
    return spline && spline->closed == closed;
}

void CCurveline::InitDefaults()
{
    // The polyline's InitDefaults leaves the style alone; a curve starts from
    // the default style.
    CEntity::InitDefaults(); // NOLINT(bugprone-parent-virtual-call)
    typeCode = vkl::TypeCurveline;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeCurveline);
    closed = false;
}

void CCurveline::Draw(const CVklDrawMode& dm)
{
    const std::vector<TPos2D> points = DeviceVertices(dm);
    DrawCurve(dm.canvas, GetCanvasProp(), points, closed);
}

void CCurveline::AddOutlineToPath(const CVklDrawMode& dm, QPainterPath& path) const
{
    std::vector<QPointF> device;
    device.reserve(vertices.size());
    for (const CVklPos& v : vertices) {
        const CVklPos d = WorldToScreenPoint(dm, v);
        // Coordinates are cut toward zero, 10.9 to 10 and -10.9 to -10, so the path can lie up to
        // a pixel off the exact control points on each axis.
        device.emplace_back(std::trunc(d.x), std::trunc(d.y));
    }
    vkl::AddCardinalSplineToPath(path, device, closed);
}

void CCurveline::DrawGrips(const CVklDrawMode& dm)
{
    for (const CVklPos& v : vertices)
        DrawGripSquare(v, dm);
}

bool CCurveline::AddPoint(const CVklDrawMode& dm, CVklPos& point)
{
    for (const CVklPos& v : vertices) {
        if (IsNearInPixels(point, dm, v, dm.PickTolerancePx))
            return false;
    }
    if (!HitTest(dm, point, dm.PickTolerancePx))
        return false;
    const std::vector<QPoint> flat = GetFlattenedOutline(dm);
    if (flat.size() < 2)
        return false;
    const std::size_t n = vertices.size();
    // k: the last control point that the walk along the curve has passed.
    std::size_t k = 0;
    for (std::size_t j = 0; j + 1 < flat.size(); ++j) {
        const CVklPos a = dm.DeviceToWorld(TPos2D(flat[j].x(), flat[j].y()));
        const CVklPos b = dm.DeviceToWorld(TPos2D(flat[j + 1].x(), flat[j + 1].y()));
        // Only the next control point in order is tested, so a curve that loops back near another
        // one cannot make k jump. Past the last control point k stays at n - 1, and a hit on the
        // closing stretch appends.
        const std::size_t next = (k + 1 < n && IsNearInPixels(b, dm, vertices[k + 1], dm.PickTolerancePx)) ? k + 1 : k;
        if (vkl::SegmentHitTest(a, b, dm, point, dm.PickTolerancePx)) {
            // With next at 1 the point lands at index 2, between the old vertices 1 and 2. It is
            // stored unchanged, which lets CBreakLine::BreakAt find it again by position.
            vertices.insert(vertices.begin() + static_cast<std::ptrdiff_t>(next) + 1, point);
            return true;
        }
        k = next;
    }
    return false;
}

void CCurveline::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteValue(stream, CurvelineMarker);
    CBreakLine::SaveToStream(stream);
    vkl::WriteValue(stream, static_cast<std::uint8_t>(closed ? 1 : 0));
}

void CCurveline::LoadFromStream(vkl::FileStream* stream)
{
    std::int32_t marker = CurvelineMarker;
    vkl::ReadValue(stream, marker);
    // The oldest layout has no marker of its own: the word read is the
    // start of the polyline record.
    if (marker >= 0)
        FileIOTable.FileSeek(stream, -4, 1);
    CBreakLine::LoadFromStream(stream);
    std::uint8_t flag = closed ? 1 : 0;
    vkl::ReadValue(stream, flag);
    closed = flag != 0;
}
