/*
 * Draws and measures a circle with two inward hooks by building temporary parts from two points, a
 * hook radius and a hook angle. Drawing, hit test, window test, box and outline each rebuild those
 * parts through BuildParts, so a changed field takes effect at the next call and no cache needs
 * refreshing. Equality, scaling and the record work on the stored fields instead, on top of the
 * line's own versions.
 */
#include "entities/construction/CCircleGangjin.h"

#include "entities/construction/SymbolRecord.h"
#include "entities/core/EntityListHelpers.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CArc.h"
#include "entities/shapes/CCircle.h"

#include "foundation/geometry/Geometry.h"
#include "foundation/io/StreamIO.h"

#include <cmath>

namespace {

// Hook values closer than this are equal.
constexpr double HookTolerance = 1e-8;
constexpr float StirrupPenWidth = 1.0f;

// A semicircular hook attached to the circle at `attach`, reaching
// 2·|radius| inwards along the radius and bulging to the side `turn`
// (+π/2 counter-clockwise, −π/2 clockwise).
std::unique_ptr<CArc> InwardHook(const CVklPos& centre, const CVklPos& attach, double radius, double turn)
{
    // With the centre at (0, 0), attach at (10, 0) and radius 2, inner is (6, 0) and middle (8,
    // 0); a turn of +π/2 takes attach to (8, 2), the top of the bulge. The absolute value keeps
    // the hook pointing inwards for a negative radius.
    const CVklPos inner = PolarPos(attach, 2.0 * std::fabs(radius), PosAngle(centre, attach) + Pi);
    const CVklPos middle = (attach + inner) * 0.5;
    return std::make_unique<CArc>(attach, inner, RotatePos(attach, middle, turn));
}

} // namespace

CCircleGangjin::CCircleGangjin()
{
    CCircleGangjin::InitDefaults();
}

CCircleGangjin::CCircleGangjin(const CVklPos& centre, const CVklPos& handle) : CCircleGangjin()
{
    // The delegated constructor has already set the defaults, so they cannot overwrite these
    // points.
    startPoint = centre;
    endPoint = handle;
}

CCircleGangjin::CCircleGangjin(const CCircleGangjin& other)
    : CLine(other), hookRadius(other.hookRadius), hookAngle(other.hookAngle)
{
    typeCode = vkl::TypeCircleGangjin;
}

CCircleGangjin& CCircleGangjin::operator=(const CCircleGangjin& other)
{
    Assign(other);
    hookRadius = other.hookRadius;
    hookAngle = other.hookAngle;
    return *this;
}

CCircleGangjin::~CCircleGangjin() = default;

double CCircleGangjin::GetRadius() const
{
    return PosDistance(startPoint, endPoint);
}

void CCircleGangjin::SetRadius(double radius)
{
    // The direction is read from the old handle before it is replaced. A radius of 0 puts E on C
    // and loses that direction, so a later call starts again along +x.
    endPoint = PolarPos(startPoint, radius, PosAngle(startPoint, endPoint));
}

std::unique_ptr<CEntity> CCircleGangjin::Clone() const
{
    return std::make_unique<CCircleGangjin>(*this);
}

bool CCircleGangjin::IsEqual(const CEntity& other) const
{
    if (!CLine::IsEqual(other))
        return false;
    const auto* stirrup = dynamic_cast<const CCircleGangjin*>(&other);
    return stirrup && std::fabs(hookRadius - stirrup->hookRadius) <= HookTolerance &&
           std::fabs(hookAngle - stirrup->hookAngle) <= HookTolerance;
}

void CCircleGangjin::InitDefaults()
{
    // The line's defaults come first, because the assignments below replace some of them.
    CLine::InitDefaults();
    penWidth = StirrupPenWidth;
    typeCode = vkl::TypeCircleGangjin;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeCircleGangjin);
    hookRadius = 2.0;
    // 20°, about 0.349 rad, so the two attachment points stand 40° apart as seen from the centre.
    hookAngle = Pi * 20.0 / 180.0;
}

void CCircleGangjin::Draw(const CVklDrawMode& dm)
{
    vkl::DrawParts(vkl::PartsOf(*this), dm);
}

bool CCircleGangjin::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    return HitTestInList(vkl::PartsOf(*this), dm, point, tolerance);
}

bool CCircleGangjin::IsInsideRect(double minX, double minY, double maxX, double maxY) const
{
    return vkl::AllPartsInside(vkl::PartsOf(*this), minX, minY, maxX, maxY);
}

void CCircleGangjin::GetBoundRect(CBoundRect& box) const
{
    GetEntitiesBoundRect(vkl::PartsOf(*this), box);
}

void CCircleGangjin::Scale(const CVklPos& centre, double factorX, double factorY)
{
    CLine::Scale(centre, factorX, factorY);
    // Factors 2 and 4 turn a hook radius of 2 into 6, whatever the direction of the handle.
    hookRadius *= (factorX + factorY) * 0.5;
}

void CCircleGangjin::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteSymbolMarker(stream);
    CLine::SaveToStream(stream);
    vkl::WriteValue(stream, hookRadius);
    vkl::WriteValue(stream, hookAngle);
}

void CCircleGangjin::LoadFromStream(vkl::FileStream* stream)
{
    // On a failed marker the fields keep their earlier values. The reads below must follow the
    // order of SaveToStream.
    if (!vkl::ReadSymbolMarker(stream))
        return;
    CLine::LoadFromStream(stream);
    vkl::ReadFinite(stream, hookRadius);
    vkl::ReadFinite(stream, hookAngle);
}

void CCircleGangjin::DescribeOutline(vkl::OutlineSink& sink) const
{
    vkl::DescribePartOutlines(vkl::PartsOf(*this), sink);
}

void CCircleGangjin::BuildParts(vkl::PartList& parts) const
{
    vkl::AddPart(parts, std::make_unique<CCircle>(startPoint, GetRadius()), *this);
    // The first hook bulges counter-clockwise, away from E; the second one,
    // its mirror image, clockwise.
    vkl::AddPart(parts, InwardHook(startPoint, RotatePos(endPoint, startPoint, hookAngle), hookRadius, Pi * 0.5),
                 *this);
    vkl::AddPart(parts, InwardHook(startPoint, RotatePos(endPoint, startPoint, -hookAngle), hookRadius, Pi * -0.5),
                 *this);
}
