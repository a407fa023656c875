// CRectangle: construction, the corner helpers and the transformations.
#include "entities/shapes/CRectangle.h"

#include "entities/core/EntityTypes.h"

#include "foundation/geometry/Geometry.h"
#include "foundation/geometry/ShapeQueries.h"

#include <algorithm>
#include <cmath>

namespace {

// A signed distance (mm) below this puts the point on the side's line (the
// line distance itself carries errors of about 1e-7).
constexpr double OnSideTolerance = 1e-6;
// Key points within this distance (world units) catch SnapKeyPoint.
constexpr double KeyPointSnapDistance = 0.5;

// True only when both distances lie clearly on the same side: 0.3 and 2 give true, 0.3 and -2 give
// false, and so do 1e-7 and 2, because the first point counts as on the line.
bool SameSide(double d1, double d2)
{
    return (d1 > OnSideTolerance && d2 > OnSideTolerance) || (d1 < -OnSideTolerance && d2 < -OnSideTolerance);
}

} // namespace

CRectangle::CRectangle()
{
    // The qualified call runs this class's defaults; a derived constructor has to apply its own
    // afterwards. The other constructors, except the copy constructor, delegate here before they
    // set the corners.
    CRectangle::InitDefaults();
}

CRectangle::CRectangle(double x1, double y1, double x2, double y2) : CRectangle()
{
    topLeft = CVklPos(x1, y1);
    topRight = CVklPos(x2, y1);
    bottomRight = CVklPos(x2, y2);
    bottomLeft = CVklPos(x1, y2);
}

CRectangle::CRectangle(const CVklPos& p1, const CVklPos& p2) : CRectangle()
{
    // World y grows upwards, so the top is the larger y: (5, 1) and (2, 8) give topLeft (2, 8) and
    // bottomRight (5, 1).
    const double left = std::min(p1.x, p2.x);
    const double right = std::max(p1.x, p2.x);
    const double bottom = std::min(p1.y, p2.y);
    const double top = std::max(p1.y, p2.y);
    topLeft = CVklPos(left, top);
    topRight = CVklPos(right, top);
    bottomRight = CVklPos(right, bottom);
    bottomLeft = CVklPos(left, bottom);
}

CRectangle::CRectangle(const CVklPos& centre, double width, double height, double angle) : CRectangle()
{
    const std::array<CVklPos, 4> corners = TurnedCorners(centre, width, height, angle);
    SetCorners(corners[0], corners[1], corners[2], corners[3]);
}

// Builds the upright corners around the centre, then turns each one about it. A 4 × 2 box at (0,
// 0) with angle 0 gives (-2, 1), (2, -1), (-2, -1), (2, 1). Callers pick the entries by index, so
// their order must not change.
std::array<CVklPos, 4> CRectangle::TurnedCorners(const CVklPos& centre, double width, double height, double angle)
{
    const double hw = 0.5 * width;
    const double hh = 0.5 * height;
    return {RotatePos(CVklPos(centre.x - hw, centre.y + hh), centre, angle),
            RotatePos(CVklPos(centre.x + hw, centre.y - hh), centre, angle),
            RotatePos(CVklPos(centre.x - hw, centre.y - hh), centre, angle),
            RotatePos(CVklPos(centre.x + hw, centre.y + hh), centre, angle)};
}

CRectangle::CRectangle(const CBoundRect& box) : CRectangle()
{
    topLeft = CVklPos(box.minX, box.maxY);
    bottomRight = CVklPos(box.maxX, box.minY);
    bottomLeft = CVklPos(box.minX, box.minY);
    topRight = CVklPos(box.maxX, box.maxY);
}

CRectangle::CRectangle(const CVklPos& tl, const CVklPos& br, const CVklPos& bl, const CVklPos& tr) : CRectangle()
{
    SetCorners(tl, br, bl, tr);
}

CRectangle::CRectangle(const CRectangle& other)
    : CEntity(other), topLeft(other.topLeft), bottomRight(other.bottomRight), bottomLeft(other.bottomLeft),
      topRight(other.topRight)
{
    // The source may be a derived entity; its copy made here is a plain rectangle. Derived copy
    // constructors must therefore set their own code after this one.
    typeCode = vkl::TypeRectangle;
}

CRectangle& CRectangle::operator=(const CRectangle& other)
{
    Assign(other);
    return *this;
}

CRectangle::~CRectangle() = default;

void CRectangle::Assign(const CRectangle& other)
{
    AssignStyle(other);
    SetCorners(other.topLeft, other.bottomRight, other.bottomLeft, other.topRight);
}

void CRectangle::SetCorners(const CVklPos& tl, const CVklPos& br, const CVklPos& bl, const CVklPos& tr)
{
    topLeft = tl;
    bottomRight = br;
    bottomLeft = bl;
    topRight = tr;
}

std::vector<CVklPos> CRectangle::OutlineCorners() const
{
    return {topLeft, topRight, bottomRight, bottomLeft};
}

CVklPos CRectangle::GetCentre() const
{
    // Only one diagonal is used, which gives the centre as long as the corners form a
    // parallelogram.
    return (topLeft + bottomRight) * 0.5;
}

double CRectangle::GetWidth() const
{
    return PosDistance(topLeft, topRight);
}

double CRectangle::GetHeight() const
{
    return PosDistance(bottomLeft, topLeft);
}

double CRectangle::GetAngle() const
{
    return PosAngle(topLeft, topRight);
}

void CRectangle::SetWidth(double width)
{
    // The direction is read before topRight moves. Both right corners are then placed from their
    // left neighbours with the same direction and length, which keeps top and bottom parallel.
    // With topLeft (0, 4), topRight (6, 4) and width 10, topRight becomes (10, 4).
    const double a = PosAngle(topLeft, topRight);
    topRight = PolarPos(topLeft, width, a);
    bottomRight = PolarPos(bottomLeft, width, a);
}

void CRectangle::SetHeight(double height)
{
    // The angle points from the top down to the bottom, so a positive height places the bottom
    // corners on the side where they already were.
    const double a = PosAngle(topLeft, bottomLeft);
    bottomLeft = PolarPos(topLeft, height, a);
    bottomRight = PolarPos(topRight, height, a);
}

void CRectangle::Translate(const CVklPos& from, const CVklPos& to)
{
    // Only the difference of the two points counts; neither has to lie on the box.
    const CVklPos delta = to - from;
    for (CVklPos* p : {&topLeft, &bottomRight, &bottomLeft, &topRight})
        *p = OffsetPos(*p, delta);
}

void CRectangle::MoveSideThrough(CVklPos& p1, CVklPos& p2, const CVklPos& target)
{
    const vkl::Segment side = vkl::SegmentThrough({p1, p2}, target);
    p1 = side.a;
    p2 = side.b;
}

// A point between two opposite sides has signed distances of different sign from them. Both sides
// of a pair are given in the same direction, so the signs can be compared. For a box from (0, 0)
// to (4, 2), the point (1, 5) lies 3 and 5 above the top and bottom lines, so that pair fails and
// the point is outside.
bool CRectangle::ContainsPoint(const CVklPos& point) const
{
    const auto pairFails = [&point](const CVklPos& a1, const CVklPos& a2, const CVklPos& b1, const CVklPos& b2) {
        const double d1 = vkl::SlopeFormSignedDistance({a1, a2}, point);
        const double d2 = vkl::SlopeFormSignedDistance({b1, b2}, point);
        return SameSide(d1, d2);
    };
    return !pairFails(topLeft, topRight, bottomLeft, bottomRight) &&
           !pairFails(topLeft, bottomLeft, topRight, bottomRight);
}

std::unique_ptr<CEntity> CRectangle::Clone() const
{
    return std::make_unique<CRectangle>(*this);
}

// Corners are compared field by field, so two boxes with the same outline but a different corner
// as topLeft, such as one turned by half a turn, are not equal.
bool CRectangle::IsEqual(const CEntity& other) const
{
    if (!CEntity::IsEqual(other))
        return false;
    const auto* box = dynamic_cast<const CRectangle*>(&other);
    return box && SamePos(topLeft, box->topLeft) && SamePos(bottomRight, box->bottomRight) &&
           SamePos(bottomLeft, box->bottomLeft) && SamePos(topRight, box->topRight);
}

void CRectangle::InitDefaults()
{
    // The base defaults come first, so that the type code and name set below are the ones that
    // remain. Derived versions, such as CRText's, follow the same order.
    CEntity::InitDefaults();
    typeCode = vkl::TypeRectangle;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeRectangle);
    for (CVklPos* p : {&topLeft, &bottomRight, &bottomLeft, &topRight})
        p->Clear();
}

bool CRectangle::IsInsideRect(double minX, double minY, double maxX, double maxY) const
{
    const double rect[4] = {minX, minY, maxX, maxY};
    // A box is convex, so it lies within the rectangle when its four corners do.
    return IsPosInRect(topLeft, rect) && IsPosInRect(bottomRight, rect) && IsPosInRect(bottomLeft, rect) &&
           IsPosInRect(topRight, rect);
}

void CRectangle::GetBoundRect(CBoundRect& box) const
{
    // Collapsing the box onto one corner discards whatever it held before; the other corners then
    // extend it. Corners (0, 2), (4, 2), (2, 0) and (2, 4) give 0 to 4 in both directions.
    box.SetCorners(topLeft.x, topLeft.y, topLeft.x, topLeft.y);
    for (const CVklPos* p : {&bottomRight, &bottomLeft, &topRight})
        box.ExtendByPoint(p->x, p->y);
}

void CRectangle::Rotate(const CVklPos& centre, double angle)
{
    for (CVklPos* p : {&topLeft, &bottomRight, &bottomLeft, &topRight})
        *p = RotatePos(*p, centre, angle);
}

void CRectangle::Mirror(const CVklPos& axis1, const CVklPos& axis2)
{
    // Reflecting reverses the walk; exchanging left and right restores it.
    const CVklPos tl = MirrorPos(topLeft, axis1, axis2);
    const CVklPos tr = MirrorPos(topRight, axis1, axis2);
    const CVklPos bl = MirrorPos(bottomLeft, axis1, axis2);
    const CVklPos br = MirrorPos(bottomRight, axis1, axis2);
    // All four reflections are computed before the first assignment, because each corner takes the
    // reflection of its neighbour. Across the line x = 0, topLeft (1, 2) and topRight (3, 2)
    // become (-3, 2) and (-1, 2), so left stays left.
    topLeft = tr;
    topRight = tl;
    bottomLeft = br;
    bottomRight = bl;
}

// Each corner is scaled on the world axes, not along the sides, so unequal factors turn a slanted
// box into a parallelogram without right angles. With centre (1, 1) and factors 2 and 3, the
// corner (3, 2) goes to (5, 4).
void CRectangle::Scale(const CVklPos& centre, double factorX, double factorY)
{
    for (CVklPos* p : {&topLeft, &bottomRight, &bottomLeft, &topRight}) {
        p->x = centre.x + factorX * (p->x - centre.x);
        p->y = centre.y + factorY * (p->y - centre.y);
    }
}

bool CRectangle::SnapKeyPoint(CVklPos& point) const
{
    // The axis-parallel box spanned by topLeft and bottomRight alone: the
    // ends and the midpoint of each side, as a line of that side snaps.
    const CVklPos tl = topLeft;
    const CVklPos br = bottomRight;
    const vkl::Segment sides[4] = {{tl, {tl.x, br.y}}, {tl, {br.x, tl.y}}, {br, {tl.x, br.y}}, {br, {br.x, tl.y}}};
    for (const vkl::Segment& side : sides) {
        for (const CVklPos key : {CVklPos(side.a), CVklPos(side.b), CVklPos(vkl::Midpoint(side.a, side.b))}) {
            // The first key point in range wins, not the nearest, and the point changes only on
            // success. With the left side from (0, 10) to (0, 0), the point (0.3, 5.2) is about
            // 0.36 from the midpoint and becomes (0, 5).
            if (PosDistance(key, point) < KeyPointSnapDistance) {
                point = key;
                return true;
            }
        }
    }
    return false;
}
