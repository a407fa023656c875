// CTadiao: construction of the symbol, copies and comparison, drawing in the
// crane's style, grips, hit tests, the box, the transforms and the record.
#include "entities/construction/CTadiao.h"

#include "entities/core/EntityListHelpers.h"
#include "entities/core/EntityTypes.h"
#include "entities/core/PolylineGeometry.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/io/FileStream.h"
#include "foundation/io/StreamIO.h"

#include <algorithm>

namespace {

// Written ahead of the crane's record. It has to stay negative, because LoadFromStream takes a
// first value of zero or more as the start of a record without a marker.
constexpr std::int32_t TadiaoMarker = -1;
// Half the side of the base box, the counterweight's distance behind the
// mast and its half width and half height, in multiples of the size factor.
constexpr double BaseHalfSide = 10.0;
// At size 1 with the mast at the origin and the jib along +x, the counterweight spans x from -35
// to -25 and the base from -10 to 10, which leaves 15 between them.
constexpr double CounterweightOffset = 30.0;
constexpr double CounterweightHalfWidth = 5.0;
constexpr double CounterweightHalfHeight = 10.0;
// The drawing modes in which the crane draws its own grips.
constexpr std::int32_t GripModeA = 1;
constexpr std::int32_t GripModeB = 4;

// An axis-parallel box of the half sizes about the centre, in storage order.
CRectangle BoxAbout(const CVklPos& c, double halfWidth, double halfHeight)
{
    return CRectangle(CVklPos(c.x - halfWidth, c.y + halfHeight), CVklPos(c.x + halfWidth, c.y - halfHeight),
                      CVklPos(c.x - halfWidth, c.y - halfHeight), CVklPos(c.x + halfWidth, c.y + halfHeight));
}

} // namespace

CTadiao::CTadiao()
{
    CTadiao::InitDefaults();
}

// Lays the whole symbol out along the x axis and turns it once at the end. With the mast at (0,
// 0), the end at (0, 40) and size 1, the jib end is first (40, 0) and the counterweight centre
// (-30, 0). The final turn by 90° brings them to (0, 40) and (0, -30).
CTadiao::CTadiao(const CVklPos& centre, const CVklPos& end, double size) : CTadiao()
{
    const double s = size;
    mastCentre = centre;
    base = BoxAbout(centre, BaseHalfSide * s, BaseHalfSide * s);
    // The grip is a separate copy of the corner, not a reference to it. From here on each change
    // to the box has to be made to the grip as well.
    baseGrip = base.GetTopLeft();
    counterweightCentre = CVklPos(centre.x - CounterweightOffset * s, centre.y);
    counterweight = BoxAbout(counterweightCentre, CounterweightHalfWidth * s, CounterweightHalfHeight * s);
    counterweightGrip = counterweight.GetTopLeft();
    // The jib is laid along +x first and turned into its direction last.
    jibEnd = CVklPos(centre.x + PosDistance(end, centre), centre.y);
    // A 60° swing arc centred on the jib.
    swingArc = CArc(RotatePos(jibEnd, centre, -Pi / 6), RotatePos(jibEnd, centre, Pi / 6), jibEnd);
    dimension.InitCraneDefaults();
    // The line runs from the mast at -22.5° to the jib, with the jib's reach as its length. The
    // arc spans -30° to 30°, so the line ends on the arc, clear of both the jib and the arc's end.
    dimension.SetLinePoints(centre, RotatePos(jibEnd, centre, Pi * -0.125));
    // Has to come last: it turns only the points and parts that are already in place.
    Rotate(centre, PosAngle(centre, end));
}

// The members are listed by hand here, in operator=, in IsEqual and in the two stream methods. A
// new member has to be added to each of them, or copies and saved cranes lose it.
CTadiao::CTadiao(const CTadiao& other)
    : CEntity(other), drawCounterweight(other.drawCounterweight), drawBase(other.drawBase), drawArc(other.drawArc),
      drawDimension(other.drawDimension), counterweightCentre(other.counterweightCentre),
      counterweightGrip(other.counterweightGrip), counterweight(other.counterweight), mastCentre(other.mastCentre),
      baseGrip(other.baseGrip), base(other.base), jibEnd(other.jibEnd), swingArc(other.swingArc),
      dimension(other.dimension)
{
    typeCode = vkl::TypeTadiao;
}

CTadiao& CTadiao::operator=(const CTadiao& other)
{
    if (&other == this)
        return *this;
    CEntity::operator=(other);
    drawCounterweight = other.drawCounterweight;
    drawBase = other.drawBase;
    drawArc = other.drawArc;
    drawDimension = other.drawDimension;
    counterweightCentre = other.counterweightCentre;
    counterweightGrip = other.counterweightGrip;
    counterweight = other.counterweight;
    mastCentre = other.mastCentre;
    baseGrip = other.baseGrip;
    base = other.base;
    jibEnd = other.jibEnd;
    swingArc = other.swingArc;
    dimension = other.dimension;
    return *this;
}

CTadiao::~CTadiao() = default;

void CTadiao::GetJibLines(CLine& upper, CLine& lower) const
{
    // The counterweight's side facing the mast, from its top-right to its
    // bottom-right corner, at a third and two thirds.
    const CVklPos tr = counterweight.GetTopRight();
    const CVklPos br = counterweight.GetBottomRight();
    // Weighted means of the two corners. With corners (-25, 10) and (-25, -10) the lines start at
    // y = 3.33 and y = -3.33. They are computed from the box at each call, so they need no
    // handling in the transforms or the record.
    upper = CLine((tr * 2.0 + br) * (1.0 / 3.0), jibEnd);
    lower = CLine((tr + br * 2.0) * (1.0 / 3.0), jibEnd);
}

// Works on a copy, so the style stored in the part stays as it was. Being a template defined in
// this source file, it can be instantiated only from here.
template <typename Part> Part CTadiao::StyledCopy(const Part& part) const
{
    Part copy(part);
    copy.SetPenColor(penColor);
    copy.SetPenStyle(penStyle);
    copy.SetFillStyle(fillStyle);
    copy.SetFillColor(fillColor);
    copy.SetPenWidth(penWidth);
    return copy;
}

std::unique_ptr<CEntity> CTadiao::Clone() const
{
    return std::make_unique<CTadiao>(*this);
}

bool CTadiao::IsEqual(const CEntity& other) const
{
    if (!CEntity::IsEqual(other))
        return false;
    const auto* crane = dynamic_cast<const CTadiao*>(&other);
    if (!crane || drawCounterweight != crane->drawCounterweight || drawBase != crane->drawBase ||
        drawArc != crane->drawArc || drawDimension != crane->drawDimension)
        return false;
    // Both arrays list the points in the same order, so equal indices compare points of the same
    // role.
    const auto points = ControlPoints();
    const auto others = crane->ControlPoints();
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!SamePos(*points[i], *others[i]))
            return false;
    }
    return counterweight.IsEqual(crane->counterweight) && base.IsEqual(crane->base) &&
           swingArc.IsEqual(crane->swingArc) && dimension.IsEqual(crane->dimension);
}

// Resets the base state, the type and the flags only; points and parts keep their values. The base
// call comes first so that the type code and name set here are the ones that remain.
void CTadiao::InitDefaults()
{
    CEntity::InitDefaults();
    typeCode = vkl::TypeTadiao;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeTadiao);
    drawCounterweight = true;
    drawBase = true;
    drawArc = true;
    drawDimension = true;
}

void CTadiao::SetFont(const TFontRec& font)
{
    dimension.SetFont(font);
}

void CTadiao::Draw(const CVklDrawMode& dm)
{
    // Every part is a copy in the crane's pen and fill.
    const auto draw = [&dm](CEntity& part) { part.Draw(dm); };
    if (drawArc) {
        CArc arc = StyledCopy(swingArc);
        draw(arc);
    }
    if (drawDimension) {
        CArrowLine line = StyledCopy(dimension);
        draw(line);
    }
    if (drawCounterweight) {
        CRectangle box = StyledCopy(counterweight);
        draw(box);
    }
    if (drawBase) {
        CRectangle box = StyledCopy(base);
        // Called on the styled copy, so the diagonals take the crane's pen too.
        box.DrawDiagonals(dm);
        draw(box);
    }
    CLine upper;
    CLine lower;
    GetJibLines(upper, lower);
    // The list holds pointers so that the style reaches the two lines themselves; a list of values
    // would hold constant copies.
    for (CLine* jib : {&upper, &lower}) {
        jib->AssignStyle(*this);
        draw(*jib);
    }
    if (dm.mode == GripModeA || dm.mode == GripModeB)
        DrawGrips(dm);
}

// Squares are drawn for hidden parts too, as no flag is tested. The mast centre gets none,
// although GetGripAt answers for it.
void CTadiao::DrawGrips(const CVklDrawMode& dm)
{
    for (const CVklPos& p : {counterweightCentre, counterweightGrip, baseGrip, jibEnd, swingArc.startPoint,
                             swingArc.endPoint, dimension.startPoint, dimension.endPoint})
        DrawGripSquare(p, dm);
}

bool CTadiao::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    // The tolerance comes in pixels: at 0.5 world units per pixel, 6 pixels make 3 units. The
    // parts below are given the pixel value because they receive the drawing mode as well.
    const double tol = dm.WorldPerPixel() * tolerance;
    for (const CVklPos& p : {jibEnd, counterweightCentre, mastCentre}) {
        if (IsNearPos(p, point, tol))
            return true;
    }
    // Hidden parts are hit as well.
    if (counterweight.HitTest(dm, point, tolerance) || base.HitTest(dm, point, tolerance) ||
        swingArc.HitTest(dm, point, tolerance) || dimension.HitTest(dm, point, tolerance))
        return true;
    CLine upper;
    CLine lower;
    GetJibLines(upper, lower);
    return vkl::SegmentHitTest(upper.startPoint, upper.endPoint, dm, point, tolerance) ||
           vkl::SegmentHitTest(lower.startPoint, lower.endPoint, dm, point, tolerance);
}

int CTadiao::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    // The first point within reach wins, in the order A to E, ahead of the grips of the dimension
    // line and the arc. A new crane's dimension line starts at the mast, so there the mast centre
    // answers.
    for (const CVklPos* p : ControlPoints()) {
        if (IsNearInPixels(*p, dm, point, tolerance)) {
            grip = *p;
            return GripShape;
        }
    }
    // Whatever grip kind the part reports, the caller gets GripShape.
    if (dimension.GetGripAt(dm, point, grip, tolerance) != GripNone)
        return GripShape;
    return swingArc.GetGripAt(dm, point, grip, tolerance) != GripNone ? GripShape : GripNone;
}

bool CTadiao::IsInsideRect(double minX, double minY, double maxX, double maxY) const
{
    const double rect[4] = {minX, minY, maxX, maxY};
    for (const CVklPos* p : ControlPoints()) {
        if (!IsPosInRect(*p, rect))
            return false;
    }
    // The dimension line's start needs no test while it lies on the mast centre, where the
    // constructor puts it; that point is among those checked above. Flags play no part here,
    // unlike in GetBoundRect.
    return IsPosInRect(dimension.endPoint, rect) && swingArc.IsInsideRect(minX, minY, maxX, maxY);
}

void CTadiao::GetBoundRect(CBoundRect& box) const
{
    // The parts that are shown, and the jib end, which always counts.
    const auto boxOf = [](const CEntity& part, bool shown) {
        CBoundRect partBox = UnsetBoundRect();
        if (shown)
            part.GetBoundRect(partBox);
        // A hidden part hands over the unset box it started with.
        return partBox;
    };
    CBoundRect end;
    // A box of no size, with both corners on the jib end.
    end.SetCorners(jibEnd.x, jibEnd.y, jibEnd.x, jibEnd.y);
    UniteBoxes(box, {end, boxOf(counterweight, drawCounterweight), boxOf(base, drawBase), boxOf(swingArc, drawArc),
                     boxOf(dimension, drawDimension)});
}

void CTadiao::Rotate(const CVklPos& centre, double angle)
{
    // Points and parts are stored separately, so both take the same centre and angle. Leaving one
    // out would part the grips from their boxes or the jib from its arc.
    for (CVklPos* p : ControlPoints())
        *p = RotatePos(*p, centre, angle);
    counterweight.Rotate(centre, angle);
    base.Rotate(centre, angle);
    swingArc.Rotate(centre, angle);
    dimension.Rotate(centre, angle);
}

void CTadiao::Mirror(const CVklPos& axis1, const CVklPos& axis2)
{
    // As in Rotate, the points have to go through the same mirror as the parts.
    for (CVklPos* p : ControlPoints())
        *p = MirrorPos(*p, axis1, axis2);
    counterweight.Mirror(axis1, axis2);
    base.Mirror(axis1, axis2);
    swingArc.Mirror(axis1, axis2);
    dimension.Mirror(axis1, axis2);
}

void CTadiao::Scale(const CVklPos& centre, double factorX, double factorY)
{
    for (CVklPos* p : ControlPoints()) {
        // Only the distance from the centre is scaled: with centre x = 10 and factor 2, a point at
        // 25 moves to 40. A point on the centre stays.
        p->x = centre.x + factorX * (p->x - centre.x);
        p->y = centre.y + factorY * (p->y - centre.y);
    }
    counterweight.Scale(centre, factorX, factorY);
    base.Scale(centre, factorX, factorY);
    swingArc.Scale(centre, factorX, factorY);
    dimension.Scale(centre, factorX, factorY);
}

void CTadiao::SaveToStream(vkl::FileStream* stream) const
{
    // The order of writing is the file layout. The boxes' records lie between the points, and
    // LoadFromStream has to read in exactly this sequence.
    vkl::WriteValue(stream, TadiaoMarker);
    CEntity::SaveToStream(stream);
    for (const bool flag : {drawCounterweight, drawBase, drawArc, drawDimension})
        vkl::WriteFlag(stream, flag);
    WritePos(counterweightCentre, stream);
    WritePos(counterweightGrip, stream);
    counterweight.SaveToStream(stream);
    WritePos(mastCentre, stream);
    WritePos(baseGrip, stream);
    base.SaveToStream(stream);
    WritePos(jibEnd, stream);
    swingArc.SaveToStream(stream);
    dimension.SaveToStream(stream);
}

void CTadiao::LoadFromStream(vkl::FileStream* stream)
{
    // The first four bytes decide the layout. A negative value is the marker and is used up; any
    // other value already belongs to the entity's record, so the stream steps back four bytes
    // before that record is read.
    std::int32_t marker = TadiaoMarker;
    vkl::ReadValue(stream, marker);
    // The older layout is the same without the marker.
    if (marker >= 0)
        FileIOTable.FileSeek(stream, -4, 1);
    CEntity::LoadFromStream(stream);
    for (bool* flag : {&drawCounterweight, &drawBase, &drawArc, &drawDimension})
        vkl::ReadFlag(stream, *flag);
    // The grips are taken from the stream as they were saved, not worked out again from the boxes.
    ReadPos(counterweightCentre, stream);
    ReadPos(counterweightGrip, stream);
    counterweight.LoadFromStream(stream);
    ReadPos(mastCentre, stream);
    ReadPos(baseGrip, stream);
    base.LoadFromStream(stream);
    ReadPos(jibEnd, stream);
    swingArc.LoadFromStream(stream);
    dimension.LoadFromStream(stream);
}
