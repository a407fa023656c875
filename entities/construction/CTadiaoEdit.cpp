// CTadiao: the grip drags (the mast turns the crane, the counterweight and
// the jib end swing about the mast, the box corners resize the boxes, the
// dimension line and the arc swing their ends), the jib end and the arrow
// kind of the dimension line.
#include "entities/construction/CTadiao.h"

#include "foundation/draw/CVklDrawMode.h"

namespace {

// Arrow positions of the dimension line.
constexpr std::int32_t ArrowAtSecondEnd = 1;
constexpr std::int32_t LastArrowPosition = 2;

} // namespace

void CTadiao::SetJibEnd(const CVklPos& end)
{
    const CVklPos& c = mastCentre;
    const double delta = PosAngle(c, end) - PosAngle(c, jibEnd);
    // The counterweight stays opposite the jib; the base stays.
    counterweightGrip = RotatePos(counterweightGrip, c, delta);
    counterweightCentre = RotatePos(counterweightCentre, c, delta);
    counterweight.Rotate(c, delta);
    jibEnd = end;
    const double reach = PosDistance(end, c);
    // The dimension line keeps its direction and takes the new reach.
    const CVklPos dimensionEnd = RotatePos(end, c, PosAngle(c, dimension.endPoint) - PosAngle(c, end));
    dimension.SetLinePoints(dimension.startPoint, dimensionEnd);
    // So does the swing arc; one without extent (a crane built with no jib
    // length) is laid out anew about the new jib.
    if (SamePos(swingArc.startPoint, swingArc.endPoint))
        swingArc.SetPoints(RotatePos(end, c, -Pi / 6), RotatePos(end, c, Pi / 6), end);
    else
        swingArc.SetRadiusAboutCentre(reach);
}

std::int32_t CTadiao::GetArrowKind() const
{
    if (dimension.arrowPosition > LastArrowPosition)
        return ArrowNone;
    if (dimension.arrowClosed)
        return dimension.arrowFilled ? ArrowFilled : ArrowHollow;
    return ArrowOpen;
}

void CTadiao::SetArrowKind(std::int32_t kind)
{
    switch (kind) {
    case ArrowFilled:
        dimension.arrowFilled = true;
        dimension.arrowClosed = true;
        dimension.arrowPosition = ArrowAtSecondEnd;
        break;
    case ArrowHollow:
        dimension.arrowFilled = false;
        dimension.arrowClosed = true;
        dimension.arrowPosition = ArrowAtSecondEnd;
        break;
    case ArrowOpen:
        dimension.arrowClosed = false;
        dimension.arrowPosition = ArrowAtSecondEnd;
        break;
    default:
        // A kind beyond the three heads is the arrow position itself (3:
        // none); a negative kind changes nothing.
        if (kind > ArrowOpen)
            dimension.arrowPosition = kind;
        break;
    }
}

void CTadiao::Translate(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to)
{
    const CVklPos delta = to - from;
    for (CVklPos* p : ControlPoints())
        *p = OffsetPos(*p, delta);
    counterweight.MoveOrStretch(dm, from, to, MoveWhole);
    base.MoveOrStretch(dm, from, to, MoveWhole);
    swingArc.MoveOrStretch(dm, from, to, MoveWhole);
    dimension.MoveOrStretch(dm, from, to, MoveWhole);
}

void CTadiao::ResizeBox(CRectangle& box, const CVklPos& oldCorner, const CVklPos& centre, const CVklPos& to)
{
    // The box keeps its angle β (the direction of its top side); the
    // bottom-left corner is the new top-left one mirrored in the box's axis
    // through the centre.
    const double beta = PosAngle(oldCorner, box.GetTopRight());
    const double phi = PosAngle(centre, to);
    const CVklPos bottomLeft = RotatePos(to, centre, 2.0 * (beta - phi));
    box.SetCorners(to, RotatePos(to, centre, Pi), bottomLeft, RotatePos(bottomLeft, centre, Pi));
}

bool CTadiao::DragCounterweight(const CVklPos& from, const CVklPos& to, double tol)
{
    if (!IsNearPos(counterweightCentre, from, tol))
        return false;
    const CVklPos& c = mastCentre;
    // The counterweight swings about the mast to face `to` and moves onto it;
    // the jib turns to point away from it at its old length.
    const double delta = PosAngle(to, c) - PosAngle(counterweightCentre, c);
    const CVklPos turned = RotatePos(counterweightCentre, c, delta);
    const CVklPos shift = to - turned;
    counterweightCentre = to;
    counterweightGrip = OffsetPos(RotatePos(counterweightGrip, c, delta), shift);
    counterweight.Rotate(c, delta);
    counterweight.Translate(turned, to);
    jibEnd = PolarPos(c, PosDistance(jibEnd, c), PosAngle(to, c));
    return true;
}

bool CTadiao::DragArcEnd(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, double tol)
{
    for (const CVklPos& end : {swingArc.startPoint, swingArc.endPoint}) {
        if (IsNearPos(end, from, tol)) {
            // The end swings about the mast at the same radius: the swing
            // range changes.
            const CVklPos& c = mastCentre;
            const CVklPos target = PolarPos(c, PosDistance(end, c), PosAngle(c, to));
            swingArc.MoveOrStretch(dm, end, target, MoveGrip);
            return true;
        }
    }
    return false;
}

void CTadiao::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode)
{
    if (mode >= MoveWhole) {
        Translate(dm, from, to);
        return;
    }
    const double tol = dm.WorldPerPixel() * dm.PickTolerancePx;
    const CVklPos& c = mastCentre;
    if (IsNearPos(c, from, tol)) {
        // The mast turns the crane by the direction of the drag.
        if (PosDistance(to, from) >= tol)
            Rotate(c, PosAngle(c, to));
        return;
    }
    if (DragCounterweight(from, to, tol))
        return;
    if (IsNearPos(counterweightGrip, from, tol)) {
        ResizeBox(counterweight, counterweightGrip, counterweightCentre, to);
        counterweightGrip = to;
        return;
    }
    if (IsNearPos(baseGrip, from, tol)) {
        ResizeBox(base, baseGrip, c, to);
        baseGrip = to;
        return;
    }
    if (IsNearPos(jibEnd, from, tol)) {
        SetJibEnd(to);
        return;
    }
    // The boxes' bottom-right corners are no grips.
    if (IsNearPos(counterweight.GetBottomRight(), from, tol) || IsNearPos(base.GetBottomRight(), from, tol))
        return;
    if (IsNearPos(dimension.endPoint, from, tol)) {
        const CVklPos end = PolarPos(c, PosDistance(dimension.endPoint, c), PosAngle(c, to));
        dimension.SetLinePoints(dimension.startPoint, end);
        return;
    }
    if (DragArcEnd(dm, from, to, tol))
        return;
    Translate(dm, from, to);
}
