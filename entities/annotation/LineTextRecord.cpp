/*
 * Stores a line, a size and a text as one marked record, written and read in the same order.
 */
#include "entities/annotation/LineTextRecord.h"

#include "foundation/io/FileStream.h"
#include "foundation/io/StreamIO.h"

namespace {

constexpr std::int32_t LineTextMarker = 0;

} // namespace

namespace vkl {

void WriteLineTextRecord(const CLine& line, double size, const CRText& text, vkl::FileStream* stream)
{
    vkl::WriteValue(stream, LineTextMarker);
    // The qualified call prevents virtual dispatch: a CZhouXian passed as the line would otherwise
    // enter its own SaveToStream, which calls this function again without end.
    line.CLine::SaveToStream(stream);
    vkl::WriteValue(stream, size);
    text.SaveToStream(stream);
}

void ReadLineTextRecord(CLine& line, double& size, CRText& text, vkl::FileStream* stream)
{
    std::int32_t marker = LineTextMarker;
    vkl::ReadValue(stream, marker);
    if (vkl::StreamFailed(stream))
        return;
    if (marker != LineTextMarker) {
        vkl::FailStream(stream);
        return;
    }
    line.CLine::LoadFromStream(stream);
    vkl::ReadValue(stream, size);
    text.LoadFromStream(stream);
}

} // namespace vkl
