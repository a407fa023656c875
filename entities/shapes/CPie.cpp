// CPie: the arc with the radii to its ends.
#include "entities/shapes/CPie.h"

#include "entities/core/CBreakLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/core/PolylineGeometry.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdipShapes.h"
#include "foundation/geometry/Crossings.h"
#include "foundation/geometry/Geometry.h"

#include <algorithm>
#include <array>

CPie::CPie()
{
    CPie::InitDefaults();
}

CPie::CPie(const CVklPos& start, const CVklPos& end, const CVklPos& third) : CPie()
{
    SetPoints(start, end, third);
}

CPie::CPie(const CPie& other) : CArc(other)
{
    // Set after the base copy, so the copy is marked as a pie whatever code the arc's constructor
    // leaves.
    typeCode = vkl::TypePie;
}

CPie& CPie::operator=(const CPie& other)
{
    Assign(other);
    return *this;
}

CPie::~CPie() = default;

std::unique_ptr<CEntity> CPie::Clone() const
{
    return std::make_unique<CPie>(*this);
}

void CPie::InitDefaults()
{
    CArc::InitDefaults();
    typeCode = vkl::TypePie;
    displayName = vkl::EntityTypeDisplayName(vkl::TypePie);
}

void CPie::Draw(const CVklDrawMode& dm)
{
    // With both ends at the same place there is no sector to draw, and nothing is painted.
    if (SamePos(startPoint, endPoint))
        return;
    CBoundRect clip;
    dm.GetWorldClipRect(clip);
    if (!IntersectsRect(clip, dm))
        return;
    TCanvasProp prop = GetCanvasProp();
    const TViewMapping mapping = dm.GetViewMapping();
    const CVklPos mid = GetMidPoint();
    // The texture goes down first. The brush is then switched off in the local properties, so the
    // call below adds the outline without painting over the texture.
    if (cusBrush) {
        const QBrush texture = CreateCusBrushTexture(dm);
        FillPie3Points(dm.canvas, &texture, mapping, startPoint, endPoint, mid);
        prop.brushStyle = vkl::FillStyleNone;
    }
    DrawPie3Points(dm.canvas, prop, mapping, startPoint, endPoint, mid);
}

void CPie::DrawGrips(const CVklDrawMode& dm)
{
    CArc::DrawGrips(dm);
    // Besides the arc's grips, the centre gets one, as the corner where the radii meet.
    DrawGripCircle(CircleThrough3Points(), dm);
}

bool CPie::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    const CVklPos c = CircleThrough3Points();
    return vkl::SegmentHitTest(startPoint, c, dm, point, tolerance) ||
           vkl::SegmentHitTest(endPoint, c, dm, point, tolerance) || CArc::HitTest(dm, point, tolerance);
}

bool CPie::NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const
{
    const CVklPos c = CircleThrough3Points();
    // The first part that reports a point wins, and the arc is asked first. The result is
    // therefore not the closest of the three candidates: near an end of the arc, the arc takes
    // precedence over the radius.
    return CArc::NearestPoint(dm, point, nearest) || vkl::SegmentNearestPoint(c, startPoint, dm, point, nearest) ||
           vkl::SegmentNearestPoint(c, endPoint, dm, point, nearest);
}

void CPie::DescribeOutline(vkl::OutlineSink& sink) const
{
    // The arc, then the radii from the centre to the start and to the end.
    CArc::DescribeOutline(sink);
    const CVklPos c = CircleThrough3Points();
    // Both radii run outwards from the centre, so the three edges do not follow each other head to
    // tail.
    for (const CVklPos& end : {startPoint, endPoint})
        sink.AddEdge({c, end});
}

bool CPie::IsInsideRect(double minX, double minY, double maxX, double maxY) const
{
    const double rect[4] = {minX, minY, maxX, maxY};
    // The centre can lie outside the arc's own box. An arc of radius 10 about (0, 0) from 45 to
    // 135 degrees spans y from about 7.07 to 10, so a rectangle starting at y = 5 holds the arc
    // but not the pie. Testing the end points of the radii is enough because a rectangle is
    // convex.
    const std::array<CVklPos, 3> radii{endPoint, CircleThrough3Points(), startPoint};
    return CArc::IsInsideRect(minX, minY, maxX, maxY) &&
           std::all_of(radii.begin(), radii.end(), [&rect](const CVklPos& p) { return IsPosInRect(p, rect); });
}

void CPie::GetBoundRect(CBoundRect& box) const
{
    // The arc's box and the radii's.
    CBoundRect arc = UnsetBoundRect();
    CArc::GetBoundRect(arc);
    CBoundRect radii = UnsetBoundRect();
    BoundRectOfPoints(std::array<CVklPos, 3>{endPoint, CircleThrough3Points(), startPoint}, radii);
    UniteBoxes(box, {arc, radii});
}

std::vector<std::unique_ptr<CEntity>> CPie::BreakOutlineBetween(const CVklDrawMode& dm, CVklPos& a, CVklPos& b) const
{
    // Picks at the two outer ends of the radii: both radii go.
    const auto outerEnds = [this](const CBreakLine&, const CVklPos& pa, const CVklPos& pb) {
        // These two points belong to the arc as well as to the radii, so the picks alone do not
        // tell which part to drop. They may come in either order.
        return (SamePos(pa, startPoint) && SamePos(pb, endPoint)) || (SamePos(pa, endPoint) && SamePos(pb, startPoint));
    };
    // The radii are passed as one open path with its corner at the centre, joined to the arc at
    // both ends.
    return BreakArcAndLines(dm, a, b, {startPoint, CircleThrough3Points(), endPoint}, outerEnds);
}
