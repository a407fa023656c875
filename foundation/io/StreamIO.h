// Stored values on top of the file-stream table: little-endian numbers,
// strings and counted lists, and the two whole-file readers.
//
// Stored forms (no gaps, no alignment):
//   wide string     int32 n (UTF-16 units); when n > 0 the n units and one 0 unit
//   narrow string   int32 n, then n bytes in code page 936 (read only)
//   list of strings int32 count, then each wide string
//   list of int32   int32 count, then the values
//   list of bools   int32 count, then one byte per element (1 or 0)
//
// Readers are total: a count that is negative or larger than the bytes that
// remain fails the stream before anything is allocated, and nothing more is
// read from it.
#pragma once

#include "foundation/io/FileStream.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

class TStreamIO {
public:
    QByteArray ReadString(vkl::FileStream* handle);
    void WriteWString(vkl::FileStream* handle, const QString& text);
    QString ReadWString(vkl::FileStream* handle);
    // The units of a wide string whose count n (not 0) has been read.
    QString ReadStoredWString(vkl::FileStream* handle, int32_t n);
    void WriteWStringVector(vkl::FileStream* handle, const std::vector<QString>& list);
    std::vector<QString> ReadWStringVector(vkl::FileStream* handle);
    void WriteIntVector(vkl::FileStream* handle, const std::vector<int32_t>& list);
    // Fills the caller's list: stored value i goes to element i while i is
    // below the list's size; further stored values are read and dropped;
    // elements beyond the stored count keep their values.
    void ReadIntArray(vkl::FileStream* handle, std::vector<int32_t>& list);
    void WriteBoolVector(vkl::FileStream* handle, const std::vector<bool>& bits);
    void ReadBoolVector(vkl::FileStream* handle, std::vector<bool>& bits);
};

// As `value = TStreamIO().ReadWString(handle)`, except that a stored string
// equal to `value` leaves `value` as it is, sharing its data: the names and
// faces that most records repeat cost no allocation of their own.
void ReadWStringOver(vkl::FileStream* handle, QString& value);

// The narrow string of the older records and of the layer table: an int32
// byte count n and exactly those n bytes (a 0 byte among them stays part of
// the result). A count that is negative or larger than what remains fails the
// stream and gives the empty string, allocating nothing.
QByteArray ReadNarrowString(vkl::FileStream* handle);
// Writes the bytes up to the first 0 byte, after their int32 count.
void WriteNarrowString(vkl::FileStream* handle, const QByteArray& narrow);
// The lines of the older records: an int32 count and that many narrow
// strings, each as wide text up to its first 0 character. They replace
// `lines` unless the count cannot fit (the stream has failed then); a string
// cut short ends the list before it.
void ReadNarrowLines(vkl::FileStream* handle, std::vector<QString>& lines);

// The whole file from its start; size 0 and no buffer for an empty file.
std::unique_ptr<char[]> ReadFileToBuffer(vkl::FileStream* handle, int32_t& size);
// Replaces `target` with the whole file's bytes; an empty file leaves it as it was.
void ReadFileToStream(vkl::FileStream* handle, QByteArray& target);

namespace vkl {

// One number in its stored form (little-endian), through the table's own
// functions called directly (a record is many small values). Reads leave
// `value` untouched when the stream has failed or the data has ended.
template <typename T> int32_t WriteValue(FileStream* handle, T value)
{
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    return ::FileWrite(handle, bytes, sizeof(T));
}

template <typename T> int32_t ReadValue(FileStream* handle, T& value)
{
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
    // A read that copies nothing leaves the preset bytes in place.
    char bytes[sizeof(T)];
    if (ReadFromMemory(handle, bytes, sizeof(T))) {
        value = qFromLittleEndian<T>(bytes);
        return 0;
    }
    qToLittleEndian(value, bytes);
    const int32_t result = ::FileRead(handle, bytes, sizeof(T));
    value = qFromLittleEndian<T>(bytes);
    return result;
}

// A count for a stored list: the size, limited to what an int32 holds.
int32_t StoredCount(size_t size);

// A flag in its stored form: one byte, 1 or 0.
inline int32_t WriteFlag(FileStream* handle, bool value)
{
    return WriteValue<uint8_t>(handle, value ? 1 : 0);
}
// Any byte but 0 reads as set; a read that copies nothing leaves the flag.
inline int32_t ReadFlag(FileStream* handle, bool& value)
{
    uint8_t byte = value ? 1 : 0;
    const int32_t result = ReadValue(handle, byte);
    value = byte != 0;
    return result;
}

// A size or length of a drawing: a stored value that is not a finite number
// (damage) leaves `value` as it was, as does a read that copies nothing.
inline int32_t ReadFinite(FileStream* handle, double& value)
{
    double read = value;
    const int32_t result = ReadValue(handle, read);
    if (std::isfinite(read))
        value = read;
    return result;
}

} // namespace vkl
