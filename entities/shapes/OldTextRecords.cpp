/*
 * Reads the older stored layouts of the two text entities into existing objects. The caller passes
 * the marker it has already taken from the stream, and its value selects the layout. Each layout
 * starts with the rectangle record, followed by the text, the old font and the flags, so the reads
 * must keep their order. Text and font are replaced only if the stream has not failed by then;
 * otherwise the object keeps what it had.
 */
#include "entities/shapes/OldTextRecords.h"

#include "entities/shapes/CMText.h"
#include "entities/shapes/CRText.h"

#include "foundation/base/TextCodec.h"
#include "foundation/io/StreamIO.h"
#include "foundation/text/PlatformFont.h"
#include "foundation/text/TFontRec.h"

namespace {

// Markers of the older multi-line layouts.
constexpr std::int32_t MTextWideLinesWithOption = -4;
constexpr std::int32_t MTextWideLines = -3;
constexpr std::int32_t MTextNarrowLinesWithScale = -2;
constexpr std::int32_t MTextNarrowLines = -1;

// A first word of 0 or more starts a record without a marker.
void StepBackOverUnmarkedStart(std::int32_t marker, vkl::FileStream* stream)
{
    // Moves back from the current position by the marker's four bytes, because the rectangle's
    // loader reads that word itself.
    if (marker >= 0)
        FileIOTable.FileSeek(stream, -4, 1);
}

// One narrow string as wide text, or nothing when the stream failed on it.
bool ReadNarrowText(vkl::FileStream* stream, QString& text)
{
    const QByteArray bytes = ReadNarrowString(stream);
    // Checked before the assignment, so a failed read leaves the caller's string alone.
    if (vkl::StreamFailed(stream))
        return false;
    text = StrToWStr(bytes);
    return true;
}

// The older font layout through a new font object, converted into the
// text's font record.
void ReadOldFont(CMText& text, vkl::FileStream* stream)
{
    // After a failure the text keeps its present font instead of taking one converted from an
    // incomplete record.
    if (vkl::StreamFailed(stream))
        return;
    vkl::PlatformFont font;
    ReadOldFontRecord(stream, font);
    FontRecFromTFont(font, text.font);
}

void ReadFlagsAndSingleLine(CMText& text, vkl::FileStream* stream)
{
    vkl::ReadValue(stream, text.layoutFlags);
    vkl::ReadValue(stream, text.singleLine);
}

void ReadWideLayout(CMText& text, std::int32_t marker, vkl::FileStream* stream)
{
    // The qualified call switches off virtual dispatch, so only the box part is read here and not
    // a whole text record.
    text.CRectangle::LoadFromStream(stream);
    vkl::ReadMTextLines(text, stream);
    ReadOldFont(text, stream);
    ReadFlagsAndSingleLine(text, stream);
    vkl::ReadValue(stream, text.scaleMode);
    if (marker == MTextWideLinesWithOption)
        vkl::ReadOptionByte(text, stream);
}

void ReadNarrowLayout(CMText& text, std::int32_t marker, vkl::FileStream* stream)
{
    text.CRectangle::LoadFromStream(stream);
    // Differs from the wide layout in the line encoding and in the scale mode, which only marker
    // −2 stores.
    ReadNarrowLines(stream, text.lines);
    ReadOldFont(text, stream);
    ReadFlagsAndSingleLine(text, stream);
    if (marker == MTextNarrowLinesWithScale)
        vkl::ReadValue(stream, text.scaleMode);
}

void ReadUnmarkedMText(CMText& text, vkl::FileStream* stream)
{
    // Unmarked records hold one string instead of a list; if read, it replaces all lines.
    text.CRectangle::LoadFromStream(stream);
    QString line;
    if (ReadNarrowText(stream, line))
        text.lines = {line};
    ReadOldFont(text, stream);
    ReadFlagsAndSingleLine(text, stream);
}

void ReadUnmarkedRText(CRText& text, vkl::FileStream* stream)
{
    text.CRectangle::LoadFromStream(stream);
    QString own;
    if (ReadNarrowText(stream, own))
        text.ownText = own;
    ReadOldFont(text, stream);
    ReadFlagsAndSingleLine(text, stream);
}

} // namespace

namespace vkl {

void ReadMTextLines(CMText& text, FileStream* stream)
{
    std::vector<QString> lines = TStreamIO().ReadWStringVector(stream);
    if (!StreamFailed(stream))
        text.lines = std::move(lines);
}

void ReadOptionByte(CMText& text, FileStream* stream)
{
    // Only the low byte is stored. It starts as the current one and is merged back under the upper
    // 24 bits: 0x1234 with a stored 0x56 becomes 0x1256.
    std::uint8_t low = static_cast<std::uint8_t>(text.optionValue & 0xFF);
    ReadValue(stream, low);
    text.optionValue = static_cast<std::int32_t>((static_cast<std::uint32_t>(text.optionValue) & ~0xFFu) | low);
}

} // namespace vkl

void ReadOldMTextRecord(CMText& text, std::int32_t marker, vkl::FileStream* stream)
{
    // Must come before any layout reader, since they expect the stream at the start of the
    // rectangle record.
    StepBackOverUnmarkedStart(marker, stream);
    if (marker >= 0)
        ReadUnmarkedMText(text, stream);
    else if (marker == MTextWideLinesWithOption || marker == MTextWideLines)
        ReadWideLayout(text, marker, stream);
    else if (marker == MTextNarrowLinesWithScale || marker == MTextNarrowLines)
        ReadNarrowLayout(text, marker, stream);
    else
        // A marker no layout of the text ever had: the record cannot be read.
        vkl::FailStream(stream);
}

void ReadOldRTextRecord(CRText& text, std::int32_t marker, vkl::FileStream* stream)
{
    StepBackOverUnmarkedStart(marker, stream);
    if (marker >= 0) {
        ReadUnmarkedRText(text, stream);
        return;
    }
    // Any negative marker leads here: a complete multi-line text record follows, with its own
    // start word, and then the narrow own text.
    text.CMText::LoadFromStream(stream);
    QString own;
    if (ReadNarrowText(stream, own))
        text.ownText = own;
}
