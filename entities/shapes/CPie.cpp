// CPie: the arc with the radii to its ends.
#include "entities/shapes/CPie.h"

#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityListHelpers.h"
#include "entities/core/EntityTypes.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdipShapes.h"
#include "foundation/geometry/Geometry.h"

CPie::CPie()
{
    CPie::InitDefaults();
}

CPie::CPie(const CVklPos& start, const CVklPos& end, const CVklPos& third) : CPie()
{
    SetPoints(start, end, third);
}

CPie::~CPie() = default;

std::unique_ptr<CEntity> CPie::Clone() const
{
    auto copy = std::make_unique<CPie>(startPoint, endPoint, thirdPoint);
    copy->Assign(*this);
    return copy;
}

void CPie::InitDefaults()
{
    CArc::InitDefaults();
    typeCode = vkl::TypePie;
    displayName = vkl::EntityTypeDisplayName(vkl::TypePie);
}

void CPie::Draw(const CVklDrawMode& dm)
{
    if (SamePos(startPoint, endPoint))
        return;
    CBoundRect clip;
    dm.GetWorldClipRect(clip);
    if (!IntersectsRect(clip, dm))
        return;
    TCanvasProp prop = GetCanvasProp();
    const TViewMapping mapping = dm.GetViewMapping();
    const CVklPos mid = GetMidPoint();
    if (cusBrush) {
        const QBrush texture = CreateCusBrushTexture(dm);
        FillPie3Points(dm.canvas, &texture, mapping, startPoint, endPoint, mid);
        prop.brushStyle = 1;
    }
    DrawPie3Points(dm.canvas, prop, mapping, startPoint, endPoint, mid);
}

void CPie::DrawGrips(const CVklDrawMode& dm)
{
    CArc::DrawGrips(dm);
    DrawGripCircle(CircleThrough3Points(), dm);
}

bool CPie::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    const CVklPos c = CircleThrough3Points();
    return CLine(startPoint, c).HitTest(dm, point, tolerance) || CLine(endPoint, c).HitTest(dm, point, tolerance) ||
           CArc::HitTest(dm, point, tolerance);
}

bool CPie::NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const
{
    const CVklPos c = CircleThrough3Points();
    return CArc::NearestPoint(dm, point, nearest) || CLine(c, startPoint).NearestPoint(dm, point, nearest) ||
           CLine(c, endPoint).NearestPoint(dm, point, nearest);
}

void CPie::IntersectionsWithInfiniteLine(const CLine& line, std::vector<CVklPos>& points) const
{
    CArc::IntersectionsWithInfiniteLine(line, points);
    const CVklPos c = CircleThrough3Points();
    for (const CVklPos& end : {startPoint, endPoint}) {
        CVklPos crossing;
        if (CLine(c, end).GetIntersection(line, crossing))
            points.push_back(crossing);
    }
}

bool CPie::IsInsideRect(double minX, double minY, double maxX, double maxY) const
{
    const CBreakLine radii({endPoint, CircleThrough3Points(), startPoint});
    return CArc::IsInsideRect(minX, minY, maxX, maxY) && radii.IsInsideRect(minX, minY, maxX, maxY);
}

void CPie::GetBoundRect(CBoundRect& box) const
{
    vkl::EntityList parts;
    parts.push_back(std::make_unique<CArc>(startPoint, endPoint, thirdPoint));
    parts.push_back(std::make_unique<CBreakLine>(std::vector<CVklPos>{endPoint, CircleThrough3Points(), startPoint}));
    GetEntitiesBoundRect(parts, box);
}

std::vector<std::unique_ptr<CEntity>> CPie::BreakOutlineBetween(const CVklDrawMode& dm, CVklPos& a, CVklPos& b) const
{
    // Picks at the two outer ends of the radii: both radii go.
    const auto outerEnds = [this](const CBreakLine&, const CVklPos& pa, const CVklPos& pb) {
        return (SamePos(pa, startPoint) && SamePos(pb, endPoint)) || (SamePos(pa, endPoint) && SamePos(pb, startPoint));
    };
    return BreakArcAndLines(dm, a, b, {startPoint, CircleThrough3Points(), endPoint}, outerEnds);
}
