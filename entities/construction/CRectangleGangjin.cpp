/*
 * Keeps a rectangle's four corners plus two hook lengths, and works the hook lines out of them
 * when the parts are built. No hook line is stored, so the hooks follow the corners through a
 * move, turn or mirror without code here. Copying, comparing, scaling and the stream record handle
 * the two lengths themselves and leave the rest to CRectangle.
 */
#include "entities/construction/CRectangleGangjin.h"

#include "entities/construction/SymbolRecord.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"

#include "foundation/io/StreamIO.h"

#include <algorithm>
#include <cmath>

namespace {

// Hook values closer than this (world mm) are equal.
constexpr double HookTolerance = 1e-8;
constexpr float StirrupPenWidth = 1.0f;

} // namespace

CRectangleGangjin::CRectangleGangjin()
{
    CRectangleGangjin::InitDefaults();
}

CRectangleGangjin::CRectangleGangjin(const CRectangle& box) : CRectangleGangjin()
{
    // The delegated constructor has already set the defaults. The corners go in as top-left,
    // bottom-right, bottom-left, top-right, the same order BuildParts uses.
    SetCorners(box.topLeft, box.bottomRight, box.bottomLeft, box.topRight);
}

CRectangleGangjin::CRectangleGangjin(const CRectangleGangjin& other)
    : CRectangle(other), hookLength(other.hookLength), hookOffset(other.hookOffset)
{
    // Set after the base copy, so the type code does not depend on what CRectangle's copy
    // constructor leaves.
    typeCode = vkl::TypeRectangleGangjin;
}

CRectangleGangjin& CRectangleGangjin::operator=(const CRectangleGangjin& other)
{
    Assign(other);
    hookLength = other.hookLength;
    hookOffset = other.hookOffset;
    return *this;
}

CRectangleGangjin::~CRectangleGangjin() = default;

std::unique_ptr<CEntity> CRectangleGangjin::Clone() const
{
    return std::make_unique<CRectangleGangjin>(*this);
}

bool CRectangleGangjin::IsEqual(const CEntity& other) const
{
    if (!CRectangle::IsEqual(other))
        return false;
    const auto* stirrup = dynamic_cast<const CRectangleGangjin*>(&other);
    // The cast gives null for a plain rectangle, which then counts as unequal even with the same
    // corners.
    return stirrup && std::fabs(hookLength - stirrup->hookLength) <= HookTolerance &&
           std::fabs(hookOffset - stirrup->hookOffset) <= HookTolerance;
}

void CRectangleGangjin::InitDefaults()
{
    CRectangle::InitDefaults();
    typeCode = vkl::TypeRectangleGangjin;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeRectangleGangjin);
    penWidth = StirrupPenWidth;
    hookLength = 5.0;
    hookOffset = 2.0;
}

void CRectangleGangjin::Draw(const CVklDrawMode& dm)
{
    vkl::DrawParts(vkl::PartsOf(*this), dm);
}

void CRectangleGangjin::Scale(const CVklPos& centre, double factorX, double factorY)
{
    CRectangle::Scale(centre, factorX, factorY);
    // A hook has one length for both directions, so it takes the mean factor: with 2 and 4 the
    // mean is 3, and a hook of 5 becomes 15.
    const double mean = (factorX + factorY) * 0.5;
    hookLength *= mean;
    hookOffset *= mean;
}

void CRectangleGangjin::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteSymbolMarker(stream);
    CRectangle::SaveToStream(stream);
    vkl::WriteValue(stream, hookLength);
    vkl::WriteValue(stream, hookOffset);
}

void CRectangleGangjin::LoadFromStream(vkl::FileStream* stream)
{
    // Without the marker nothing more is read and the present values stay.
    if (!vkl::ReadSymbolMarker(stream))
        return;
    CRectangle::LoadFromStream(stream);
    vkl::ReadFinite(stream, hookLength);
    vkl::ReadFinite(stream, hookOffset);
}

void CRectangleGangjin::BuildParts(vkl::PartList& parts) const
{
    vkl::AddPart(parts, std::make_unique<CRectangle>(topLeft, bottomRight, bottomLeft, topRight), *this);
    // The far corner of the square of the shorter side standing in the
    // top-right corner: the hooks point at it, along the corner's bisector.
    const double side = std::min(GetWidth(), GetHeight());
    const CVklPos inner =
        PolarPos(PolarPos(topRight, side, PosAngle(topRight, topLeft)), side, PosAngle(topRight, bottomRight));
    // For a box from (0, 0) to (200, 100) the side is 100 and inner is (100, 0), so the direction
    // is 225°.
    const double direction = PosAngle(topRight, inner);
    // Each hook starts hookOffset before the corner on its side: the top
    // side TL → TR and the right side BR → TR, each shortened at TR.
    for (const CVklPos& from : {topLeft, bottomRight}) {
        // The negative distance steps back from the corner. In that box an offset of 2 gives the
        // starts (198, 100) and (200, 98).
        const CVklPos start = PolarPos(topRight, -hookOffset, PosAngle(from, topRight));
        vkl::AddPart(parts, std::make_unique<CLine>(start, PolarPos(start, hookLength, direction)), *this);
    }
}
