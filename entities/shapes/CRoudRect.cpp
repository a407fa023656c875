// CRoudRect: construction, the eight outline pieces, drawing, grips, the
// clip region and the stored record.
#include "entities/shapes/CRoudRect.h"

#include "entities/core/CBreakLine.h"
#include "entities/core/EntityOutline.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CEllipseArc.h"

#include "foundation/base/Units.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdipShapes.h"
#include "foundation/geometry/Crossings.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/geometry/ShapeQueries.h"
#include "foundation/io/FileStream.h"
#include "foundation/io/StreamIO.h"

#include <algorithm>
#include <cmath>

namespace {

// Lower than the −1 that opens a plain rectangle record, so the first word tells LoadFromStream
// which form the corner sizes behind the box have.
constexpr std::int32_t RoudRectMarker = -2;
constexpr double DefaultCornerSize = 25.0;
// Quarter ellipses: start angles (degrees, clockwise on the screen from the
// corner ellipse's x axis) and the common sweep.
constexpr double TopLeftStartDeg = 180.0;
// The starts advance by 90 in outline order (180, 270, 0, 90), so each quarter runs from the end
// of the side before it to the start of the side after it. With y pointing down, 180 to 270 leads
// from the ellipse's leftmost point to its topmost.
constexpr double TopRightStartDeg = 270.0;
constexpr double BottomRightStartDeg = 0.0;
constexpr double BottomLeftStartDeg = 90.0;
constexpr double QuarterSweepDeg = 90.0;

// The box of a corner ellipse: rx × ry about the centre, turned by the angle.
CRoudRect::CornerBox CornerBoxAt(const CVklPos& centre, double rx, double ry, double angle, double startDeg)
{
    // TurnedCorners answers in storage order, which is also the order of CornerBox's first four
    // fields.
    const std::array<CVklPos, 4> corners = CRectangle::TurnedCorners(centre, rx, ry, angle);
    return {corners[0], corners[1], corners[2], corners[3], startDeg};
}

// The quarter of the corner ellipse as an elliptic-arc entity.
std::unique_ptr<CEntity> CornerArc(const CRoudRect::CornerBox& box)
{
    auto arc = std::make_unique<CEllipseArc>();
    arc->SetCorners(box.topLeft, box.bottomRight, box.bottomLeft, box.topRight);
    arc->startAngle = box.startDeg;
    arc->sweepAngle = QuarterSweepDeg;
    return arc;
}

// The same quarter as a value shape.
vkl::EllipticArc CornerArcShape(const CRoudRect::CornerBox& box)
{
    // EllipseInBox takes the corners walking round the box, whereas SetCorners in CornerArc takes
    // them in storage order, so the two argument lists must not be copied from each other. The
    // turn is converted to degrees to match the two angles after it.
    return {vkl::EllipseInBox(box.topLeft, box.topRight, box.bottomRight, box.bottomLeft),
            VectorAngleDown(box.topLeft, box.topRight) * vkl::kDegPerRad, box.startDeg, QuarterSweepDeg};
}

std::unique_ptr<CEntity> Side(const vkl::Segment& side)
{
    return std::make_unique<CBreakLine>(std::vector<CVklPos>{side.a, side.b});
}

// A stored corner size: non-finite values (damage) become 0.
double FiniteOrZero(double value)
{
    // A NaN would slip through the std::min in LimitedCornerWidth, where every comparison with it
    // is false and the first argument comes back, and would spread into the corner boxes.
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

CRoudRect::CRoudRect()
{
    // A virtual call made in a constructor does not reach a derived class; naming the class makes
    // that plain. The box constructors delegate here first, then replace the corners and the
    // rounding.
    CRoudRect::InitDefaults();
}

CRoudRect::CRoudRect(const CVklPos& p1, const CVklPos& p2) : CRoudRect()
{
    SetCorners(p1, p2, CVklPos(p1.x, p2.y), CVklPos(p2.x, p1.y));
    // Has to follow SetCorners, because the sizes are measured on the placed corners.
    RoundByShorterSide();
}

CRoudRect::CRoudRect(double x1, double y1, double x2, double y2) : CRoudRect()
{
    // The corners unsorted, as the rectangle's four-value constructor takes them.
    SetCorners(CVklPos(x1, y1), CVklPos(x2, y2), CVklPos(x1, y2), CVklPos(x2, y1));
    RoundByShorterSide();
}

CRoudRect::CRoudRect(const CVklPos& centre, double width, double height, double angle) : CRoudRect()
{
    const std::array<CVklPos, 4> corners = TurnedCorners(centre, width, height, angle);
    SetCorners(corners[0], corners[1], corners[2], corners[3]);
    RoundByShorterSide();
}

CRoudRect::CRoudRect(const CRoudRect& other)
    : CRectangle(other), cornerWidth(other.cornerWidth), cornerHeight(other.cornerHeight)
{
    // Assigned explicitly, so the copy's type does not depend on what copying the base leaves
    // there.
    typeCode = vkl::TypeRoudRect;
}

CRoudRect::~CRoudRect() = default;

void CRoudRect::RoundByShorterSide()
{
    // The corner sizes are full widths and heights of the corner ellipse, not radii. A 100 × 40
    // box gets 20 × 20, so its straight sides begin 10 from each corner.
    cornerWidth = 0.5 * std::min(GetWidth(), GetHeight());
    cornerHeight = cornerWidth;
}

double CRoudRect::LimitedCornerWidth() const
{
    // Limits only the value used; the stored size stays. With cornerWidth 25 and a box 20 wide the
    // result is 20.
    return std::min(cornerWidth, GetWidth());
}

double CRoudRect::LimitedCornerHeight() const
{
    return std::min(cornerHeight, GetHeight());
}

CVklPos CRoudRect::GetRoundingGripPoint() const
{
    // q is the corner of the ellipse's box opposite topLeft: one ellipse width along the top, then
    // one ellipse height in the direction of the right side. Halfway to it lies the centre, for 20
    // × 20 corners 10 along and 10 down. Reading the second direction from the corners keeps it
    // pointing into the box when the box is mirrored.
    const CVklPos q = PolarPos(PolarPos(topLeft, LimitedCornerWidth(), GetAngle()), LimitedCornerHeight(),
                               PosAngle(topRight, bottomRight));
    return (topLeft + q) * 0.5;
}

CRoudRect::CornerBox CRoudRect::TopLeftCorner() const
{
    return CornerBoxAt(GetRoundingGripPoint(), LimitedCornerWidth(), LimitedCornerHeight(), GetAngle(),
                       TopLeftStartDeg);
}

vkl::Segment CRoudRect::TopSide() const
{
    // Half the limited ellipse width is where the arc meets the side. When cornerWidth reaches the
    // box width, both ends fall on the middle and the side has length zero.
    const double c = 0.5 * std::min(GetWidth(), cornerWidth);
    const double u = GetAngle();
    return {PolarPos(topLeft, c, u), PolarPos(topLeft, GetWidth() - c, u)};
}

CRoudRect::CornerBox CRoudRect::TopRightCorner() const
{
    const double rx = LimitedCornerWidth();
    const double ry = LimitedCornerHeight();
    // The two points are opposite corners of the ellipse's box, so their midpoint is its centre.
    // For an unturned 100 × 40 box at the origin with 20 × 20 corners they are (80, 0) and (100,
    // 20), which gives (90, 10).
    const CVklPos centre =
        (PolarPos(topLeft, GetWidth() - rx, GetAngle()) + PolarPos(topRight, ry, PosAngle(topRight, bottomRight))) *
        0.5;
    return CornerBoxAt(centre, rx, ry, GetAngle(), TopRightStartDeg);
}

vkl::Segment CRoudRect::RightSide() const
{
    // This side runs along the box's height, so the ellipse height sets the inset here and in
    // LeftSide.
    const double c = 0.5 * std::min(GetHeight(), cornerHeight);
    const double v = PosAngle(topRight, bottomRight);
    return {PolarPos(topRight, c, v), PolarPos(topRight, GetHeight() - c, v)};
}

CRoudRect::CornerBox CRoudRect::BottomRightCorner() const
{
    const double rx = LimitedCornerWidth();
    const double ry = LimitedCornerHeight();
    // The same midpoint construction, with directions pointing away from bottomRight: left along
    // the top side's direction and up the right side. In the 100 × 40 example (80, 40) and (100,
    // 20) give (90, 30).
    const CVklPos centre = (PolarPos(bottomRight, rx, PosAngle(topRight, topLeft)) +
                            PolarPos(bottomRight, ry, PosAngle(bottomRight, topRight))) *
                           0.5;
    return CornerBoxAt(centre, rx, ry, GetAngle(), BottomRightStartDeg);
}

vkl::Segment CRoudRect::BottomSide() const
{
    const double c = 0.5 * std::min(GetWidth(), cornerWidth);
    // Runs from right to left, so that the side starts where the bottom-right arc ends.
    const double b = PosAngle(bottomRight, bottomLeft);
    return {PolarPos(bottomRight, c, b), PolarPos(bottomRight, GetWidth() - c, b)};
}

CRoudRect::CornerBox CRoudRect::BottomLeftCorner() const
{
    const double rx = LimitedCornerWidth();
    const double ry = LimitedCornerHeight();
    const CVklPos centre = (PolarPos(bottomLeft, ry, PosAngle(bottomLeft, topLeft)) +
                            PolarPos(bottomLeft, rx, PosAngle(bottomLeft, bottomRight))) *
                           0.5;
    // The turn is read from the bottom side, which is parallel to the top one in a rectangle.
    return CornerBoxAt(centre, rx, ry, PosAngle(bottomLeft, bottomRight), BottomLeftStartDeg);
}

vkl::Segment CRoudRect::LeftSide() const
{
    const double c = 0.5 * std::min(GetHeight(), cornerHeight);
    const double l = PosAngle(bottomLeft, topLeft);
    return {PolarPos(bottomLeft, c, l), PolarPos(bottomLeft, GetHeight() - c, l)};
}

// The eight Make methods wrap the same geometry methods that DescribeOutline uses, so a change to
// a corner or side reaches both the entities and the described outline.
std::unique_ptr<CEntity> CRoudRect::MakeTopLeftArc() const
{
    return CornerArc(TopLeftCorner());
}

std::unique_ptr<CEntity> CRoudRect::MakeTopSide() const
{
    return Side(TopSide());
}

std::unique_ptr<CEntity> CRoudRect::MakeTopRightArc() const
{
    return CornerArc(TopRightCorner());
}

std::unique_ptr<CEntity> CRoudRect::MakeRightSide() const
{
    return Side(RightSide());
}

std::unique_ptr<CEntity> CRoudRect::MakeBottomRightArc() const
{
    return CornerArc(BottomRightCorner());
}

std::unique_ptr<CEntity> CRoudRect::MakeBottomSide() const
{
    return Side(BottomSide());
}

std::unique_ptr<CEntity> CRoudRect::MakeBottomLeftArc() const
{
    return CornerArc(BottomLeftCorner());
}

std::unique_ptr<CEntity> CRoudRect::MakeLeftSide() const
{
    return Side(LeftSide());
}

// Hands over plain value shapes; no piece entities are created for it.
void CRoudRect::DescribeOutline(vkl::OutlineSink& sink) const
{
    // The eight pieces in outline order, as BuildOutlinePieces makes them.
    sink.AddEllipticArc(CornerArcShape(TopLeftCorner()));
    sink.AddEdge(TopSide());
    sink.AddEllipticArc(CornerArcShape(TopRightCorner()));
    sink.AddEdge(RightSide());
    sink.AddEllipticArc(CornerArcShape(BottomRightCorner()));
    sink.AddEdge(BottomSide());
    sink.AddEllipticArc(CornerArcShape(BottomLeftCorner()));
    sink.AddEdge(LeftSide());
}

vkl::EntityList CRoudRect::BuildOutlinePieces() const
{
    // SplitOutlineBetween cuts this list into runs and relies on each piece ending where the next
    // begins, so the order must stay. Where two pieces meet, a search from the front finds the
    // earlier one first.
    vkl::EntityList pieces;
    pieces.reserve(8);
    pieces.push_back(MakeTopLeftArc());
    pieces.push_back(MakeTopSide());
    pieces.push_back(MakeTopRightArc());
    pieces.push_back(MakeRightSide());
    pieces.push_back(MakeBottomRightArc());
    pieces.push_back(MakeBottomSide());
    pieces.push_back(MakeBottomLeftArc());
    pieces.push_back(MakeLeftSide());
    return pieces;
}

QPainterPath CRoudRect::CreateRegion(const CVklDrawMode& dm) const
{
    // Position and size are truncated separately, each toward zero, so the right edge is the
    // truncated left plus the truncated width, not the truncated right edge of the box.
    const CVklPos corner = WorldToScreenPoint(dm, topLeft);
    const double left = std::trunc(corner.x);
    const double top = std::trunc(corner.y);
    const auto pixels = [&](double device) { return std::trunc(dm.MmToDevicePixels(device)); };
    const double width = pixels(dm.WidthToDevice(GetWidth()));
    const double height = pixels(dm.HeightToDevice(GetHeight()));
    const double ellipseWidth = pixels(dm.WidthToDevice(cornerWidth));
    const double ellipseHeight = pixels(dm.HeightToDevice(cornerHeight));
    QPainterPath region;
    region.setFillRule(Qt::WindingFill);
    // Qt expects radii here, hence the halves. The ellipse is limited to the box after conversion
    // to pixels, so the radii cannot exceed half the truncated size.
    region.addRoundedRect(QRectF(left, top, width, height), 0.5 * std::min(ellipseWidth, width),
                          0.5 * std::min(ellipseHeight, height), Qt::AbsoluteSize);
    return region;
}

std::unique_ptr<CEntity> CRoudRect::Clone() const
{
    return std::make_unique<CRoudRect>(*this);
}

bool CRoudRect::IsEqual(const CEntity& other) const
{
    if (!CRectangle::IsEqual(other))
        return false;
    // The cast gives null for a box that is not rounded, which makes the result false. Stored
    // sizes are compared, not limited ones: corner widths 25 and 30 on boxes 20 wide differ
    // although both are held to 20.
    const auto* rounded = dynamic_cast<const CRoudRect*>(&other);
    constexpr double SizeTolerance = 1e-9;
    return rounded && std::fabs(rounded->cornerWidth - cornerWidth) <= SizeTolerance &&
           std::fabs(rounded->cornerHeight - cornerHeight) <= SizeTolerance;
}

void CRoudRect::InitDefaults()
{
    // The default style, then the rounded box's own defaults: two corners and
    // the rounding (the rectangle's would clear all four corners).
    CEntity::InitDefaults(); // NOLINT(bugprone-parent-virtual-call)
    // Follows the base defaults, so that nothing set there can replace the type code.
    typeCode = vkl::TypeRoudRect;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeRoudRect);
    topLeft = CVklPos(0, 0);
    bottomRight = CVklPos(0, 0);
    cornerWidth = DefaultCornerSize;
    cornerHeight = DefaultCornerSize;
}

void CRoudRect::Draw(const CVklDrawMode& dm)
{
    const TPos2D c = dm.WorldToDeviceMm(GetCentre());
    const double w = dm.WidthToDevice(GetWidth());
    const double h = dm.HeightToDevice(GetHeight());
    const double a = PosAngle(topLeft, topRight);
    const double rx = dm.WidthToDevice(cornerWidth);
    const double ry = dm.HeightToDevice(cornerHeight);
    TCanvasProp prop = GetCanvasProp();
    if (cusBrush) {
        const QBrush texture = CreateCusBrushTexture(dm);
        FillRoundRect(dm.canvas, &texture, c.x, c.y, w, h, rx, ry, a);
        // The texture has already filled the shape. Turning the fill off in this local copy lets
        // the call below add the outline without painting over it; the entity's own style is
        // untouched.
        prop.brushStyle = vkl::FillStyleNone;
    }
    DrawRoundRect(dm.canvas, prop, c.x, c.y, w, h, rx, ry, a);
}

void CRoudRect::DrawGrips(const CVklDrawMode& dm)
{
    CRectangle::DrawGrips(dm);
    // MoveOrStretch and GetGripAt test this same point ahead of the rectangle's grips, so where
    // they overlap the rounding grip wins.
    DrawGripSquare(GetRoundingGripPoint(), dm);
}

void CRoudRect::SaveToStream(vkl::FileStream* stream) const
{
    // The records nest: −2, then the complete rectangle record with its own −1, then the two sizes
    // as stored, unlimited. LoadFromStream depends on this order.
    vkl::WriteValue(stream, RoudRectMarker);
    CRectangle::SaveToStream(stream);
    vkl::WriteValue(stream, cornerWidth);
    vkl::WriteValue(stream, cornerHeight);
}

void CRoudRect::LoadFromStream(vkl::FileStream* stream)
{
    std::int32_t marker = RoudRectMarker;
    vkl::ReadValue(stream, marker);
    // Without a marker the word belongs to the data, so it is given back. The rectangle's loader
    // then reads it again, finds it non-negative too and steps back in turn.
    if (marker >= 0)
        FileIOTable.FileSeek(stream, -4, 1);
    CRectangle::LoadFromStream(stream);
    // Marker −2 or lower means sizes stored as doubles; −1 and unmarked records go on to the pixel
    // sizes below.
    if (marker <= RoudRectMarker) {
        vkl::ReadValue(stream, cornerWidth);
        vkl::ReadValue(stream, cornerHeight);
        cornerWidth = FiniteOrZero(cornerWidth);
        cornerHeight = FiniteOrZero(cornerHeight);
        return;
    }
    // The older layouts kept the corner ellipse in screen pixels.
    std::int32_t widthPx = 0;
    // Both values go into locals first, so the members change together or not at all.
    std::int32_t heightPx = 0;
    vkl::ReadValue(stream, widthPx);
    vkl::ReadValue(stream, heightPx);
    // A record cut short keeps the sizes it had.
    if (vkl::StreamAtEnd(stream) || vkl::StreamFailed(stream))
        return;
    cornerWidth = vkl::PixelsToMm(widthPx, ScreenDpiX);
    cornerHeight = vkl::PixelsToMm(heightPx, ScreenDpiX);
}
