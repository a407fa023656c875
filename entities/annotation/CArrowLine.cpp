// CArrowLine: construction, the placement of the line and of the measured
// points, grips, picks, the box and the transforms.
#include "entities/annotation/CArrowLine.h"

#include "entities/core/EntityTypes.h"
#include "entities/core/PolylineGeometry.h"

#include "foundation/base/Numbers.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/geometry/ShapeQueries.h"

namespace {

// The extension lines are picked this far beyond the line's ends (world units).
constexpr double ExtensionPickReach = 4.0;
// Decimals of the tolerant comparison of the sizes and angles.
constexpr int CompareDecimals = 8;

// SetCommonDefaults gives this text to a new label; while autoLabel is on the label shows the
// measured length instead.
const QString DefaultLabelText = QStringLiteral("标注");

// The extension line from the measured point through the line's end,
// continued `reach` beyond the end.
CVklPos PastEnd(const CVklPos& measured, const CVklPos& end, double reach)
{
    // The angle runs from the measured point to the end, so a positive reach leads away from the
    // measured point: (0,0) and (0,10) with reach 4 give (0,14).
    return PolarPos(end, reach, PosAngle(measured, end));
}

// Each axis is scaled on its own: (14,12) about (10,10) with factors 2 and 3 becomes (18,16).
CVklPos ScaledAbout(const CVklPos& p, const CVklPos& centre, double factorX, double factorY)
{
    return {centre.x + factorX * (p.x - centre.x), centre.y + factorY * (p.y - centre.y)};
}

} // namespace

CArrowLine::CArrowLine()
{
    // Named with its class because virtual dispatch in a constructor stops at this class anyway; a
    // derived class has to apply its own defaults.
    CArrowLine::InitDefaults();
}

// Delegates first, so the defaults are in place before the points and the mode overwrite their
// share of them.
CArrowLine::CArrowLine(const CVklPos& p1, const CVklPos& p2, const CVklPos& through, std::int32_t mode) : CArrowLine()
{
    measurePoint1 = p1;
    measurePoint2 = p2;
    // Keeps the label position and packs the mode above it: PlaceHorizontal (2) with LabelAbove
    // (0) gives 0x20. MoveOrStretch later reads the mode back to place the line again.
    labelMode = (labelMode & 0xF) | ((mode & 0xF) << 4);
    PlaceDimensionLine(through, mode);
}

// The fields are listed by hand, so a new one must be added here and also in Assign and IsEqual,
// or copies lose it without notice.
CArrowLine::CArrowLine(const CArrowLine& other)
    : CLine(other), measurePoint1(other.measurePoint1), measurePoint2(other.measurePoint2),
      arrowPosition(other.arrowPosition), arrowAngle(other.arrowAngle), arrowLength(other.arrowLength),
      arrowFilled(other.arrowFilled), arrowClosed(other.arrowClosed), extensionLines(other.extensionLines),
      extensionOvershoot1(other.extensionOvershoot1), extensionOvershoot2(other.extensionOvershoot2),
      obliqueTicks(other.obliqueTicks), obliqueLength1(other.obliqueLength1), obliqueLength2(other.obliqueLength2),
      obliqueAngle(other.obliqueAngle), endDots(other.endDots), dotRadius(other.dotRadius), autoLabel(other.autoLabel),
      labelMode(other.labelMode), label(other.label)
{
    // Set after the base copy, so the copy carries this class's code whatever the source's was.
    typeCode = vkl::TypeArrowLine;
}

CArrowLine& CArrowLine::operator=(const CArrowLine& other)
{
    Assign(other);
    return *this;
}

CArrowLine::~CArrowLine() = default;

void CArrowLine::Assign(const CArrowLine& other)
{
    measurePoint1 = other.measurePoint1;
    measurePoint2 = other.measurePoint2;
    arrowPosition = other.arrowPosition;
    arrowAngle = other.arrowAngle;
    arrowLength = other.arrowLength;
    arrowFilled = other.arrowFilled;
    arrowClosed = other.arrowClosed;
    extensionLines = other.extensionLines;
    extensionOvershoot1 = other.extensionOvershoot1;
    extensionOvershoot2 = other.extensionOvershoot2;
    obliqueTicks = other.obliqueTicks;
    obliqueLength1 = other.obliqueLength1;
    obliqueLength2 = other.obliqueLength2;
    obliqueAngle = other.obliqueAngle;
    endDots = other.endDots;
    dotRadius = other.dotRadius;
    autoLabel = other.autoLabel;
    labelMode = other.labelMode;
    label.Assign(other.label);
    CLine::Assign(other);
}

// ---- Placement ----

void CArrowLine::PlaceDimensionLine(const CVklPos& through, std::int32_t mode)
{
    // References to the members are enough here, since the branches below write only the line's
    // ends.
    const CVklPos& p1 = measurePoint1;
    const CVklPos& p2 = measurePoint2;
    if (mode == PlaceHorizontal) {
        // With measured points (0,0) and (10,4) and a pick at (3,9) the line runs from (0,9) to
        // (10,9), so its length is the horizontal distance, 10.
        startPoint = CVklPos(p1.x, through.y);
        endPoint = CVklPos(p2.x, through.y);
    } else if (mode == PlaceVertical) {
        // The same points and pick give (3,0) to (3,4): the length is the vertical distance, 4.
        startPoint = CVklPos(through.x, p1.y);
        endPoint = CVklPos(through.x, p2.y);
    } else if (mode == PlaceAligned) {
        const vkl::Segment measured{p1, p2};
        // The signed distance carries the side of the pick, so the line lands on that side; a
        // parallel shift keeps the full distance between the measured points.
        const vkl::Segment placed = vkl::OffsetSegment(measured, vkl::SignedLineDistance(measured, through));
        startPoint = placed.a;
        endPoint = placed.b;
    }
}

void CArrowLine::PlaceMeasuredPoints()
{
    // The reverse of PlaceDimensionLine: here the line leads. Both measured points end up square
    // to the line's ends, whatever the placement mode, and the second one's old position does not
    // count. A line (0,5) to (8,5) with the first point at (1,0) gives (0,0) and (8,0).
    const vkl::Segment line = GetSegment();
    const vkl::Segment parallel = vkl::OffsetSegment(line, vkl::SignedLineDistance(line, measurePoint1));
    measurePoint1 = parallel.a;
    measurePoint2 = parallel.b;
}

void CArrowLine::SetLinePoints(const CVklPos& start, const CVklPos& end)
{
    // Both ends must be set before the call, which measures the first point's distance from the
    // new line.
    startPoint = start;
    endPoint = end;
    PlaceMeasuredPoints();
}

void CArrowLine::SetLineEnd(const CVklPos& end)
{
    endPoint = end;
    PlaceMeasuredPoints();
}

void CArrowLine::SetLabelPosition(std::int32_t position)
{
    // Replaces the low four bits only, so the placement mode survives: 0x21 with position 3
    // becomes 0x23.
    labelMode = (labelMode & ~0xF) | (position & 0xF);
}

void CArrowLine::SetCommonDefaults()
{
    arrowPosition = ArrowNone;
    arrowAngle = 16.0;
    arrowLength = 4.0;
    arrowFilled = true;
    arrowClosed = true;
    extensionLines = true;
    extensionOvershoot1 = 3.0;
    extensionOvershoot2 = 3.0;
    obliqueTicks = false;
    obliqueLength1 = 3.0;
    obliqueLength2 = 3.0;
    obliqueAngle = 135.0;
    endDots = false;
    dotRadius = 1.5;
    autoLabel = true;
    // The placement mode in bits 4-7 is the creating tool's and stays.
    labelMode &= ~0xF;
    label.SetText(DefaultLabelText);
}

void CArrowLine::InitCraneDefaults()
{
    // Has to run first, as it would overwrite the crane's values set below.
    CArrowLine::InitDefaults();
    arrowPosition = ArrowAtEnd;
    extensionLines = false;
    extensionOvershoot1 = 2.64;
    extensionOvershoot2 = 2.64;
    obliqueAngle = 45.0;
}

// ---- CEntity operations ----

std::unique_ptr<CEntity> CArrowLine::Clone() const
{
    // Builds a plain CArrowLine through the copy constructor; a derived class needs its own Clone
    // to keep its extra fields.
    return std::make_unique<CArrowLine>(*this);
}

bool CArrowLine::IsEqual(const CEntity& other) const
{
    if (!CLine::IsEqual(other))
        return false;
    // The cast gives null for an entity of another class, which then counts as different.
    const auto* o = dynamic_cast<const CArrowLine*>(&other);
    if (!o)
        return false;
    // Sizes and angles are compared with a tolerance, flags and labelMode exactly. Two lines with
    // equal points but different placement modes are therefore unequal.
    const auto same = [](double a, double b) { return SameDouble(a, b, CompareDecimals); };
    return SamePos(measurePoint1, o->measurePoint1) && SamePos(measurePoint2, o->measurePoint2) &&
           arrowPosition == o->arrowPosition && same(arrowAngle, o->arrowAngle) && same(arrowLength, o->arrowLength) &&
           arrowFilled == o->arrowFilled && arrowClosed == o->arrowClosed && extensionLines == o->extensionLines &&
           same(extensionOvershoot1, o->extensionOvershoot1) && same(extensionOvershoot2, o->extensionOvershoot2) &&
           obliqueTicks == o->obliqueTicks && same(obliqueLength1, o->obliqueLength1) &&
           same(obliqueLength2, o->obliqueLength2) && same(obliqueAngle, o->obliqueAngle) && endDots == o->endDots &&
           same(dotRadius, o->dotRadius) && autoLabel == o->autoLabel && labelMode == o->labelMode &&
           label.IsEqual(o->label);
}

void CArrowLine::InitDefaults()
{
    // The base goes first, so that the type code and name set after it are the ones that stay.
    CLine::InitDefaults();
    typeCode = vkl::TypeArrowLine;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeArrowLine);
    SetCommonDefaults();
}

TFontRec CArrowLine::GetFont() const
{
    // The entity has no font of its own; the label holds it.
    return label.GetFont();
}

void CArrowLine::SetFont(const TFontRec& font)
{
    label.SetFont(font);
}

void CArrowLine::DrawGrips(const CVklDrawMode& dm)
{
    CLine::DrawGrips(dm);
    DrawGripSquare(GetMidPoint(), dm);
    // Without extension lines the measured points offer no grips, in step with GetGripAt.
    if (!extensionLines)
        return;
    for (const CVklPos* p : {&measurePoint1, &startPoint, &measurePoint2, &endPoint})
        DrawGripSquare(*p, dm);
}

bool CArrowLine::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    if (CLine::HitTest(dm, point, tolerance))
        return true;
    if (!extensionLines)
        return false;
    // The pick reach is the fixed 4 units, independent of the two overshoots. Heads, ticks, dots
    // and the label are not tested here.
    return vkl::SegmentHitTest(measurePoint1, PastEnd(measurePoint1, startPoint, ExtensionPickReach), dm, point,
                               tolerance) ||
           vkl::SegmentHitTest(measurePoint2, PastEnd(measurePoint2, endPoint, ExtensionPickReach), dm, point,
                               tolerance);
}

int CArrowLine::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    // Whichever grip the base found, the answer is GripShape; the caller tells grips apart by the
    // position in `grip`, as MoveOrStretch does with `from`.
    if (CLine::GetGripAt(dm, point, grip, tolerance) != GripNone)
        return GripShape;
    const CVklPos mid = GetMidPoint();
    if (IsNearInPixels(mid, dm, point, tolerance)) {
        grip = mid;
        return GripShape;
    }
    if (!extensionLines)
        return GripNone;
    // The grips of the extension lines: the measured points (their other
    // ends, the line's, were tried first).
    for (const CVklPos* measured : {&measurePoint1, &measurePoint2}) {
        // The first measured point wins when both lie within the tolerance.
        if (IsNearInPixels(*measured, dm, point, tolerance)) {
            grip = *measured;
            return GripShape;
        }
    }
    return GripNone;
}

bool CArrowLine::IsInsideRect(double minX, double minY, double maxX, double maxY) const
{
    if (!CLine::IsInsideRect(minX, minY, maxX, maxY))
        return false;
    if (!extensionLines)
        return true;
    // The order min x, min y, max x, max y is the one IsPosInRect is given. Measured points count
    // only while extension lines are on; the overshoots do not count.
    const double rect[4] = {minX, minY, maxX, maxY};
    return IsPosInRect(measurePoint1, rect) && IsPosInRect(measurePoint2, rect);
}

void CArrowLine::GetBoundRect(CBoundRect& box) const
{
    CLine::GetBoundRect(box);
    if (!extensionLines)
        return;
    // The measured points widen the box, but overshoots, heads, ticks, dots and the label add
    // nothing here.
    box.ExtendByPoint(measurePoint1.x, measurePoint1.y);
    box.ExtendByPoint(measurePoint2.x, measurePoint2.y);
}

void CArrowLine::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode)
{
    const CVklPos delta = to - from;
    // A whole move shifts measured points and line by the same delta, so the dimension keeps its
    // shape and nothing is placed anew.
    if (mode >= MoveWhole) {
        measurePoint1 = OffsetPos(measurePoint1, delta);
        measurePoint2 = OffsetPos(measurePoint2, delta);
        CLine::MoveOrStretch(dm, from, to, mode);
        return;
    }
    // Turns the pick tolerance from pixels into world units: 6 pixels at 0.5 units each give 3.
    const double t = dm.WorldPerPixel() * dm.PickTolerancePx;
    CVklPos* measured = nullptr;
    // The measured points are tried before the line's ends, so where they coincide the drag takes
    // the measured point.
    if (IsNearPos(measurePoint1, from, t))
        measured = &measurePoint1;
    else if (IsNearPos(measurePoint2, from, t))
        measured = &measurePoint2;
    if (measured) {
        *measured = OffsetPos(*measured, delta);
        // The line is rebuilt through its old midpoint in the stored mode. For a horizontal line
        // (0,5) to (10,5), dragging the second point from (10,0) to (14,0) gives (0,5) to (14,5).
        PlaceDimensionLine(GetMidPoint(), GetPlacementMode());
        return;
    }
    // The line's ends and midpoint move the line parallel through the
    // target; the measured points stay.
    if (IsNearPos(startPoint, from, t) || IsNearPos(endPoint, from, t) || IsNearPos(GetMidPoint(), from, t)) {
        // Only the part of the drag across the line counts, so its length stays: (0,5) to (10,5)
        // dragged to (7,8) becomes (0,8) to (10,8). A `from` near none of these points changes
        // nothing.
        const vkl::Segment moved = vkl::OffsetSegment(GetSegment(), vkl::SignedLineDistance(GetSegment(), to));
        startPoint = moved.a;
        endPoint = moved.b;
    }
}

void CArrowLine::Rotate(const CVklPos& centre, double angle)
{
    // The measured points turn with the line, which keeps their distance from it.
    measurePoint1 = RotatePos(measurePoint1, centre, angle);
    measurePoint2 = RotatePos(measurePoint2, centre, angle);
    CLine::Rotate(centre, angle);
}

void CArrowLine::Mirror(const CVklPos& axis1, const CVklPos& axis2)
{
    // No side is stored that would need flipping; the signed distance is worked out afresh at each
    // placement.
    measurePoint1 = MirrorPos(measurePoint1, axis1, axis2);
    measurePoint2 = MirrorPos(measurePoint2, axis1, axis2);
    CLine::Mirror(axis1, axis2);
}

void CArrowLine::Scale(const CVklPos& centre, double factorX, double factorY)
{
    CLine::Scale(centre, factorX, factorY);
    measurePoint1 = ScaledAbout(measurePoint1, centre, factorX, factorY);
    measurePoint2 = ScaledAbout(measurePoint2, centre, factorX, factorY);
    // Sizes that belong to no axis take the mean factor; angles stay.
    const double k = (factorX + factorY) * 0.5;
    // Factors 2 and 4 give k = 3, so a head length of 4 becomes 12.
    arrowLength *= k;
    extensionOvershoot1 *= k;
    extensionOvershoot2 *= k;
    obliqueLength1 *= k;
    obliqueLength2 *= k;
    dotRadius *= k;
    // The label receives both factors, not the mean.
    label.Scale(centre, factorX, factorY);
}
