// The file-stream table and the stored values, byte for byte, and readers
// of damaged data.
#include "foundation/io/StreamIO.h"

#include "support/TempDir.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using vkl::test::ReadFileBytes;
using vkl::test::WriteFileBytes;

// Builds the four stored bytes of a number, low byte first: Le32(5) is 05 00 00 00 and Le32(-2) is
// FE FF FF FF. The tests join these with raw bytes to make files, so a damaged count can be given
// as a plain number.
QByteArray Le32(int32_t v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// Gives each test two one-way helpers over real files. Written runs some writes and hands back the
// bytes they left on disk; Reader puts given bytes in a file and opens it. A test pins the stored
// form with the first, then feeds those bytes, often with more joined on, to the second.
class StreamIOTest : public vkl::test::TempDirTest {
protected:
    // Writes through the table with `write` and returns the file's bytes.
    template <typename Write> QByteArray Written(Write write)
    {
        // Each call uses the same name, so a second Written in a test replaces the first file. The
        // bytes are returned by value and outlive that.
        const QString path = TempPath(QStringLiteral("out.bin"));
        vkl::FileStream* h = FileIOTable.OpenFileStream(path);
        EXPECT_NE(h, nullptr);
        write(h);
        // The close comes before the read-back: the new bytes can be counted on at the path only
        // once it has reported success.
        EXPECT_TRUE(vkl::CloseFileStreamChecked(h));
        return ReadFileBytes(path);
    }

    // Opens `bytes` for reading through the table.
    vkl::FileStreamPtr Reader(const QByteArray& bytes)
    {
        // The counter gives in0.bin, in1.bin and so on, so a test can hold several readers open
        // without one file overwriting another.
        const QString path = TempPath(QStringLiteral("in%1.bin").arg(counter_++));
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        vkl::FileStreamPtr h(FileIOTable.OpenFileStreamMode(path, FileModeRead));
        EXPECT_NE(h, nullptr);
        return h;
    }

    TStreamIO io;

private:
    int counter_ = 0;
};

TEST_F(StreamIOTest, WideStringsStoredForm)
{
    // An empty string is its zero count alone, with no closing zero unit after it.
    EXPECT_EQ(Written([&](auto h) { io.WriteWString(h, QString()); }), QByteArray(4, '\0'));
    const QByteArray two = Written([&](auto h) { io.WriteWString(h, QStringLiteral("宋体")); });
    // The count 2 is in UTF-16 units, then come 5B8B and 4F53 low byte first, then a zero unit
    // that the count leaves out: 4 + 4 + 2 = 10 bytes. The length is passed because the literal
    // holds zeros.
    EXPECT_EQ(two, QByteArray("\x02\x00\x00\x00\x8B\x5B\x53\x4F\x00\x00", 10));

    auto h = Reader(two + QByteArray(4, '\0'));
    EXPECT_EQ(io.ReadWString(h.get()), QStringLiteral("宋体"));
    EXPECT_EQ(io.ReadWString(h.get()), QString());
    EXPECT_FALSE(vkl::StreamFailed(h.get()));
}

TEST_F(StreamIOTest, WideStringIsCutAtAnInnerZeroUnit)
{
    // The count 3 covers the units a, 0 and b; a closing zero unit and the number 7 follow. The
    // literal is split because b is a hex digit and would otherwise be taken into the \x00 before
    // it.
    auto h = Reader(QByteArray("\x03\x00\x00\x00"
                               "a\x00\x00\x00"
                               "b\x00\x00\x00"
                               "\x07\x00\x00\x00",
                               16));
    EXPECT_EQ(io.ReadWString(h.get()), QStringLiteral("a"));
    int32_t next = 0;
    vkl::ReadValue(h.get(), next);
    // Finding 7 shows that all three units and the closing zero were consumed although the text
    // ends after the first. Stopping at the cut would put every later value out of place.
    EXPECT_EQ(next, 7);
}

TEST_F(StreamIOTest, ListsStoredForm)
{
    const QByteArray strings = Written([&](auto h) {
        io.WriteWStringVector(h, {QStringLiteral("A"), QString(), QStringLiteral("BC")});
    });
    // The list's count is followed by each string in its own stored form. The empty one has only
    // its count, so the sizes are 4 + 8 + 4 + 10 = 26.
    EXPECT_EQ(strings, QByteArray("\x03\x00\x00\x00"
                                  "\x01\x00\x00\x00"
                                  "A\x00\x00\x00"
                                  "\x00\x00\x00\x00"
                                  "\x02\x00\x00\x00"
                                  "B\x00"
                                  "C\x00"
                                  "\x00\x00",
                                  26));
    const QByteArray ints = Written([&](auto h) { io.WriteIntVector(h, {1, -1, 0x01020304}); });
    EXPECT_EQ(ints, Le32(3) + Le32(1) + Le32(-1) + QByteArray("\x04\x03\x02\x01", 4));
    const QByteArray bools = Written([&](auto h) { io.WriteBoolVector(h, {true, false, true}); });
    // A bool takes one byte, not four: 4 + 3 = 7 bytes in all.
    EXPECT_EQ(bools, QByteArray("\x03\x00\x00\x00\x01\x00\x01", 7));

    // With the three lists in one file, each reader has to stop exactly where the next list
    // begins, or the later checks fail.
    auto h = Reader(strings + ints + bools);
    EXPECT_EQ(io.ReadWStringVector(h.get()),
              (std::vector<QString>{QStringLiteral("A"), QString(), QStringLiteral("BC")}));
    // The int and bool readers fill a list that the caller has already sized, while
    // ReadWStringVector returns a new one. The nines differ from the stored values, so an
    // untouched place would show.
    std::vector<int32_t> values(3, 9);
    io.ReadIntArray(h.get(), values);
    EXPECT_EQ(values, (std::vector<int32_t>{1, -1, 0x01020304}));
    std::vector<bool> bits(3, false);
    io.ReadBoolVector(h.get(), bits);
    EXPECT_EQ(bits, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(vkl::StreamFailed(h.get()));
}

TEST_F(StreamIOTest, NumbersAreLittleEndian)
{
    // The width stored follows the argument's type, so the integers name theirs: a bare 134 would
    // be an int and take four bytes instead of one. The sizes are 4 + 8 + 4 + 1 = 17, with no
    // padding between values.
    const QByteArray bytes = Written([](auto h) {
        vkl::WriteValue<int32_t>(h, -2);
        vkl::WriteValue(h, 1.0);
        vkl::WriteValue(h, 0.5f);
        vkl::WriteValue<uint8_t>(h, 134);
    });
    EXPECT_EQ(bytes, QByteArray("\xFE\xFF\xFF\xFF"
                                "\x00\x00\x00\x00\x00\x00\xF0\x3F"
                                "\x00\x00\x00\x3F"
                                "\x86",
                                17));
}

TEST_F(StreamIOTest, PresetSurvivesTheEndOfTheFile)
{
    auto h = Reader(Le32(5) + QByteArray("\x01\x02", 2));
    int32_t v = -1;
    FileIOTable.FileRead(h.get(), &v, 4);
    EXPECT_EQ(v, 5);
    // Every byte of -1 is FF, so a partial copy of 01 02 would change the number. Callers can
    // therefore set a default before a read and keep it when the file ends early.
    v = -1;
    // Only two bytes remain: none are copied.
    EXPECT_EQ(FileIOTable.FileRead(h.get(), &v, 4), 0);
    EXPECT_EQ(v, -1);
    EXPECT_TRUE(vkl::StreamAtEnd(h.get()));
    EXPECT_TRUE(vkl::StreamFailed(h.get()));

    // A seek clears only the end of file; the failed stream stays failed.
    EXPECT_EQ(FileIOTable.FileSeek(h.get(), 0, 0), -1);
    EXPECT_FALSE(vkl::StreamAtEnd(h.get()));
    EXPECT_TRUE(vkl::StreamFailed(h.get()));
    EXPECT_EQ(FileIOTable.FileRead(h.get(), &v, 4), 0);
    EXPECT_EQ(v, -1);
    // Six bytes are stored and only four were read, so one byte would still fit. It is the failed
    // state that stops this read, not a lack of data.
    uint8_t b = 7;
    FileIOTable.FileRead(h.get(), &b, 1);
    EXPECT_EQ(b, 7);
}

TEST_F(StreamIOTest, AReadingStreamReadsTheFileAsItWasWhenOpened)
{
    // Small (held in allocated memory) and large (held in mapped pages).
    for (const int count : {3, 100000}) {
        SCOPED_TRACE(count);
        QByteArray bytes;
        // The values start at 1, so a read that copies nothing leaves the preset 0 and cannot
        // match.
        for (int32_t i = 0; i < count; ++i)
            bytes += Le32(i + 1);
        const QString path = TempPath(QStringLiteral("changing%1.bin").arg(count));
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        vkl::FileStreamPtr h(FileIOTable.OpenFileStreamMode(path, FileModeRead));
        ASSERT_NE(h, nullptr);
        // The file is cut short and rewritten after the open: the stream
        // still reads the bytes it opened, to their end and no further.
        ASSERT_TRUE(WriteFileBytes(path, Le32(-9)));
        for (int32_t i = 0; i < count; ++i) {
            int32_t v = 0;
            vkl::ReadValue(h.get(), v);
            ASSERT_EQ(v, i + 1);
        }
        EXPECT_FALSE(vkl::StreamFailed(h.get()));
        // The end is that of the content as opened, 12 or 400000 bytes, though the file on disk
        // now holds only four.
        EXPECT_EQ(FileIOTable.FileSeek(h.get(), 0, 2), count * 4);
        int32_t past = 5;
        vkl::ReadValue(h.get(), past);
        EXPECT_EQ(past, 5);
        EXPECT_TRUE(vkl::StreamAtEnd(h.get()));
    }
}

TEST_F(StreamIOTest, ReadWStringOverKeepsAnEqualStringAndReadsAsReadWString)
{
    const QByteArray longText = Written([&](auto h) { io.WriteWString(h, QString(100, QLatin1Char('x'))); });
    struct Case {
        const char* what;
        QByteArray stored;
        QString before;
    };
    // The cases cover a kept string, replaced ones and damaged counts. In "count past the end",
    // three units and the closing zero need 8 bytes, but only 2 and the 4 of the number added
    // below are there.
    const Case cases[] = {
        {"equal", Written([&](auto h) { io.WriteWString(h, QStringLiteral("直线")); }), QStringLiteral("直线")},
        {"different", Written([&](auto h) { io.WriteWString(h, QStringLiteral("圆")); }), QStringLiteral("直线")},
        {"empty", Le32(0), QStringLiteral("直线")},
        {"inner zero unit",
         QByteArray("\x03\x00\x00\x00"
                    "a\x00\x00\x00"
                    "b\x00\x00\x00",
                    12),
         QStringLiteral("a")},
        {"longer than the stack", longText, QStringLiteral("x")},
        {"count past the end", Le32(3) + QByteArray("a\x00", 2), QStringLiteral("直线")},
        {"negative count", Le32(-7) + Le32(0), QStringLiteral("直线")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ReadWString on its own stream over the same bytes sets the expectation, so one loop can
        // check sound and damaged data alike: text, both state flags and position must agree. The
        // 42 puts bytes behind the string, so reading too far shows as a different position.
        auto expected = Reader(c.stored + Le32(42));
        const QString plain = io.ReadWString(expected.get());
        auto h = Reader(c.stored + Le32(42));
        QString value = c.before;
        const QString kept = value; // shares the data while value keeps it
        ReadWStringOver(h.get(), value);
        EXPECT_EQ(value, plain);
        EXPECT_EQ(vkl::StreamFailed(h.get()), vkl::StreamFailed(expected.get()));
        EXPECT_EQ(vkl::StreamAtEnd(h.get()), vkl::StreamAtEnd(expected.get()));
        EXPECT_EQ(FileIOTable.FileSeek(h.get(), 0, 1), FileIOTable.FileSeek(expected.get(), 0, 1));
        // QString shares its data until it is changed, so an equal address means the old string
        // was left in place and not assigned anew. This applies to "equal" and to "inner zero
        // unit", whose text is cut to "a". constData is used because data() on the non-const value
        // would detach it.
        if (value == c.before) {
            EXPECT_EQ(value.constData(), kept.constData());
        }
    }
}

TEST_F(StreamIOTest, SeekOrigins)
{
    auto h = Reader(QByteArray("0123456789", 10));
    // The third argument picks the origin: 0 is the start, 1 the current position and 2 the end.
    // The result is the new position, so a seek to the end also gives the size.
    EXPECT_EQ(FileIOTable.FileSeek(h.get(), 0, 2), 10);
    EXPECT_EQ(FileIOTable.FileSeek(h.get(), 4, 0), 4);
    int32_t v = 0;
    FileIOTable.FileRead(h.get(), &v, 4);
    EXPECT_EQ(v, qFromLittleEndian<int32_t>("4567"));
    // The read moved the position from 4 to 8, so four back is 4 again.
    EXPECT_EQ(FileIOTable.FileSeek(h.get(), -4, 1), 4);
    EXPECT_EQ(FileIOTable.FileSeek(h.get(), 3, 7), 4);   // unknown origin: no move
    EXPECT_EQ(FileIOTable.FileSeek(h.get(), -20, 1), 4); // before the start: no move
    FileIOTable.FileRead(h.get(), &v, 4);
    EXPECT_EQ(v, qFromLittleEndian<int32_t>("4567"));
    // A refused seek returns the position it left alone and does not fail the stream, unlike a
    // short read.
    EXPECT_FALSE(vkl::StreamFailed(h.get()));
}

TEST_F(StreamIOTest, EmptyFileHasSizeZeroAndNoBuffer)
{
    auto h = Reader(QByteArray());
    EXPECT_EQ(FileIOTable.FileSeek(h.get(), 0, 2), 0);
    int32_t size = 7;
    // The size is set to 0 even though no buffer is returned; the preset 7 would show if it were
    // not.
    EXPECT_EQ(ReadFileToBuffer(h.get(), size), nullptr);
    EXPECT_EQ(size, 0);
    // An empty file leaves the target alone, whereas other content replaces it, so a reused target
    // still holds its old bytes here.
    QByteArray target("old");
    ReadFileToStream(h.get(), target);
    EXPECT_EQ(target, QByteArray("old"));
}

TEST_F(StreamIOTest, WholeFileReaders)
{
    QByteArray content(200000, '\0');
    // The pattern repeats only every 256 bytes, so a block that is shifted by less than that would
    // not compare equal.
    for (int i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7);
    auto h = Reader(content);
    // ReadFileToBuffer gives the whole file from its first byte, wherever the stream stood before.
    FileIOTable.FileSeek(h.get(), 100, 0);
    int32_t size = 0;
    std::unique_ptr<char[]> buffer = ReadFileToBuffer(h.get(), size);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(QByteArray(buffer.get(), size), content);

    auto again = Reader(content);
    QByteArray target("old bytes that go");
    ReadFileToStream(again.get(), target);
    EXPECT_EQ(target, content);
}

TEST_F(StreamIOTest, ReadIntArrayStoredCountAgainstListSize)
{
    // Five values are stored for three places. The first three are kept and the other two are read
    // past, so the next number is 99 and not 4.
    const QByteArray five = Le32(5) + Le32(1) + Le32(2) + Le32(3) + Le32(4) + Le32(5) + Le32(99);
    auto h = Reader(five);
    std::vector<int32_t> three(3, 0);
    io.ReadIntArray(h.get(), three);
    EXPECT_EQ(three, (std::vector<int32_t>{1, 2, 3}));
    int32_t next = 0;
    vkl::ReadValue(h.get(), next);
    EXPECT_EQ(next, 99);

    auto h2 = Reader(Le32(2) + Le32(7) + Le32(8));
    // Two stored values fill the first two places. The list is not shrunk, and 42 stays in the
    // third.
    std::vector<int32_t> kept{0, 0, 42};
    io.ReadIntArray(h2.get(), kept);
    EXPECT_EQ(kept, (std::vector<int32_t>{7, 8, 42}));

    // Four bools are stored for two places, so 05 and the last 00 are skipped. The list starts as
    // the opposite of the result, so both places have to change.
    auto h3 = Reader(QByteArray("\x04\x00\x00\x00\x01\x00\x05\x00", 8));
    std::vector<bool> bits{false, true};
    io.ReadBoolVector(h3.get(), bits);
    EXPECT_EQ(bits, (std::vector<bool>{true, false}));
    EXPECT_FALSE(vkl::StreamFailed(h3.get()));
    // A count that differs from the list's size raises no prompt; only an empty list does.
    EXPECT_TRUE(vkl::test::Prompts().Records().empty());
}

TEST_F(StreamIOTest, ReadIntoAnEmptyListWarnsAndSkipsTheValues)
{
    // Each list is still consumed when it has nowhere to go: 4 + 8 bytes for the ints and 4 + 1
    // for the bool. That leaves the stream at -3.
    auto h = Reader(Le32(2) + Le32(7) + Le32(8) + Le32(1) + QByteArray("\x01", 1) + Le32(-3));
    std::vector<int32_t> none;
    io.ReadIntArray(h.get(), none);
    std::vector<bool> noBits;
    io.ReadBoolVector(h.get(), noBits);
    int32_t next = 0;
    vkl::ReadValue(h.get(), next);
    EXPECT_EQ(next, -3);
    EXPECT_TRUE(none.empty());

    const auto& records = vkl::test::Prompts().Records();
    // Each of the two reads warns once.
    ASSERT_EQ(records.size(), 2u);
    for (const auto& r : records) {
        EXPECT_EQ(r.text, QStringLiteral("读入的数组数量等于0！"));
        EXPECT_EQ(r.caption, QStringLiteral("提示"));
        EXPECT_EQ(r.icon, vkl::PromptIcon::Information);
    }
}

TEST_F(StreamIOTest, NarrowStringIsCountedBytes)
{
    // The narrow form has no closing zero, so the next count follows the four bytes directly.
    auto h = Reader(Le32(4) + QByteArray("\xCB\xCE\xCC\xE5", 4) + Le32(0));
    EXPECT_EQ(io.ReadString(h.get()), QByteArray("\xCB\xCE\xCC\xE5", 4));
    EXPECT_EQ(io.ReadString(h.get()), QByteArray());
    EXPECT_FALSE(vkl::StreamFailed(h.get()));
}

TEST_F(StreamIOTest, NarrowStringWrittenUpToItsFirstZeroByte)
{
    // Seven bytes go in, but the zero comes third, so the count is 2 and the tail is dropped. A
    // zero in first place gives a count of 0.
    EXPECT_EQ(Written([](auto h) { WriteNarrowString(h, QByteArray("\xBF\xC9\0tail", 7)); }),
              Le32(2) + QByteArray("\xBF\xC9"));
    EXPECT_EQ(Written([](auto h) { WriteNarrowString(h, QByteArray()); }), Le32(0));
    EXPECT_EQ(Written([](auto h) { WriteNarrowString(h, QByteArray("\0x", 2)); }), Le32(0));

    // Reading is not the mirror of writing: the count alone decides the length, so a stored inner
    // zero is kept.
    auto h = Reader(Le32(3) + QByteArray("a\0b", 3));
    EXPECT_EQ(ReadNarrowString(h.get()), QByteArray("a\0b", 3));
}

// Damaged counts: the read fails cleanly, allocates nothing large and reads
// nothing more.
TEST_F(StreamIOTest, DamagedCountsFailTheStream)
{
    // These four bytes are readable, so a stream that had not failed would hand out 11 at the end
    // of the loop.
    const QByteArray tail = Le32(11);
    struct Case {
        const char* name;
        QByteArray bytes;
        std::function<void(TStreamIO&, vkl::FileStream*)> read;
    };
    // The huge counts are chosen so that their byte sizes do not fit 32 bits: 0x40000000 strings
    // of at least four bytes come to 2^32, which would wrap to 0, and 0x7FFFFFFF wide units to
    // nearly as much. A size check has to use wider arithmetic or divide.
    const std::vector<Case> cases = {
        {"huge wide string", Le32(0x7FFFFFFF) + QByteArray(16, 'x'),
         [](TStreamIO& io, vkl::FileStream* h) { EXPECT_EQ(io.ReadWString(h), QString()); }},
        {"negative wide string", Le32(-2) + tail,
         [](TStreamIO& io, vkl::FileStream* h) { EXPECT_EQ(io.ReadWString(h), QString()); }},
        {"huge narrow string", Le32(0x7FFFFFFF) + tail,
         [](TStreamIO& io, vkl::FileStream* h) { EXPECT_EQ(io.ReadString(h), QByteArray()); }},
        {"negative string list", Le32(-5) + tail,
         [](TStreamIO& io, vkl::FileStream* h) { EXPECT_TRUE(io.ReadWStringVector(h).empty()); }},
        {"huge string list", Le32(0x40000000) + tail,
         [](TStreamIO& io, vkl::FileStream* h) { EXPECT_TRUE(io.ReadWStringVector(h).empty()); }},
        {"string list cut short", Le32(3) + Le32(1) + QByteArray("A\0\0\0", 4) + Le32(9),
         [](TStreamIO& io, vkl::FileStream* h) {
             // The first string is complete, but nothing follows the second one's count of 9. The
             // strings read before the damage are returned, without the failed one.
             EXPECT_EQ(io.ReadWStringVector(h), std::vector<QString>{QStringLiteral("A")});
         }},
        {"negative int list", Le32(-5) + tail,
         [](TStreamIO& io, vkl::FileStream* h) {
             std::vector<int32_t> list(2, 6);
             io.ReadIntArray(h, list);
             // A refused count leaves the list as the caller filled it.
             EXPECT_EQ(list, (std::vector<int32_t>{6, 6}));
         }},
        {"huge bool list", Le32(0x7FFFFFFF) + tail,
         [](TStreamIO& io, vkl::FileStream* h) {
             std::vector<bool> bits(2, true);
             io.ReadBoolVector(h, bits);
             EXPECT_EQ(bits, (std::vector<bool>{true, true}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = Reader(c.bytes);
        c.read(io, h.get());
        EXPECT_TRUE(vkl::StreamFailed(h.get()));
        // The failure sticks: a later read leaves its preset, so a caller can make many reads and
        // check the stream once at the end.
        int32_t next = -1;
        vkl::ReadValue(h.get(), next);
        EXPECT_EQ(next, -1);
    }
}

TEST_F(StreamIOTest, OpenModes)
{
    const QString missing = TempPath(QStringLiteral("missing.bin"));
    EXPECT_EQ(FileIOTable.OpenFileStreamMode(missing, FileModeRead), nullptr);
    EXPECT_EQ(FileIOTable.OpenFileStreamMode(missing, FileModeReadWrite), nullptr);
    EXPECT_EQ(FileIOTable.OpenFileStreamMode(missing, 77), nullptr);
    // None of the refused opens may have created the file on the way.
    EXPECT_FALSE(QFile::exists(missing));
    // Some systems let a folder be opened for reading as if it were a file, so this has its own
    // check.
    EXPECT_EQ(FileIOTable.OpenFileStreamMode(TempFolder(), FileModeRead), nullptr);
    EXPECT_EQ(FileIOTable.OpenFileStream(TempPath(QStringLiteral("no/such/folder.bin"))), nullptr);

    // 130 empties an existing file.
    const QString path = TempPath(QStringLiteral("f.bin"));
    ASSERT_TRUE(WriteFileBytes(path, QByteArray("abcdef")));
    vkl::FileStream* w = FileIOTable.OpenFileStreamMode(path, FileModeWrite);
    ASSERT_NE(w, nullptr);
    FileIOTable.FileWrite(w, "xy", 2);
    FileIOTable.CloseFileStream(w);
    EXPECT_EQ(ReadFileBytes(path), QByteArray("xy"));

    // 131 reads and writes an existing file in place.
    vkl::FileStream* rw = FileIOTable.OpenFileStreamMode(path, FileModeReadWrite);
    ASSERT_NE(rw, nullptr);
    char c = 0;
    FileIOTable.FileRead(rw, &c, 1);
    EXPECT_EQ(c, 'x');
    FileIOTable.FileWrite(rw, "Z", 1);
    // Reading x moved the position to 1, so Z replaced y and the size is still 2. The next write,
    // made at the end, is what makes the file longer.
    EXPECT_EQ(FileIOTable.FileSeek(rw, 0, 2), 2);
    FileIOTable.FileWrite(rw, "!", 1);
    FileIOTable.FileSeek(rw, 0, 0);
    char all[3] = {};
    FileIOTable.FileRead(rw, all, 3);
    EXPECT_EQ(QByteArray(all, 3), QByteArray("xZ!"));
    EXPECT_TRUE(vkl::CloseFileStreamChecked(rw));
    EXPECT_EQ(ReadFileBytes(path), QByteArray("xZ!"));
}

TEST_F(StreamIOTest, WritesOnAReadStreamBreakIt)
{
    auto h = Reader(QByteArray("abcd"));
    EXPECT_EQ(FileIOTable.FileWrite(h.get(), "x", 1), -1);
    // Broken is a worse state than failed: reads now return -1, where a merely failed stream
    // returns 0, and RecoverStream cannot lift it.
    EXPECT_TRUE(vkl::StreamBroken(h.get()));
    char c = 'q';
    EXPECT_EQ(FileIOTable.FileRead(h.get(), &c, 1), -1);
    EXPECT_EQ(c, 'q');
    EXPECT_EQ(FileIOTable.FileSeek(h.get(), 0, 0), -1);
}

TEST_F(StreamIOTest, BrokenWriteKeepsTheOldFile)
{
    const QString path = TempPath(QStringLiteral("keep.bin"));
    ASSERT_TRUE(WriteFileBytes(path, QByteArray("old")));
    vkl::FileStream* h = FileIOTable.OpenFileStream(path);
    ASSERT_NE(h, nullptr);
    FileIOTable.FileWrite(h, "new", 3);
    int32_t v = 0;
    FileIOTable.FileRead(h, &v, 4); // a write-only stream cannot read: it fails
    EXPECT_EQ(FileIOTable.FileWrite(h, "more", 4), -1);
    QString reason;
    // The close reports the failure, and the path still holds the earlier content even though the
    // first write had been accepted. A save that goes wrong therefore costs only the new data.
    EXPECT_FALSE(vkl::CloseFileStreamChecked(h, &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(ReadFileBytes(path), QByteArray("old"));
}

TEST_F(StreamIOTest, FailedOpensTellTheReason)
{
    QString reason;
    EXPECT_EQ(vkl::OpenFileStreamReporting(TempPath(QStringLiteral("missing.bin")), FileModeRead, reason), nullptr);
    EXPECT_EQ(reason, QStringLiteral("文件不存在"));
    // Cleared so that the text of the first failure cannot satisfy the check on the second.
    reason.clear();
    EXPECT_EQ(vkl::OpenFileStreamReporting(TempPath(QStringLiteral("no/such/folder.bin")), FileModeWrite, reason),
              nullptr);
    EXPECT_FALSE(reason.isEmpty());

    reason.clear();
    vkl::FileStreamPtr ok(vkl::OpenFileStreamReporting(TempPath(QStringLiteral("new.bin")), FileModeWrite, reason));
    EXPECT_NE(ok, nullptr);
    EXPECT_TRUE(reason.isEmpty());
}

TEST_F(StreamIOTest, AFileMadeUnreadableFailsEveryReadingOpenUntilTheScopeEnds)
{
    const QString path = TempPath(QStringLiteral("held.bin"));
    ASSERT_TRUE(WriteFileBytes(path, QByteArray("old")));
    const QString other = TempPath(QStringLiteral("other.bin"));
    ASSERT_TRUE(WriteFileBytes(other, QByteArray("x")));
    {
        // The same file named another way is the same file.
        const vkl::ScopedUnreadableFile unreadable(TempFolder() + QStringLiteral("./held.bin"));
        QString reason;
        EXPECT_EQ(vkl::OpenFileStreamReporting(path, FileModeRead, reason), nullptr);
        EXPECT_EQ(reason, QStringLiteral("Permission denied"));
        EXPECT_EQ(FileIOTable.OpenFileStreamMode(path, FileModeRead), nullptr);
        // This mode has to read as well, so it is refused too.
        EXPECT_EQ(FileIOTable.OpenFileStreamMode(path, FileModeReadWrite), nullptr);
        EXPECT_NE(vkl::FileStreamPtr(FileIOTable.OpenFileStreamMode(other, FileModeRead)), nullptr);
        // Writing it anew still works, as it does for a file only its
        // reading is denied.
        vkl::FileStream* h = FileIOTable.OpenFileStream(path);
        ASSERT_NE(h, nullptr);
        // A successful write returns 0, not the number of bytes.
        EXPECT_EQ(FileIOTable.FileWrite(h, "new", 3), 0);
        EXPECT_TRUE(vkl::CloseFileStreamChecked(h));
    }
    EXPECT_NE(vkl::FileStreamPtr(FileIOTable.OpenFileStreamMode(path, FileModeRead)), nullptr);
    EXPECT_EQ(ReadFileBytes(path), QByteArray("new"));
}

TEST_F(StreamIOTest, ARecoveredStreamReadsOnFromWhereItFailed)
{
    // A count that cannot fit fails the stream without moving past the bytes after it.
    auto h = Reader(Le32(1000) + Le32(7) + Le32(8));
    // A thousand strings need at least 4000 bytes for their counts, and 8 are left. Only the count
    // itself has been consumed, so 7 comes next.
    EXPECT_TRUE(io.ReadWStringVector(h.get()).empty());
    EXPECT_TRUE(vkl::StreamFailed(h.get()));
    ASSERT_TRUE(vkl::RecoverStream(h.get()));
    int32_t v = 0;
    vkl::ReadValue(h.get(), v);
    EXPECT_EQ(v, 7);
    // Reading past the end fails and sets end of file; recovering clears both.
    double d = 0;
    // A double needs 8 bytes and 4 remain. The short read consumes none of them, so after recovery
    // they still give 8.
    vkl::ReadValue(h.get(), d);
    EXPECT_TRUE(vkl::StreamAtEnd(h.get()));
    ASSERT_TRUE(vkl::RecoverStream(h.get()));
    EXPECT_FALSE(vkl::StreamAtEnd(h.get()));
    vkl::ReadValue(h.get(), v);
    EXPECT_EQ(v, 8);
    EXPECT_FALSE(vkl::StreamFailed(h.get()));

    // A broken stream stays broken.
    EXPECT_EQ(FileIOTable.FileWrite(h.get(), "x", 1), -1);
    EXPECT_FALSE(vkl::RecoverStream(h.get()));
    EXPECT_TRUE(vkl::StreamBroken(h.get()));
}

TEST_F(StreamIOTest, ManySmallValuesAndLargeBlocksRoundTrip)
{
    const QByteArray block(300000, 'B');
    const QString path = TempPath(QStringLiteral("big.bin"));
    vkl::FileStream* w = FileIOTable.OpenFileStream(path);
    ASSERT_NE(w, nullptr);
    // 200000 bytes of small values, one block of 300000 and a last double have to come back in
    // this order, whatever buffering lies between the calls and the file.
    for (int32_t i = 0; i < 50000; ++i)
        vkl::WriteValue(w, i);
    FileIOTable.FileWrite(w, block.constData(), static_cast<int32_t>(block.size()));
    vkl::WriteValue(w, 2.25);
    ASSERT_TRUE(vkl::CloseFileStreamChecked(w));
    EXPECT_EQ(ReadFileBytes(path).size(), 50000 * 4 + 300000 + 8);

    vkl::FileStreamPtr r(FileIOTable.OpenFileStreamMode(path, FileModeRead));
    ASSERT_NE(r, nullptr);
    for (int32_t i = 0; i < 50000; ++i) {
        int32_t v = -1;
        vkl::ReadValue(r.get(), v);
        ASSERT_EQ(v, i);
    }
    QByteArray back(block.size(), '\0');
    FileIOTable.FileRead(r.get(), back.data(), static_cast<int32_t>(back.size()));
    EXPECT_EQ(back, block);
    double d = 0;
    vkl::ReadValue(r.get(), d);
    EXPECT_EQ(d, 2.25);
    EXPECT_FALSE(vkl::StreamFailed(r.get()));
}

} // namespace
