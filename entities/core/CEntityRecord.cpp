// The style record of CEntity: the current layout (marker −3) that is
// written, and the older layouts (−2, −1 and unmarked) that are still read.
#include "entities/core/CEntity.h"

#include "entities/core/CZqCusBrush.h"

#include "foundation/base/Numbers.h"
#include "foundation/base/TextCodec.h"
#include "foundation/base/Units.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/io/StreamIO.h"

#include <cmath>

namespace {

constexpr std::int32_t StyleMarkerCurrent = -3;
constexpr std::int32_t StyleMarkerWideName = -2;
// The value written in the brush-present field when a brush follows.
constexpr std::int32_t BrushPresent = 1;
// Pen widths read above this (points) are damaged and replaced.
constexpr float PenWidthLimit = 100.0f;
constexpr float PenWidthReplacement = 0.5f;

// A stored pen width in points as the program accepts it: values above the
// limit, and values that are not finite, become 0.5.
float SanitizedPenWidth(float width)
{
    if (!std::isfinite(width) || width > PenWidthLimit)
        return PenWidthReplacement;
    return width;
}

// Older records store the pen width in screen pixels of the machine that
// reads them.
float PixelWidthToPoints(std::int32_t pixels)
{
    return static_cast<float>(RoundDecimals(vkl::MmToPoints(vkl::PixelsToMm(pixels, ScreenDpiX)), 2));
}

std::int32_t ReadInt(vkl::FileStream* stream, std::int32_t preset)
{
    std::int32_t value = preset;
    vkl::ReadValue(stream, value);
    return value;
}

// Type code, pen colour and pen style: the same in every layout.
void ReadTypeAndPen(CEntity& e, vkl::FileStream* stream)
{
    e.typeCode = ReadInt(stream, e.typeCode);
    e.penColor = ReadInt(stream, e.penColor);
    e.penStyle = ReadInt(stream, e.penStyle);
}

// Fill style, fill colour and layer: the same in every layout.
void ReadFillAndLayer(CEntity& e, vkl::FileStream* stream)
{
    e.fillStyle = ReadInt(stream, e.fillStyle);
    e.fillColor = ReadInt(stream, e.fillColor);
    e.layer = ReadInt(stream, e.layer);
}

// Converted widths are held to the same limit as stored point widths, so
// that a damaged older record reads as it is written back.
void ReadPixelPenWidth(CEntity& e, vkl::FileStream* stream)
{
    e.penWidth = SanitizedPenWidth(PixelWidthToPoints(ReadInt(stream, 1)));
}

void ReadPointPenWidth(CEntity& e, vkl::FileStream* stream)
{
    float width = e.penWidth;
    vkl::ReadValue(stream, width);
    e.penWidth = SanitizedPenWidth(width);
}

// The brush the entity had is released; a present field that is not 0 is
// followed by the brush record.
void ReadCusBrush(CEntity& e, vkl::FileStream* stream)
{
    e.cusBrush.reset();
    if (ReadInt(stream, 0) == 0)
        return;
    auto brush = std::make_unique<CZqCusBrush>();
    LoadCusBrush(*brush, stream);
    e.cusBrush = std::move(brush);
}

QString ReadNarrowName(vkl::FileStream* stream)
{
    return StrToWStr(TStreamIO().ReadString(stream));
}

} // namespace

void CEntity::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteValue(stream, StyleMarkerCurrent);
    TStreamIO().WriteWString(stream, displayName);
    vkl::WriteValue(stream, typeCode);
    vkl::WriteValue(stream, penColor);
    vkl::WriteValue(stream, penStyle);
    vkl::WriteValue(stream, penWidth);
    vkl::WriteValue(stream, fillStyle);
    vkl::WriteValue(stream, fillColor);
    vkl::WriteValue(stream, layer);
    vkl::WriteValue(stream, cusBrush ? BrushPresent : 0);
    if (cusBrush)
        SaveCusBrush(*cusBrush, stream);
}

void CEntity::LoadFromStream(vkl::FileStream* stream)
{
    const std::int32_t marker = ReadInt(stream, 0);
    if (marker >= 0) {
        FileIOTable.FileSeek(stream, -4, 1);
        LoadLegacyStyle(*this, stream);
        return;
    }
    if (marker == -1)
        displayName = ReadNarrowName(stream);
    else
        ReadWStringOver(stream, displayName);
    ReadTypeAndPen(*this, stream);
    if (marker <= StyleMarkerCurrent)
        ReadPointPenWidth(*this, stream);
    else
        ReadPixelPenWidth(*this, stream);
    ReadFillAndLayer(*this, stream);
    ReadCusBrush(*this, stream);
}

void LoadLegacyStyle(CEntity& entity, vkl::FileStream* stream)
{
    entity.displayName = ReadNarrowName(stream);
    ReadTypeAndPen(entity, stream);
    ReadPixelPenWidth(entity, stream);
    ReadFillAndLayer(entity, stream);
}
