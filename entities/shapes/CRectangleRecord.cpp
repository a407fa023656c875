// The rectangle's class record: marker −1, the style record, the four
// corners in storage order. The ellipse stores exactly this record, and the
// box classes that add fields write it first.
#include "entities/shapes/CRectangle.h"

#include "foundation/io/StreamIO.h"

namespace {

constexpr std::int32_t RectangleMarker = -1;

} // namespace

void CRectangle::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteValue(stream, RectangleMarker);
    CEntity::SaveToStream(stream);
    WritePos(topLeft, stream);
    WritePos(bottomRight, stream);
    WritePos(bottomLeft, stream);
    WritePos(topRight, stream);
}

void CRectangle::LoadFromStream(vkl::FileStream* stream)
{
    std::int32_t marker = RectangleMarker;
    vkl::ReadValue(stream, marker);
    // A first word of 0 or more starts an older record without marker.
    if (marker >= 0)
        FileIOTable.FileSeek(stream, -4, 1);
    CEntity::LoadFromStream(stream);
    ReadPos(topLeft, stream);
    ReadPos(bottomRight, stream);
    ReadPos(bottomLeft, stream);
    ReadPos(topRight, stream);
}
