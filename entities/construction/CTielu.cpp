// CTielu: construction, the black and white sections of the band, their
// drawing and the stored record.
#include "entities/construction/CTielu.h"

#include "entities/core/CPolygon.h"
#include "entities/core/EntityListHelpers.h"
#include "entities/core/EntityTypes.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/io/FileStream.h"
#include "foundation/io/StreamIO.h"

#include <cmath>

namespace {

constexpr std::int32_t TieluMarker = -1;
constexpr double DefaultTrackWidth = 1.5;
constexpr double DefaultSectionLength = 6.0;
// Tolerance of the walk along a segment (world mm): a section that ends this
// close to the segment's end is its last one.
constexpr double SectionEndTolerance = 1e-6;
constexpr std::int32_t Black = 0x000000;
constexpr std::int32_t White = 0xFFFFFF;

// The sections between one segment A0–A1 of the first outline and the
// segment B0–B1 of the second, appended to `out`.
void AddSegmentSections(const CVklPos& a0, const CVklPos& a1, const CVklPos& b0, const CVklPos& b1, double length,
                        std::vector<CTielu::Section>& out)
{
    const double len = PosDistance(a0, a1);
    // A section length that is not positive would never reach the end, and
    // one so short that the segment needs too many sections draws none.
    if (!(length > 0.0) || !std::isfinite(length) || len / length > CTielu::MaxSectionsPerSegment)
        return;
    const double alpha = PosAngle(a0, a1);
    CVklPos a = a0;
    CVklPos b = b0;
    bool black = true;
    // The count is bounded as well: far from the origin a short step may
    // not move a point at all.
    for (std::int64_t n = 0; n <= CTielu::MaxSectionsPerSegment && PosDistance(a, a0) < len - SectionEndTolerance;
         ++n) {
        CVklPos aNext = PolarPos(a, length, alpha);
        CVklPos bNext = PolarPos(b, length, alpha);
        if (PosDistance(aNext, a0) > len + SectionEndTolerance) {
            aNext = a1;
            bNext = b1;
        }
        out.push_back({{a, aNext, bNext, b}, black});
        a = aNext;
        b = bNext;
        black = !black;
    }
}

} // namespace

CTielu::CTielu()
{
    CTielu::InitDefaults();
}

CTielu::CTielu(const std::vector<CVklPos>& points) : CTielu()
{
    vertices = points;
}

CTielu::CTielu(const CTielu& other) : CDBbreakLine(other), sectionLength(other.sectionLength)
{
    typeCode = vkl::TypeTielu;
}

CTielu::~CTielu() = default;

std::vector<CTielu::Section> CTielu::GetSections() const
{
    std::vector<Section> sections;
    const std::vector<CVklPos> centre = RemoveDuplicatePos(vertices);
    std::vector<CVklPos> first;
    std::vector<CVklPos> second;
    OffsetPointList(centre, first, second, spacing, closed);
    if (first.size() < 2 || second.size() != first.size())
        return sections;
    // Segment i of one outline and segment i of the other border the same
    // stretch of the track; every segment starts again with black.
    for (std::size_t i = 0; i + 1 < first.size(); ++i)
        AddSegmentSections(first[i], first[i + 1], second[i], second[i + 1], sectionLength, sections);
    return sections;
}

std::unique_ptr<CEntity> CTielu::Clone() const
{
    return std::make_unique<CTielu>(*this);
}

void CTielu::InitDefaults()
{
    CDBbreakLine::InitDefaults();
    typeCode = vkl::TypeTielu;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeTielu);
    spacing = DefaultTrackWidth;
    closed = false;
    startCap = false;
    endCap = false;
    sectionLength = DefaultSectionLength;
}

void CTielu::Draw(const CVklDrawMode& dm)
{
    // Each section is a temporary polygon filled solid in black or white
    // with the polygon's own default outline; the railway's pen and fill
    // take no part.
    for (const Section& section : GetSections()) {
        CPolygon part(std::vector<CVklPos>(section.corners.begin(), section.corners.end()));
        part.SetFillStyle(vkl::FillStyleSolid);
        part.SetFillColor(section.black ? Black : White);
        part.Draw(dm);
    }
}

void CTielu::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteValue(stream, TieluMarker);
    CDBbreakLine::SaveToStream(stream);
    vkl::WriteValue(stream, sectionLength);
}

void CTielu::LoadFromStream(vkl::FileStream* stream)
{
    std::int32_t marker = TieluMarker;
    vkl::ReadValue(stream, marker);
    // No unmarked layout exists: a record with a marker of 0 or more was
    // not written by this program and cannot be passed over, so it fails
    // the stream.
    if (marker >= 0) {
        vkl::FailStream(stream);
        return;
    }
    CDBbreakLine::LoadFromStream(stream);
    vkl::ReadFinite(stream, sectionLength);
}
