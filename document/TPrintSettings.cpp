/*
 * Stores the paper choice behind a marker and reads it back in the same order: marker, paper
 * number, orientation, name.
 */
#include "document/TPrintSettings.h"

#include "foundation/io/FileStream.h"
#include "foundation/io/StreamIO.h"

void TPrintSettings::Set(std::int32_t code, std::int32_t orient, const QString& name)
{
    paperCode = code;
    orientation = orient;
    paperName = name;
}

void TPrintSettings::SaveToStream(vkl::FileStream* handle) const
{
    vkl::WriteValue<std::int32_t>(handle, 0);
    vkl::WriteValue(handle, paperCode);
    vkl::WriteValue(handle, orientation);
    TStreamIO().WriteWString(handle, paperName);
}

void TPrintSettings::LoadFromStream(vkl::FileStream* handle)
{
    // A stream that has ended reads no marker: the preset ends the record.
    std::int32_t marker = -1;
    vkl::ReadValue(handle, marker);
    if (vkl::StreamFailed(handle) || marker < 0)
        return;
    // Locals take the three fields, so a cut in any of them leaves the old choice whole. Set then
    // replaces all three together, and a paper number never stands beside another paper's name.
    std::int32_t code = paperCode;
    std::int32_t orient = orientation;
    vkl::ReadValue(handle, code);
    vkl::ReadValue(handle, orient);
    QString name = TStreamIO().ReadWString(handle);
    if (vkl::StreamFailed(handle))
        return;
    Set(code, orient, name);
}
