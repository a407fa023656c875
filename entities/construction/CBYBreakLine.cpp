// CBYBreakLine: construction, comparison, the ticks and end figures, drawing
// and the stored record with its older layouts.
#include "entities/construction/CBYBreakLine.h"

#include "entities/construction/SymbolParts.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityListIO.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CRectangle.h"

#include "foundation/base/Numbers.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/io/FileStream.h"
#include "foundation/io/StreamIO.h"

#include <cmath>

namespace {

constexpr std::int32_t EdgeLineMarker = -2;
// Doubles are equal to 8 decimals.
constexpr int EqualDecimals = 8;
// The drawing modes in which the line shows only its vertex grips.
constexpr std::int32_t GripModeA = 1;
constexpr std::int32_t GripModeB = 4;

// The end rectangle of width w (along the line) and height h (across it) at
// the end point E, lying on the side away from `toward`.
std::unique_ptr<CRectangle> EndFigure(const CVklPos& e, const CVklPos& toward, double w, double h)
{
    auto box = std::make_unique<CRectangle>(e.x - w, e.y + h * 0.5, e.x, e.y - h * 0.5);
    box->Rotate(e, PosAngle(e, toward));
    return box;
}

} // namespace

CBYBreakLine::CBYBreakLine()
{
    CBYBreakLine::InitDefaults();
}

CBYBreakLine::CBYBreakLine(const std::vector<CVklPos>& points) : CBYBreakLine()
{
    vertices = points;
}

CBYBreakLine::CBYBreakLine(const CBYBreakLine& other)
    : CBreakLine(other), interval(other.interval), tickLength1(other.tickLength1), reserved1(other.reserved1),
      tickLength2(other.tickLength2), reserved2(other.reserved2), tickAngle(other.tickAngle),
      endFigures(other.endFigures), startFigureWidth(other.startFigureWidth),
      startFigureHeight(other.startFigureHeight), endFigureWidth(other.endFigureWidth),
      endFigureHeight(other.endFigureHeight)
{
    typeCode = vkl::TypeBYBreakLine;
}

CBYBreakLine::~CBYBreakLine() = default;

std::vector<CBYBreakLine::Tick> CBYBreakLine::SegmentTicks(const CVklPos& s, const CVklPos& t) const
{
    std::vector<Tick> ticks;
    const double a = interval;
    const double length = PosDistance(s, t);
    // An interval that is not positive would never reach the end, and one so
    // short that the segment needs too many ticks draws none.
    if (!(a > 0.0) || !std::isfinite(a) || length / a > MaxTicksPerSegment)
        return ticks;
    const double theta = PosAngle(s, t);
    const auto tickAt = [&](double distance, double tickLength) {
        const CVklPos base = PolarPos(s, distance, theta);
        ticks.push_back({base, PolarPos(base, tickLength, theta + tickAngle)});
    };
    for (std::int64_t k = 0;; k += 2) {
        const double b = a * static_cast<double>(k + 1);
        if (!(length - a > b))
            break;
        tickAt(b, tickLength1);
        if (length - a > b + a)
            tickAt(b + a, tickLength2);
    }
    return ticks;
}

void CBYBreakLine::BuildParts(vkl::EntityList& segments, vkl::EntityList& figures) const
{
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        const CVklPos& s = vertices[i];
        const CVklPos& t = vertices[i + 1];
        vkl::AddPart(segments, std::make_unique<CLine>(s, t), *this);
        for (const Tick& tick : SegmentTicks(s, t)) {
            // A tick without length is not drawn at all.
            if (!SamePos(tick.base, tick.end))
                vkl::AddPart(segments, std::make_unique<CLine>(tick.base, tick.end), *this);
        }
    }
    if (vertices.size() < 2)
        return;
    if (endFigures == FiguresBothEnds || endFigures == FiguresFirstEnd)
        vkl::AddPart(figures, EndFigure(vertices[0], vertices[1], startFigureWidth, startFigureHeight), *this);
    if (endFigures == FiguresBothEnds || endFigures == FiguresLastEnd) {
        const std::size_t n = vertices.size();
        vkl::AddPart(figures, EndFigure(vertices[n - 1], vertices[n - 2], endFigureWidth, endFigureHeight), *this);
    }
}

std::unique_ptr<CEntity> CBYBreakLine::Clone() const
{
    return std::make_unique<CBYBreakLine>(*this);
}

bool CBYBreakLine::IsEqual(const CEntity& other) const
{
    if (!CBreakLine::IsEqual(other))
        return false;
    const auto* edge = dynamic_cast<const CBYBreakLine*>(&other);
    if (!edge)
        return false;
    const auto same = [](double a, double b) { return SameDouble(a, b, EqualDecimals); };
    return same(interval, edge->interval) && same(tickAngle, edge->tickAngle) && same(tickLength1, edge->tickLength1) &&
           same(reserved1, edge->reserved1) && same(tickLength2, edge->tickLength2) &&
           same(reserved2, edge->reserved2) && endFigures == edge->endFigures &&
           same(startFigureHeight, edge->startFigureHeight) && same(startFigureWidth, edge->startFigureWidth) &&
           same(endFigureHeight, edge->endFigureHeight) && same(endFigureWidth, edge->endFigureWidth);
}

void CBYBreakLine::InitDefaults()
{
    CBreakLine::InitDefaults();
    typeCode = vkl::TypeBYBreakLine;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeBYBreakLine);
    interval = 4.0;
    tickLength1 = 2.0;
    reserved1 = 0.0;
    tickLength2 = 2.0;
    reserved2 = 0.0;
    tickAngle = Pi * 0.5;
    endFigures = FiguresBothEnds;
    startFigureWidth = 1.0;
    startFigureHeight = 4.0;
    endFigureWidth = 1.0;
    endFigureHeight = 4.0;
}

void CBYBreakLine::Draw(const CVklDrawMode& dm)
{
    if (dm.mode == GripModeA || dm.mode == GripModeB) {
        for (const CVklPos& v : vertices)
            DrawGripSquare(v, dm);
        return;
    }
    if (dm.mode != DrawModeOrdinary && dm.mode != DrawModeGuide)
        return;
    vkl::EntityList segments;
    vkl::EntityList figures;
    BuildParts(segments, figures);
    vkl::DrawParts(segments, dm);
    // The end figures are always drawn in the ordinary mode.
    CVklDrawMode ordinary = dm;
    ordinary.mode = DrawModeOrdinary;
    vkl::DrawParts(figures, ordinary);
}

void CBYBreakLine::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteValue(stream, EdgeLineMarker);
    CBreakLine::SaveToStream(stream);
    for (const double value : {interval, tickLength1, reserved1, tickLength2, reserved2, tickAngle})
        vkl::WriteValue(stream, value);
    // Two doubles that no version uses.
    vkl::WriteValue(stream, 0.0);
    vkl::WriteValue(stream, 0.0);
    vkl::WriteValue(stream, endFigures);
    for (const double value : {startFigureWidth, startFigureHeight, endFigureWidth, endFigureHeight})
        vkl::WriteValue(stream, value);
}

void CBYBreakLine::SkipEmbeddedFigure(vkl::FileStream* stream, double& width, double& height)
{
    std::int32_t code = 0;
    vkl::ReadValue(stream, code);
    // A code of 0 or less announces no entity and no size.
    if (vkl::StreamFailed(stream) || code <= 0)
        return;
    // The entity is read as a one-entry list (type code and record, nesting
    // limited) and dropped; a code that names no class cannot be passed over
    // and fails the stream.
    FileIOTable.FileSeek(stream, -4, 1);
    vkl::EntityList dropped;
    if (!vkl::ReadEntityEntries(stream, 1, dropped))
        return;
    vkl::ReadFinite(stream, width);
    vkl::ReadFinite(stream, height);
}

void CBYBreakLine::LoadFromStream(vkl::FileStream* stream)
{
    std::int32_t marker = EdgeLineMarker;
    vkl::ReadValue(stream, marker);
    // The oldest layout has no marker: the word belongs to the polyline record.
    if (marker >= 0)
        FileIOTable.FileSeek(stream, -4, 1);
    CBreakLine::LoadFromStream(stream);
    for (double* value : {&interval, &tickLength1, &reserved1, &tickLength2, &reserved2, &tickAngle})
        vkl::ReadFinite(stream, *value);
    double unused = 0.0;
    vkl::ReadValue(stream, unused);
    vkl::ReadValue(stream, unused);
    vkl::ReadValue(stream, endFigures);
    if (marker == -1 || marker >= 0) {
        SkipEmbeddedFigure(stream, startFigureWidth, startFigureHeight);
        SkipEmbeddedFigure(stream, endFigureWidth, endFigureHeight);
        return;
    }
    for (double* value : {&startFigureWidth, &startFigureHeight, &endFigureWidth, &endFigureHeight})
        vkl::ReadFinite(stream, *value);
}
