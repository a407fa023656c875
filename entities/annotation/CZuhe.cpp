// CZuhe: construction, style passed to the members, drawing, hits, the box
// queries and the grip drag.
#include "entities/annotation/CZuhe.h"

#include "entities/core/EntityListHelpers.h"
#include "entities/core/EntityTypes.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Below this distance (mm) from the anchor along an axis a grip gives no
// ratio: that axis keeps its size.
constexpr double RatioGuard = 1e-9;

// The factor that carries `from` to `to` away from the anchor; 1 when `from`
// lies on the anchor.
double AxisRatio(double to, double from, double anchor)
{
    // With the anchor at 2, dragging from 10 to 18 gives 16 / 8 = 2. A target on the other side of
    // the anchor gives a negative factor: dragging to 0 gives -2 / 8 = -0.25.
    const double span = from - anchor;
    return std::fabs(span) < RatioGuard ? 1.0 : (to - anchor) / span;
}

} // namespace

CZuhe::CZuhe()
{
    CZuhe::InitDefaults();
}

CZuhe::CZuhe(const vkl::EntityPtrList& source) : CZuhe()
{
    SetMembers(source);
}

CZuhe::CZuhe(const vkl::EntityList& source) : CZuhe()
{
    members = CloneEntities(source);
}

CZuhe::CZuhe(const CVklDrawMode& dm, const CVklPos& p1, const CVklPos& p2, const CZuhe& source) : CZuhe()
{
    Assign(source);
    // Comes after Assign, so the fit moves and scales this group's own clones and the source stays
    // as it was.
    FitInto(dm, p1, p2);
}

CZuhe::CZuhe(const CZuhe& other)
    : CFlowChart(other), members(CloneEntities(other.members)), legendIndex(other.legendIndex)
{
    typeCode = vkl::TypeZuhe;
}

CZuhe& CZuhe::operator=(const CZuhe& other)
{
    return Assign(other);
}

CZuhe::~CZuhe() = default;

CZuhe& CZuhe::Assign(const CZuhe& other)
{
    if (&other == this)
        return *this;
    AssignStyle(other);
    members = CloneEntities(other.members);
    legendIndex = other.legendIndex;
    return *this;
}

void CZuhe::SetMembers(const vkl::EntityPtrList& source)
{
    // Resets the style and the legend place but leaves the member list alone, so a second call
    // with three entities leaves six members.
    InitDefaults();
    vkl::EntityList copies = CloneEntities(source);
    std::move(copies.begin(), copies.end(), std::back_inserter(members));
}

void CZuhe::FitInto(const CVklDrawMode& dm, const CVklPos& p1, const CVklPos& p2)
{
    CRectangle box;
    GetShapeBox(box);
    for (auto& member : members)
        member->MoveOrStretch(dm, box.topLeft, p1, MoveWhole);
    // The members have moved, so the box is read again; the ratios and the scaling centre below
    // must refer to the new place.
    GetShapeBox(box);
    // The bottom-right corner dragged to p2 about the top-left corner, the
    // proportions kept: the corner drag's rule, without looking for the grip
    // (a block much smaller than the pick tolerance is placed as well).
    const double fx = AxisRatio(p2.x, box.bottomRight.x, box.topLeft.x);
    const double fy = AxisRatio(p2.y, box.bottomRight.y, box.topLeft.y);
    // The smaller ratio keeps the block inside the rectangle when p2 lies right of and below p1. A
    // 20 by 10 block moved to p1 (100,50) with p2 (140,20) has ratios 2 and 3; it is scaled by 2
    // and ends at (140,30).
    const double f = std::min(fx, fy);
    for (auto& member : members)
        member->Scale(box.topLeft, f, f);
}

std::unique_ptr<CEntity> CZuhe::Clone() const
{
    return std::make_unique<CZuhe>(*this);
}

bool CZuhe::IsEqual(const CEntity& other) const
{
    // Compares the plain entity state and passes over the flow-chart level, whose text and outline
    // a group does not use.
    if (!CEntity::IsEqual(other))
        return false;
    const auto* group = dynamic_cast<const CZuhe*>(&other);
    return group && group->legendIndex == legendIndex && EntityListsEqual(members, group->members);
}

void CZuhe::InitDefaults()
{
    // Calls the entity's defaults directly, not the flow chart's. The members are not cleared
    // here, and SetMembers appends to whatever is left.
    CEntity::InitDefaults();
    typeCode = vkl::TypeZuhe;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeZuhe);
    legendIndex = -1;
}

// ---- Style passed to the members ----

void CZuhe::SetPenWidth(float points)
{
    // The group keeps the value as well, though its own Draw does not use it: copies of the group
    // and the box from GetShapeBox take their style from here.
    CEntity::SetPenWidth(points);
    // The call is virtual, so a group among the members hands the width on to its own members.
    for (auto& member : members)
        member->SetPenWidth(points);
}

void CZuhe::SetPenColor(std::int32_t color)
{
    CEntity::SetPenColor(color);
    for (auto& member : members)
        member->SetPenColor(color);
}

void CZuhe::SetPenStyle(std::int32_t style)
{
    CEntity::SetPenStyle(style);
    for (auto& member : members)
        member->SetPenStyle(style);
}

void CZuhe::SetFillStyle(std::int32_t style)
{
    CEntity::SetFillStyle(style);
    for (auto& member : members)
        member->SetFillStyle(style);
}

void CZuhe::SetFillColor(std::int32_t color)
{
    CEntity::SetFillColor(color);
    for (auto& member : members)
        member->SetFillColor(color);
}

void CZuhe::SetFont(const TFontRec& value)
{
    // Only the members that have a font take it; the group's own stays.
    for (auto& member : members)
        member->SetFont(value);
}

// ---- Drawing ----

void CZuhe::Draw(const CVklDrawMode& dm)
{
    CBoundRect visible;
    dm.GetWorldClipRect(visible);
    for (auto& member : members) {
        // Members outside the visible part of the drawing are skipped one by one, so a large group
        // costs little when only a corner of it shows.
        if (!member->IntersectsRect(visible, dm))
            continue;
        CVklDrawMode plain(dm);
        // Members draw in the ordinary mode whatever mode the group was given. Otherwise a member
        // such as CBYBreakLine would show only its vertex squares in modes 1 and 4. The change is
        // made on a copy, as the caller's context is shared.
        plain.mode = DrawModeOrdinary;
        member->Draw(plain);
    }
}

void CZuhe::DrawGrips(const CVklDrawMode& dm)
{
    // The grips are those of a temporary rectangle round the members. GetGripAt and DragGrip build
    // the same box, so the grips shown are the ones that can be picked and dragged.
    CRectangle box;
    GetShapeBox(box);
    box.CRectangle::DrawGrips(dm);
}

void CZuhe::DrawPickFrame(const CVklDrawMode& dm)
{
    CRectangle box;
    GetShapeBox(box);
    box.CRectangle::DrawPickFrame(dm);
}

// ---- Hits and the box ----

bool CZuhe::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    // The members are tried first; a miss can still hit the group through its box, even though the
    // box is not drawn.
    if (HitTestInList(members, dm, point, tolerance))
        return true;
    CRectangle box;
    GetShapeBox(box);
    return box.CRectangle::HitTest(dm, point, tolerance);
}

int CZuhe::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    CRectangle box;
    GetShapeBox(box);
    const int kind = box.CRectangle::GetGripAt(dm, point, grip, tolerance);
    // Any negative kind from the rectangle becomes the one value GripNone.
    return kind < 0 ? GripNone : kind;
}

bool CZuhe::GetMidpointAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& midpoint, double tolerance) const
{
    // The side midpoints of the box, where connectors attach.
    CRectangle box;
    GetShapeBox(box);
    return box.CRectangle::GetMidpointAt(dm, point, midpoint, tolerance);
}

bool CZuhe::HitSegment(const CVklDrawMode& dm, const CVklPos& point, double tolerance, CVklPos& first,
                       CVklPos& second) const
{
    CRectangle box;
    GetShapeBox(box);
    return box.CRectangle::HitSegment(dm, point, tolerance, first, second);
}

bool CZuhe::NearestPoint(const CVklDrawMode&, const CVklPos&, CVklPos&) const
{
    // The box is not drawn: there is nothing to snap onto along it.
    return false;
}

bool CZuhe::PerpendicularFoot(const CVklDrawMode&, const CVklPos&, const CVklPos&, CVklPos&) const
{
    return false;
}

bool CZuhe::IsInsideRect(double minX, double minY, double maxX, double maxY) const
{
    // One member outside is enough to reject the group. An empty group passes for any rectangle,
    // as all_of is true on an empty list.
    return std::all_of(members.begin(), members.end(), [&](const std::unique_ptr<CEntity>& member) {
        return !member || member->IsInsideRect(minX, minY, maxX, maxY);
    });
}

void CZuhe::GetBoundRect(CBoundRect& box) const
{
    GetEntitiesBoundRect(members, box);
}

void CZuhe::GetShapeBox(CRectangle& box) const
{
    // Worked out from the members on each call, so it is never out of date, but a box already
    // fetched does not follow later changes. It stays axis-parallel: a 20 by 10 rectangle turned
    // by a quarter gives a 10 by 20 box.
    CBoundRect bounds;
    GetEntitiesBoundRect(members, bounds);
    // The y axis points up, so the top edge is maxY. Bounds 0 to 20 and 0 to 10 give top-left
    // (0,10), bottom-right (20,0), bottom-left (0,0) and top-right (20,10).
    box.SetCorners(CVklPos(bounds.minX, bounds.maxY), CVklPos(bounds.maxX, bounds.minY),
                   CVklPos(bounds.minX, bounds.minY), CVklPos(bounds.maxX, bounds.maxY));
    box.AssignStyle(*this);
}

std::vector<std::unique_ptr<CEntity>> CZuhe::FilletCorner(const CVklDrawMode&, const CVklPos&, const CVklPos&,
                                                          const CVklPos&)
{
    return {};
}

bool CZuhe::SnapKeyPoint(CVklPos& point) const
{
    // The corners and side midpoints of the box.
    CRectangle box;
    GetShapeBox(box);
    return box.CRectangle::SnapKeyPoint(point);
}

vkl::CrossingRole CZuhe::GetCrossingRole() const
{
    return vkl::CrossingRole::None;
}

void CZuhe::DescribeOutline(vkl::OutlineSink&) const {}

// ---- Moving and transforming ----

void CZuhe::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode)
{
    // Modes below MoveWhole drag a grip of the common box, so they must not reach the members,
    // which would each look for a grip of their own. The other modes go to every member unchanged.
    if (mode < MoveWhole) {
        DragGrip(dm, from, to);
        return;
    }
    for (auto& member : members)
        member->MoveOrStretch(dm, from, to, mode);
}

void CZuhe::DragGrip(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to)
{
    // The pick distance in drawing units, so it follows the zoom: at 0.1 units per pixel, 5 pixels
    // reach 0.5 units.
    const double tolerance = dm.WorldPerPixel() * dm.PickTolerancePx;
    CRectangle box;
    GetShapeBox(box);
    const CVklPos rotateGrip = box.GetRotateGripPoint(dm);
    // The rotation grip is tested before the corners and the corners before the sides; at most one
    // of them acts on a drag.
    if (IsNearPos(rotateGrip, from, tolerance)) {
        const CVklPos centre = box.GetCentre();
        const double target = vkl::SnapRotationToAxes(PosAngle(centre, to));
        // Rotate takes a turn, not a direction, so the grip's present angle is subtracted. A grip
        // at π/2 with the snapped target at π turns the members by π/2.
        Rotate(centre, target - PosAngle(centre, rotateGrip));
        return;
    }
    if (!DragCorner(box, from, to, tolerance))
        DragSide(box, from, to, tolerance);
}

bool CZuhe::DragCorner(const CRectangle& box, const CVklPos& from, const CVklPos& to, double tolerance)
{
    // Each corner with the corner opposite it, the anchor of the scaling.
    const std::pair<CVklPos, CVklPos> corners[] = {{box.topLeft, box.bottomRight},
                                                   {box.bottomRight, box.topLeft},
                                                   {box.topRight, box.bottomLeft},
                                                   {box.bottomLeft, box.topRight}};
    // The first corner within reach wins, so in a box smaller than the tolerance this is the
    // top-left one.
    for (const auto& [corner, anchor] : corners) {
        if (!IsNearPos(corner, from, tolerance))
            continue;
        // Measured from the picked point rather than the exact corner, so a drag that has not
        // moved gives 1. With anchor (0,10), from (20,0) and to (40,-20) the ratios are 2 and 3,
        // and both axes are scaled by 2.
        const double f = std::min(AxisRatio(to.x, from.x, anchor.x), AxisRatio(to.y, from.y, anchor.y));
        Scale(anchor, f, f);
        return true;
    }
    return false;
}

bool CZuhe::DragSide(const CRectangle& box, const CVklPos& from, const CVklPos& to, double tolerance)
{
    const CVklPos top = (box.topLeft + box.topRight) * 0.5;
    const CVklPos bottom = (box.bottomLeft + box.bottomRight) * 0.5;
    const CVklPos right = (box.topRight + box.bottomRight) * 0.5;
    const CVklPos left = (box.topLeft + box.bottomLeft) * 0.5;
    // Each side midpoint with the opposite one, and whether it stretches
    // the height (else the width).
    const struct {
        CVklPos grip;
        CVklPos anchor;
        bool vertical;
    } sides[] = {{top, bottom, true}, {bottom, top, true}, {right, left, false}, {left, right, false}};
    for (const auto& side : sides) {
        if (!IsNearPos(side.grip, from, tolerance))
            continue;
        // Only the movement across the side counts. Dragging the top midpoint (10,10) to (12,15)
        // with the anchor at (10,0) makes the height 1.5 times as large and leaves the width.
        if (side.vertical)
            Scale(side.anchor, 1.0, AxisRatio(to.y, from.y, side.anchor.y));
        else
            Scale(side.anchor, AxisRatio(to.x, from.x, side.anchor.x), 1.0);
        return true;
    }
    return false;
}

void CZuhe::Rotate(const CVklPos& centre, double angle)
{
    // All members turn about the one given centre, which keeps their arrangement; turning each
    // about its own centre would break it up.
    for (auto& member : members)
        member->Rotate(centre, angle);
}

void CZuhe::Mirror(const CVklPos& axis1, const CVklPos& axis2)
{
    for (auto& member : members)
        member->Mirror(axis1, axis2);
}

void CZuhe::Scale(const CVklPos& centre, double factorX, double factorY)
{
    // The shared centre scales the gaps along with the members: factor 2 about x = 0 takes points
    // at 5 and 10 to 10 and 20.
    for (auto& member : members)
        member->Scale(centre, factorX, factorY);
}
