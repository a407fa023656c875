// CBreakLine: the stored record (marker −1, the style record, the vertex
// count and the vertices) and the reader of the older record without marker.
#include "entities/core/CBreakLine.h"

#include "foundation/io/FileStream.h"
#include "foundation/io/StreamIO.h"

namespace {

constexpr std::int32_t BreakLineMarker = -1;
// Bytes of one stored vertex: x and y as doubles.
constexpr std::int64_t StoredVertexBytes = 16;

} // namespace

void CBreakLine::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteValue(stream, BreakLineMarker);
    CEntity::SaveToStream(stream);
    vkl::WriteValue(stream, GetPointCount());
    for (std::size_t i = 0; i < static_cast<std::size_t>(GetPointCount()); ++i)
        WritePos(vertices[i], stream);
}

void CBreakLine::LoadFromStream(vkl::FileStream* stream)
{
    std::int32_t marker = BreakLineMarker;
    vkl::ReadValue(stream, marker);
    // A first word of 0 or more belongs to an older record without marker:
    // it is the start of the style record.
    if (marker >= 0)
        FileIOTable.FileSeek(stream, -4, 1);
    CEntity::LoadFromStream(stream);
    std::int32_t count = 0;
    vkl::ReadValue(stream, count);
    vertices.clear();
    // A count that the remaining bytes cannot hold is damage: the stream
    // fails and nothing is allocated for it.
    if (!vkl::CountFits(stream, count, StoredVertexBytes))
        return;
    vertices.resize(static_cast<std::size_t>(count));
    for (CVklPos& v : vertices)
        ReadPos(v, stream);
}
