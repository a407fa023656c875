// CDBbreakLine: construction and copying, drawing of the outlines, caps and
// band, scaling of the spacing and the stored record.
#include "entities/core/CDBbreakLine.h"

#include "entities/core/CPolygon.h"
#include "entities/core/EntityListHelpers.h"
#include "entities/core/EntityTypes.h"
#include "entities/core/PolylineGeometry.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/io/FileStream.h"
#include "foundation/io/StreamIO.h"

#include <algorithm>
#include <cmath>

namespace {

// A negative marker cannot be mistaken for the first word of the unmarked record, which
// LoadFromStream expects to be 0 or more. Every negative marker is followed by the closed and
// start-cap flags; -2 or lower adds the end-cap flag. A new layout therefore needs a lower number.
constexpr std::int32_t DBbreakLineMarker = -2;
// Spacings smaller than this draw the centre line alone (world mm).
constexpr double ZeroSpacing = 1e-9;

void DrawStyledLine(const CEntity& style, const CVklDrawMode& dm, const CVklPos& a, const CVklPos& b)
{
    CLine line(a, b);
    line.AssignStyle(style);
    line.Draw(dm);
}

void DrawStyledPolyline(const CEntity& style, const CVklDrawMode& dm, const std::vector<CVklPos>& points)
{
    CBreakLine outline(points);
    outline.AssignStyle(style);
    outline.Draw(dm);
}

void FillStyledPolygon(const CEntity& style, const CVklDrawMode& dm, const std::vector<CVklPos>& points)
{
    CPolygon band(points);
    band.AssignStyle(style);
    // Only the temporary polygon loses its pen, so the fill leaves no line along the seams and the
    // entity keeps its own outline style.
    band.ClearOutline();
    band.Draw(dm);
}

} // namespace

CDBbreakLine::CDBbreakLine()
{
    CDBbreakLine::InitDefaults();
}

CDBbreakLine::CDBbreakLine(const std::vector<CVklPos>& points) : CDBbreakLine()
{
    // The delegated constructor has already run InitDefaults, so the defaults cannot overwrite
    // these points.
    vertices = points;
}

CDBbreakLine::CDBbreakLine(const CDBbreakLine& other)
    : CBreakLine(other), spacing(other.spacing), closed(other.closed), startCap(other.startCap), endCap(other.endCap)
{
    // The polyline's copy constructor sets its own type code, so this class's code has to be
    // written after it.
    typeCode = vkl::TypeDBbreakLine;
}

CDBbreakLine::~CDBbreakLine() = default;

void CDBbreakLine::GetEndCaps(bool& start, bool& end) const
{
    start = startCap;
    end = endCap;
}

void CDBbreakLine::SetEndCaps(bool start, bool end)
{
    startCap = start;
    endCap = end;
}

void CDBbreakLine::GetSideOutlines(std::vector<CVklPos>& a, std::vector<CVklPos>& b) const
{
    a.clear();
    b.clear();
    OffsetPointList(vertices, a, b, spacing, closed);
    // If one side is missing the other is dropped too. Callers pair a and b point by point and may
    // treat either one being empty as no outline.
    if (a.empty() || b.empty()) {
        a.clear();
        b.clear();
    }
}

std::unique_ptr<CEntity> CDBbreakLine::Clone() const
{
    return std::make_unique<CDBbreakLine>(*this);
}

bool CDBbreakLine::IsEqual(const CEntity& other) const
{
    if (!CBreakLine::IsEqual(other))
        return false;
    // The type code compared by the base is plain data that SetType can change, so the cast
    // confirms the real class before its fields are read.
    const auto* band = dynamic_cast<const CDBbreakLine*>(&other);
    return band && std::fabs(band->spacing - spacing) <= ZeroSpacing && band->closed == closed &&
           band->startCap == startCap && band->endCap == endCap;
}

void CDBbreakLine::InitDefaults()
{
    // The base goes first because it writes the polyline's type code and name, which the next
    // lines replace.
    CBreakLine::InitDefaults();
    typeCode = vkl::TypeDBbreakLine;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeDBbreakLine);
    spacing = 2.0;
    closed = false;
    startCap = true;
    endCap = true;
}

void CDBbreakLine::FillBand(const CVklDrawMode& dm) const
{
    std::vector<CVklPos> a;
    std::vector<CVklPos> b;
    GetSideOutlines(a, b);
    if (a.empty() || b.empty())
        return;
    std::vector<CVklPos> band = a;
    // The second side is added backwards so the points run round the band. For three vertices the
    // order is a0, a1, a2, b2, b1, b0; in forward order the polygon would cross itself.
    band.insert(band.end(), b.rbegin(), b.rend());
    FillStyledPolygon(*this, dm, band);
    // The band stops at the last vertex, so a closed line needs this quadrilateral to fill the
    // stretch back to the first.
    if (closed)
        FillStyledPolygon(*this, dm, {a.front(), a.back(), b.back(), b.front()});
}

void CDBbreakLine::Draw(const CVklDrawMode& dm)
{
    if (std::fabs(spacing) < ZeroSpacing) {
        CBreakLine::Draw(dm);
        return;
    }
    // The fill comes first so that the outlines are painted over it; guide drawing shows lines
    // only.
    if (dm.mode != DrawModeGuide)
        FillBand(dm);
    std::vector<CVklPos> a;
    std::vector<CVklPos> b;
    GetSideOutlines(a, b);
    if (a.empty() || b.empty())
        return;
    DrawStyledPolyline(*this, dm, a);
    DrawStyledPolyline(*this, dm, b);
    if (closed) {
        DrawStyledLine(*this, dm, a.front(), a.back());
        DrawStyledLine(*this, dm, b.front(), b.back());
        return;
    }
    if (startCap)
        DrawStyledLine(*this, dm, a.front(), b.front());
    // The index picks the partner of a's last point, so b must hold at least as many points as a.
    if (endCap)
        DrawStyledLine(*this, dm, a.back(), b[a.size() - 1]);
}

void CDBbreakLine::Scale(const CVklPos& centre, double factorX, double factorY)
{
    CBreakLine::Scale(centre, factorX, factorY);
    // Factors 2 and 3 turn a spacing of 2 into 5; equal factors scale it exactly like the centre
    // line.
    spacing = (factorX + factorY) * spacing * 0.5;
}

bool CDBbreakLine::AddPoint(const CVklDrawMode& dm, CVklPos& point)
{
    if (!closed)
        return CBreakLine::AddPoint(dm, point);
    return vkl::ChainAddPoint(vertices, true, dm, point);
}

std::vector<std::unique_ptr<CEntity>> CDBbreakLine::FilletCorner(const CVklDrawMode&, const CVklPos&, const CVklPos&,
                                                                 const CVklPos&)
{
    return {};
}

void CDBbreakLine::SaveToStream(vkl::FileStream* stream) const
{
    // LoadFromStream reads these values in the same order, so both must change together.
    vkl::WriteValue(stream, DBbreakLineMarker);
    CBreakLine::SaveToStream(stream);
    vkl::WriteValue(stream, spacing);
    vkl::WriteFlag(stream, closed);
    vkl::WriteFlag(stream, startCap);
    vkl::WriteFlag(stream, endCap);
}

void CDBbreakLine::LoadFromStream(vkl::FileStream* stream)
{
    std::int32_t marker = DBbreakLineMarker;
    vkl::ReadValue(stream, marker);
    // The oldest layout has no marker: the word belongs to the polyline
    // record, and only the spacing follows it.
    if (marker >= 0)
        FileIOTable.FileSeek(stream, -4, 1);
    CBreakLine::LoadFromStream(stream);
    vkl::ReadValue(stream, spacing);
    // Zero makes Draw fall back to the centre line; a NaN would fail that test and reach the
    // offset calculation.
    if (!std::isfinite(spacing))
        spacing = 0.0;
    // Flags absent from an older record keep the values the entity had before loading.
    if (marker >= 0)
        return;
    vkl::ReadFlag(stream, closed);
    vkl::ReadFlag(stream, startCap);
    if (marker <= -2)
        vkl::ReadFlag(stream, endCap);
}
