// Builds expected record bytes field by field (little-endian, no gaps), and
// runs writers and readers of entity records through a file stream in the
// test's own folder.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

namespace vkl {
struct FileStream;
} // namespace vkl

namespace vkl::test {

class RecordBytes {
public:
    RecordBytes& Int(std::int32_t value);
    RecordBytes& Float(float value);
    RecordBytes& Double(double value);
    // int32 count of UTF-16 units, then the units and a 0 unit (nothing for "").
    RecordBytes& WideString(const QString& text);
    // int32 byte count, then the bytes.
    RecordBytes& NarrowString(const QByteArray& bytes);
    RecordBytes& Raw(const QByteArray& bytes);
    // The default style record with the given type code and name.
    RecordBytes& DefaultStyle(std::int32_t typeCode, const QString& name);

    const QByteArray& Bytes() const { return bytes_; }
    operator QByteArray() const { return bytes_; }

private:
    QByteArray bytes_;
};

// Runs `write` on a stream opened for writing at `path`; the bytes written.
QByteArray WriteThroughStream(const QString& path, const std::function<void(vkl::FileStream*)>& write);
// Writes `bytes` to `path` and runs `read` on a stream opened for reading.
void ReadThroughStream(const QString& path, const QByteArray& bytes, const std::function<void(vkl::FileStream*)>& read);

} // namespace vkl::test
