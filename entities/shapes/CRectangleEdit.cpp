// CRectangle: drawing, grips, the rotation grip, hit tests and dragging.
#include "entities/shapes/CRectangle.h"

#include "entities/core/CLine.h"
#include "entities/core/EntityListHelpers.h"
#include "entities/core/PolylineGeometry.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdipShapes.h"
#include "foundation/geometry/Geometry.h"

#include <cmath>

namespace {

// Distance of the rotation grip beyond the top side, in grip sizes.
constexpr double RotateGripDistance = 1.5;
// Blue (0x00BBGGRR), dash-dot-dot, half a point: the frame-pick outline.
constexpr std::int32_t PickFrameColor = 0xFF0000;
constexpr std::int32_t PickFramePenStyle = vkl::PenStyleDashDotDot;
constexpr float PickFramePenWidth = 0.5f;

CVklPos Mid(const CVklPos& a, const CVklPos& b)
{
    return (a + b) * 0.5;
}

} // namespace

// The angle must already lie in [0, 2π), since any negative value would fall into the first case.
// In degrees the window is 15 wide on each side: 10 becomes 0, 80 becomes 90, 170 becomes 180,
// while 60 and 350 stay as they are.
double vkl::SnapRotationToAxes(double a)
{
    if (a < Pi / 12)
        return 0.0;
    if (5 * Pi / 12 < a && a < 7 * Pi / 12)
        return Pi / 2;
    if (11 * Pi / 12 < a && a < 13 * Pi / 12)
        return Pi;
    if (17 * Pi / 12 < a && a < 19 * Pi / 12)
        return 3 * Pi / 2;
    return a;
}

void CRectangle::Draw(const CVklDrawMode& dm)
{
    CBoundRect clip;
    dm.GetWorldClipRect(clip);
    // A box that does not meet the visible area is left out before any conversion or brush work is
    // done.
    if (!IntersectsRect(clip, dm))
        return;
    const TPos2D c = dm.WorldToDeviceMm(GetCentre());
    const double a = PosAngle(topLeft, topRight);
    const double w = dm.WidthToDevice(std::fabs(GetWidth()));
    const double h = dm.HeightToDevice(std::fabs(GetHeight()));
    TCanvasProp prop = GetCanvasProp();
    if (cusBrush) {
        const QBrush texture = CreateCusBrushTexture(dm);
        FillRectangle(dm.canvas, &texture, c.x, c.y, w, h, a);
        // The texture has already filled the box, so the second call must draw the outline only;
        // with a fill style left in place it would paint over the texture.
        prop.brushStyle = vkl::FillStyleNone;
    }
    DrawRectangle(dm.canvas, prop, c.x, c.y, w, h, a);
}

std::array<CVklPos, 4> CRectangle::SideMidpoints() const
{
    return {Mid(topLeft, topRight), Mid(topLeft, bottomLeft), Mid(bottomLeft, bottomRight), Mid(topRight, bottomRight)};
}

bool CRectangle::DragSideAtMidpoint(const CVklPos& from, const CVklPos& to, double tolerance)
{
    const std::array<CVklPos, 4> midpoints = SideMidpoints();
    // Row i must name the ends of the side whose midpoint SideMidpoints returns at index i; change
    // both orders together. The entries point to the corner fields, so moving a side changes the
    // box itself.
    CVklPos* const sides[4][2] = {
        {&topLeft, &topRight}, {&topLeft, &bottomLeft}, {&bottomLeft, &bottomRight}, {&topRight, &bottomRight}};
    for (std::size_t i = 0; i < midpoints.size(); ++i) {
        // On a small box several midpoints can be in range; the first one wins and only its side
        // moves.
        if (IsNearPos(midpoints[i], from, tolerance)) {
            MoveSideThrough(*sides[i][0], *sides[i][1], to);
            return true;
        }
    }
    return false;
}

void CRectangle::DrawCornerAndEdgeGrips(const CVklDrawMode& dm)
{
    for (const CVklPos& corner : {topLeft, bottomRight, bottomLeft, topRight})
        DrawGripSquare(corner, dm);
    for (const CVklPos& midpoint : SideMidpoints())
        DrawGripCircle(midpoint, dm);
}

void CRectangle::DrawRotateGrip(const CVklDrawMode& dm)
{
    DrawRotateMarkerAt(GetRotateGripPoint(dm), dm);
}

void CRectangle::DrawGrips(const CVklDrawMode& dm)
{
    DrawCornerAndEdgeGrips(dm);
    DrawRotateGrip(dm);
}

void CRectangle::DrawPickFrame(const CVklDrawMode& dm)
{
    // The mode is changed on a copy, so the caller's context keeps its own.
    CVklDrawMode ordinary(dm);
    ordinary.mode = DrawModeOrdinary;
    const CVklPos sides[4][2] = {
        {topLeft, bottomLeft}, {bottomLeft, bottomRight}, {bottomRight, topRight}, {topRight, topLeft}};
    for (const auto& side : sides) {
        CLine line(side[0], side[1]);
        line.SetPenColor(PickFrameColor);
        line.SetPenStyle(PickFramePenStyle);
        line.SetPenWidth(PickFramePenWidth);
        line.Draw(ordinary);
    }
}

void CRectangle::DrawDiagonals(const CVklDrawMode& dm) const
{
    for (const CLine& proto : {CLine(topLeft, bottomRight), CLine(topRight, bottomLeft)}) {
        // The elements of the braced list are const, so each line is copied before it takes the
        // style and is drawn.
        CLine line(proto);
        line.AssignStyle(*this);
        line.Draw(dm);
    }
}

CVklPos CRectangle::GetRotateGripPoint(const CVklDrawMode& dm) const
{
    const CVklPos top = Mid(topLeft, topRight);
    const CVklPos bottom = Mid(bottomLeft, bottomRight);
    // The direction runs from the bottom midpoint to the top one, so the grip stays beyond the top
    // side however the box is turned. If PickTolerancePx * scale is 2, the grip lies 3 world units
    // out: for an upright box with its top at y = 10, at y = 13.
    return PolarPos(top, RotateGripDistance * dm.PickTolerancePx * dm.scale, PosAngle(bottom, top));
}

bool CRectangle::HitRotateGrip(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    const CVklPos g = GetRotateGripPoint(dm);
    // The tolerance is given in pixels and converted to world units here; on a miss the caller's
    // grip stays unchanged.
    if (!IsNearPos(g, point, tolerance * dm.WorldPerPixel()))
        return false;
    grip = g;
    return true;
}

// Only the target's direction from the centre matters, not its distance. The box turns by the
// difference between the snapped target direction and the grip's present one: with the grip at 90°
// and the target at 170°, the target snaps to 180° and the box turns by 90°.
void CRectangle::RotateByGrip(const CVklPos& grip, const CVklPos& target)
{
    const CVklPos c = GetCentre();
    const double a = vkl::SnapRotationToAxes(PosAngle(c, target));
    const double b = PosAngle(c, grip);
    Rotate(c, a - b);
}

bool CRectangle::GetSideAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& p1, CVklPos& p2) const
{
    const CVklPos sides[4][2] = {
        {topLeft, bottomLeft}, {topRight, bottomRight}, {topLeft, topRight}, {bottomLeft, bottomRight}};
    for (const auto& side : sides) {
        // Each side tests a fresh copy of the point, so a snap onto one line cannot carry over to
        // the next. Near a corner the left or right side is found before the top or bottom.
        CVklPos probe = point;
        if (SnapToLineThrough(side[0], side[1], probe, dm)) {
            p1 = side[0];
            p2 = side[1];
            return true;
        }
    }
    return false;
}

// Only the outline and the rotation grip count, filled or not: a point well inside the box is no
// hit, while one on the grip outside it is.
bool CRectangle::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    const CVklPos* const sides[4][2] = {
        {&topLeft, &topRight}, {&topRight, &bottomRight}, {&bottomLeft, &bottomRight}, {&topLeft, &bottomLeft}};
    const vkl::SegmentPick pick(dm, point, tolerance);
    for (const auto& side : sides) {
        if (pick.Hits(*side[0], *side[1]))
            return true;
    }
    return IsNearPos(GetRotateGripPoint(dm), point, tolerance * dm.WorldPerPixel());
}

// Corners are tried before side midpoints and the rotation grip comes last; the first one in range
// is returned, not the nearest. The tolerance is in pixels: 5 pixels at 0.2 world units each reach
// 1 unit. When nothing is found, grip keeps its value.
int CRectangle::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    const double t = tolerance * dm.WorldPerPixel();
    const std::array<CVklPos, 4> midpoints = SideMidpoints();
    const CVklPos candidates[8] = {topLeft,      bottomRight,  bottomLeft,   topRight,
                                   midpoints[0], midpoints[1], midpoints[2], midpoints[3]};
    for (const CVklPos& candidate : candidates) {
        if (IsNearPos(candidate, point, t)) {
            grip = candidate;
            return GripShape;
        }
    }
    const CVklPos rotate = GetRotateGripPoint(dm);
    if (IsNearPos(rotate, point, t)) {
        grip = rotate;
        return GripRotate;
    }
    return GripNone;
}

int CRectangle::GetShapeGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    CVklPos found;
    // The qualified call keeps to the box grips even if a derived class overrides GetGripAt, and
    // lets such an override call this method without endless recursion. The local point keeps the
    // caller's grip untouched when the rotation grip was the one found.
    if (CRectangle::GetGripAt(dm, point, found, tolerance) != GripShape)
        return GripNone;
    grip = found;
    return GripShape;
}

// Below MoveWhole, the start point alone decides what is dragged: the rotation grip is tested
// first, then the corners, then the side midpoints.
void CRectangle::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode)
{
    if (mode >= MoveWhole) {
        Translate(from, to);
        return;
    }
    const double t = dm.WorldPerPixel() * dm.PickTolerancePx;
    const auto near = [&](const CVklPos& grip) { return IsNearPos(grip, from, t); };
    const CVklPos rotate = GetRotateGripPoint(dm);
    if (near(rotate)) {
        RotateByGrip(rotate, to);
    } else if (near(topLeft)) {
        // A corner drag moves its two sides one after the other, and the second call needs the
        // corner as the first left it. For a box from (0, 0) to (4, 2) with topLeft dragged to (1,
        // 3), the top side first rises to y = 3, then the left side moves to x = 1; bottomRight
        // stays at (4, 0).
        MoveSideThrough(topLeft, topRight, to);
        MoveSideThrough(topLeft, bottomLeft, to);
    } else if (near(bottomRight)) {
        MoveSideThrough(bottomLeft, bottomRight, to);
        MoveSideThrough(topRight, bottomRight, to);
    } else if (near(topRight)) {
        MoveSideThrough(topLeft, topRight, to);
        MoveSideThrough(topRight, bottomRight, to);
    } else if (near(bottomLeft)) {
        MoveSideThrough(bottomLeft, bottomRight, to);
        MoveSideThrough(topLeft, bottomLeft, to);
    } else if (!DragSideAtMidpoint(from, to, t)) {
        // DragSideAtMidpoint moves the side itself when it finds one, so only a start near no grip
        // gets here, and the whole box moves.
        Translate(from, to);
    }
}

QPainterPath CRectangle::CreateRegion(const CVklDrawMode& dm) const
{
    QPainterPath region;
    region.setFillRule(Qt::WindingFill);
    QPolygonF polygon;
    for (const CVklPos& corner : OutlineCorners()) {
        const CVklPos p = WorldToScreenPoint(dm, corner);
        // Truncation goes towards zero: 12.9 becomes 12 and -0.7 becomes 0.
        polygon << QPointF(std::trunc(p.x), std::trunc(p.y));
    }
    region.addPolygon(polygon);
    // addPolygon leaves the subpath open, so the last side, from bottomLeft back to topLeft, is
    // added here.
    region.closeSubpath();
    return region;
}
