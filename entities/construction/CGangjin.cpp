/*
 * Keeps a bar and its hooks as two points and three hook values and derives the shape anew
 * whenever it is asked for. Drawing, picking, the window test, the box and the outline all take a
 * fresh part list, so a change to BuildParts or MakeHook reaches them together. Mirroring and
 * scaling alter only the stored values, and the next part list follows them. Saving and loading
 * must keep the same field order.
 */
#include "entities/construction/CGangjin.h"

#include "entities/construction/SymbolRecord.h"
#include "entities/core/EntityListHelpers.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CArc.h"

#include "foundation/geometry/Geometry.h"
#include "foundation/io/StreamIO.h"

#include <cmath>

namespace {

// Hook values closer than this (world mm) are equal.
constexpr double HookTolerance = 1e-8;
constexpr float RebarPenWidth = 1.0f;

} // namespace

CGangjin::CGangjin()
{
    CGangjin::InitDefaults();
}

CGangjin::CGangjin(const CVklPos& start, const CVklPos& end) : CGangjin()
{
    startPoint = start;
    endPoint = end;
}

CGangjin::CGangjin(const CGangjin& other)
    : CLine(other), hookRadius(other.hookRadius), hookEnds(other.hookEnds), hookKind(other.hookKind)
{
    // Set again after the base copy, so the new object carries the rebar's type code whatever the
    // line's copy constructor leaves.
    typeCode = vkl::TypeGangjin;
}

CGangjin& CGangjin::operator=(const CGangjin& other)
{
    Assign(other);
    hookRadius = other.hookRadius;
    hookEnds = other.hookEnds;
    hookKind = other.hookKind;
    return *this;
}

CGangjin::~CGangjin() = default;

std::unique_ptr<CEntity> CGangjin::Clone() const
{
    return std::make_unique<CGangjin>(*this);
}

bool CGangjin::IsEqual(const CEntity& other) const
{
    if (!CLine::IsEqual(other))
        return false;
    const auto* rebar = dynamic_cast<const CGangjin*>(&other);
    // The radius is compared with its sign: 2 and -2 differ by 4, so two bars whose hooks lie on
    // opposite sides are not equal.
    return rebar && std::fabs(hookRadius - rebar->hookRadius) <= HookTolerance && hookEnds == rebar->hookEnds &&
           hookKind == rebar->hookKind;
}

void CGangjin::InitDefaults()
{
    CLine::InitDefaults();
    typeCode = vkl::TypeGangjin;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeGangjin);
    penWidth = RebarPenWidth;
    hookRadius = 2.0;
    hookEnds = HookBothEnds;
    hookKind = HookCurved;
}

void CGangjin::Draw(const CVklDrawMode& dm)
{
    vkl::DrawParts(vkl::PartsOf(*this), dm);
}

bool CGangjin::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    return HitTestInList(vkl::PartsOf(*this), dm, point, tolerance);
}

bool CGangjin::IsInsideRect(double minX, double minY, double maxX, double maxY) const
{
    return vkl::AllPartsInside(vkl::PartsOf(*this), minX, minY, maxX, maxY);
}

void CGangjin::GetBoundRect(CBoundRect& box) const
{
    GetEntitiesBoundRect(vkl::PartsOf(*this), box);
}

void CGangjin::Mirror(const CVklPos& axis1, const CVklPos& axis2)
{
    CLine::Mirror(axis1, axis2);
    // Mirroring swaps left and right of the bar. For a bar from (0,0) to (10,0) with radius 2 the
    // start hook ends at (0,4); mirrored in the x axis the bar stays put, and only radius -2
    // brings the hook end to (0,-4).
    hookRadius = -hookRadius;
}

void CGangjin::Scale(const CVklPos& centre, double factorX, double factorY)
{
    CLine::Scale(centre, factorX, factorY);
    // A semicircle has one radius, so unequal factors are averaged: factors 2 and 1 turn radius 2
    // into 3.
    hookRadius *= (factorX + factorY) * 0.5;
}

void CGangjin::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteSymbolMarker(stream);
    CLine::SaveToStream(stream);
    vkl::WriteValue(stream, hookRadius);
    vkl::WriteValue(stream, hookEnds);
    vkl::WriteValue(stream, hookKind);
}

void CGangjin::LoadFromStream(vkl::FileStream* stream)
{
    // Without the marker nothing further is read and the entity keeps the values it had.
    if (!vkl::ReadSymbolMarker(stream))
        return;
    CLine::LoadFromStream(stream);
    vkl::ReadFinite(stream, hookRadius);
    // Values outside the enums are not rejected here; they simply match no case in BuildParts or
    // MakeHook.
    vkl::ReadValue(stream, hookEnds);
    vkl::ReadValue(stream, hookKind);
}

void CGangjin::DescribeOutline(vkl::OutlineSink& sink) const
{
    vkl::DescribePartOutlines(vkl::PartsOf(*this), sink);
}

void CGangjin::BuildParts(vkl::PartList& parts) const
{
    vkl::AddPart(parts, std::make_unique<CLine>(startPoint, endPoint), *this);
    if (hookEnds == HookBothEnds || hookEnds == HookStartOnly)
        vkl::AddPart(parts, MakeStartHook(), *this);
    if (hookEnds == HookBothEnds || hookEnds == HookEndOnly)
        vkl::AddPart(parts, MakeEndHook(), *this);
}

std::unique_ptr<CEntity> CGangjin::MakeStartHook() const
{
    return MakeHook(startPoint, true);
}

std::unique_ptr<CEntity> CGangjin::MakeEndHook() const
{
    return MakeHook(endPoint, false);
}

std::unique_ptr<CEntity> CGangjin::MakeHook(const CVklPos& end, bool atStart) const
{
    const double a = GetAngle();
    // The signed radius puts the hook's far end on the left for R > 0 and on
    // the right for R < 0.
    const CVklPos far = PolarPos(end, 2.0 * hookRadius, a + Pi * 0.5);
    // With start (0,0), end (10,0) and radius 2, the start hook has its far end at (0,4), centre
    // (0,2) and bulge (-2,2); the end hook has (10,4), (10,2) and (12,2). The bulge uses the
    // absolute radius, so a negative one changes the side but still curves away from the bar.
    const CVklPos centre = (end + far) * 0.5;
    // A start hook bulges backwards, away from the bar; an end hook forwards.
    const CVklPos bulge = PolarPos(centre, std::fabs(hookRadius), atStart ? a + Pi : a);
    if (hookKind == HookCurved)
        return std::make_unique<CArc>(end, far, bulge);
    if (hookKind == HookStraight)
        return std::make_unique<CLine>(end, far);
    return nullptr;
}
