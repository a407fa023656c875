/*
 * Each draw builds the mark afresh from the stored ends, radius and number: first the shortened
 * axis, then the circle, then the number clipped to that circle. Every step reads the current end
 * point and radius, so no derived shape has to be updated after a change. Comparison, defaults,
 * box, scaling and the record call the line's version first or wrap it, then add the radius and,
 * where it matters, the number.
 */
#include "entities/annotation/CZhouXian.h"

#include "entities/annotation/CTextCell.h"
#include "entities/annotation/LineTextRecord.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CCircle.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/PainterClip.h"
#include "foundation/draw/ZCanvas.h"

#include <cmath>

namespace {

constexpr double RadiusTolerance = 1e-8;
// Placement code of the text box: centred, across and along.
constexpr std::int32_t Centred = 1;

} // namespace

CZhouXian::CZhouXian()
{
    CZhouXian::InitDefaults();
}

CZhouXian::CZhouXian(const CVklPos& start, const CVklPos& end) : CZhouXian()
{
    startPoint = start;
    endPoint = end;
}

CZhouXian::CZhouXian(const CZhouXian& other) : CLine(other), number(other.number), circleRadius(other.circleRadius)
{
    typeCode = vkl::TypeZhouXian;
}

CZhouXian& CZhouXian::operator=(const CZhouXian& other)
{
    CLine::Assign(other);
    circleRadius = other.circleRadius;
    number.Assign(other.number);
    return *this;
}

CZhouXian::~CZhouXian() = default;

std::unique_ptr<CEntity> CZhouXian::Clone() const
{
    return std::make_unique<CZhouXian>(*this);
}

bool CZhouXian::IsEqual(const CEntity& other) const
{
    if (!CLine::IsEqual(other))
        return false;
    const auto* o = dynamic_cast<const CZhouXian*>(&other);
    // The cast gives null for another class, which ends the test before the radii are read. Radii
    // of 4.0 and 4.000000001 count as equal.
    return o && std::fabs(circleRadius - o->circleRadius) <= RadiusTolerance && number.IsEqual(o->number);
}

void CZhouXian::InitDefaults()
{
    CLine::InitDefaults();
    // Set after the line's defaults, so that the dash-dot pen wins over whatever they chose.
    SetPenStyle(vkl::PenStyleDashDot);
    typeCode = vkl::TypeZhouXian;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeZhouXian);
    circleRadius = 4.0;
    number.SetText(QString());
}

TFontRec CZhouXian::GetFont() const
{
    return number.GetFont();
}

void CZhouXian::SetFont(const TFontRec& font)
{
    number.SetFont(font);
}

void CZhouXian::Draw(const CVklDrawMode& dm)
{
    const double r = circleRadius;
    // The axis stops at the circle's edge (an axis shorter than the radius
    // runs past its start the other way).
    CLine axis(endPoint, startPoint);
    axis.AssignStyle(*this);
    // The axis was built from end to start, so its start is the circle's centre and a negative
    // extension shortens it there. With start (0,0), end (100,0) and radius 4 it runs from (96,0)
    // to (0,0).
    axis.Extend(-r, ExtendStart);
    axis.Draw(dm);
    // The circle keeps the plain default pen, whatever the axis's style.
    CCircle circle(endPoint, r);
    circle.Draw(dm);
    DrawNumber(dm);
}

void CZhouXian::DrawNumber(const CVklDrawMode& dm) const
{
    const double r = circleRadius;
    const CCircle circle(endPoint, r);
    // A named local, so it lasts until the cell below has been drawn.
    const vkl::PainterClip clip(dm.canvas ? dm.canvas->Painter() : nullptr, circle.CreateRegion(dm));
    const CRectangle square(CVklPos(endPoint.x - r, endPoint.y + r), CVklPos(endPoint.x + r, endPoint.y - r));
    CTextCell cell(square, {number.GetText()}, number.GetFont());
    cell.hAlign = Centred;
    cell.vAlign = Centred;
    cell.SetBorders(false, false, false, false);
    CVklDrawMode cellContext(dm);
    cell.Draw(cellContext);
}

void CZhouXian::GetBoundRect(CBoundRect& box) const
{
    CLine::GetBoundRect(box);
    const double r = circleRadius;
    // The circle reaches one radius past the end point, outside the line's own box.
    box.UnionRect(endPoint.x - r, endPoint.y - r, endPoint.x + r, endPoint.y + r);
}

void CZhouXian::Scale(const CVklPos& centre, double factorX, double factorY)
{
    // The number's font keeps its size.
    CLine::Scale(centre, factorX, factorY);
    // The mean factor keeps the circle round: factors 2 and 1 turn radius 4 into 6.
    circleRadius *= (factorX + factorY) * 0.5;
}

void CZhouXian::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteLineTextRecord(*this, circleRadius, number, stream);
}

void CZhouXian::LoadFromStream(vkl::FileStream* stream)
{
    vkl::ReadLineTextRecord(*this, circleRadius, number, stream);
}
