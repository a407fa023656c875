// CArrowDBLine: the stored record. The current layout (-2) ends with the
// label map; the older one (-1) has none.
#include "entities/annotation/CArrowDBLine.h"

#include "foundation/io/FileStream.h"
#include "foundation/io/StreamIO.h"

namespace {

constexpr std::int32_t ArrowDBLineMarker = -2;
constexpr std::int32_t NoLabelsMarker = -1;
// Each map entry stores at least its segment index and its label count, and
// each label at least its record's marker.
constexpr std::int64_t MinEntryBytes = 8;
constexpr std::int64_t MinLabelBytes = 4;

} // namespace

void CArrowDBLine::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteValue(stream, ArrowDBLineMarker);
    CDBbreakLine::SaveToStream(stream);
    vkl::WriteValue(stream, arrowPosition);
    vkl::WriteValue(stream, arrowAngle);
    vkl::WriteValue(stream, arrowLength);
    vkl::WriteFlag(stream, arrowFilled);
    vkl::WriteFlag(stream, arrowClosed);
    vkl::WriteFlag(stream, singleLine);
    // A reserved word, then the entries in ascending segment order.
    vkl::WriteValue<std::int32_t>(stream, 0);
    vkl::WriteValue(stream, vkl::StoredCount(segmentLabels.size()));
    for (const auto& entry : segmentLabels) {
        vkl::WriteValue(stream, entry.first);
        const std::int32_t count = vkl::StoredCount(entry.second.size());
        vkl::WriteValue(stream, count);
        for (std::int32_t i = 0; i < count; ++i)
            entry.second[static_cast<std::size_t>(i)].SaveToStream(stream);
    }
}

void CArrowDBLine::LoadFromStream(vkl::FileStream* stream)
{
    std::int32_t marker = ArrowDBLineMarker;
    vkl::ReadValue(stream, marker);
    if (vkl::StreamFailed(stream))
        return;
    // No layout of this class begins with 0 or more: the bytes are not a wide
    // arrow's, and reading on would take the rest of them for the next entity.
    if (marker >= 0) {
        vkl::FailStream(stream);
        return;
    }
    CDBbreakLine::LoadFromStream(stream);
    vkl::ReadValue(stream, arrowPosition);
    vkl::ReadValue(stream, arrowAngle);
    vkl::ReadValue(stream, arrowLength);
    vkl::ReadFlag(stream, arrowFilled);
    vkl::ReadFlag(stream, arrowClosed);
    vkl::ReadFlag(stream, singleLine);
    if (marker != NoLabelsMarker)
        ReadLabelMap(stream);
}

void CArrowDBLine::ReadLabelMap(vkl::FileStream* stream)
{
    std::int32_t reserved = 0;
    vkl::ReadValue(stream, reserved);
    std::int32_t entries = 0;
    vkl::ReadValue(stream, entries);
    if (vkl::StreamFailed(stream))
        return;
    segmentLabels.clear();
    if (!vkl::CountFits(stream, entries, MinEntryBytes))
        return;
    for (std::int32_t e = 0; e < entries; ++e) {
        std::int32_t segment = 0;
        std::int32_t count = 0;
        vkl::ReadValue(stream, segment);
        vkl::ReadValue(stream, count);
        if (vkl::StreamFailed(stream) || !vkl::CountFits(stream, count, MinLabelBytes))
            return;
        LabelList& labels = segmentLabels[segment];
        for (std::int32_t i = 0; i < count; ++i) {
            CMText label;
            label.LoadFromStream(stream);
            if (vkl::StreamFailed(stream))
                return;
            labels.push_back(label);
        }
    }
}
