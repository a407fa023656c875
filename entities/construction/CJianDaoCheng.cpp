/*
 * Draws a rectangle's two diagonals as crossing double-line bands, with one extra stored value,
 * the brace radius. MakeDiagonalBand builds a temporary band from the current corners for each
 * use, so corner changes need no further update here. Drawing and the outline use a band width of
 * twice the radius, while picking uses a fixed width. The marker, the rectangle and the radius are
 * saved and loaded in that order.
 */
#include "entities/construction/CJianDaoCheng.h"

#include "entities/construction/SymbolRecord.h"
#include "entities/core/CDBbreakLine.h"
#include "entities/core/EntityTypes.h"

#include "foundation/base/Numbers.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/io/StreamIO.h"

namespace {

constexpr int RadiusDecimals = 8;
// The width the diagonals are picked with: the double line's default.
constexpr double PickBandWidth = 2.0;
constexpr int DiagonalCount = 2;

} // namespace

CJianDaoCheng::CJianDaoCheng()
{
    CJianDaoCheng::InitDefaults();
}

CJianDaoCheng::CJianDaoCheng(const CRectangle& box) : CJianDaoCheng()
{
    // The corners are passed as two diagonal pairs, not in order round the rectangle;
    // MakeDiagonalBand joins the same pairs.
    SetCorners(box.topLeft, box.bottomRight, box.bottomLeft, box.topRight);
}

CJianDaoCheng::CJianDaoCheng(const CJianDaoCheng& other) : CRectangle(other), braceRadius(other.braceRadius)
{
    typeCode = vkl::TypeJianDaoCheng;
}

CJianDaoCheng& CJianDaoCheng::operator=(const CJianDaoCheng& other)
{
    Assign(other);
    braceRadius = other.braceRadius;
    return *this;
}

CJianDaoCheng::~CJianDaoCheng() = default;

std::unique_ptr<CEntity> CJianDaoCheng::Clone() const
{
    return std::make_unique<CJianDaoCheng>(*this);
}

bool CJianDaoCheng::IsEqual(const CEntity& other) const
{
    if (!CRectangle::IsEqual(other))
        return false;
    const auto* brace = dynamic_cast<const CJianDaoCheng*>(&other);
    // The cast gives null for an entity of another class, which then counts as unequal.
    return brace && SameDouble(braceRadius, brace->braceRadius, RadiusDecimals);
}

void CJianDaoCheng::InitDefaults()
{
    CRectangle::InitDefaults();
    typeCode = vkl::TypeJianDaoCheng;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeJianDaoCheng);
    braceRadius = 0.5;
}

void CJianDaoCheng::Draw(const CVklDrawMode& dm)
{
    for (int diagonal = 0; diagonal < DiagonalCount; ++diagonal) {
        // The radius is half the band's width: the default 0.5 draws a band 1 wide.
        MakeDiagonalBand(diagonal, 2.0 * braceRadius)->Draw(dm);
    }
}

bool CJianDaoCheng::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    // A hit on the rectangle itself also counts, although Draw produces only the diagonals.
    if (CRectangle::HitTest(dm, point, tolerance))
        return true;
    for (int diagonal = 0; diagonal < DiagonalCount; ++diagonal) {
        // The pick width does not follow braceRadius, so a brace drawn 1 wide is still tested as a
        // band 2 wide.
        if (MakeDiagonalBand(diagonal, PickBandWidth)->HitTest(dm, point, tolerance))
            return true;
    }
    return false;
}

void CJianDaoCheng::Scale(const CVklPos& centre, double factorX, double factorY)
{
    CRectangle::Scale(centre, factorX, factorY);
    // The band has a single width, so the factors are averaged: 2 and 1 turn radius 0.5 into 0.75.
    braceRadius *= (factorX + factorY) * 0.5;
}

void CJianDaoCheng::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteSymbolMarker(stream);
    CRectangle::SaveToStream(stream);
    vkl::WriteValue(stream, braceRadius);
}

void CJianDaoCheng::LoadFromStream(vkl::FileStream* stream)
{
    if (!vkl::ReadSymbolMarker(stream))
        return;
    CRectangle::LoadFromStream(stream);
    vkl::ReadValue(stream, braceRadius);
}

void CJianDaoCheng::DescribeOutline(vkl::OutlineSink& sink) const
{
    // Uses the drawn width, not the pick width, so the outline agrees with what Draw shows.
    for (int diagonal = 0; diagonal < DiagonalCount; ++diagonal)
        MakeDiagonalBand(diagonal, 2.0 * braceRadius)->DescribeOutline(sink);
}

std::unique_ptr<CDBbreakLine> CJianDaoCheng::MakeDiagonalBand(int diagonal, double spacing) const
{
    // Diagonal 0 runs from top left to bottom right; any other value gives the second one. The
    // caller owns the new band.
    auto band = std::make_unique<CDBbreakLine>(diagonal == 0 ? std::vector<CVklPos>{topLeft, bottomRight}
                                                             : std::vector<CVklPos>{bottomLeft, topRight});
    // The band takes its style from this entity, but its width comes from the argument, because
    // callers need different widths for drawing and picking.
    band->AssignStyle(*this);
    band->spacing = spacing;
    return band;
}
