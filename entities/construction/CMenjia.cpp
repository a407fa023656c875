#include "entities/construction/CMenjia.h"

#include "entities/annotation/CAllEntity.h"
#include "entities/construction/SymbolRecord.h"
#include "entities/core/CBezierLine.h"
#include "entities/core/CDBbreakLine.h"
#include "entities/core/EntityListHelpers.h"
#include "entities/core/EntityTypes.h"

#include "foundation/base/Numbers.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/io/StreamIO.h"

#include <algorithm>

namespace {

constexpr int SizeDecimals = 8;
// Share of the height between the top and the crossbar's centre line.
constexpr double CrossbarDrop = 0.06;
// Share of the height below the crossbar at which the middle bar stands, and
// the shortest hanger.
constexpr double MiddleBarShare = 0.15;
// Share of the height from the crossbar down to where a brace curve meets
// its post.
constexpr double CurveFootShare = 0.75;
// Spacing of the rungs down from the crossbar, as a share of the height.
constexpr double RungShare = 3.0 * 0.25 * 0.3;
constexpr int RungCount = 2;
// The control points a brace curve needs to be drawn as a Bezier curve.
constexpr std::size_t CurveControlPoints = 4;

std::vector<CVklPos> Reversed(std::vector<CVklPos> points)
{
    std::reverse(points.begin(), points.end());
    return points;
}

} // namespace

CMenjia::CMenjia()
{
    CMenjia::InitDefaults();
}

CMenjia::CMenjia(const CRectangle& box)
{
    Assign(box);
    CMenjia::InitDefaults();
}

CMenjia::CMenjia(const CMenjia& other)
    : CRectangle(other), postRadius(other.postRadius), spareWidth(other.spareWidth), barRadius(other.barRadius),
      spareHeight(other.spareHeight)
{
    typeCode = vkl::TypeMenjia;
}

CMenjia& CMenjia::operator=(const CMenjia& other)
{
    Assign(other);
    postRadius = other.postRadius;
    spareWidth = other.spareWidth;
    barRadius = other.barRadius;
    spareHeight = other.spareHeight;
    return *this;
}

CMenjia::~CMenjia() = default;

std::unique_ptr<CEntity> CMenjia::Clone() const
{
    return std::make_unique<CMenjia>(*this);
}

bool CMenjia::IsEqual(const CEntity& other) const
{
    if (!CRectangle::IsEqual(other))
        return false;
    const auto* frame = dynamic_cast<const CMenjia*>(&other);
    return frame && SameDouble(postRadius, frame->postRadius, SizeDecimals) &&
           SameDouble(spareWidth, frame->spareWidth, SizeDecimals) &&
           SameDouble(barRadius, frame->barRadius, SizeDecimals) &&
           SameDouble(spareHeight, frame->spareHeight, SizeDecimals);
}

void CMenjia::InitDefaults()
{
    typeCode = vkl::TypeMenjia;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeMenjia);
    postRadius = 0.5;
    spareWidth = 0.5;
    barRadius = 0.5;
    spareHeight = 0.5;
}

void CMenjia::Draw(const CVklDrawMode& dm)
{
    DrawPosts(dm);
    DrawCrossbar(dm);
    DrawBraces(dm);
    DrawMiddleBar(dm);
}

void CMenjia::Scale(const CVklPos& centre, double factorX, double factorY)
{
    CRectangle::Scale(centre, factorX, factorY);
    postRadius *= factorX;
    spareWidth *= factorX;
    barRadius *= factorY;
    spareHeight *= factorY;
}

void CMenjia::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteSymbolMarker(stream);
    CRectangle::SaveToStream(stream);
    vkl::WriteValue(stream, postRadius);
    vkl::WriteValue(stream, spareWidth);
    vkl::WriteValue(stream, barRadius);
    vkl::WriteValue(stream, spareHeight);
}

void CMenjia::LoadFromStream(vkl::FileStream* stream)
{
    if (!vkl::ReadSymbolMarker(stream))
        return;
    CRectangle::LoadFromStream(stream);
    // Sizes that are not finite numbers (damage) keep their values.
    vkl::ReadFinite(stream, postRadius);
    vkl::ReadFinite(stream, spareWidth);
    vkl::ReadFinite(stream, barRadius);
    vkl::ReadFinite(stream, spareHeight);
}

void CMenjia::DrawPosts(const CVklDrawMode& dm) const
{
    DrawStep(&CMenjia::BuildPostParts, dm);
}

void CMenjia::DrawCrossbar(const CVklDrawMode& dm) const
{
    DrawStep(&CMenjia::BuildCrossbarParts, dm);
}

void CMenjia::DrawBraces(const CVklDrawMode& dm) const
{
    DrawStep(&CMenjia::BuildBraceParts, dm);
}

void CMenjia::DrawMiddleBar(const CVklDrawMode& dm) const
{
    DrawStep(&CMenjia::BuildMiddleBarParts, dm);
}

void CMenjia::BuildPostParts(vkl::PartList& parts) const
{
    parts.push_back(MakeBand({topLeft, bottomLeft}, 2.0 * postRadius));
    parts.push_back(MakeBand({topRight, bottomRight}, 2.0 * postRadius));
}

void CMenjia::BuildCrossbarParts(vkl::PartList& parts) const
{
    CVklPos p;
    CVklPos q;
    GetCrossbarSegment(p, q);
    parts.push_back(MakeBand({p, q}, 2.0 * barRadius));
}

void CMenjia::BuildBraceParts(vkl::PartList& parts) const
{
    vkl::PartList pieces;
    BuildBracePieces(pieces);
    if (pieces.empty())
        return;
    parts.push_back(MakeBraceOutline(pieces));
    for (const std::unique_ptr<CEntity>& piece : pieces)
        MirrorAboutCentreLine(*piece);
    parts.push_back(MakeBraceOutline(pieces));

    const auto [w, h, right, down, p] = Measure();
    const double r = postRadius;
    // The rungs, from the post's inner face to the hanger's outer face, as
    // far down as the hanger reaches.
    const double hanger = GetHangerLength();
    for (int i = 1; i <= RungCount; ++i) {
        const double d = RungShare * h * i;
        if (d > hanger)
            break;
        const CVklPos start = PolarPos(p, d, down);
        AddMirroredBands(parts, {start, PolarPos(start, w * 0.25 - 2.0 * r, right)});
    }
    // The foot stubs, as far above the bottom as the crossbar lies below the top.
    const CVklPos foot = MirrorPos(p, (topLeft + bottomLeft) * 0.5, (topRight + bottomRight) * 0.5);
    AddMirroredBands(parts, {foot, PolarPos(foot, 4.0 * r, right)});
}

void CMenjia::BuildMiddleBarParts(vkl::PartList& parts) const
{
    const auto [w, h, right, down, p] = Measure();
    const double r = postRadius;
    // Between the hangers' inner faces, with the strut from its top face up
    // to r below the crossbar's centre.
    const double d = (-CrossbarDrop * h + h) * MiddleBarShare;
    const CVklPos start = PolarPos(PolarPos(p, d, down), w * 0.25, right);
    const CVklPos end = PolarPos(start, w * 0.5 - 2.0 * r, right);
    parts.push_back(MakeBand({start, end}, 2.0 * r));
    const CVklPos strutFoot = PolarPos((start + end) * 0.5, -r, down);
    parts.push_back(MakeBand({strutFoot, PolarPos(strutFoot, -(d - 2.0 * r), down)}, 2.0 * r));
}

void CMenjia::BuildParts(vkl::PartList& parts) const
{
    BuildPostParts(parts);
    BuildCrossbarParts(parts);
    BuildBraceParts(parts);
    BuildMiddleBarParts(parts);
}

void CMenjia::GetCrossbarSegment(CVklPos& p, CVklPos& q) const
{
    // Both ends drop by the same share of the left side's length.
    const double drop = CrossbarDrop * GetHeight();
    const CVklPos p0 = PolarPos(topLeft, drop, PosAngle(topLeft, bottomLeft));
    const CVklPos q0 = PolarPos(topRight, drop, PosAngle(topRight, bottomRight));
    const double along = PosAngle(p0, q0);
    p = PolarPos(p0, postRadius, along);
    q = PolarPos(q0, -postRadius, along);
}

double CMenjia::GetHangerLength() const
{
    const double h = GetHeight();
    return std::max((-CrossbarDrop * h + h) * MiddleBarShare, CurveFootShare * h - 0.25 * GetWidth());
}

void CMenjia::GetBraceCentreLines(std::vector<CVklPos>& hanger, std::vector<CVklPos>& curve) const
{
    const auto [w, h, right, down, p] = Measure();
    const double r = postRadius;
    // The hanger hangs at a quarter of the width, from r below the
    // crossbar's centre.
    const CVklPos a = PolarPos(PolarPos(p, r, down), w * 0.25 - r, right);
    const CVklPos b = PolarPos(a, GetHangerLength() - r, down);
    hanger = {a, b};
    // The curve bends from the hanger's foot into the post's inner face.
    const CVklPos f = PolarPos(p, CurveFootShare * h, down);
    const CVklPos e = PolarPos(f, w * 0.25 - 2.0 * r, right);
    curve = {b, (b + e) * 0.5, (e + f) * 0.5, f};
}

void CMenjia::BuildBracePieces(vkl::PartList& pieces) const
{
    if (GetHangerLength() <= 0.0)
        return;
    std::vector<CVklPos> hangerCentre;
    std::vector<CVklPos> curveCentre;
    GetBraceCentreLines(hangerCentre, curveCentre);
    hangerCentre = RemoveDuplicatePos(hangerCentre);
    curveCentre = RemoveDuplicatePos(curveCentre);
    std::vector<CVklPos> hangerRight;
    std::vector<CVklPos> hangerLeft;
    std::vector<CVklPos> curveRight;
    std::vector<CVklPos> curveLeft;
    OffsetPointList(hangerCentre, hangerRight, hangerLeft, 2.0 * postRadius, false);
    OffsetPointList(curveCentre, curveRight, curveLeft, 2.0 * postRadius, false);

    // Up one side of the hanger, across its top and down the other side.
    std::vector<CVklPos> hanger = Reversed(hangerRight);
    hanger.insert(hanger.end(), hangerLeft.begin(), hangerLeft.end());
    std::vector<CVklPos> upper = Reversed(curveRight);
    std::vector<CVklPos> lower = curveLeft;
    // The curve's sides end exactly where the hanger's begin, so that the
    // three pieces make one contour. When coinciding control points have
    // left fewer of them (a hanger of no length, a curve whose bend point
    // falls on the post), the pieces stand as they are: a side that lost
    // control points is drawn as a polyline, and nothing is joined.
    const bool fullCurve = curveCentre.size() == CurveControlPoints;
    if (fullCurve && hanger.size() >= 2) {
        upper.back() = hanger.front();
        lower.front() = hanger.back();
    }
    const auto addCurveSide = [&](const std::vector<CVklPos>& side) {
        if (side.size() < 2)
            return;
        if (fullCurve)
            vkl::AddPart(pieces, std::make_unique<CBezierLine>(side), *this);
        else
            vkl::AddPart(pieces, std::make_unique<CBreakLine>(side), *this);
    };
    addCurveSide(upper);
    if (hanger.size() >= 2)
        vkl::AddPart(pieces, std::make_unique<CBreakLine>(hanger), *this);
    addCurveSide(lower);
}

std::unique_ptr<CDBbreakLine> CMenjia::MakeBand(const std::vector<CVklPos>& centre, double spacing) const
{
    auto band = std::make_unique<CDBbreakLine>(centre);
    band->AssignStyle(*this);
    band->spacing = spacing;
    return band;
}

void CMenjia::AddMirroredBands(vkl::PartList& parts, const std::vector<CVklPos>& centre) const
{
    parts.push_back(MakeBand(centre, 2.0 * postRadius));
    std::unique_ptr<CDBbreakLine> mirrored = MakeBand(centre, 2.0 * postRadius);
    MirrorAboutCentreLine(*mirrored);
    parts.push_back(std::move(mirrored));
}

CMenjia::Measures CMenjia::Measure() const
{
    CVklPos p;
    CVklPos q;
    GetCrossbarSegment(p, q);
    return {GetWidth(), GetHeight(), PosAngle(topLeft, topRight), PosAngle(topLeft, bottomLeft), p};
}

void CMenjia::DrawStep(void (CMenjia::*build)(vkl::PartList&) const, const CVklDrawMode& dm) const
{
    vkl::PartList parts;
    (this->*build)(parts);
    vkl::DrawParts(parts, dm);
}

std::unique_ptr<CEntity> CMenjia::MakeBraceOutline(const vkl::PartList& pieces) const
{
    // The compound takes clones, so the pieces can be mirrored afterwards
    // for the other half.
    auto outline = std::make_unique<CAllEntity>(pieces);
    outline->AssignStyle(*this);
    return outline;
}

void CMenjia::MirrorAboutCentreLine(CEntity& entity) const
{
    entity.Mirror((topLeft + topRight) * 0.5, (bottomLeft + bottomRight) * 0.5);
}
