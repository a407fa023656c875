// CZheDuanLine: construction, the zigzag, drawing, grips, hit tests, the box,
// drags of the zigzag's width and height, scaling and the stored record.
#include "entities/construction/CZheDuanLine.h"

#include "entities/construction/SymbolRecord.h"
#include "entities/core/CPolygon.h"
#include "entities/core/EntityListHelpers.h"
#include "entities/core/EntityTypes.h"
#include "entities/core/PolylineGeometry.h"

#include "foundation/base/Numbers.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/ShapeQueries.h"
#include "foundation/io/FileStream.h"
#include "foundation/io/StreamIO.h"

#include <cmath>

namespace {

// Doubles are equal to 8 decimals.
constexpr int EqualDecimals = 8;
// The hit area: the zigzag and its outlines this far (world mm) to each side.
constexpr double HitBandSpacing = 2.0;

// Draws the points through a temporary polyline that borrows the entity's style. The pen style is
// set after AssignStyle, because in the other order the assigned style would replace it.
void DrawStyledPolyline(const CEntity& style, const CVklDrawMode& dm, const std::vector<CVklPos>& points,
                        std::int32_t penStyle)
{
    CBreakLine part(points);
    part.AssignStyle(style);
    part.SetPenStyle(penStyle);
    part.Draw(dm);
}

} // namespace

CZheDuanLine::CZheDuanLine()
{
    CZheDuanLine::InitDefaults();
}

// Takes only the two end points; style, zigzag sizes and form stay at the defaults.
CZheDuanLine::CZheDuanLine(const CEntity& line) : CZheDuanLine(line.GetStartPoint(), line.GetEndPoint()) {}

CZheDuanLine::CZheDuanLine(const CVklPos& start, const CVklPos& end) : CZheDuanLine()
{
    startPoint = start;
    endPoint = end;
}

CZheDuanLine::CZheDuanLine(const CZheDuanLine& other)
    : CLine(other), zigzagWidth(other.zigzagWidth), zigzagHeight(other.zigzagHeight), spacing(other.spacing),
      form(other.form)
{
    // Set here rather than relied on from the base copy, so a copy is of this type whatever the
    // source carried.
    typeCode = vkl::TypeZheDuanLine;
}

CZheDuanLine::~CZheDuanLine() = default;

// Steps from the midpoint with theta as the line's direction, so the shape turns with the line.
// From (0, 0) to (100, 0) with width and height 10 the points are (0, 0), (45, 0), (47.5, 5),
// (52.5, -5), (55, 0) and (100, 0). Callers rely on this order: MoveOrStretch picks its drag by
// index.
void CZheDuanLine::BuildZigzag(const CVklPos& a, const CVklPos& b, std::vector<CVklPos>& points) const
{
    const double theta = PosAngle(a, b);
    const CVklPos m = (a + b) * 0.5;
    // The absolute values here and below let a negative width or height, which Scale can leave
    // behind, draw the same shape as a positive one.
    const CVklPos p1 = PolarPos(m, -std::fabs(zigzagWidth * 0.5), theta);
    const CVklPos p2 =
        PolarPos(PolarPos(p1, std::fabs(zigzagWidth * 0.25), theta), std::fabs(zigzagHeight * 0.5), theta + Pi * 0.5);
    const CVklPos p3 =
        PolarPos(PolarPos(p2, std::fabs(zigzagWidth * 0.5), theta), std::fabs(zigzagHeight), theta - Pi * 0.5);
    const CVklPos p4 = PolarPos(m, std::fabs(zigzagWidth * 0.5), theta);
    points = {a, p1, p2, p3, p4, b};
}

std::vector<CVklPos> CZheDuanLine::GetZigzag() const
{
    std::vector<CVklPos> points;
    BuildZigzag(startPoint, endPoint, points);
    return points;
}

// Both zigzags are built on segments parallel to the axis, so equal indices face each other across
// the band. A spacing of 6 puts them 3 to either side.
void CZheDuanLine::GetDoubleZigzags(std::vector<CVklPos>& left, std::vector<CVklPos>& right) const
{
    const vkl::Segment axis{startPoint, endPoint};
    const vkl::Segment leftSide = vkl::OffsetSegment(axis, spacing * 0.5);
    BuildZigzag(leftSide.a, leftSide.b, left);
    const vkl::Segment rightSide = vkl::OffsetSegment(axis, -spacing * 0.5);
    BuildZigzag(rightSide.a, rightSide.b, right);
}

std::unique_ptr<CEntity> CZheDuanLine::Clone() const
{
    return std::make_unique<CZheDuanLine>(*this);
}

bool CZheDuanLine::IsEqual(const CEntity& other) const
{
    if (!CLine::IsEqual(other))
        return false;
    // The cast gives null for an entity of another class, which then compares as unequal.
    const auto* mark = dynamic_cast<const CZheDuanLine*>(&other);
    return mark && SameDouble(zigzagWidth, mark->zigzagWidth, EqualDecimals) &&
           SameDouble(zigzagHeight, mark->zigzagHeight, EqualDecimals) &&
           SameDouble(spacing, mark->spacing, EqualDecimals) && form == mark->form;
}

void CZheDuanLine::InitDefaults()
{
    // The line's defaults come first, so that the values below replace them. The four settings
    // repeat the initial values in the header; change both together.
    CLine::InitDefaults();
    typeCode = vkl::TypeZheDuanLine;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeZheDuanLine);
    zigzagWidth = 10.0;
    zigzagHeight = 10.0;
    spacing = 6.0;
    form = FormDouble;
}

void CZheDuanLine::Draw(const CVklDrawMode& dm)
{
    if (form == FormSingle) {
        DrawStyledPolyline(*this, dm, GetZigzag(), penStyle);
        return;
    }
    // A form other than the two known ones can arrive from a stored record, since LoadFromStream
    // does not check it.
    if (form != FormDouble)
        return;
    std::vector<CVklPos> left;
    std::vector<CVklPos> right;
    GetDoubleZigzags(left, right);
    if (dm.mode != DrawModeGuide) {
        std::vector<CVklPos> band = left;
        // The right side is appended backwards so that the polygon runs round the band; in forward
        // order its edges would cross between the two sides.
        band.insert(band.end(), right.rbegin(), right.rend());
        CPolygon fill(band);
        fill.AssignStyle(*this);
        // The fill carries no outline of its own. The two polylines drawn afterwards supply the
        // long edges and leave the short ends of the band open.
        fill.ClearOutline();
        fill.Draw(dm);
    }
    DrawStyledPolyline(*this, dm, left, penStyle);
    DrawStyledPolyline(*this, dm, right, penStyle);
}

// Both forms show the zigzag on the axis, not the two drawn lines, because GetGripAt and
// MoveOrStretch work on that same zigzag.
void CZheDuanLine::DrawGrips(const CVklDrawMode& dm)
{
    // The zigzag in dash-dot-dot with the grips of its polyline.
    CBreakLine zigzag(GetZigzag());
    zigzag.AssignStyle(*this);
    zigzag.SetPenStyle(vkl::PenStyleDashDotDot);
    zigzag.Draw(dm);
    zigzag.DrawGrips(dm);
}

bool CZheDuanLine::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    // The same band for both forms: the zigzag and its outlines 1 to each side.
    const std::vector<CVklPos> zigzag = GetZigzag();
    std::vector<CVklPos> a;
    std::vector<CVklPos> b;
    // The final false treats the zigzag as an open chain, so no edge joins its end back to its
    // start.
    OffsetPointList(zigzag, a, b, HitBandSpacing, false);
    return vkl::ChainHitTest({a}, dm, point, tolerance) || vkl::ChainHitTest({b}, dm, point, tolerance) ||
           vkl::ChainHitTest({zigzag}, dm, point, tolerance);
}

// Every hit is reported as GripShape, the line's ends included; MoveOrStretch later works out from
// the position which point was taken. The zigzag is tried before the band, so its own points win
// where both are in reach.
int CZheDuanLine::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    // A vertex or segment midpoint of the zigzag, else a vertex of its hit band.
    const std::vector<CVklPos> zigzag = GetZigzag();
    if (vkl::ChainVertexAt({zigzag}, dm, point, grip, tolerance))
        return GripShape;
    std::vector<CVklPos> a;
    std::vector<CVklPos> b;
    OffsetPointList(zigzag, a, b, HitBandSpacing, false);
    return vkl::ChainVertexAt({a}, dm, point, grip, tolerance) || vkl::ChainVertexAt({b}, dm, point, grip, tolerance)
               ? GripShape
               : GripNone;
}

void CZheDuanLine::GetBoundRect(CBoundRect& box) const
{
    if (form != FormDouble) {
        // The single form, and any other form read from a file: the zigzag.
        BoundRectOfPoints(GetZigzag(), box);
        return;
    }
    std::vector<CVklPos> both;
    std::vector<CVklPos> right;
    GetDoubleZigzags(both, right);
    both.insert(both.end(), right.begin(), right.end());
    BoundRectOfPoints(both, box);
}

// Compares the drag's start with the zigzag's points: 1 and 4 set the width, 2 and 3 the height,
// and anything else goes to the line. The order matters where points coincide: with a zigzag as
// wide as the line, point 1 lies on the start point and the drag changes the width.
void CZheDuanLine::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode)
{
    if (mode >= MoveWhole) {
        CLine::MoveOrStretch(dm, from, to, mode);
        return;
    }
    const double tol = dm.WorldPerPixel() * dm.PickTolerancePx;
    const std::vector<CVklPos> z = GetZigzag();
    const double length = GetLength();
    if (IsNearPos(z[1], from, tol) || IsNearPos(z[4], from, tol)) {
        // The zigzag now leaves the line at the foot of the target.
        const CVklPos foot = vkl::LineFoot(GetSegment(), to);
        // The width is what remains between two equal stretches of length d. On a line of length
        // 100 a foot 45 from the start gives 100 - 90 = 10, and one at 55 gives |100 - 110| = 10,
        // so either side of the midpoint works. A foot more than the length away from the start is
        // measured from the end point instead.
        double d = PosDistance(foot, startPoint);
        if (d > length)
            d = PosDistance(foot, endPoint);
        zigzagWidth = std::fabs(length - 2.0 * d);
        return;
    }
    if (IsNearPos(z[2], from, tol) || IsNearPos(z[3], from, tol)) {
        // A peak: the height follows the target's distance from the line.
        zigzagHeight = 2.0 * vkl::LineDistance(GetSegment(), to);
        return;
    }
    CLine::MoveOrStretch(dm, from, to, mode);
}

// Width follows factorX and height factorY, whatever the line's direction. Spacing takes the mean,
// so factors 2 and 4 turn 6 into 18.
void CZheDuanLine::Scale(const CVklPos& centre, double factorX, double factorY)
{
    CLine::Scale(centre, factorX, factorY);
    zigzagWidth *= factorX;
    zigzagHeight *= factorY;
    spacing *= (factorX + factorY) * 0.5;
}

// The order and sizes of these writes are the record layout; LoadFromStream must read them back in
// step.
void CZheDuanLine::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteSymbolMarker(stream);
    CLine::SaveToStream(stream);
    vkl::WriteValue(stream, zigzagWidth);
    vkl::WriteValue(stream, zigzagHeight);
    vkl::WriteValue(stream, spacing);
    vkl::WriteValue(stream, form);
    // Four reserved bytes, always 0.
    vkl::WriteValue(stream, std::int32_t{0});
}

void CZheDuanLine::LoadFromStream(vkl::FileStream* stream)
{
    // Only one layout exists: a record with any other marker cannot be
    // read and fails the stream.
    if (!vkl::ReadSymbolMarker(stream))
        return;
    CLine::LoadFromStream(stream);
    vkl::ReadFinite(stream, zigzagWidth);
    vkl::ReadFinite(stream, zigzagHeight);
    vkl::ReadFinite(stream, spacing);
    vkl::ReadValue(stream, form);
    std::int32_t reserved = 0;
    // The value is dropped, but it must be read so that the stream stands at the end of this
    // record.
    vkl::ReadValue(stream, reserved);
}
