/*
 * Reads the old font layout field by field in stored order, testing the stream before a face name,
 * size or edit control font is applied.
 */
#include "entities/core/OldRecordFields.h"

#include "foundation/io/ComponentStream.h"
#include "foundation/io/StreamIO.h"
#include "foundation/base/TextCodec.h"

#include <cstdint>

namespace {

// The stored size that announces a streamed edit control.
constexpr std::int32_t EditControlFollows = -1;

} // namespace

QByteArray ReadNarrowString(vkl::FileStream* stream)
{
    return TStreamIO().ReadString(stream);
}

void ReadOldFontRecord(vkl::FileStream* stream, vkl::PlatformFont& font)
{
    vkl::ReadValue(stream, font.color);
    const QByteArray face = ReadNarrowString(stream);
    if (!vkl::StreamFailed(stream))
        font.name = StrToWStr(face);
    // Starts at −2, which is neither a size nor the marker.
    std::int32_t size = EditControlFollows - 1;
    vkl::ReadValue(stream, size);
    if (vkl::StreamFailed(stream))
        return;
    if (size >= 0) {
        font.size = size;
        return;
    }
    // Nothing more is read after another negative size, so only the colour and name have been
    // applied.
    if (size != EditControlFollows)
        return;
    const QByteArray control = ReadNarrowString(stream);
    if (!vkl::StreamFailed(stream) && !control.isEmpty())
        vkl::ReadEditFontFromComponentStream(control, font);
}
