// CFlowChart: construction, the outlines, drawing, hit tests and drags.
#include "entities/annotation/CFlowChart.h"

#include "entities/annotation/CTextCell.h"
#include "entities/core/CPolygon.h"
#include "entities/core/EntityTypes.h"
#include "entities/core/PolylineGeometry.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CEllipse.h"
#include "entities/shapes/CRoudRect.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/PainterClip.h"
#include "foundation/draw/ZCanvas.h"
#include "foundation/geometry/Geometry.h"

#include <algorithm>

namespace {

// The parallelogram's top and bottom sides are set in by this share of the width.
constexpr double ParallelogramInset = 0.2;
// The flow chart's text option, kept in the text record.
constexpr std::int32_t FlowChartTextOption = 1;
// The block of lines stands in the middle of the box.
constexpr std::int32_t TextMiddle = 1;

template <typename Part> QPainterPath DrawPart(Part& part, const CEntity& style, const CVklDrawMode& dm)
{
    part.AssignStyle(style);
    part.Draw(dm);
    return part.CreateRegion(dm);
}

} // namespace

CFlowChart::CFlowChart()
{
    CFlowChart::InitDefaults();
}

CFlowChart::CFlowChart(const CRectangle& box, std::int32_t kind, const std::vector<QString>& textLines,
                       const TFontRec& textFont)
    : CFlowChart()
{
    lines = textLines;
    font = textFont;
    SetCorners(box.GetTopLeft(), box.GetBottomRight(), box.GetBottomLeft(), box.GetTopRight());
    shapeKind = kind;
    if (kind == FlowChartCircle)
        SetBoxAroundCircle(GetCentre(), 0.5 * std::min(GetWidth(), GetHeight()));
}

CFlowChart::CFlowChart(const CFlowChart& other) : CMText(other), shapeKind(other.shapeKind)
{
    typeCode = vkl::TypeFlowChart;
}

CFlowChart& CFlowChart::operator=(const CFlowChart& other)
{
    return Assign(other);
}

CFlowChart::~CFlowChart() = default;

CFlowChart& CFlowChart::Assign(const CFlowChart& other)
{
    CMText::Assign(other);
    shapeKind = other.shapeKind;
    return *this;
}

bool CFlowChart::HasOutline() const
{
    return shapeKind >= FlowChartRectangle && shapeKind <= FlowChartCircle;
}

void CFlowChart::SetBoxAroundCircle(const CVklPos& centre, double radius)
{
    const double minX = centre.x - radius;
    const double maxX = centre.x + radius;
    const double minY = centre.y - radius;
    const double maxY = centre.y + radius;
    SetCorners(CVklPos(minX, maxY), CVklPos(maxX, minY), CVklPos(minX, minY), CVklPos(maxX, maxY));
}

std::unique_ptr<CEntity> CFlowChart::Clone() const
{
    return std::make_unique<CFlowChart>(*this);
}

bool CFlowChart::IsEqual(const CEntity& other) const
{
    if (!CMText::IsEqual(other))
        return false;
    const auto* shape = dynamic_cast<const CFlowChart*>(&other);
    return shape && shape->shapeKind == shapeKind;
}

void CFlowChart::InitDefaults()
{
    // The text's defaults add their line to the lines there are: start
    // empty, so that a shape holds the one default line.
    lines.clear();
    CMText::InitDefaults();
    typeCode = vkl::TypeFlowChart;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeFlowChart);
    // The outline is drawn; the fill stays off.
    SetPenStyle(vkl::PenStyleSolid);
    SetAlignment(MTextAlignCentre);
    optionValue = FlowChartTextOption;
    shapeKind = FlowChartRectangle;
}

// ---- Outlines ----

std::array<CVklPos, 4> CFlowChart::ParallelogramPoints() const
{
    const double d = ParallelogramInset * GetWidth();
    return {PolarPos(topLeft, d, PosAngle(topLeft, topRight)), topRight,
            PolarPos(bottomRight, d, PosAngle(bottomRight, bottomLeft)), bottomLeft};
}

std::array<CVklPos, 4> CFlowChart::DiamondPoints() const
{
    return {(topLeft + topRight) * 0.5, (topRight + bottomRight) * 0.5, (bottomLeft + bottomRight) * 0.5,
            (topLeft + bottomLeft) * 0.5};
}

QPainterPath CFlowChart::DrawOutline(const CVklDrawMode& dm) const
{
    switch (shapeKind) {
    case FlowChartRectangle: {
        CRectangle box(topLeft, bottomRight, bottomLeft, topRight);
        return DrawPart(box, *this, dm);
    }
    case FlowChartParallelogram:
    case FlowChartDiamond: {
        const std::array<CVklPos, 4> points =
            shapeKind == FlowChartParallelogram ? ParallelogramPoints() : DiamondPoints();
        CPolygon polygon(std::vector<CVklPos>(points.begin(), points.end()));
        return DrawPart(polygon, *this, dm);
    }
    case FlowChartEllipse: {
        CEllipse ellipse;
        ellipse.SetCorners(topLeft, bottomRight, bottomLeft, topRight);
        return DrawPart(ellipse, *this, dm);
    }
    case FlowChartStadium: {
        // Rounded by half circles: the corner ellipses are as wide and as
        // high as the shorter side.
        CRoudRect stadium(topLeft, bottomRight);
        const double shorter = std::min(stadium.GetWidth(), stadium.GetHeight());
        stadium.cornerWidth = shorter;
        stadium.cornerHeight = shorter;
        return DrawPart(stadium, *this, dm);
    }
    case FlowChartCircle: {
        CCircle circle;
        GetInscribedCircle(circle);
        return DrawPart(circle, *this, dm);
    }
    default:
        return {};
    }
}

// ---- Drawing ----

void CFlowChart::Draw(const CVklDrawMode& dm)
{
    if (!HasOutline())
        return;
    const QPainterPath region = DrawOutline(dm);
    // The text is laid out in the whole box and shows only inside the outline.
    const vkl::PainterClip clip(dm.canvas ? dm.canvas->Painter() : nullptr, region);
    DrawTextInBox(dm);
}

void CFlowChart::DrawTextInBox(const CVklDrawMode& dm) const
{
    CRectangle frame(topLeft, bottomRight, bottomLeft, topRight);
    frame.AssignStyle(*this);
    CTextCell cell(frame, lines, GetFont());
    cell.hAlign = GetAlignment();
    cell.vAlign = TextMiddle;
    cell.SetBorders(false, false, false, false);
    cell.Draw(dm);
}

void CFlowChart::DrawGrips(const CVklDrawMode& dm)
{
    DrawPickFrame(dm);
    for (const CVklPos& corner : {topLeft, bottomRight, bottomLeft, topRight})
        DrawGripCircle(corner, dm);
    for (const CVklPos& midpoint : SideMidpoints())
        DrawGripSquare(midpoint, dm);
}

void CFlowChart::DrawPickFrame(const CVklDrawMode& dm)
{
    CRectangle::DrawPickFrame(dm);
}

// ---- Hits, grips and the box ----

bool CFlowChart::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    const std::array<CVklPos, 4> corners = OutlineCornerArray();
    const auto boxSides = [&] { return vkl::ChainHitTest({corners, true}, dm, point, tolerance); };
    const auto polygon = [&](const std::array<CVklPos, 4>& points) {
        return vkl::ChainHitTest({points, true}, dm, point, tolerance);
    };
    bool hit = false;
    switch (shapeKind) {
    case FlowChartRectangle:
    case FlowChartStadium:
        hit = boxSides();
        break;
    case FlowChartParallelogram:
        hit = boxSides() || polygon(ParallelogramPoints());
        break;
    case FlowChartDiamond:
        hit = boxSides() || polygon(DiamondPoints());
        break;
    case FlowChartEllipse:
        hit = boxSides() || CEllipse(topLeft, bottomRight).HitTest(dm, point, tolerance);
        break;
    case FlowChartCircle: {
        CCircle circle;
        GetInscribedCircle(circle);
        hit = circle.HitTest(dm, point, tolerance);
        break;
    }
    default:
        break;
    }
    // A click anywhere inside the box selects the shape.
    return hit || ContainsPoint(point);
}

int CFlowChart::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    // The corners and the side midpoints; a shape does not turn.
    return GetShapeGripAt(dm, point, grip, tolerance);
}

void CFlowChart::GetBoundRect(CBoundRect& box) const
{
    CRectangle::GetBoundRect(box);
}

bool CFlowChart::IntersectsRect(const CBoundRect& rect, const CVklDrawMode& dm) const
{
    return CEntity::IntersectsRect(rect, dm);
}

void CFlowChart::GetShapeBox(CRectangle& box) const
{
    box.Assign(*this);
}

// ---- Moving ----

void CFlowChart::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode)
{
    if (shapeKind == FlowChartCircle) {
        // The circle's own drags: its centre moves it, a rim grip (a side
        // midpoint of the square) changes the radius.
        CCircle circle;
        GetInscribedCircle(circle);
        circle.MoveOrStretch(dm, from, to, mode);
        SetBoxAroundCircle(circle.centre, circle.radius);
        return;
    }
    CVklPos grip;
    if (mode < MoveWhole && GetGripAt(dm, from, grip, dm.PickTolerancePx) == GripNone)
        mode = MoveWhole;
    CRectangle::MoveOrStretch(dm, from, to, mode);
}

void CFlowChart::Rotate(const CVklPos&, double) {}

void CFlowChart::Mirror(const CVklPos&, const CVklPos&) {}
