#include "entities/construction/SymbolRecord.h"

#include "foundation/io/FileStream.h"
#include "foundation/io/StreamIO.h"

namespace vkl {

void WriteSymbolMarker(FileStream* stream)
{
    WriteValue(stream, SymbolRecordMarker);
}

bool ReadSymbolMarker(FileStream* stream)
{
    // Preset to a marker the symbols never write, so that a record cut short
    // before its marker counts as unreadable too.
    std::int32_t marker = -1;
    ReadValue(stream, marker);
    if (marker == SymbolRecordMarker && !StreamFailed(stream))
        return true;
    FailStream(stream);
    return false;
}

} // namespace vkl
