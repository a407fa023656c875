#include "entities/annotation/CGraphic.h"

#include "entities/core/EntityTypes.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/image/DrawEmfImage.h"
#include "foundation/io/StreamIO.h"

namespace {

// The current record; −1 and unmarked records are the older layout, which
// carries no format.
constexpr std::int32_t GraphicMarker = -2;

} // namespace

CGraphic::CGraphic()
{
    CGraphic::InitDefaults();
}

CGraphic::CGraphic(const CVklPos& corner1, const CVklPos& corner2) : CGraphic()
{
    SetCorners(corner1, corner2, CVklPos(corner1.x, corner2.y), CVklPos(corner2.x, corner1.y));
}

// A copy keeps the format as well, so that a copied, pasted, ungrouped or
// restored metafile picture is still drawn as a metafile and saved as one.
CGraphic::CGraphic(const CGraphic& other)
    : CRectangle(other), legendIndex(other.legendIndex), imageData(other.imageData), format(other.format)
{
    typeCode = vkl::TypeGraphic;
}

CGraphic& CGraphic::operator=(const CGraphic& other)
{
    Assign(other);
    return *this;
}

CGraphic::~CGraphic() = default;

void CGraphic::Assign(const CGraphic& other)
{
    CRectangle::Assign(other);
    legendIndex = other.legendIndex;
    imageData = other.imageData;
    format = other.format;
}

std::unique_ptr<CEntity> CGraphic::Clone() const
{
    return std::make_unique<CGraphic>(*this);
}

// Two pictures are equal when they hold the same bytes, wherever they lie
// and however they are drawn.
bool CGraphic::IsEqual(const CEntity& other) const
{
    const auto* picture = dynamic_cast<const CGraphic*>(&other);
    return picture && imageData == picture->imageData;
}

void CGraphic::InitDefaults()
{
    CRectangle::InitDefaults();
    typeCode = vkl::TypeGraphic;
    displayName = vkl::EntityTypeDisplayName(vkl::TypeGraphic);
    legendIndex = 0;
}

void CGraphic::Draw(const CVklDrawMode& dm)
{
    if (dm.mode == DrawModeGuide) {
        CRectangle::Draw(dm);
        return;
    }
    const TPos2D origin = dm.WorldToDeviceMm(topLeft);
    DrawEmfImage(dm.canvas, GetCanvasProp(), imageData, format, origin.x, origin.y, dm.WidthToDevice(GetWidth()),
                 dm.HeightToDevice(GetHeight()), PosAngle(topLeft, topRight));
}

void CGraphic::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteValue(stream, GraphicMarker);
    CRectangle::SaveToStream(stream);
    const std::int32_t n = vkl::StoredCount(static_cast<size_t>(imageData.size()));
    vkl::WriteValue(stream, n);
    if (n > 0)
        FileIOTable.FileWrite(stream, imageData.constData(), n);
    TStreamIO().WriteWString(stream, format);
    vkl::WriteValue(stream, legendIndex);
}

void CGraphic::LoadFromStream(vkl::FileStream* stream)
{
    std::int32_t marker = GraphicMarker;
    vkl::ReadValue(stream, marker);
    if (marker >= 0)
        FileIOTable.FileSeek(stream, -4, 1);
    CRectangle::LoadFromStream(stream);
    // The older layout names no format: its bytes are kept as the image all
    // the same and recognised by their own header when drawn.
    ReadImageBytes(stream);
    if (marker <= GraphicMarker) {
        const QString stored = TStreamIO().ReadWString(stream);
        if (vkl::StreamFailed(stream))
            return;
        format = stored;
    }
    vkl::ReadValue(stream, legendIndex);
}

void CGraphic::ReadImageBytes(vkl::FileStream* stream)
{
    std::int32_t n = 0;
    vkl::ReadValue(stream, n);
    if (n > 0)
        ReadByteBlock(stream, n, imageData);
}

bool CGraphic::ReadByteBlock(vkl::FileStream* stream, std::int32_t n, QByteArray& bytes)
{
    if (!vkl::CountFits(stream, n, 1))
        return false;
    QByteArray read(n, Qt::Uninitialized);
    if (n > 0)
        FileIOTable.FileRead(stream, read.data(), n);
    if (vkl::StreamFailed(stream))
        return false;
    bytes = std::move(read);
    return true;
}
