// The binary file-stream table through which every binary file of the
// program is written and read.
//
// A stream handle is one open file with a position and three flags: end of
// file, failed and broken. A read that meets the end of the data copies
// nothing, sets end of file and failed, and still returns 0; once failed, a
// stream reads nothing more, so a reader that presets each field keeps the
// presets of the fields a shorter record lacks. A write that cannot complete
// sets broken. FileSeek clears only end of file; failed and broken stay until
// the stream is closed.
//
// A file opened for reading alone (FileModeRead) is read into memory whole
// when it is opened, and its reads are copies from there: a reader sees the
// file as it was when it was opened. Other streams read and write through a
// buffer of their own, so the many 4- and 8-byte values of a record cost no
// system call each. Files opened for
// writing alone are written to a temporary file beside the target, which
// replaces the target when the stream is closed unbroken: a failed write never
// loses the file that was there.
#pragma once

#include <QString>

#include <cstdint>
#include <cstring>
#include <memory>

namespace vkl {

// The part of every stream handle that the inline reads of StreamIO.h use:
// its position, size and flags, and the whole file's bytes when they are in
// memory (a file opened for reading alone). Everything else of a stream is
// FileStream.cpp's own.
struct FileStreamWindow {
    const char* memory = nullptr; // every byte of the file, or null
    int64_t position = 0;
    int64_t size = 0; // the file's size, bytes still in a write buffer included
    bool atEnd = false;
    bool failed = false;
    bool broken = false;
};

// A stream handle (made and released only by the functions below).
struct FileStream : FileStreamWindow {};

// Copies n bytes from memory and moves on, when the stream is read from
// memory, no flag is set and they are there; false (nothing done) otherwise,
// and the caller reads through FileRead, which gives every other case its
// answer.
inline bool ReadFromMemory(FileStream* handle, void* destination, int64_t n)
{
    FileStreamWindow& w = *handle;
    if (!w.memory || w.atEnd || w.failed || w.broken || n > w.size - w.position)
        return false;
    std::memcpy(destination, w.memory + w.position, static_cast<size_t>(n));
    w.position += n;
    return true;
}
} // namespace vkl

// Mode codes of OpenFileStreamMode.
inline constexpr int32_t FileModeRead = 129;      // an existing file, binary reading
inline constexpr int32_t FileModeWrite = 130;     // created or emptied, binary writing
inline constexpr int32_t FileModeReadWrite = 131; // an existing file, binary reading and writing

// Creates or empties the file for writing; null when it cannot be opened.
vkl::FileStream* OpenFileStream(const QString& name);
// Opens the file with one of the three mode codes; null when it cannot be
// opened (for reading: when it does not exist) or the mode is unknown.
vkl::FileStream* OpenFileStreamMode(const QString& name, int32_t mode);
// Writes out what is buffered, closes and releases the handle (null is ignored).
void CloseFileStream(vkl::FileStream* handle);
// Origin 0 from the start, 1 from the current position, 2 from the end.
// Returns the new position, or -1 (and fails the stream) when it is failed or
// broken. An unknown origin, or a target before the start, moves nothing and
// returns the current position.
int32_t FileSeek(vkl::FileStream* handle, int32_t offset, int32_t origin);
// Copies n bytes to `buffer` and returns 0; -1 only when the stream is broken.
int32_t FileRead(vkl::FileStream* handle, void* buffer, int32_t n);
// Writes n bytes and returns 0; -1 (broken) when they could not be written.
int32_t FileWrite(vkl::FileStream* handle, const void* buffer, int32_t n);

// The table of the six operations, filled when the program is built.
struct TFileIOTable {
    vkl::FileStream* (*OpenFileStream)(const QString& name);
    vkl::FileStream* (*OpenFileStreamMode)(const QString& name, int32_t mode);
    void (*CloseFileStream)(vkl::FileStream* handle);
    int32_t (*FileSeek)(vkl::FileStream* handle, int32_t offset, int32_t origin);
    int32_t (*FileRead)(vkl::FileStream* handle, void* buffer, int32_t n);
    int32_t (*FileWrite)(vkl::FileStream* handle, const void* buffer, int32_t n);
};

extern const TFileIOTable FileIOTable;

namespace vkl {

// The three flags of a handle.
bool StreamAtEnd(const vkl::FileStream* handle);
bool StreamFailed(const vkl::FileStream* handle);
bool StreamBroken(const vkl::FileStream* handle);
// Sets the failed flag: readers call it when a stored count cannot fit.
void FailStream(vkl::FileStream* handle);
// Bytes between the position and the end of the file; 0 once a flag is set.
int64_t StreamBytesLeft(const vkl::FileStream* handle);
// True when `count` elements of `elementSize` bytes can still follow in the
// stream; otherwise fails the stream (a damaged or hostile count). False
// without a change on a stream that has already failed or broken.
bool CountFits(vkl::FileStream* handle, int64_t count, int64_t elementSize);

// As CloseFileStream, but tells whether every byte reached the file (and, for
// a file opened for writing alone, whether it replaced the target). A broken
// stream leaves the old file in place and gives false; `errorText`, when
// given, then receives the reason of the first failure (the system's text).
bool CloseFileStreamChecked(vkl::FileStream* handle, QString* errorText = nullptr);

// As OpenFileStreamMode, with the reason (the system's text) in `errorText`
// when the file cannot be opened.
vkl::FileStream* OpenFileStreamReporting(const QString& name, int32_t mode, QString& errorText);

// Clears the failed and end-of-file flags of a stream that is not broken, so
// that a reader can go on after a record it could not read; the position
// stays where the failed read left it. False (nothing cleared) for a broken
// stream.
bool RecoverStream(vkl::FileStream* handle);

// While it lives, every open through the table that would read the file
// fails with the reason "Permission denied", as it does for a file its user
// may not read; opens for writing alone go on as usual. Tests reach the paths
// of an unreadable file with it whoever runs them: file permissions do not
// stop the superuser.
class ScopedUnreadableFile {
public:
    explicit ScopedUnreadableFile(const QString& path);
    ~ScopedUnreadableFile();
    ScopedUnreadableFile(const ScopedUnreadableFile&) = delete;
    ScopedUnreadableFile& operator=(const ScopedUnreadableFile&) = delete;

private:
    QString path_;
};

// Owns a handle and closes it through the table.
struct FileStreamCloser {
    void operator()(vkl::FileStream* handle) const { FileIOTable.CloseFileStream(handle); }
};
using FileStreamPtr = std::unique_ptr<vkl::FileStream, FileStreamCloser>;

} // namespace vkl
