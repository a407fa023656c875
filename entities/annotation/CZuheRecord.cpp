// The group's class record: marker -2, the style record, the legend place and
// the members as a list of mixed entities; the older layouts (-1 and
// unmarked) hold a rectangle record in place of the style record.
#include "entities/annotation/CZuhe.h"

#include "entities/core/EntityListIO.h"

#include "foundation/io/StreamIO.h"

namespace {

constexpr std::int32_t GroupMarker = -2;
constexpr std::int32_t GroupMarkerOnRectangle = -1;

} // namespace

void CZuhe::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteValue(stream, GroupMarker);
    CEntity::SaveToStream(stream);
    vkl::WriteValue(stream, legendIndex);
    vkl::WriteEntityList(stream, members);
}

void CZuhe::LoadFromStream(vkl::FileStream* stream)
{
    std::int32_t marker = GroupMarker;
    vkl::ReadValue(stream, marker);
    if (vkl::StreamFailed(stream))
        return;
    if (marker <= GroupMarker) {
        CEntity::LoadFromStream(stream);
    } else {
        // The older layouts began with a whole rectangle record (with its own
        // marker, or none when the group had none either): only its style
        // counts, its corners are dropped.
        if (marker != GroupMarkerOnRectangle)
            FileIOTable.FileSeek(stream, -4, 1);
        CRectangle base;
        base.LoadFromStream(stream);
        AssignStyle(base);
    }
    vkl::ReadValue(stream, legendIndex);
    std::int32_t count = 0;
    vkl::ReadValue(stream, count);
    // Members are appended to those the group has; a count below 1 holds none.
    if (vkl::StreamFailed(stream) || count < 1)
        return;
    vkl::ReadEntityEntries(stream, count, members);
}
