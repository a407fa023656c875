// CMText: dragging, turning by the rotation grip, mirroring, scaling and the
// class record.
#include "entities/shapes/CMText.h"

#include "entities/shapes/OldTextRecords.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/io/StreamIO.h"

#include <algorithm>

namespace {

constexpr std::int32_t MTextMarker = -5;
// Scaling never makes a text smaller than this (points).
constexpr float MinScaledPointSize = 1.0f;
constexpr std::int32_t FlipBits = 0xC;

// True when the angle lies strictly between π/2 and 3π/2: a top side read
// from right to left points to the left.
bool PointsLeft(double angle)
{
    return angle > Pi / 2 && angle < 3 * Pi / 2;
}

} // namespace

void CMText::RotateToPoint(const CVklDrawMode& dm, const CVklPos& point)
{
    // The layout box turns by its own grip (with the box family's snapping);
    // the text then turns by the same angle about the same centre.
    CRectangle layout = GetLayoutBox(dm);
    const CVklPos centre = layout.GetCentre();
    const CVklPos grip = layout.GetRotateGripPoint(dm);
    const double before = PosAngle(centre, grip);
    layout.RotateByGrip(grip, point);
    const double after = PosAngle(centre, layout.GetRotateGripPoint(dm));
    Rotate(centre, after - before);
}

void CMText::MoveOrStretch(const CVklDrawMode& dm, const CVklPos& from, const CVklPos& to, int)
{
    CVklPos grip;
    if (GetGripAt(dm, from, grip, dm.PickTolerancePx) != GripNone) {
        RotateToPoint(dm, to);
        return;
    }
    // Every other drag moves the whole text, whatever the mode.
    CRectangle::MoveOrStretch(dm, from, to, MoveWhole);
}

void CMText::Mirror(const CVklPos& axis1, const CVklPos& axis2)
{
    CRectangle::Mirror(axis1, axis2);
    if (PointsLeft(PosAngle(topRight, topLeft))) {
        // The mirrored text would read backwards along its own top side:
        // drawing from the other corner of each line keeps it readable.
        const std::int32_t flip = GetFlipFlag() == MTextFlipped ? 0 : MTextFlipped;
        layoutFlags = (layoutFlags & ~FlipBits) | (flip << 2);
        return;
    }
    std::swap(topLeft, topRight);
    std::swap(bottomLeft, bottomRight);
    const std::int32_t alignment = GetAlignment();
    if (alignment == MTextAlignLeft)
        SetAlignment(MTextAlignRight);
    else if (alignment == MTextAlignRight)
        SetAlignment(MTextAlignLeft);
}

void CMText::Scale(const CVklPos& centre, double factorX, double factorY)
{
    const float size = static_cast<float>(font.pointSize * std::min(factorX, factorY));
    font.pointSize = size < MinScaledPointSize ? MinScaledPointSize : size;
    CRectangle::Scale(centre, factorX, factorY);
}

void CMText::SaveToStream(vkl::FileStream* stream) const
{
    vkl::WriteValue(stream, MTextMarker);
    CRectangle::SaveToStream(stream);
    TStreamIO().WriteWStringVector(stream, lines);
    WriteFontRec(font, stream);
    vkl::WriteValue(stream, layoutFlags);
    vkl::WriteValue(stream, singleLine);
    vkl::WriteValue(stream, scaleMode);
    vkl::WriteValue(stream, static_cast<std::uint8_t>(optionValue & 0xFF));
}

void CMText::LoadFromStream(vkl::FileStream* stream)
{
    std::int32_t marker = MTextMarker;
    vkl::ReadValue(stream, marker);
    if (vkl::StreamFailed(stream))
        return;
    if (marker > MTextMarker) {
        ReadOldMTextRecord(*this, marker, stream);
        return;
    }
    CRectangle::LoadFromStream(stream);
    vkl::ReadMTextLines(*this, stream);
    ReadFontRec(font, stream);
    vkl::ReadValue(stream, layoutFlags);
    vkl::ReadValue(stream, singleLine);
    vkl::ReadValue(stream, scaleMode);
    vkl::ReadOptionByte(*this, stream);
}
