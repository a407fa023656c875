/*
 * Draws a line with a small triangle at its start and a text beside it. Only the line, the signed
 * triangle height and the text are kept; the triangle's corners are computed on demand, starting
 * from GetApexPoint, and serve both drawing and the bounding box. Draw places a temporary copy of
 * the text, because its position depends on the drawing context. The sign of the height chooses
 * the sides of triangle and text together.
 */
#include "entities/annotation/CBiaoGaoLine.h"

#include "entities/annotation/LineTextRecord.h"
#include "entities/core/EntityTypes.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"

#include <cmath>

namespace {

constexpr double HeightTolerance = 1e-8;

const QString DefaultText = QStringLiteral("±");

} // namespace

CBiaoGaoLine::CBiaoGaoLine()
{
    CBiaoGaoLine::InitDefaults();
}

CBiaoGaoLine::CBiaoGaoLine(const CVklPos& start, const CVklPos& end) : CBiaoGaoLine()
{
    startPoint = start;
    endPoint = end;
}

CBiaoGaoLine::CBiaoGaoLine(const CBiaoGaoLine& other)
    : CLine(other), text(other.text), triangleHeight(other.triangleHeight)
{
    typeCode = vkl::TypeBiaoGaoLine;
}

CBiaoGaoLine& CBiaoGaoLine::operator=(const CBiaoGaoLine& other)
{
    CLine::Assign(other);
    triangleHeight = other.triangleHeight;
    text.Assign(other.text);
    return *this;
}

CBiaoGaoLine::~CBiaoGaoLine() = default;

CVklPos CBiaoGaoLine::GetApexPoint() const
{
    const double phi = GetAngle();
    const double h = triangleHeight;
    // In the line's own frame; a line pointing leftward flips the side, so
    // that the triangle stays on the same side of the page.
    const bool leftward = Pi * 0.5 <= phi && phi < Pi * 1.5;
    // Height 3 on a line from the origin: pointing right, the local point (1.5, -3) needs no
    // turning; pointing left, (1.5, 3) turned by half a circle gives (-1.5, -3), again below. The
    // leftward test relies on an angle from 0 up to 2π.
    const CVklPos local(startPoint.x + std::fabs(h) * 0.5, startPoint.y + (leftward ? h : -h));
    return RotatePos(local, startPoint, phi);
}

std::array<CVklPos, 3> CBiaoGaoLine::GetTrianglePoints() const
{
    const CVklPos apex = GetApexPoint();
    // For height 3 the apex is about 3.35 from the start, and so is the third corner.
    return {startPoint, apex, PolarPos(startPoint, PosDistance(startPoint, apex), GetAngle())};
}

std::unique_ptr<CBreakLine> CBiaoGaoLine::BuildTriangle() const
{
    const std::array<CVklPos, 3> corners = GetTrianglePoints();
    auto triangle = std::make_unique<CBreakLine>(std::vector<CVklPos>(corners.begin(), corners.end()));
    triangle->AssignStyle(*this);
    return triangle;
}

void CBiaoGaoLine::PlaceText(const CVklDrawMode& dm, CRText& placed) const
{
    // The copy must already hold its text and font, since its measured size decides the placement.
    const double w = placed.GetTextWidthDevice(dm);
    const double h = placed.GetTextHeightDevice(dm);
    CVklPos first;
    CVklPos second;
    GetTextPlacement(dm, w, h, triangleHeight >= 0.0 ? TextAbove : TextBelow, first, second);
    // From centred on the line to beginning |height| from the start.
    const double shift = GetLength() * 0.5 - PosDistance(first, second) * 0.5 - std::fabs(triangleHeight);
    // Length 20, text 6 wide, height 3: centred text begins at 7, and a shift of 4 brings it to 3.
    // A long text on a short line gives a negative shift, which moves it away from the start.
    const double towardStart = PosAngle(endPoint, startPoint);
    placed.SetTopLeft(PolarPos(first, shift, towardStart));
    placed.SetTopRight(PolarPos(second, shift, towardStart));
}

std::unique_ptr<CEntity> CBiaoGaoLine::Clone() const
{
    return std::make_unique<CBiaoGaoLine>(*this);
}

bool CBiaoGaoLine::IsEqual(const CEntity& other) const
{
    if (!CLine::IsEqual(other))
        return false;
    const auto* o = dynamic_cast<const CBiaoGaoLine*>(&other);
    return o && std::fabs(triangleHeight - o->triangleHeight) <= HeightTolerance && text.IsEqual(o->text);
}

void CBiaoGaoLine::InitDefaults()
{
    CLine::InitDefaults();
    typeCode = vkl::TypeBiaoGaoLine;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeBiaoGaoLine);
    triangleHeight = 3.0;
    text.SetText(DefaultText);
}

TFontRec CBiaoGaoLine::GetFont() const
{
    return text.GetFont();
}

void CBiaoGaoLine::SetFont(const TFontRec& font)
{
    text.SetFont(font);
}

void CBiaoGaoLine::Draw(const CVklDrawMode& dm)
{
    CLine::Draw(dm);
    const std::unique_ptr<CBreakLine> triangle = BuildTriangle();
    triangle->Draw(dm);
    CRText placed(text);
    PlaceText(dm, placed);
    placed.Draw(dm);
}

void CBiaoGaoLine::GetBoundRect(CBoundRect& box) const
{
    // The line and the triangle; the text does not count.
    CLine::GetBoundRect(box);
    for (const CVklPos& p : GetTrianglePoints())
        box.ExtendByPoint(p.x, p.y);
}

// A negative factorY also turns the sign of the height, so triangle and text swap sides; factorX
// leaves the height alone.
void CBiaoGaoLine::Scale(const CVklPos& centre, double factorX, double factorY)
{
    CLine::Scale(centre, factorX, factorY);
    text.Scale(centre, factorX, factorY);
    // The height stands across the line, which is drawn level: it follows y.
    triangleHeight *= factorY;
}

void CBiaoGaoLine::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteLineTextRecord(*this, triangleHeight, text, stream);
}

// Reads the same three parts that SaveToStream hands over, so a change to either must be matched
// in the other.
void CBiaoGaoLine::LoadFromStream(vkl::FileStream* stream)
{
    vkl::ReadLineTextRecord(*this, triangleHeight, text, stream);
}
