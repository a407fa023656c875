// CArrowLine: the stored record and its older layouts.
//
// The current record (marker -3) stores the label as a multi-line text and
// both measured points. The older ones store the label as a slanted text:
// -2 (and any other negative marker) with both measured points, -1 with the
// first only, and the oldest layout (no marker) with none.
#include "entities/annotation/CArrowLine.h"

#include "entities/shapes/CRText.h"

#include "foundation/io/FileStream.h"
#include "foundation/io/StreamIO.h"

namespace {

constexpr std::int32_t ArrowLineMarker = -3;
// The layout whose second measured point is not stored.
constexpr std::int32_t FirstPointOnlyMarker = -1;

} // namespace

void CArrowLine::WriteOwnFields(vkl::FileStream* stream) const
{
    vkl::WriteValue(stream, arrowPosition);
    vkl::WriteValue(stream, arrowAngle);
    vkl::WriteValue(stream, arrowLength);
    vkl::WriteFlag(stream, arrowFilled);
    vkl::WriteFlag(stream, arrowClosed);
    vkl::WriteFlag(stream, extensionLines);
    vkl::WriteValue(stream, extensionOvershoot1);
    vkl::WriteValue(stream, extensionOvershoot2);
    vkl::WriteFlag(stream, obliqueTicks);
    vkl::WriteValue(stream, obliqueLength1);
    vkl::WriteValue(stream, obliqueLength2);
    vkl::WriteValue(stream, obliqueAngle);
    vkl::WriteFlag(stream, endDots);
    vkl::WriteValue(stream, dotRadius);
    vkl::WriteFlag(stream, autoLabel);
    vkl::WriteValue(stream, labelMode);
}

// Sizes and angles that are not finite numbers (damage) keep their values,
// so that what is read compares equal to its copies and is written back as
// it was read.
void CArrowLine::ReadOwnFields(vkl::FileStream* stream)
{
    vkl::ReadValue(stream, arrowPosition);
    vkl::ReadFinite(stream, arrowAngle);
    vkl::ReadFinite(stream, arrowLength);
    vkl::ReadFlag(stream, arrowFilled);
    vkl::ReadFlag(stream, arrowClosed);
    vkl::ReadFlag(stream, extensionLines);
    vkl::ReadFinite(stream, extensionOvershoot1);
    vkl::ReadFinite(stream, extensionOvershoot2);
    vkl::ReadFlag(stream, obliqueTicks);
    vkl::ReadFinite(stream, obliqueLength1);
    vkl::ReadFinite(stream, obliqueLength2);
    vkl::ReadFinite(stream, obliqueAngle);
    vkl::ReadFlag(stream, endDots);
    vkl::ReadFinite(stream, dotRadius);
    vkl::ReadFlag(stream, autoLabel);
    vkl::ReadValue(stream, labelMode);
}

void CArrowLine::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteValue(stream, ArrowLineMarker);
    CLine::SaveToStream(stream);
    WriteOwnFields(stream);
    label.SaveToStream(stream);
    WritePos(measurePoint1, stream);
    WritePos(measurePoint2, stream);
}

void CArrowLine::LoadFromStream(vkl::FileStream* stream)
{
    std::int32_t marker = ArrowLineMarker;
    vkl::ReadValue(stream, marker);
    if (vkl::StreamFailed(stream))
        return;
    // A first word of 0 or more belongs to the oldest record, which has no
    // marker and no measured points.
    if (marker >= 0)
        FileIOTable.FileSeek(stream, -4, 1);
    CLine::LoadFromStream(stream);
    ReadOwnFields(stream);
    if (marker == ArrowLineMarker) {
        label.LoadFromStream(stream);
        ReadPos(measurePoint1, stream);
        ReadPos(measurePoint2, stream);
        return;
    }
    CRText slanted;
    slanted.LoadFromStream(stream);
    if (!vkl::StreamFailed(stream))
        slanted.CopyToMText(label);
    if (marker >= 0)
        return;
    ReadPos(measurePoint1, stream);
    if (marker == FirstPointOnlyMarker)
        measurePoint2 = PolarPos(measurePoint1, GetLength(), GetAngle());
    else
        ReadPos(measurePoint2, stream);
}
