/*
 * Appends fields to a growing byte array and hands files to callbacks as open streams. The
 * appenders return the object itself, so a record is written as one chain whose call order is its
 * byte order.
 */
#include "support/RecordBytes.h"

#include "support/TempDir.h"

#include "foundation/io/FileStream.h"

#include <QtEndian>

#include <cstring>

namespace vkl::test {

namespace {

template <typename T> void AppendLittleEndian(QByteArray& bytes, T value)
{
    char raw[sizeof(T)];
    qToLittleEndian(value, raw);
    bytes.append(raw, sizeof(T));
}

} // namespace

RecordBytes& RecordBytes::Int(std::int32_t value)
{
    AppendLittleEndian(bytes_, value);
    return *this;
}

RecordBytes& RecordBytes::Byte(std::uint8_t value)
{
    bytes_.append(static_cast<char>(value));
    return *this;
}

RecordBytes& RecordBytes::Float(float value)
{
    // The bits are copied unchanged into an integer of the same width for the byte-order step:
    // 0.5f is 0x3F000000 and is appended as 00 00 00 3F.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    AppendLittleEndian(bytes_, bits);
    return *this;
}

RecordBytes& RecordBytes::Double(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    AppendLittleEndian(bytes_, bits);
    return *this;
}

RecordBytes& RecordBytes::WideString(const QString& text)
{
    // The count leaves out the closing 0 unit: "AB" gives 2, then 0x41, 0x42 and 0, ten bytes in
    // all.
    Int(static_cast<std::int32_t>(text.size()));
    if (text.isEmpty())
        return *this;
    for (const QChar c : text)
        AppendLittleEndian(bytes_, static_cast<std::uint16_t>(c.unicode()));
    AppendLittleEndian(bytes_, std::uint16_t{0});
    return *this;
}

RecordBytes& RecordBytes::NarrowString(const QByteArray& bytes)
{
    // Unlike WideString, no terminator follows the bytes.
    Int(static_cast<std::int32_t>(bytes.size()));
    bytes_.append(bytes);
    return *this;
}

RecordBytes& RecordBytes::Raw(const QByteArray& bytes)
{
    bytes_.append(bytes);
    return *this;
}

RecordBytes& RecordBytes::DefaultStyle(std::int32_t typeCode, const QString& name)
{
    // An empty name makes this 40 bytes, a one-letter name 44, as the unit and its terminator are
    // added.
    return Int(-3).WideString(name).Int(typeCode).Int(0).Int(0).Float(0.5f).Int(1).Int(0).Int(0).Int(0);
}

QByteArray WriteThroughStream(const QString& path, const std::function<void(vkl::FileStream*)>& write)
{
    vkl::FileStream* stream = FileIOTable.OpenFileStream(path);
    if (!stream)
        return {};
    write(stream);
    // Closing comes before reading the file back, so that the result holds whatever closing still
    // writes.
    FileIOTable.CloseFileStream(stream);
    return ReadFileBytes(path);
}

void ReadThroughStream(const QString& path, const QByteArray& bytes, const std::function<void(vkl::FileStream*)>& read)
{
    // When the file can't be written or opened, `read` never runs, so a result flag the caller set
    // beforehand keeps its value.
    if (!WriteFileBytes(path, bytes))
        return;
    vkl::FileStream* stream = FileIOTable.OpenFileStreamMode(path, FileModeRead);
    if (!stream)
        return;
    read(stream);
    FileIOTable.CloseFileStream(stream);
}

} // namespace vkl::test
