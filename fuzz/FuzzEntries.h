// The entry functions of the fuzz targets: one per reader of outside bytes.
//
// Each takes any bytes, runs the reader over them as the program does (and
// what the program does next with what was read: drawing, cloning, writing
// back), and returns 0. A reader that misbehaves shows as a crash, a
// sanitizer report, an allocation over the limit or a run over the time
// limit; a broken property of what was read (a clone unequal to its source,
// a record that does not read back as written) aborts with a message.
//
// The fuzz targets (fuzz/targets/) call them from LLVMFuzzerTestOneInput;
// the regression tests (tests/fuzz/) replay every saved input through the
// same functions.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vkl::fuzz {

// Once per process, before the first entry: the GUI application the fonts
// and painting need (off-screen, unless one exists already), the font
// substitutions, the drawing layer at 96 dpi, a prompt service that answers
// No silently, and a scratch folder for the readers that take a file.
void InitializeFuzzing(int* argc, char*** argv);

int FuzzDocumentFile(const std::uint8_t* data, std::size_t size);
int FuzzBlockFile(const std::uint8_t* data, std::size_t size);
int FuzzLibraryList(const std::uint8_t* data, std::size_t size);
int FuzzFillLibrary(const std::uint8_t* data, std::size_t size);
int FuzzIniFile(const std::uint8_t* data, std::size_t size);
int FuzzFontRecord(const std::uint8_t* data, std::size_t size);
int FuzzPrintSettings(const std::uint8_t* data, std::size_t size);
int FuzzTableRecord(const std::uint8_t* data, std::size_t size);
int FuzzLegendRecord(const std::uint8_t* data, std::size_t size);
int FuzzPicture(const std::uint8_t* data, std::size_t size);
int FuzzEmfPlayer(const std::uint8_t* data, std::size_t size);
int FuzzWmfPlayer(const std::uint8_t* data, std::size_t size);
int FuzzComponentStream(const std::uint8_t* data, std::size_t size);
int FuzzVersionFile(const std::uint8_t* data, std::size_t size);
int FuzzUpdatePackage(const std::uint8_t* data, std::size_t size);

// The targets by name (the folder names of fuzz/corpus and tests/data/fuzz).
using FuzzEntry = int (*)(const std::uint8_t* data, std::size_t size);
struct FuzzTarget {
    const char* name;
    FuzzEntry entry;
};
// Every target, in a fixed order.
const FuzzTarget* FuzzTargets(std::size_t& count);
// The entry of the target called `name`; null for no such target.
FuzzEntry FindFuzzTarget(const char* name);

} // namespace vkl::fuzz
