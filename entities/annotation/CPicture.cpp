/*
 * Reads picture records of several layouts into the one form that CGraphic draws. The leading
 * marker selects the path: the current layout goes straight to CGraphic, while the others pass
 * through ReadOlderRecord, which derives the format from a file extension. Saving uses the current
 * layout only.
 */
#include "entities/annotation/CPicture.h"

#include "entities/core/EntityTypes.h"

#include "foundation/base/TextCodec.h"
#include "foundation/io/StreamIO.h"

namespace {

// The current record: −3, then the graphic's record. −2 is the older record
// with a wide extension; −1 and unmarked records hold a narrow one.
constexpr std::int32_t PictureMarker = -3;
constexpr std::int32_t WideExtensionMarker = -2;

// What the older records' source-file extension makes of the format: the
// whole text compared exactly.
QString FormatOfExtension(const QString& extension)
{
    // The match is case-sensitive, so ".EMF" ends up as "bmp", as ".png" does.
    if (extension == QLatin1String(".emf"))
        return QStringLiteral("emf");
    if (extension == QLatin1String(".wmf"))
        return QStringLiteral("wmf");
    return QStringLiteral("bmp");
}

} // namespace

CPicture::CPicture()
{
    CPicture::InitDefaults();
}

CPicture::CPicture(const CPicture& other) : CGraphic(other)
{
    // The graphic's copy constructor has just set its own type code, so this has to follow it.
    typeCode = vkl::TypePicture;
}

CPicture& CPicture::operator=(const CPicture& other)
{
    Assign(other);
    return *this;
}

CPicture::~CPicture() = default;

std::unique_ptr<CEntity> CPicture::Clone() const
{
    return std::make_unique<CPicture>(*this);
}

void CPicture::InitDefaults()
{
    CGraphic::InitDefaults();
    typeCode = vkl::TypePicture;
    displayName = vkl::EntityTypeDisplayName(vkl::TypePicture);
    // The graphic's defaults set 0, which would list the picture in the legend.
    legendIndex = -1;
}

void CPicture::SaveToStream(vkl::FileStream* stream) const
{
    // Two markers stand in a row: this one, then the one CGraphic writes for its own record.
    vkl::WriteValue(stream, PictureMarker);
    CGraphic::SaveToStream(stream);
}

void CPicture::LoadFromStream(vkl::FileStream* stream)
{
    std::int32_t marker = PictureMarker;
    vkl::ReadValue(stream, marker);
    if (vkl::StreamFailed(stream))
        return;
    if (marker <= PictureMarker) {
        CGraphic::LoadFromStream(stream);
        return;
    }
    // Without a marker, the four bytes just read already belong to the rectangle's record and are
    // handed back.
    if (marker >= 0)
        FileIOTable.FileSeek(stream, -4, 1);
    ReadOlderRecord(stream, marker == WideExtensionMarker);
}

void CPicture::ReadOlderRecord(vkl::FileStream* stream, bool wideExtension)
{
    CRectangle::LoadFromStream(stream);
    vkl::ReadValue(stream, legendIndex);
    const QString extension = wideExtension ? TStreamIO().ReadWString(stream) : StrToWStr(ReadNarrowString(stream));
    std::int32_t n = 0;
    vkl::ReadValue(stream, n);
    if (vkl::StreamFailed(stream) || !ReadByteBlock(stream, n, imageData))
        return;
    // Reached only once the image bytes have been replaced, so a failed read leaves the previous
    // image and format together.
    format = FormatOfExtension(extension);
}
