/*
 * Represents a beam section by a box, a kind, a slab thickness and a web width, and derives its
 * outline from them on each use. Drawing, grip search, hit tests and the outline description pass
 * through a temporary polygon of these points, so no stored outline has to be kept up to date. A
 * drag finds the touched point by position, looks up its effect in DragRules and changes the
 * fields or the box in ApplyDrag. The rule tables hold indices into GetOutlinePoints, so the two
 * must change together.
 */
#include "entities/construction/CLiang.h"

#include "entities/construction/SymbolRecord.h"
#include "entities/core/CPolygon.h"
#include "entities/core/EntityTypes.h"

#include "foundation/base/Numbers.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/geometry/ShapeQueries.h"
#include "foundation/io/StreamIO.h"

#include <algorithm>
#include <cmath>

namespace {

// Decimals to which the section values must agree in equal beams.
constexpr int SectionDecimals = 8;
// Share of the box that a new beam's slab and web take.
constexpr double NewSectionShare = 0.3;

} // namespace

CLiang::CLiang()
{
    CLiang::InitDefaults();
}

CLiang::CLiang(const CRectangle& box) : CLiang()
{
    // The corners go first because the shares are taken from the new box: 1000 by 600 gives a slab
    // of 180 and a web of 300.
    SetCorners(box.topLeft, box.bottomRight, box.bottomLeft, box.topRight);
    slabThickness = NewSectionShare * GetHeight();
    webWidth = NewSectionShare * GetWidth();
}

CLiang::CLiang(const CLiang& other)
    : CRectangle(other), beamKind(other.beamKind), slabThickness(other.slabThickness), webWidth(other.webWidth)
{
    typeCode = vkl::TypeLiang;
}

CLiang& CLiang::operator=(const CLiang& other)
{
    // The three section fields are copied separately here, as in the copy constructor; a new field
    // needs both places.
    Assign(other);
    beamKind = other.beamKind;
    slabThickness = other.slabThickness;
    webWidth = other.webWidth;
    return *this;
}

CLiang::~CLiang() = default;

std::unique_ptr<CEntity> CLiang::Clone() const
{
    return std::make_unique<CLiang>(*this);
}

bool CLiang::IsEqual(const CEntity& other) const
{
    if (!CRectangle::IsEqual(other))
        return false;
    // A null result, for an entity that is no beam, ends the comparison before the fields are
    // read.
    const auto* beam = dynamic_cast<const CLiang*>(&other);
    return beam && SameDouble(slabThickness, beam->slabThickness, SectionDecimals) &&
           SameDouble(webWidth, beam->webWidth, SectionDecimals) && beamKind == beam->beamKind;
}

void CLiang::InitDefaults()
{
    typeCode = vkl::TypeLiang;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeLiang);
    beamKind = BeamT;
    slabThickness = 1.0;
    webWidth = 1.0;
}

void CLiang::Draw(const CVklDrawMode& dm)
{
    MakeOutlinePolygon()->Draw(dm);
}

void CLiang::DrawGrips(const CVklDrawMode& dm)
{
    MakeOutlinePolygon()->DrawGrips(dm);
}

bool CLiang::HitTest(const CVklDrawMode& dm, const CVklPos& point, double tolerance) const
{
    return MakeOutlinePolygon()->HitTest(dm, point, tolerance);
}

int CLiang::GetGripAt(const CVklDrawMode& dm, const CVklPos& point, CVklPos& grip, double tolerance) const
{
    return MakeOutlinePolygon()->GetGripAt(dm, point, grip, tolerance);
}

void CLiang::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int mode)
{
    // Moving the whole beam leaves the section values untouched.
    if (mode >= MoveWhole) {
        CRectangle::MoveOrStretch(dm, from, to, mode);
        return;
    }
    const std::vector<CVklPos> outline = GetOutlinePoints();
    const double t = dm.WorldPerPixel() * dm.PickTolerancePx;
    // The first rule whose point lies near the start of the drag wins, so the order of the table
    // decides between coinciding points.
    for (const DragRule& rule : DragRules()) {
        if (rule.point < outline.size() && IsNearPos(outline[rule.point], from, t)) {
            ApplyDrag(rule.drag, to);
            return;
        }
    }
    // Points without a rule, such as the top corners, drag as the rectangle's do.
    CRectangle::MoveOrStretch(dm, from, to, mode);
}

void CLiang::Scale(const CVklPos& centre, double factorX, double factorY)
{
    CRectangle::Scale(centre, factorX, factorY);
    slabThickness *= factorY;
    webWidth *= factorX;
}

void CLiang::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteSymbolMarker(stream);
    CRectangle::SaveToStream(stream);
    // The record keeps the section values before the kind.
    vkl::WriteValue(stream, slabThickness);
    vkl::WriteValue(stream, webWidth);
    vkl::WriteValue(stream, beamKind);
}

void CLiang::LoadFromStream(vkl::FileStream* stream)
{
    // Without the marker the beam keeps its present values and nothing more is read.
    if (!vkl::ReadSymbolMarker(stream))
        return;
    CRectangle::LoadFromStream(stream);
    // The order must stay that of SaveToStream: slab, web, kind.
    vkl::ReadValue(stream, slabThickness);
    vkl::ReadValue(stream, webWidth);
    vkl::ReadValue(stream, beamKind);
}

void CLiang::DescribeOutline(vkl::OutlineSink& sink) const
{
    MakeOutlinePolygon()->DescribeOutline(sink);
}

std::vector<CVklPos> CLiang::GetOutlinePoints() const
{
    const double w = GetWidth();
    const double h = GetHeight();
    // Both directions come from the box's corners, so the section follows a rotated box.
    const double right = PosAngle(topLeft, topRight);
    const double down = PosAngle(topLeft, bottomLeft);
    const double t = std::fabs(slabThickness);
    const double bw = webWidth;
    switch (beamKind) {
    case BeamT: {
        // Measured right and down from the top left, a box of 1000 by 600 with slab 180 and web
        // 300 gives p1 (0,180), p2 (350,180), p3 (350,600), p4 (650,600), p5 (650,180) and p6
        // (1000,180). The negative distance for p5 leads back up.
        const CVklPos p1 = PolarPos(topLeft, t, down);
        const CVklPos p2 = PolarPos(p1, (w - bw) * 0.5, right);
        const CVklPos p3 = PolarPos(p2, h - t, down);
        const CVklPos p4 = PolarPos(p3, bw, right);
        const CVklPos p5 = PolarPos(p4, -(h - t), down);
        const CVklPos p6 = PolarPos(p5, (w - bw) * 0.5, right);
        return {topLeft, p1, p2, p3, p4, p5, p6, topRight};
    }
    case BeamEdge: {
        // With the same sizes p1 is (0,180), p2 (700,180) and p3 (700,600). The point below the
        // top right corner lies on the straight right side and adds nothing to the shape; it is
        // there as a handle for moving that side.
        const CVklPos p1 = PolarPos(topLeft, t, down);
        const CVklPos p2 = PolarPos(p1, std::fabs(w - bw), right);
        const CVklPos p3 = PolarPos(p2, h - t, down);
        return {topLeft, p1, p2, p3, bottomRight, PolarPos(topRight, slabThickness, down), topRight};
    }
    case BeamIndependent:
        return {topLeft, bottomLeft, bottomRight, topRight};
    default:
        return {};
    }
}

std::unique_ptr<CPolygon> CLiang::MakeOutlinePolygon() const
{
    auto polygon = std::make_unique<CPolygon>(GetOutlinePoints());
    polygon->AssignStyle(*this);
    return polygon;
}

// The tables are static, so the returned span stays valid after the call. The web's top corners
// come first for a T-beam: when the web is as wide as the box, p1 and p2 coincide and the drag
// edits the section.
std::span<const CLiang::DragRule> CLiang::DragRules() const
{
    // T-beam: p2 and p5 are the web's top corners, p3 and p4 its bottom
    // corners. Edge beam: p2 and p3 are the web's left corners, p5 lies on
    // the right side.
    static constexpr DragRule TBeamRules[] = {{2, SectionDrag::Section},  {5, SectionDrag::Section},
                                              {1, SectionDrag::LeftSide}, {6, SectionDrag::RightSide},
                                              {3, SectionDrag::Bottom},   {4, SectionDrag::Bottom}};
    // Here the left side comes first, so with a web as wide as the box the shared point moves the
    // side instead.
    static constexpr DragRule EdgeBeamRules[] = {
        {1, SectionDrag::LeftSide}, {5, SectionDrag::RightSide}, {2, SectionDrag::Section}, {3, SectionDrag::Bottom}};
    if (beamKind == BeamT)
        return TBeamRules;
    if (beamKind == BeamEdge)
        return EdgeBeamRules;
    // An independent beam (or an unknown kind) drags like its box.
    return {};
}

void CLiang::ApplyDrag(SectionDrag drag, const CVklPos& to)
{
    switch (drag) {
    case SectionDrag::Section: {
        const double h = GetHeight();
        // One drag sets both values, each capped by the box. In a box of 1000 by 600, a point 200
        // below the top and 250 from the centre line gives a T-beam a slab of 200 and a web of
        // 500; 600 from the centre line would give 1200 and is cut to 1000.
        slabThickness = std::min(vkl::LineDistance({topLeft, topRight}, to), h);
        // A T-beam's web stays centred, so the point sets half its width; an
        // edge beam's web stands on the right side.
        const double web =
            beamKind == BeamT
                ? 2.0 * vkl::LineDistance({(topLeft + topRight) * 0.5, (bottomLeft + bottomRight) * 0.5}, to)
                : vkl::LineDistance({topRight, bottomRight}, to);
        webWidth = std::min(web, GetWidth());
        break;
    }
    // Side drags change the box alone. Widening a T-beam from 1000 to 1200 with a web of 300 lets
    // the slab's overhangs grow from 350 to 450 each.
    case SectionDrag::LeftSide:
        MoveSideThrough(topLeft, bottomLeft, to);
        break;
    case SectionDrag::RightSide:
        MoveSideThrough(topRight, bottomRight, to);
        break;
    // The slab keeps its thickness and the web takes up the change: with a slab of 180, a height
    // going from 600 to 700 deepens the web from 420 to 520.
    case SectionDrag::Bottom:
        MoveSideThrough(bottomLeft, bottomRight, to);
        break;
    }
}
