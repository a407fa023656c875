// The paper choice a drawing keeps for printing: the printer driver's paper
// number, the orientation and the paper's name as the driver calls it. Every
// document holds one and stores it as the last item of its file.
//
// Stored record (little-endian, no gaps):
//   int32 marker (written as 0); a negative marker ends the record there
//   int32 paperCode
//   int32 orientation
//   wide string paperName (int32 n, then n + 1 UTF-16 units when n > 0)
#pragma once

#include <QString>

#include <cstdint>

namespace vkl {
struct FileStream;
} // namespace vkl

// Paper numbers as the Windows printer drivers number them (the numbers
// stored in drawing files); -1 means no number.
inline constexpr std::int32_t PaperCodeNone = -1;
inline constexpr std::int32_t PaperCodeA4 = 9;

inline constexpr std::int32_t PrintOrientationPortrait = 0;
inline constexpr std::int32_t PrintOrientationLandscape = 1;

class TPrintSettings {
public:
    void Set(std::int32_t code, std::int32_t orient, const QString& name);

    bool operator==(const TPrintSettings&) const = default;

    void SaveToStream(vkl::FileStream* handle) const;
    // A negative marker consumes only its 4 bytes and keeps the values; a
    // marker of 0 or more is followed by the three fields, which replace them.
    // A record cut short keeps the values it had.
    void LoadFromStream(vkl::FileStream* handle);

    // -1: pushing the settings leaves the printer's paper alone.
    std::int32_t paperCode = PaperCodeA4;
    // 0 portrait, 1 landscape; any other value leaves the printer's orientation alone.
    std::int32_t orientation = PrintOrientationLandscape;
    QString paperName = QStringLiteral("A4");
};
