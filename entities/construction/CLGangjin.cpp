/*
 * Draws and edits an L-shaped stirrup that is stored as a box, two leg sizes, a hook radius and a
 * side. GetOutlinePoints derives the polyline afresh from these values; BuildParts adds the hooks,
 * and drawing, hit tests and the outline work on that part list. The grips are outline points too,
 * so the fixed order of the points ties GetGripAt and MoveOrStretch to GetOutlinePoints. A side
 * that is neither left nor right gives an empty outline, which the users of the points check
 * before indexing.
 */
#include "entities/construction/CLGangjin.h"

#include "entities/construction/SymbolRecord.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/EntityListHelpers.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CArc.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/geometry/ShapeQueries.h"
#include "foundation/io/StreamIO.h"

#include <algorithm>
#include <cmath>

namespace {

// Leg and hook values closer than these (world mm) are equal.
constexpr double LegHeightTolerance = 1e-9;
constexpr double LegWidthTolerance = 1e-8;
constexpr double HookTolerance = 1e-9;
constexpr float StirrupPenWidth = 1.0f;

} // namespace

CLGangjin::CLGangjin()
{
    CLGangjin::InitDefaults();
}

CLGangjin::CLGangjin(const CRectangle& box) : CLGangjin()
{
    // The corners must be set before the legs, which are measured from the new box: a box of 400
    // by 600 replaces the default legs of 10 with 200 and 300.
    SetCorners(box.topLeft, box.bottomRight, box.bottomLeft, box.topRight);
    verticalLegWidth = 0.5 * GetWidth();
    horizontalLegHeight = 0.5 * GetHeight();
}

CLGangjin::CLGangjin(const CLGangjin& other)
    : CRectangle(other), verticalLegWidth(other.verticalLegWidth), horizontalLegHeight(other.horizontalLegHeight),
      hookRadius(other.hookRadius), side(other.side)
{
    typeCode = vkl::TypeLGangjin;
}

CLGangjin& CLGangjin::operator=(const CLGangjin& other)
{
    // The stirrup's own four fields are copied one by one below. A new field has to be added here
    // and in the copy constructor, IsEqual, InitDefaults and the two stream methods.
    Assign(other);
    verticalLegWidth = other.verticalLegWidth;
    horizontalLegHeight = other.horizontalLegHeight;
    hookRadius = other.hookRadius;
    side = other.side;
    return *this;
}

CLGangjin::~CLGangjin() = default;

void CLGangjin::SetStirrupLength(double length)
{
    // The leg is only ever cut here: with a leg of 400, a length of 300 makes it 300, and a later
    // length of 500 leaves it at 300.
    SetWidth(length);
    if (length < verticalLegWidth)
        verticalLegWidth = length;
}

void CLGangjin::SetStirrupWidth(double width)
{
    SetHeight(width);
    if (width < horizontalLegHeight)
        horizontalLegHeight = width;
}

void CLGangjin::SetVerticalLegWidth(double width)
{
    verticalLegWidth = std::min(GetWidth(), width);
}

void CLGangjin::SetHorizontalLegHeight(double height)
{
    horizontalLegHeight = std::min(GetHeight(), height);
}

std::unique_ptr<CEntity> CLGangjin::Clone() const
{
    return std::make_unique<CLGangjin>(*this);
}

bool CLGangjin::IsEqual(const CEntity& other) const
{
    if (!CRectangle::IsEqual(other))
        return false;
    // The cast gives null for an entity of another class, and the null test in the return
    // expression comes first so that no field is read through it.
    const auto* stirrup = dynamic_cast<const CLGangjin*>(&other);
    return stirrup && std::fabs(horizontalLegHeight - stirrup->horizontalLegHeight) <= LegHeightTolerance &&
           std::fabs(verticalLegWidth - stirrup->verticalLegWidth) <= LegWidthTolerance &&
           std::fabs(hookRadius - stirrup->hookRadius) <= HookTolerance && side == stirrup->side;
}

void CLGangjin::InitDefaults()
{
    // The rectangle's defaults come first, because the type code, name and pen width set below
    // must replace whatever it sets.
    CRectangle::InitDefaults();
    typeCode = vkl::TypeLGangjin;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeLGangjin);
    penWidth = StirrupPenWidth;
    verticalLegWidth = 10.0;
    horizontalLegHeight = 10.0;
    hookRadius = 2.0;
    side = SideLeft;
}

void CLGangjin::Draw(const CVklDrawMode& dm)
{
    vkl::DrawParts(vkl::PartsOf(*this), dm);
}

void CLGangjin::DrawGrips(const CVklDrawMode& dm)
{
    const std::vector<CVklPos> outline = GetOutlinePoints();
    // With seven points this draws 1 to 5. Writing i + 1 on the left keeps an empty outline from
    // wrapping the unsigned size below zero.
    for (std::size_t i = 1; i + 1 < outline.size(); ++i)
        DrawGripSquare(outline[i], dm);
}

bool CLGangjin::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    return HitTestInList(vkl::PartsOf(*this), dm, point, tolerance);
}

int CLGangjin::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    const std::vector<CVklPos> outline = GetOutlinePoints();
    // This turns away the empty outline and makes both grip indices valid below.
    if (outline.size() <= HorizontalLegGrip)
        return GripNone;
    // The tolerance comes in pixels and the points are in world units.
    const double t = tolerance * dm.WorldPerPixel();
    // The vertical leg's grip wins where both coincide, as they do at the far top corner when the
    // legs fill the box's width and height.
    for (const std::size_t i : {VerticalLegGrip, HorizontalLegGrip}) {
        if (IsNearPos(outline[i], point, t)) {
            grip = outline[i];
            return GripShape;
        }
    }
    return CRectangle::GetGripAt(dm, point, grip, tolerance);
}

void CLGangjin::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode)
{
    // Moves of the whole shape leave the leg sizes alone.
    if (mode >= MoveWhole) {
        CRectangle::MoveOrStretch(dm, from, to, mode);
        return;
    }
    const std::vector<CVklPos> outline = GetOutlinePoints();
    if (outline.size() <= HorizontalLegGrip)
        return;
    const double t = dm.WorldPerPixel() * PickTolerancePx;
    // GetGripAt returns the same GripShape for both leg grips, so the grip is identified again
    // from the start point of the drag, in the same order.
    if (IsNearPos(outline[VerticalLegGrip], from, t)) {
        // The leg's width is the distance from the box side it stands on.
        const vkl::Segment outer =
            side == SideLeft ? vkl::Segment{topLeft, bottomLeft} : vkl::Segment{topRight, bottomRight};
        verticalLegWidth = std::min(vkl::LineDistance(outer, to), GetWidth());
    } else if (IsNearPos(outline[HorizontalLegGrip], from, t)) {
        // The height is measured from the bottom side and capped at the box: in a box 600 high, a
        // point 250 above the bottom gives 250 and one 700 above gives 600.
        horizontalLegHeight = std::min(vkl::LineDistance({bottomLeft, bottomRight}, to), GetHeight());
    } else {
        CRectangle::MoveOrStretch(dm, from, to, mode);
    }
}

void CLGangjin::Mirror(const CVklPos& axis1, const CVklPos& axis2)
{
    CRectangle::Mirror(axis1, axis2);
    // The else matters: two separate tests would turn a left L right and at once back again.
    if (side == SideLeft)
        side = SideRight;
    else if (side == SideRight)
        side = SideLeft;
}

void CLGangjin::Scale(const CVklPos& centre, double factorX, double factorY)
{
    CRectangle::Scale(centre, factorX, factorY);
    verticalLegWidth *= factorX;
    horizontalLegHeight *= factorY;
    // A hook has a single radius, so it takes the mean factor: factors 2 and 1 turn a radius of 2
    // into 3.
    hookRadius *= (factorX + factorY) * 0.5;
}

void CLGangjin::SaveToStream(vkl::FileStream* stream) const
{
    // LoadFromStream reads the marker, the rectangle's record and the four values in exactly this
    // order.
    vkl::WriteSymbolMarker(stream);
    CRectangle::SaveToStream(stream);
    vkl::WriteValue(stream, verticalLegWidth);
    vkl::WriteValue(stream, horizontalLegHeight);
    vkl::WriteValue(stream, hookRadius);
    vkl::WriteValue(stream, side);
}

void CLGangjin::LoadFromStream(vkl::FileStream* stream)
{
    // Without the marker nothing more is read and the fields keep their values.
    if (!vkl::ReadSymbolMarker(stream))
        return;
    CRectangle::LoadFromStream(stream);
    vkl::ReadFinite(stream, verticalLegWidth);
    vkl::ReadFinite(stream, horizontalLegHeight);
    vkl::ReadFinite(stream, hookRadius);
    vkl::ReadValue(stream, side);
}

void CLGangjin::DescribeOutline(vkl::OutlineSink& sink) const
{
    vkl::DescribePartOutlines(vkl::PartsOf(*this), sink);
}

std::vector<CVklPos> CLGangjin::GetOutlinePoints() const
{
    if (side != SideLeft && side != SideRight)
        return {};
    // Directions are taken from the corners, so the L turns with a rotated box: a runs along the
    // top to the right, b up the left side.
    const double a = PosAngle(topLeft, topRight);
    const double b = PosAngle(bottomLeft, topLeft);
    // Scaling by a negative factor can leave negative sizes; the outline uses their amounts.
    const double v = std::fabs(verticalLegWidth);
    const double h = std::fabs(horizontalLegHeight);
    const double r = std::fabs(hookRadius);
    const double w = GetWidth();
    // The left L walks from the vertical leg on the left round to the
    // horizontal leg ending towards the left; the right L is its mirror
    // image, with "inwards" along a + π.
    const bool left = side == SideLeft;
    const CVklPos& legBottom = left ? bottomLeft : bottomRight;
    const CVklPos& legTop = left ? topLeft : topRight;
    const CVklPos& farBottom = left ? bottomRight : bottomLeft;
    const double inwards = left ? a : a + Pi;
    const CVklPos legTopOuter = PolarPos(farBottom, h, b);
    // For a left L with bottom left (0,0), top left (0,600), width 400, legs 200 and 300 and
    // radius 10, the points are (200,10), (200,600), (0,600), (0,0), (400,0), (400,300) and
    // (10,300). Both open ends stop one radius short of the box side they face, which leaves room
    // for the hooks.
    return {PolarPos(PolarPos(legBottom, v, inwards), r, b),
            PolarPos(legTop, v, inwards),
            legTop,
            legBottom,
            farBottom,
            legTopOuter,
            PolarPos(legTopOuter, w - r, inwards + Pi)};
}

void CLGangjin::BuildParts(vkl::PartList& parts) const
{
    const std::vector<CVklPos> outline = GetOutlinePoints();
    if (outline.size() < 2)
        return;
    const double a = PosAngle(topLeft, topRight);
    const double b = PosAngle(bottomLeft, topLeft);
    const double r = std::fabs(hookRadius);
    const bool left = side == SideLeft;
    // The start hook runs across the vertical leg towards the outer side and
    // bulges down; the end hook runs down and bulges towards the leg's side.
    const CVklPos& p0 = outline.front();
    // In the same example the start hook runs from (200,10) to (180,10) through (190,0), so it
    // just touches the bottom side.
    const CVklPos startEnd = PolarPos(p0, 2.0 * r, left ? a + Pi : a);
    vkl::AddPart(parts, std::make_unique<CArc>(p0, startEnd, PolarPos((p0 + startEnd) * 0.5, r, b + Pi)), *this);
    vkl::AddPart(parts, std::make_unique<CBreakLine>(outline), *this);
    const CVklPos& p6 = outline.back();
    // The end hook runs from (10,300) to (10,280) through (0,290) and touches the side on which
    // the vertical leg stands.
    const CVklPos endEnd = PolarPos(p6, 2.0 * r, b + Pi);
    vkl::AddPart(parts, std::make_unique<CArc>(p6, endEnd, PolarPos((p6 + endEnd) * 0.5, r, left ? a + Pi : a)), *this);
}
