/*
 * Turns the wide arrow into a connector that keeps its right angles while it is edited. A drag
 * passes through MoveOrStretch, which offers it to the base class, the labels, the segment
 * midpoints and finally the two ends. DragEnd then moves an end together with its neighbour. The
 * vertices are shared by all these steps, and the type code set here is what lets CFlowChart
 * recognise a line as a connector.
 */
#include "entities/annotation/CFlowLine.h"

#include "entities/core/EntityTypes.h"

#include "foundation/base/Numbers.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"

namespace {

// Directions within 10^-6 rad of an axis count as on it.
constexpr int AxisDecimals = 6;

bool IsHorizontal(double angle)
{
    // Directions lie in [0, 2π): one just short of a full turn is as
    // horizontal as 0.
    return SameDouble(angle, 0.0, AxisDecimals) || SameDouble(angle, Pi, AxisDecimals) ||
           SameDouble(angle, 2.0 * Pi, AxisDecimals);
}

// A quarter turn points along y one way, three quarters the other way; both count.
bool IsVertical(double angle)
{
    return SameDouble(angle, Pi * 0.5, AxisDecimals) || SameDouble(angle, Pi * 1.5, AxisDecimals);
}

} // namespace

CFlowLine::CFlowLine()
{
    CFlowLine::InitDefaults();
}

CFlowLine::CFlowLine(const std::vector<CVklPos>& points) : CFlowLine()
{
    vertices = points;
}

CFlowLine::CFlowLine(const CFlowLine& other) : CArrowDBLine(other)
{
    // Set again after the base part is copied: a copy without this code would be ignored by
    // CFlowChart and stay behind when its shape moves.
    typeCode = vkl::TypeFlowLine;
}

CFlowLine::~CFlowLine() = default;

std::unique_ptr<CEntity> CFlowLine::Clone() const
{
    return std::make_unique<CFlowLine>(*this);
}

void CFlowLine::InitDefaults()
{
    // The base defaults come first, since the lines below override some of them.
    CArrowDBLine::InitDefaults();
    typeCode = vkl::TypeFlowLine;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeFlowLine);
    // The closed head is an outline only.
    fillStyle = vkl::FillStyleNone;
    spacing = 1.5;
    startCap = false;
    endCap = false;
    arrowAngle = 35.0;
    arrowLength = 2.5;
    arrowClosed = true;
    singleLine = true;
}

void CFlowLine::DrawGrips(const CVklDrawMode& dm)
{
    // Three vertices give five squares: three on the vertices and two on the segment midpoints.
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        DrawGripSquare(vertices[i], dm);
        if (i + 1 < vertices.size())
            DrawGripSquare((vertices[i] + vertices[i + 1]) * 0.5, dm);
    }
    for (CMText& label : GetAllAbsoluteLabels()) {
        label.DrawGrips(dm);
    }
}

void CFlowLine::DragEnd(std::size_t end, std::size_t neighbour, const CVklPos& to)
{
    // The end segment's direction: from the first vertex, or to the last.
    const double a =
        end == 0 ? PosAngle(vertices[end], vertices[neighbour]) : PosAngle(vertices[neighbour], vertices[end]);
    // The angle was taken before any vertex moved. With (0, 0), (10, 0), (10, 5) and the first end
    // dragged to (1, 2), the segment is horizontal, so the neighbour becomes (10, 2) and the next
    // segment stays vertical. On a slanted segment only the end moves.
    if (IsHorizontal(a))
        vertices[neighbour].y = to.y;
    else if (IsVertical(a))
        vertices[neighbour].x = to.x;
    vertices[end] = to;
}

void CFlowLine::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode)
{
    if (mode >= MoveWhole) {
        CArrowDBLine::MoveOrStretch(dm, from, to, mode);
        return;
    }
    // A label that takes the drag ends it here, so the vertices stay put.
    if (DragLabel(dm, from, to))
        return;
    MoveSegmentAtMidpoint(dm, from, to);
    const std::size_t n = vertices.size();
    // Also covers an empty line, so the indices 0, n - 1 and n - 2 below are valid. With two
    // vertices the neighbour would be the opposite end, which DragEnd could pull off its shape.
    if (n <= 2) {
        // Both ends move freely, as on any wide arrow.
        CArrowDBLine::MoveOrStretch(dm, from, to, mode);
        return;
    }
    // Converts pixels to drawing units: 5 pixels at 0.2 units each give 1.0. If both ends lie
    // within reach, the first one wins.
    const double tol = dm.WorldPerPixel() * dm.PickTolerancePx;
    if (IsNearPos(vertices[0], from, tol))
        DragEnd(0, 1, to);
    else if (IsNearPos(vertices[n - 1], from, tol))
        DragEnd(n - 1, n - 2, to);
}

bool CFlowLine::AddPoint(const CVklDrawMode&, CVklPos&)
{
    return false;
}

void CFlowLine::DeletePoint(const CVklDrawMode&, const CVklPos&) {}
