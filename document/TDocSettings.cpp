/*
 * Converts the settings between their members and the fixed stored block. ToBytes and FromBytes
 * must pair the same offsets with the same members, since each Put or Take moves as many bytes as
 * the member's type is wide. The stream methods go through these two, so the block is complete in
 * memory before it reaches the file or the members.
 */
#include "document/TDocSettings.h"

#include "foundation/io/StreamIO.h"

#include <QtEndian>

#include <cmath>

namespace {

// Offsets of the fields in the stored block.
enum Offset : int {
    PaperCodeAt = 0,
    PaperOrientationAt = 4,
    ScaleAt = 16,
    UnusedValueAt = 24,
    ShowGridAt = 32,
    GridSpacingXAt = 40,
    GridSpacingYAt = 48,
    GridColorAt = 56,
    GridPenStyleAt = 60,
    ShowFrameAt = 64,
    FrameLineWidthAt = 68,
    FrameMarginTopAt = 72,
    FrameMarginLeftAt = 76,
    FrameMarginBottomAt = 80,
    FrameMarginRightAt = 84,
    FrameColorAt = 88,
};

// T is deduced from the member, so a member's declared type is part of the file format. For
// showGrid one byte goes to offset 32, for gridSpacingX eight bytes go to 40 to 47.
template <typename T> void Put(QByteArray& bytes, int offset, T value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

// Reads sizeof(T) bytes without a range check; FromBytes tests the size before the first call.
template <typename T> void Take(const QByteArray& bytes, int offset, T& value)
{
    value = qFromLittleEndian<T>(bytes.constData() + offset);
}

} // namespace

QByteArray TDocSettings::ToBytes() const
{
    // Starting from zeros gives the gaps a fixed content, so equal settings give equal bytes.
    QByteArray bytes(StoredSize, '\0');
    Put(bytes, PaperCodeAt, paperCode);
    Put(bytes, PaperOrientationAt, paperOrientation);
    Put(bytes, ScaleAt, scale);
    Put(bytes, UnusedValueAt, unusedValue);
    Put(bytes, ShowGridAt, showGrid);
    Put(bytes, GridSpacingXAt, gridSpacingX);
    Put(bytes, GridSpacingYAt, gridSpacingY);
    Put(bytes, GridColorAt, gridColor);
    Put(bytes, GridPenStyleAt, gridPenStyle);
    Put(bytes, ShowFrameAt, showFrame);
    Put(bytes, FrameLineWidthAt, frameLineWidth);
    Put(bytes, FrameMarginTopAt, frameMarginTop);
    Put(bytes, FrameMarginLeftAt, frameMarginLeft);
    Put(bytes, FrameMarginBottomAt, frameMarginBottom);
    Put(bytes, FrameMarginRightAt, frameMarginRight);
    Put(bytes, FrameColorAt, frameColor);
    return bytes;
}

void TDocSettings::FromBytes(const QByteArray& bytes)
{
    // Tested once, ahead of all fields, so a short block cannot leave the settings half replaced.
    // Bytes after the 96th are ignored.
    if (bytes.size() < StoredSize)
        return;
    Take(bytes, PaperCodeAt, paperCode);
    Take(bytes, PaperOrientationAt, paperOrientation);
    Take(bytes, ScaleAt, scale);
    Take(bytes, UnusedValueAt, unusedValue);
    Take(bytes, ShowGridAt, showGrid);
    Take(bytes, GridSpacingXAt, gridSpacingX);
    Take(bytes, GridSpacingYAt, gridSpacingY);
    Take(bytes, GridColorAt, gridColor);
    Take(bytes, GridPenStyleAt, gridPenStyle);
    Take(bytes, ShowFrameAt, showFrame);
    Take(bytes, FrameLineWidthAt, frameLineWidth);
    Take(bytes, FrameMarginTopAt, frameMarginTop);
    Take(bytes, FrameMarginLeftAt, frameMarginLeft);
    Take(bytes, FrameMarginBottomAt, frameMarginBottom);
    Take(bytes, FrameMarginRightAt, frameMarginRight);
    Take(bytes, FrameColorAt, frameColor);
}

void TDocSettings::WriteToStream(vkl::FileStream* stream) const
{
    const QByteArray bytes = ToBytes();
    FileIOTable.FileWrite(stream, bytes.constData(), StoredSize);
}

void TDocSettings::ReadFromStream(vkl::FileStream* stream)
{
    // The read goes to a local block, so a failure part-way leaves the members as they were.
    QByteArray bytes(StoredSize, '\0');
    FileIOTable.FileRead(stream, bytes.data(), StoredSize);
    if (!vkl::StreamFailed(stream))
        FromBytes(bytes);
}

double TDocSettings::DrawingScale() const
{
    // Infinity passes the > 0 test, so isfinite is needed as well. A stored -2 draws as 1.0 and
    // 0.5 stays 0.5; the member is not corrected, so saving writes back what was read.
    return std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
}
