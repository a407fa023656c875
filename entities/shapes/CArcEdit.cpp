// CArc: drawing and outline, grips and hit tests, line crossings, the box,
// dragging, and cutting and breaking.
#include "entities/shapes/CArc.h"

#include "entities/core/CBreakLine.h"
#include "entities/shapes/ShapeHelpers.h"

#include "foundation/base/Numbers.h"
#include "foundation/base/Units.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdipLines.h"
#include "foundation/draw/GdipShapes.h"
#include "foundation/geometry/Crossings.h"
#include "foundation/geometry/Geometry.h"

#include <cmath>
#include <utility>

namespace {

// The quadrant angle q lies on the counter-clockwise way from a1 to a2.
bool QuadrantCounts(double q, double a1, double a2)
{
    // With the end's angle the larger, the way does not pass angle 0 and a plain range test is
    // enough. The bounds are strict because GetBoundRect puts both ends into the box anyway.
    if (a2 > a1)
        return a1 < q && q < a2;
    // Here the way runs through angle 0. From 300° to 60° the quadrant 0° counts, while 90°, 180°
    // and 270° are neither above 300° nor below 60°.
    return q == 0.0 || q > a1 || q < a2;
}

bool IsZeroDistance(const CVklPos& a, const CVklPos& b)
{
    return SameDouble(PosDistance(a, b), 0.0, 8);
}

} // namespace

void CArc::Draw(const CVklDrawMode& dm)
{
    if (SamePos(startPoint, endPoint))
        return;
    CBoundRect clip;
    dm.GetWorldClipRect(clip);
    if (!IntersectsRect(clip, dm))
        return;
    // The filling goes first so that the line is drawn on top of it.
    FillOutlinePath(dm);
    // The computed midpoint is passed instead of the stored third point, which may lie anywhere on
    // the arc, even close to an end.
    DrawArc3Points(dm.canvas, GetCanvasProp(), dm.GetViewMapping(), startPoint, endPoint, GetMidPoint());
}

void CArc::AddOutlineToPath(const CVklDrawMode& dm, QPainterPath& path) const
{
    if (SamePos(startPoint, endPoint))
        return;
    const CVklPos c = CircleThrough3Points();
    const double r = RoundDecimals(std::fabs(PosDistance(c, startPoint)), 2);
    // World y points up, so the box's upper left corner on the screen is the one with c.y + r.
    const CVklPos p1 = WorldToScreenPoint(dm, CVklPos(c.x - r, c.y + r));
    const CVklPos p2 = WorldToScreenPoint(dm, CVklPos(c.x + r, c.y - r));
    const double a = PosAngle(c, startPoint);
    // The device y axis points down: the world angle a is the device angle
    // −a, and a clockwise world sweep is a clockwise device sweep.
    const QRectF box(static_cast<float>(p1.x), static_cast<float>(p1.y), static_cast<float>(p2.x - p1.x),
                     static_cast<float>(p2.y - p1.y));
    // A start at 90° in the world becomes 270° on the device. A clockwise quarter from there has
    // the sweep +90 and ends at 360°, which is the world's 0°.
    const float start = static_cast<float>(360.0 - vkl::RadiansToDegrees(a));
    const float sweep = static_cast<float>(vkl::RadiansToDegrees(GetSweep()));
    vkl::AppendToFigure(path, vkl::PolarArcPath(box, start, sweep, false));
}

void CArc::DrawGrips(const CVklDrawMode& dm)
{
    // The middle is worked out, not taken from thirdPoint, so this grip sits where GetVertexAt and
    // MoveOrStretch look for it.
    DrawGripSquare(GetMidPoint(), dm);
    DrawGripSquare(startPoint, dm);
    DrawGripSquare(endPoint, dm);
}

bool CArc::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    // The tolerance comes in pixels and is turned into world units, so the reach on the screen is
    // the same at any zoom.
    const double t = tolerance * dm.WorldPerPixel();
    const CVklPos c = CircleThrough3Points();
    const double r = RoundDecimals(std::fabs(PosDistance(c, startPoint)), 2);
    // The distance to the full circle is tested first; a point off the circle misses even when its
    // direction lies within the sweep.
    if (std::fabs(r - PosDistance(c, point)) > t)
        return false;
    if (IsWithinSweep(point))
        return true;
    // Just beyond an end (or near the middle or centre) still hits.
    CVklPos scratch;
    // Named with its class so that an override of GetVertexAt in a derived shape cannot make the
    // bare arc hit.
    return CArc::GetVertexAt(dm, point, scratch, tolerance);
}

int CArc::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    return GetVertexAt(dm, point, grip, tolerance) ? GripShape : GripNone;
}

bool CArc::GetVertexAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& vertex, double tolerance) const
{
    const double t = tolerance * dm.WorldPerPixel();
    // The first candidate in reach wins, not the nearest, so on an arc smaller than the tolerance
    // the centre hides the others. Without a match, vertex keeps its value.
    for (const CVklPos& candidate : {CircleThrough3Points(), GetMidPoint(), startPoint, endPoint}) {
        if (PosDistance(candidate, point) < t) {
            vertex = candidate;
            return true;
        }
    }
    return false;
}

bool CArc::NearestPoint(const CVklDrawMode& dm, const CVklPos& point, CVklPos& nearest) const
{
    if (!CArc::HitTest(dm, point, dm.PickTolerancePx))
        return false;
    const CVklPos c = CircleThrough3Points();
    const double r = RoundDecimals(std::fabs(PosDistance(c, startPoint)), 2);
    // Projects the point along its ray from the centre onto the circle; the result is not clamped
    // to the arc's ends.
    nearest = PolarPos(c, r, PosAngle(c, point));
    return true;
}

void CArc::DescribeOutline(vkl::OutlineSink& sink) const
{
    sink.AddArc(GetArcShape());
}

bool CArc::IsInsideRect(double minX, double minY, double maxX, double maxY) const
{
    const double rect[4] = {minX, minY, maxX, maxY};
    // The midpoint stands for the bulge; thirdPoint is not used, because its place along the arc
    // is arbitrary.
    return IsPosInRect(startPoint, rect) && IsPosInRect(endPoint, rect) && IsPosInRect(GetMidPoint(), rect);
}

void CArc::GetBoundRect(CBoundRect& box) const
{
    // Copies ordered so that the arc runs counter-clockwise from s to e.
    CVklPos s = startPoint;
    CVklPos e = endPoint;
    // May exchange s and e, which gives the counter-clockwise order that QuadrantCounts expects.
    // The angles must therefore be taken from the copies after this call, not from the members.
    const CVklPos c = PosCircleFrom3Points(s, e, thirdPoint);
    const double r = PosDistance(c, s);
    const double a1 = PosAngle(c, s);
    const double a2 = PosAngle(c, e);
    box.SetCorners(s.x, s.y, e.x, e.y);
    const struct {
        CVklPos point;
        double angle;
    } quadrants[4] = {{CVklPos(c.x + r, c.y), 0.0},
                      {CVklPos(c.x, c.y + r), Pi * 0.5},
                      {CVklPos(c.x - r, c.y), Pi},
                      {CVklPos(c.x, c.y - r), Pi * 3 * 0.5}};
    // An arc bulges past its ends only where it crosses an axis direction of its circle. With
    // radius 10 about (0, 0), from 45° to 135°, the ends reach y = 7.07 and the quadrant at 90°
    // raises the box to 10.
    for (const auto& q : quadrants) {
        if (QuadrantCounts(q.angle, a1, a2))
            box.ExtendByPoint(q.point.x, q.point.y);
    }
}

void CArc::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode)
{
    const CVklPos delta = to - from;
    if (mode >= MoveWhole) {
        for (CVklPos* p : {&startPoint, &endPoint, &thirdPoint})
            *p = OffsetPos(*p, delta);
        return;
    }
    const double t = dm.PickTolerancePx * dm.WorldPerPixel();
    // Worked out before anything moves, since it depends on all three points.
    const CVklPos mid = GetMidPoint();
    // One grip moves at most, with the start tried before the end and the end before the middle.
    // Dragging an end keeps the third point, so centre and radius change; dragging the middle
    // makes the arc pass through the moved midpoint. With no grip at `from` nothing changes.
    if (PosDistance(startPoint, from) < t)
        startPoint = OffsetPos(startPoint, delta);
    else if (PosDistance(endPoint, from) < t)
        endPoint = OffsetPos(endPoint, delta);
    else if (PosDistance(mid, from) < t)
        thirdPoint = OffsetPos(mid, delta);
}

std::pair<std::unique_ptr<CArc>, std::unique_ptr<CArc>> CArc::SplitBetween(const CVklDrawMode& dm, const CVklPos& a,
                                                                           const CVklPos& b) const
{
    const CVklPos c = CircleThrough3Points();
    const double r = RoundDecimals(std::fabs(PosDistance(c, startPoint)), 2);
    // A pick near a grip takes the grip's exact position, so a cut at an end coincides with that
    // end and leaves no sliver; other picks are projected onto the circle.
    const auto cutPoint = [&](const CVklPos& pick) {
        CVklPos grip;
        if (GetGripAt(dm, pick, grip, dm.PickTolerancePx) != GripNone)
            return grip;
        return PolarPos(c, r, PosAngle(c, pick));
    };
    const CVklPos xa = cutPoint(a);
    const CVklPos xb = cutPoint(b);
    if (IsZeroDistance(xa, xb))
        return {};
    const bool cw = GetSweep() > 0;
    const double da = GetSweepAngle(c, startPoint, xa, cw);
    const double db = GetSweepAngle(c, startPoint, xb, cw);
    // The picks may come in either order; the one with the shorter sweep from the start is the
    // first cut. On a clockwise arc from 180° to 0° with a at 45° and b at 135°, the sweeps are
    // 135° and 45°, so x is b and y is a.
    const CVklPos x = std::fabs(da) <= std::fabs(db) ? xa : xb;
    const CVklPos y = std::fabs(da) <= std::fabs(db) ? xb : xa;
    const auto piece = [this, &c, cw](const CVklPos& from, const CVklPos& to) -> std::unique_ptr<CArc> {
        // Clone is virtual, so a piece keeps the type and style of the shape being cut. Ownership
        // is released only after the cast has succeeded.
        std::unique_ptr<CEntity> copy = Clone();
        auto* arc = dynamic_cast<CArc*>(copy.get());
        if (!arc)
            return nullptr;
        arc->SetFromCentre(c, from, to, cw);
        return std::unique_ptr<CArc>(static_cast<CArc*>(copy.release()));
    };
    // A cut at an end leaves nothing on that side, hence the null piece.
    std::unique_ptr<CArc> first = IsZeroDistance(startPoint, x) ? nullptr : piece(startPoint, x);
    std::unique_ptr<CArc> second = IsZeroDistance(endPoint, y) ? nullptr : piece(y, endPoint);
    return {std::move(first), std::move(second)};
}

std::unique_ptr<CEntity> CArc::BreakBetween(const CVklDrawMode& dm, const CVklPos& a, const CVklPos& b)
{
    auto [first, second] = SplitBetween(dm, a, b);
    // This arc becomes the first piece that exists and only a second one is returned. If both are
    // null, because the picks coincide or lie at the two ends, the arc stays unchanged.
    if (first) {
        SetPoints(first->startPoint, first->endPoint, first->thirdPoint);
        // A structured binding is not moved from implicitly.
        return std::move(second);
    }
    if (second)
        SetPoints(second->startPoint, second->endPoint, second->thirdPoint);
    return nullptr;
}

std::unique_ptr<CEntity> CArc::BreakAt(const CVklDrawMode& dm, const CVklPos& point)
{
    const double t = dm.PickTolerancePx * dm.WorldPerPixel();
    // A break at an end would leave an empty piece, so it is refused and the arc stays whole.
    if (PosDistance(point, startPoint) < t || PosDistance(point, endPoint) < t)
        return nullptr;
    const bool cw = GetSweep() > 0;
    const CVklPos c = CircleThrough3Points();
    const double r = RoundDecimals(std::fabs(PosDistance(c, startPoint)), 2);
    const CVklPos x = PolarPos(c, r, PosAngle(c, point));
    // Built before this arc is shortened, because SetFromCentre below overwrites endPoint. Both
    // pieces use the same x and so meet exactly.
    auto second = std::make_unique<CArc>(c, x, endPoint, cw);
    second->AssignStyle(*this);
    // This arc keeps the part from its start to the break.
    SetFromCentre(c, CVklPos(startPoint), x, cw);
    return second;
}

std::vector<std::unique_ptr<CEntity>>
CArc::BreakArcAndLines(const CVklDrawMode& dm, CVklPos& a, CVklPos& b, const std::vector<CVklPos>& lineVertices,
                       const std::function<bool(const CBreakLine&, const CVklPos&, const CVklPos&)>& linesGone) const
{
    std::vector<std::unique_ptr<CEntity>> pieces;
    const auto newLines = [&]() {
        auto lines = std::make_unique<CBreakLine>(lineVertices);
        vkl::AssignStyleKeepName(*lines, *this);
        return lines;
    };
    auto lines = newLines();
    // The lines are tried before the arc, so picks at a corner that both share count as picks on
    // the lines.
    if (lines->HitTest(dm, a, dm.PickTolerancePx) && lines->HitTest(dm, b, dm.PickTolerancePx)) {
        // The picks become vertices first; linesGone judges the lines with them in place, and the
        // break then cuts at those vertices.
        lines->AddPoint(dm, a);
        lines->AddPoint(dm, b);
        if (linesGone(*lines, a, b)) {
            pieces.push_back(ToPlainArc());
            return pieces;
        }
        std::unique_ptr<CEntity> rest = lines->BreakBetween(dm, a, b);
        pieces.push_back(std::move(lines));
        pieces.push_back(ToPlainArc());
        if (rest)
            pieces.push_back(std::move(rest));
        return pieces;
    }
    auto arc = ToPlainArc();
    // One pick on the arc and one on the lines ends here with no pieces.
    if (!arc->CArc::HitTest(dm, a, dm.PickTolerancePx) || !arc->CArc::HitTest(dm, b, dm.PickTolerancePx))
        return pieces;
    // Cuts the copy: `arc` becomes the first remaining piece and `rest` the second, while this
    // shape stays as it is.
    std::unique_ptr<CEntity> rest = arc->CArc::BreakBetween(dm, a, b);
    pieces.push_back(std::move(arc));
    pieces.push_back(newLines());
    if (rest)
        pieces.push_back(std::move(rest));
    return pieces;
}
