/*
 * Stores strings and lists as a 32-bit count followed by the elements, and reads them back in the
 * same order. Readers test the count against the bytes left before they allocate or loop, so a
 * damaged count fails the stream instead of claiming memory. Errors travel in the stream's flags:
 * most readers here return an empty or partial result, and the caller asks StreamFailed. Narrow
 * strings have no terminator, while wide strings that are not empty carry a zero unit beyond their
 * count. The last two functions read a whole file in one piece.
 */
#include "foundation/io/StreamIO.h"

#include "foundation/base/Prompt.h"
#include "foundation/base/TextCodec.h"

#include <limits>

namespace {

// Counted in elements: a list of 1000000 strings starts with room for 4096 and grows as strings
// really arrive.
constexpr int32_t MaxReserve = 4096;

QString EmptyListText()
{
    return QStringLiteral("读入的数组数量等于0！");
}

QString PromptCaption()
{
    return QStringLiteral("提示");
}

int32_t ReadCount(vkl::FileStream* handle)
{
    // The preset matters: a stream that delivers nothing leaves 0, which callers treat as an empty
    // item.
    int32_t count = 0;
    vkl::ReadValue(handle, count);
    return count;
}

// Reads `count` stored elements with `readOne(i)` for each; stops at once when
// the stream fails.
template <typename ReadOne> void ReadElements(vkl::FileStream* handle, int32_t count, ReadOne readOne)
{
    // The flag is tested before each element, so the element during which the stream fails still
    // runs; `readOne` must cope with that itself.
    for (int32_t i = 0; i < count && !vkl::StreamFailed(handle); ++i)
        readOne(i);
}

// Reads n bytes of raw text, or nothing (stream failed) when they cannot fit.
bool ReadRaw(vkl::FileStream* handle, int64_t n, QByteArray& bytes)
{
    if (n > std::numeric_limits<int32_t>::max()) {
        vkl::FailStream(handle);
        return false;
    }
    // Checked before the resize, so that a count larger than the rest of the file allocates
    // nothing.
    if (!vkl::CountFits(handle, n, 1))
        return false;
    bytes.resize(static_cast<qsizetype>(n));
    FileIOTable.FileRead(handle, bytes.data(), static_cast<int32_t>(n));
    return !vkl::StreamFailed(handle);
}

} // namespace

namespace vkl {

// Writers store this count and also loop up to it, so the count and the elements behind it agree
// even when the size was cut.
int32_t StoredCount(size_t size)
{
    return static_cast<int32_t>(std::min<size_t>(size, std::numeric_limits<int32_t>::max()));
}

} // namespace vkl

QByteArray TStreamIO::ReadString(vkl::FileStream* handle)
{
    const int32_t n = ReadCount(handle);
    if (n == 0)
        return {};
    QByteArray bytes;
    if (!ReadRaw(handle, n, bytes))
        return {};
    return bytes;
}

QByteArray ReadNarrowString(vkl::FileStream* handle)
{
    return TStreamIO().ReadString(handle);
}

void WriteNarrowString(vkl::FileStream* handle, const QByteArray& narrow)
{
    // The text ends at its first zero byte: "ab", zero, "cd" is stored as the count 2 and "ab".
    const qsizetype zero = narrow.indexOf('\0');
    const qsizetype length = zero < 0 ? narrow.size() : zero;
    const int32_t n = vkl::StoredCount(static_cast<size_t>(length));
    vkl::WriteValue(handle, n);
    if (n > 0)
        FileIOTable.FileWrite(handle, narrow.constData(), n);
}

void ReadNarrowLines(vkl::FileStream* handle, std::vector<QString>& lines)
{
    // Every stored narrow string takes at least its 4-byte count.
    const int32_t count = ReadCount(handle);
    // With 40 bytes left, a count of 11 is refused because it needs at least 44. `lines` then
    // keeps its old content; after the clear below, a failure leaves the lines read so far.
    if (!vkl::CountFits(handle, count, 4))
        return;
    lines.clear();
    for (int32_t i = 0; i < count; ++i) {
        const QByteArray narrow = ReadNarrowString(handle);
        if (vkl::StreamFailed(handle))
            return;
        lines.push_back(StrToWStr(narrow));
    }
}

void TStreamIO::WriteWString(vkl::FileStream* handle, const QString& text)
{
    const int32_t n = vkl::StoredCount(static_cast<size_t>(text.size()));
    vkl::WriteValue(handle, n);
    // An empty string is its count alone, without a terminator. ReadWString relies on this and
    // reads nothing more after a 0.
    if (n == 0)
        return;
    // The two extra bytes are the zero unit, which the count leaves out: "ab" is stored as 2, then
    // 61 00 62 00 00 00.
    QByteArray units(static_cast<qsizetype>(n) * 2 + 2, '\0');
    for (int32_t i = 0; i < n; ++i)
        qToLittleEndian<uint16_t>(text.at(i).unicode(), units.data() + qsizetype{2} * i);
    FileIOTable.FileWrite(handle, units.constData(), static_cast<int32_t>(units.size()));
}

QString TStreamIO::ReadWString(vkl::FileStream* handle)
{
    const int32_t n = ReadCount(handle);
    if (n == 0)
        return {};
    return ReadStoredWString(handle, n);
}

// The caller has already read the count `n`, and the stream stands at the first unit.
QString TStreamIO::ReadStoredWString(vkl::FileStream* handle, int32_t n)
{
    // Worked out in 64 bits because n = 1073741823 already gives 2147483648, one more than
    // FileRead's int32 length can hold.
    const int64_t bytes = static_cast<int64_t>(n) * 2 + 2;
    if (bytes > std::numeric_limits<int32_t>::max()) {
        vkl::FailStream(handle);
        return {};
    }
    if (!vkl::CountFits(handle, bytes, 1))
        return {};
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    vkl::FileStreamWindow& window = *handle;
    if (n > 0 && window.memory) {
        // The bytes are there (the count fits): the units up to the first 0
        // unit are copied from memory once.
        const char* stored = window.memory + window.position;
        // Units are compared byte by byte and copied with memcpy, since a string may start at an
        // odd address in the file's memory.
        qsizetype end = 0;
        while (end < n && (stored[2 * end] != 0 || stored[2 * end + 1] != 0))
            ++end;
        QString text(end, Qt::Uninitialized);
        std::memcpy(text.data(), stored, static_cast<size_t>(end) * 2);
        // Moves past all stored units and the terminator, even when the text ended at an earlier
        // zero unit; otherwise the next field would be read from the middle of this one.
        window.position += bytes;
        return text;
    }
    // The stored units go straight into the string (little-endian host), with
    // the terminating unit in the last slot.
    QString text(static_cast<qsizetype>(n) + 1, Qt::Uninitialized);
    FileIOTable.FileRead(handle, text.data(), static_cast<int32_t>(bytes));
    if (vkl::StreamFailed(handle))
        return {};
    const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype end = 0;
    while (end < n && units[end] != 0)
        ++end;
    // `end` is at most n, so this drops at least the terminator's slot.
    text.truncate(end);
    return text;
}

void ReadWStringOver(vkl::FileStream* handle, QString& value)
{
    // Short strings are compared on the stack; longer ones are read as usual.
    constexpr int32_t ShortUnits = 64;
    const int32_t n = ReadCount(handle);
    // A count of 0 gives a null string. Beyond this test n is 1 to 64, so the string takes at most
    // 130 bytes and fits the array with its terminator.
    if (n <= 0 || n > ShortUnits) {
        value = n == 0 ? QString() : TStreamIO().ReadStoredWString(handle, n);
        return;
    }
    char16_t units[ShortUnits + 1];
    if (!vkl::CountFits(handle, (n + 1) * 2, 1)) {
        // A string that cannot be read leaves `value` null; the former content is not kept.
        value = QString();
        return;
    }
    FileIOTable.FileRead(handle, units, (n + 1) * 2);
    if (vkl::StreamFailed(handle)) {
        value = QString();
        return;
    }
    qsizetype end = 0;
    while (end < n && units[end] != 0)
        ++end;
    const QStringView read(units, end);
    // An equal value is left alone, which spares a new string when a record is read again over the
    // same data. Null and empty strings compare equal, so that difference is tested separately.
    if (read != QStringView(value) || value.isNull() != read.isNull())
        value = read.toString();
}

void TStreamIO::WriteWStringVector(vkl::FileStream* handle, const std::vector<QString>& list)
{
    const int32_t count = vkl::StoredCount(list.size());
    vkl::WriteValue(handle, count);
    for (int32_t i = 0; i < count; ++i)
        WriteWString(handle, list[static_cast<size_t>(i)]);
}

std::vector<QString> TStreamIO::ReadWStringVector(vkl::FileStream* handle)
{
    const int32_t count = ReadCount(handle);
    std::vector<QString> list;
    // Every stored string takes at least its 4-byte count.
    if (!vkl::CountFits(handle, count, 4))
        return list;
    // Reserve modestly: a stored count is only an upper bound of what follows.
    list.reserve(static_cast<size_t>(std::min(count, MaxReserve)));
    ReadElements(handle, count, [&](int32_t) {
        QString text = ReadWString(handle);
        // Keeps the empty result of a failed read out of the list, which then ends with the last
        // complete string.
        if (!vkl::StreamFailed(handle))
            list.push_back(std::move(text));
    });
    return list;
}

void TStreamIO::WriteIntVector(vkl::FileStream* handle, const std::vector<int32_t>& list)
{
    const int32_t count = vkl::StoredCount(list.size());
    vkl::WriteValue(handle, count);
    for (int32_t i = 0; i < count; ++i)
        vkl::WriteValue(handle, list[static_cast<size_t>(i)]);
}

void TStreamIO::ReadIntArray(vkl::FileStream* handle, std::vector<int32_t>& list)
{
    const int32_t count = ReadCount(handle);
    // The size the caller gave `list` decides how many values are kept. An empty list is reported,
    // but reading goes on so that the stream still moves past the stored values.
    if (list.empty())
        vkl::ShowMessage(EmptyListText(), PromptCaption(), vkl::PromptIcon::Information);
    if (!vkl::CountFits(handle, count, 4))
        return;
    ReadElements(handle, count, [&](int32_t i) {
        int32_t value = 0;
        vkl::ReadValue(handle, value);
        // With 5 stored values and a list of 3, the last two are read and dropped; with 2 stored
        // values, the third element keeps what it had.
        if (static_cast<size_t>(i) < list.size())
            list[static_cast<size_t>(i)] = value;
    });
}

void TStreamIO::WriteBoolVector(vkl::FileStream* handle, const std::vector<bool>& bits)
{
    const int32_t count = vkl::StoredCount(bits.size());
    vkl::WriteValue(handle, count);
    // Each flag takes a whole byte, 0 or 1; the reader takes any other value than 0 as true.
    for (int32_t i = 0; i < count; ++i)
        vkl::WriteValue<uint8_t>(handle, bits[static_cast<size_t>(i)] ? 1 : 0);
}

void TStreamIO::ReadBoolVector(vkl::FileStream* handle, std::vector<bool>& bits)
{
    const int32_t count = ReadCount(handle);
    if (bits.empty())
        vkl::ShowMessage(EmptyListText(), PromptCaption(), vkl::PromptIcon::Information);
    if (!vkl::CountFits(handle, count, 1))
        return;
    ReadElements(handle, count, [&](int32_t i) {
        uint8_t value = 0;
        vkl::ReadValue(handle, value);
        // Sized by the caller, as in ReadIntArray: surplus flags are read and dropped.
        if (static_cast<size_t>(i) < bits.size())
            bits[static_cast<size_t>(i)] = value != 0;
    });
}

namespace {

// The file's size from the end position; 0 when it is empty or unreadable.
// Leaves the stream at the start of the file.
int32_t WholeFileSize(vkl::FileStream* handle)
{
    const int32_t size = FileIOTable.FileSeek(handle, 0, 2);
    // Covers both an empty file and the -1 of a stream that has failed or broken.
    if (size <= 0)
        return 0;
    // The way back must come before CountFits, which counts from the position: at the end no bytes
    // are left and any size would be refused.
    FileIOTable.FileSeek(handle, 0, 0);
    return vkl::CountFits(handle, size, 1) ? size : 0;
}

} // namespace

std::unique_ptr<char[]> ReadFileToBuffer(vkl::FileStream* handle, int32_t& size)
{
    // Set first and raised only after a complete read, so a null result goes with size 0.
    size = 0;
    const int32_t fileSize = WholeFileSize(handle);
    if (fileSize == 0)
        return nullptr;
    // The buffer is not zeroed, as the read fills it, and has no terminator: callers must go by
    // `size`.
    auto buffer = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(fileSize));
    FileIOTable.FileRead(handle, buffer.get(), fileSize);
    if (vkl::StreamFailed(handle))
        return nullptr;
    size = fileSize;
    return buffer;
}

void ReadFileToStream(vkl::FileStream* handle, QByteArray& target)
{
    const int32_t size = WholeFileSize(handle);
    if (size == 0)
        return;
    // Read into a separate array first, so `target` keeps its content when the file is empty or
    // the read fails.
    QByteArray bytes(size, Qt::Uninitialized);
    FileIOTable.FileRead(handle, bytes.data(), size);
    if (!vkl::StreamFailed(handle))
        target = std::move(bytes);
}
