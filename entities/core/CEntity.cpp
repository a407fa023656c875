// Construction, style copying and comparison of CEntity, and the base
// versions of its geometric virtual operations.
#include "entities/core/CEntity.h"

#include "entities/core/CLine.h"
#include "entities/core/CZqCusBrush.h"
#include "entities/core/EntityIntersections.h"

#include "foundation/base/Numbers.h"
#include "foundation/base/Units.h"
#include "foundation/draw/CVklDrawMode.h"

#include <cmath>

namespace {

// Pen widths closer than this (points, single precision) are equal.
constexpr float PenWidthTolerance = 1e-7f;

} // namespace

// The in-class initialisers supply the style, and the type code stays 0 until a derived class sets
// it.
CEntity::CEntity() = default;

// A member missing from this list silently takes its default in the copy. A new style field
// therefore also belongs in AssignStyle, IsEqual and InitDefaults.
CEntity::CEntity(const CEntity& other)
    : penColor(other.penColor), penStyle(other.penStyle), penWidth(other.penWidth), fillStyle(other.fillStyle),
      fillColor(other.fillColor), displayName(other.displayName), layer(other.layer), cusBrush(other.cusBrush)
{
}

CEntity& CEntity::operator=(const CEntity& other)
{
    // Derived classes with a defaulted assignment come through here for the style and then copy
    // their own members. The type code is left out, so the target keeps its kind.
    AssignStyle(other);
    return *this;
}

CEntity::~CEntity() = default;

void CEntity::AssignStyle(const CEntity& other)
{
    penColor = other.penColor;
    penStyle = other.penStyle;
    penWidth = other.penWidth;
    fillStyle = other.fillStyle;
    fillColor = other.fillColor;
    if (&other != this)
        displayName = other.displayName;
    layer = other.layer;
    // The brush goes through the virtual setter, unlike the plain fields above. A null pointer
    // removes the old brush, and self-assignment works because the setter clones before it
    // releases.
    SetCusBrush(other.cusBrush.get());
}

void CEntity::ClearFill()
{
    // The pattern brush is a fill of its own, so clearing the style alone would leave it in place.
    // Both calls are virtual, which lets containers pass the change to their members.
    SetFillStyle(vkl::FillStyleNone);
    SetCusBrush(nullptr);
}

void CEntity::ClearOutline()
{
    // Pen colour and width are kept, so setting a pen style again restores the former look.
    SetPenStyle(vkl::PenStyleNone);
}

int CEntity::GetPenDeviceWidth(const CVklDrawMode& dm) const
{
    const double mm = vkl::RoundedPointsToMm(penWidth);
    const int pixels = static_cast<int>(RoundInt(dm.MmToDevicePixels(mm)));
    // A thin pen of, say, 0.3 pixels rounds to 0 and is raised to 1 so that it stays visible.
    return pixels == 0 ? 1 : pixels;
}

CVklPos CEntity::WorldToScreenPoint(const CVklDrawMode& dm, const CVklPos& world) const
{
    // WorldToDevice changes its arguments in place, so it works on copies and the world point
    // stays intact.
    double x = world.x;
    double y = world.y;
    dm.WorldToDevice(x, y);
    return {x, y};
}

bool CEntity::IsEqual(const CEntity& other) const
{
    if (typeCode != other.typeCode || penColor != other.penColor || penStyle != other.penStyle)
        return false;
    // Near 0.5 neighbouring float values are about 6e-8 apart and still count as equal. From 1
    // upwards the step is about 1.2e-7, so there the widths must match exactly.
    if (std::fabs(penWidth - other.penWidth) > PenWidthTolerance)
        return false;
    if (fillStyle != other.fillStyle || fillColor != other.fillColor)
        return false;
    if (displayName != other.displayName || layer != other.layer)
        return false;
    // If either brush is missing, the entities match only when both are. This also keeps the
    // comparison below from dereferencing a null pointer.
    if (!cusBrush || !other.cusBrush)
        return !cusBrush && !other.cusBrush;
    return CusBrushEqual(*cusBrush, *other.cusBrush);
}

void CEntity::InitDefaults()
{
    // The fields are written directly rather than through the virtual setters, and they repeat the
    // in-class initial values. The type code is not reset; derived versions set it after this
    // call.
    penColor = 0;
    penStyle = vkl::PenStyleSolid;
    penWidth = 0.5f;
    fillStyle = vkl::FillStyleNone;
    fillColor = 0;
    layer = 0;
    displayName.clear();
    // Callers run this on entities without a brush; releasing one that is
    // there anyway is the sound choice with an owning pointer.
    cusBrush.reset();
}

std::int32_t CEntity::GetType() const
{
    return typeCode;
}

void CEntity::SetType(std::int32_t code)
{
    // This changes the number only. The object's class, and with it every virtual operation, stays
    // the same.
    typeCode = code;
}

void CEntity::SetPenWidth(float points)
{
    // The width is stored as given; the minimum of one pixel is applied later, in
    // GetPenDeviceWidth.
    penWidth = points;
}

void CEntity::SetLayer(std::int32_t number)
{
    layer = number;
}

void CEntity::SetPenColor(std::int32_t color)
{
    penColor = color;
}

void CEntity::SetPenStyle(std::int32_t style)
{
    penStyle = style;
}

void CEntity::SetFillStyle(std::int32_t style)
{
    fillStyle = style;
}

void CEntity::SetFillColor(std::int32_t color)
{
    fillColor = color;
}

void CEntity::SetCusBrush(const CZqCusBrush* brush)
{
    // Copy first: the brush passed may be this entity's own.
    std::unique_ptr<CZqCusBrush> copy = brush ? CloneCusBrush(*brush) : nullptr;
    // The old brush is released only here, after the copy exists. A null argument leaves the
    // entity without a brush.
    cusBrush = std::move(copy);
}

std::unique_ptr<CZqCusBrush> CEntity::GetCusBrush() const
{
    // The caller owns the clone, so changing it does not affect the entity until it is handed back
    // through SetCusBrush.
    return cusBrush ? CloneCusBrush(*cusBrush) : nullptr;
}

TFontRec CEntity::GetFont() const
{
    // An entity without text reports a default font, and the base SetFont ignores what it is
    // given.
    return TFontRec();
}

void CEntity::SetFont(const TFontRec&) {}

void CEntity::AddOutlineToPath(const CVklDrawMode&, QPainterPath&) const {}

void CEntity::DrawGrips(const CVklDrawMode&) {}

void CEntity::DrawPickFrame(const CVklDrawMode&) {}

bool CEntity::HitTest(const CVklDrawMode&, const CVklPos&, double) const
{
    // Like the queries below that return false, this leaves its output untouched where it has one,
    // so callers may read an output only after a positive answer.
    return false;
}

int CEntity::GetGripAt(const CVklDrawMode&, const CVklPos&, CVklPos&, double) const
{
    return GripNone;
}

bool CEntity::GetVertexAt(const CVklDrawMode&, const CVklPos&, CVklPos&, double) const
{
    return false;
}

bool CEntity::GetMidpointAt(const CVklDrawMode&, const CVklPos&, CVklPos&, double) const
{
    return false;
}

bool CEntity::HitSegment(const CVklDrawMode&, const CVklPos&, double, CVklPos&, CVklPos&) const
{
    return false;
}

bool CEntity::HitSegmentIndex(const CVklDrawMode&, const CVklPos&, double, int&) const
{
    return false;
}

bool CEntity::NearestPoint(const CVklDrawMode&, const CVklPos&, CVklPos&) const
{
    return false;
}

bool CEntity::PerpendicularFoot(const CVklDrawMode&, const CVklPos&, const CVklPos&, CVklPos&) const
{
    return false;
}

void CEntity::IntersectionsWith(const CEntity& other, std::vector<CVklPos>& points) const
{
    // This entity is the first operand, so its own crossing role governs the result; swapping the
    // two can matter.
    vkl::EntityIntersections(*this, other, points);
}

void CEntity::IntersectionsWithInfiniteLine(const vkl::Segment& line, std::vector<CVklPos>& points) const
{
    vkl::OutlineLineCrossings(*this, line, points);
}

bool CEntity::FindSegment(const vkl::Segment&, int&, int&) const
{
    return false;
}

bool CEntity::IsInsideRect(double, double, double, double) const
{
    return false;
}

void CEntity::GetBoundRect(CBoundRect&) const {}

bool CEntity::IntersectsRect(const CBoundRect& rect, const CVklDrawMode&) const
{
    CBoundRect box;
    GetBoundRect(box);
    // The comparisons are strict, so touching counts as meeting: a rectangle ending at x = 10
    // meets a box starting at 10. The test is on boxes alone, so a class with a finer outline has
    // to override it.
    return !(rect.minX > box.maxX || box.minX > rect.maxX || rect.minY > box.maxY || box.minY > rect.maxY);
}

CVklPos CEntity::GetStartPoint() const
{
    return {};
}

CVklPos CEntity::GetEndPoint() const
{
    return {};
}

void CEntity::MoveOrStretch(const CVklDrawMode&, const CVklPos&, const CVklPos&, int) {}

void CEntity::Rotate(const CVklPos&, double) {}

void CEntity::Mirror(const CVklPos&, const CVklPos&) {}

void CEntity::Scale(const CVklPos&, double, double) {}

bool CEntity::AddPoint(const CVklDrawMode&, CVklPos&)
{
    return false;
}

void CEntity::DeletePoint(const CVklDrawMode&, const CVklPos&) {}

std::unique_ptr<CEntity> CEntity::BreakAt(const CVklDrawMode&, const CVklPos&)
{
    // A null result means that no second piece was created, and the entity itself is unchanged.
    return nullptr;
}

std::unique_ptr<CEntity> CEntity::BreakBetween(const CVklDrawMode&, const CVklPos&, const CVklPos&)
{
    return nullptr;
}

std::vector<std::unique_ptr<CEntity>> CEntity::FilletCorner(const CVklDrawMode&, const CVklPos&, const CVklPos&,
                                                            const CVklPos&)
{
    return {};
}

void CEntity::SpareHook() {}

bool CEntity::SnapKeyPoint(CVklPos&) const
{
    return false;
}

vkl::CrossingRole CEntity::GetCrossingRole() const
{
    // With this role the entity meets nothing as first operand, even if it describes an outline.
    return vkl::CrossingRole::None;
}

void CEntity::DescribeOutline(vkl::OutlineSink&) const {}

void CEntity::DescribeCrossingChain(vkl::OutlineSink& sink) const
{
    // The call is virtual, so a class that overrides DescribeOutline gets a matching chain without
    // further code.
    DescribeOutline(sink);
}
