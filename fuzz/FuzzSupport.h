// What the fuzz entries share: the scratch folder, bytes through a file
// stream, a small drawing surface, and the check that aborts on a broken
// property.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

class CVklDrawMode;
class TVklBitmap;

namespace vkl {
struct FileStream;
} // namespace vkl

namespace vkl::fuzz {

// The side of the bitmaps the drawing targets paint on: large enough that
// every kind of stroke, fill and text reaches pixels, small enough that a
// run spends its time in the readers, not in filling pixels.
inline constexpr int kCanvasWidth = 160;
inline constexpr int kCanvasHeight = 120;

// The input as a QByteArray (a deep copy: the readers may outlive nothing of
// libFuzzer's buffer).
QByteArray Bytes(const std::uint8_t* data, std::size_t size);

// A path in the process's scratch folder (created by InitializeFuzzing).
QString ScratchPath(const QString& name);

// Writes `bytes` to the scratch file `name` and returns its path.
QString WriteScratchFile(const QString& name, const QByteArray& bytes);

// Runs `read` on a file stream over `bytes` (read mode, through a scratch
// file, as the program reads its files).
void ReadThroughStream(const QByteArray& bytes, const std::function<void(vkl::FileStream*)>& read);

// Runs `write` on a file stream writing a scratch file and returns its bytes.
QByteArray WriteThroughStream(const std::function<void(vkl::FileStream*)>& write);

// A context over a white kCanvasWidth × kCanvasHeight bitmap at 96 dpi, the
// world origin in its middle at `scale` drawing units to a millimetre.
CVklDrawMode DrawModeOn(TVklBitmap& bitmap, double scale = 1.0);

// Aborts with `what` on stderr when `holds` is false: a property of what was
// read is broken, which the fuzzer reports as a crash with its input.
void Require(bool holds, const char* what);

// As Require for two writes that must be the same bytes; the message also
// gives where they first differ and a few bytes of each from there.
void RequireSameBytes(const QByteArray& first, const QByteArray& second, const char* what);

} // namespace vkl::fuzz
