// Builds expected record bytes field by field (little-endian, no gaps), and
// runs writers and readers of records through a file stream in the test's
// own folder.
#pragma once

#include "support/TempDir.h"

#include "foundation/io/StreamIO.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

namespace vkl::test {

class RecordBytes {
public:
    RecordBytes& Int(std::int32_t value);
    RecordBytes& Byte(std::uint8_t value);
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

// Reads records from bytes written to the test's own folder.
inline constexpr std::int32_t RecordSentinel = 0x5A5A5A5A;

class RecordReadTest : public TempDirTest {
protected:
    // The bytes `write` puts into a stream of the test's own folder.
    QByteArray Written(const std::function<void(vkl::FileStream*)>& write)
    {
        return WriteThroughStream(TempPath(QStringLiteral("w%1.bin").arg(counter_++)), write);
    }
    // Runs `read` over the bytes followed by a sentinel int32; true when the
    // reader stopped exactly before it.
    bool ReadAll(const QByteArray& bytes, const std::function<void(vkl::FileStream*)>& read)
    {
        bool endedAtSentinel = false;
        ReadThroughStream(TempPath(QStringLiteral("r%1.bin").arg(counter_++)),
                          bytes + RecordBytes().Int(RecordSentinel), [&](vkl::FileStream* s) {
                              read(s);
                              std::int32_t next = 0;
                              vkl::ReadValue(s, next);
                              endedAtSentinel = !vkl::StreamFailed(s) && next == RecordSentinel;
                          });
        return endedAtSentinel;
    }
    // Runs `read` over exactly the bytes; true when the stream failed.
    bool ReadFails(const QByteArray& bytes, const std::function<void(vkl::FileStream*)>& read)
    {
        bool failed = false;
        ReadThroughStream(TempPath(QStringLiteral("f%1.bin").arg(counter_++)), bytes, [&](vkl::FileStream* s) {
            read(s);
            failed = vkl::StreamFailed(s);
        });
        return failed;
    }

private:
    int counter_ = 0;
};

} // namespace vkl::test
