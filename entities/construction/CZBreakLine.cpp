// CZBreakLine: construction, the labelled pieces, drawing and the stored
// record.
#include "entities/construction/CZBreakLine.h"

#include "entities/construction/SymbolParts.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/io/FileStream.h"
#include "foundation/io/StreamIO.h"

#include <cmath>

namespace {

constexpr std::int32_t ZBreakLineMarker = -1;
constexpr double DefaultInterval = 15.0;
constexpr float LabelPointSize = 9.0f;
// The drawing mode in which the vertex grips are drawn with the line.
constexpr std::int32_t GripMode = 1;

} // namespace

CZBreakLine::CZBreakLine()
{
    CZBreakLine::InitDefaults();
}

CZBreakLine::CZBreakLine(const std::vector<CVklPos>& points) : CZBreakLine()
{
    vertices = points;
}

CZBreakLine::CZBreakLine(const CZBreakLine& other)
    : CBreakLine(other), labelInterval(other.labelInterval), label(other.label)
{
    typeCode = vkl::TypeZBreakLine;
}

CZBreakLine::~CZBreakLine() = default;

QString CZBreakLine::GetText() const
{
    return label.GetText();
}

void CZBreakLine::SetText(const QString& text)
{
    label.SetText(text);
}

std::int64_t CZBreakLine::LabelCount(const CVklPos& s, const CVklPos& t) const
{
    const double d = labelInterval;
    const double length = PosDistance(s, t);
    // An interval that is not positive, or one that would need too many
    // pieces, labels nothing.
    if (!(d > 0.0) || !std::isfinite(d) || length / d > MaxLabelsPerSegment)
        return 0;
    return static_cast<std::int64_t>(length / d);
}

void CZBreakLine::AddStyledLine(const CVklPos& a, const CVklPos& b, vkl::EntityList& parts) const
{
    vkl::AddPart(parts, std::make_unique<CLine>(a, b), *this);
}

void CZBreakLine::AddLabelledPiece(const CVklDrawMode& dm, const CVklPos& a, const CVklPos& b,
                                   vkl::EntityList& parts) const
{
    auto text = std::make_unique<CRText>(label);
    const double w = text->GetTextWidthDevice(dm);
    const double h = text->GetTextHeightDevice(dm);
    // The text's top edge centred on the piece, half a line above it, and
    // turned so that it reads upright.
    CVklPos first;
    CVklPos second;
    CLine::TextPlacementOn({a, b}, dm, w, h, CLine::TextCentred, first, second);
    text->SetTopLeft(first);
    text->SetTopRight(second);
    const double f = PosDistance(first, second);
    const double length = PosDistance(a, b);
    // Each line keeps (L − f) / 2 of the piece, leaving the gap f for the
    // text; a text wider than the piece leaves no line at all.
    if (length > f) {
        CLine lead(a, b);
        lead.Extend(-(length + f) * 0.5, CLine::ExtendEnd);
        AddStyledLine(lead.startPoint, lead.endPoint, parts);
    }
    parts.push_back(std::move(text));
    if (length > f) {
        CLine trail(b, a);
        trail.Extend(-(length + f) * 0.5, CLine::ExtendEnd);
        AddStyledLine(trail.startPoint, trail.endPoint, parts);
    }
}

void CZBreakLine::BuildParts(const CVklDrawMode& dm, vkl::EntityList& parts) const
{
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        const CVklPos& s = vertices[i];
        const CVklPos& t = vertices[i + 1];
        const double theta = PosAngle(s, t);
        CVklPos a = s;
        // Every segment starts its own count.
        for (std::int64_t k = LabelCount(s, t); k > 0; --k) {
            const CVklPos b = PolarPos(a, labelInterval, theta);
            AddLabelledPiece(dm, a, b, parts);
            a = b;
        }
        AddStyledLine(a, t, parts);
    }
}

std::unique_ptr<CEntity> CZBreakLine::Clone() const
{
    return std::make_unique<CZBreakLine>(*this);
}

void CZBreakLine::InitDefaults()
{
    CBreakLine::InitDefaults();
    typeCode = vkl::TypeZBreakLine;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeZBreakLine);
    labelInterval = DefaultInterval;
    label.SetText(displayName);
    TFontRec font = label.GetFont();
    font.pointSize = LabelPointSize;
    label.SetFont(font);
}

TFontRec CZBreakLine::GetFont() const
{
    return label.GetFont();
}

void CZBreakLine::SetFont(const TFontRec& font)
{
    label.SetFont(font);
}

void CZBreakLine::Draw(const CVklDrawMode& dm)
{
    // The guide mode shows the bare polyline.
    if (dm.mode == DrawModeGuide) {
        CBreakLine::Draw(dm);
        return;
    }
    vkl::EntityList parts;
    BuildParts(dm, parts);
    vkl::DrawParts(parts, dm);
    if (dm.mode == GripMode) {
        for (const CVklPos& v : vertices)
            DrawGripSquare(v, dm);
    }
}

void CZBreakLine::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteValue(stream, ZBreakLineMarker);
    CBreakLine::SaveToStream(stream);
    vkl::WriteValue(stream, labelInterval);
    label.SaveToStream(stream);
}

void CZBreakLine::LoadFromStream(vkl::FileStream* stream)
{
    std::int32_t marker = ZBreakLineMarker;
    vkl::ReadValue(stream, marker);
    // The older layout is the same without the marker.
    if (marker >= 0)
        FileIOTable.FileSeek(stream, -4, 1);
    CBreakLine::LoadFromStream(stream);
    vkl::ReadFinite(stream, labelInterval);
    label.LoadFromStream(stream);
}
