// The drawing settings of a document: scale, grid, frame and margins, and the
// paper choice of the oldest files. The document file holds them as one block
// of 96 bytes (little-endian):
//
//   offset  width  field
//    0      4      paperCode          int32, paper number (read only from old files)
//    4      4      paperOrientation   int32, 1 landscape (read only from old files)
//    8      8      reserved
//   16      8      scale              double, N of the scale 1:N
//   24      8      unusedValue        double, set by the defaults, never used
//   32      1      showGrid           byte
//   33      7      padding
//   40      8      gridSpacingX       double, paper mm
//   48      8      gridSpacingY       double, paper mm
//   56      4      gridColor          int32 colour
//   60      4      gridPenStyle       int32 pen style (2 dots, 5 no grid)
//   64      1      showFrame          byte (also shows the title and countersign blocks)
//   65      3      padding
//   68      4      frameLineWidth     int32 points
//   72      4      frameMarginTop     int32 mm
//   76      4      frameMarginLeft    int32 mm
//   80      4      frameMarginBottom  int32 mm
//   84      4      frameMarginRight   int32 mm
//   88      4      frameColor         int32 colour
//   92      4      reserved
//
// The block is built field by field: reserved and padding bytes are written
// as zeros and ignored when read.
#pragma once

#include <QByteArray>

#include <cstdint>

namespace vkl {
struct FileStream;
} // namespace vkl

struct TDocSettings {
    static constexpr int StoredSize = 96;

    std::int32_t paperCode = 9;
    std::int32_t paperOrientation = 1;
    double scale = 1.0;
    double unusedValue = 100.0;
    std::uint8_t showGrid = 1;
    double gridSpacingX = 10.0;
    double gridSpacingY = 10.0;
    std::int32_t gridColor = 0xC0C0C0;
    std::int32_t gridPenStyle = 2;
    std::uint8_t showFrame = 1;
    std::int32_t frameLineWidth = 3;
    std::int32_t frameMarginTop = 10;
    std::int32_t frameMarginLeft = 20;
    std::int32_t frameMarginBottom = 10;
    std::int32_t frameMarginRight = 10;
    std::int32_t frameColor = 0;

    bool operator==(const TDocSettings&) const = default;

    // The scale denominator to draw with: `scale`, or 1 when a damaged file
    // left no positive finite number there.
    double DrawingScale() const;

    // The 96 stored bytes.
    QByteArray ToBytes() const;
    // Takes every field from 96 stored bytes; fewer bytes change nothing.
    void FromBytes(const QByteArray& bytes);

    void WriteToStream(vkl::FileStream* stream) const;
    // The whole block, or nothing (stream failed) when fewer than 96 bytes remain.
    void ReadFromStream(vkl::FileStream* stream);
};
