// Font records: stored forms of every version, size and style names,
// conversion to the font object, and the component-stream reader.
#include "foundation/base/TextCodec.h"
#include "foundation/io/ComponentStream.h"
#include "foundation/io/StreamIO.h"
#include "foundation/text/TFontRec.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <limits>

namespace {

using vkl::test::ReadFileBytes;
using vkl::test::WriteFileBytes;

// Gives the four bytes of a version, length, colour or flag, low byte first: 7 becomes 07 00 00 00
// and -1 becomes FF FF FF FF.
QByteArray Le32(int32_t v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// The length is taken after the conversion because it counts encoded bytes, not characters. Unlike
// the wide form, no terminator follows.
QByteArray Narrow(const QString& text)
{
    const QByteArray bytes = WStrToStr(text);
    return Le32(static_cast<int32_t>(bytes.size())) + bytes;
}

// The count is in UTF-16 units, and the two zero bytes at the end are not part of it. "宋体"
// therefore takes 4 + 4 + 2 = 10 bytes with a count of 2.
QByteArray Wide(const QString& text)
{
    QByteArray b = Le32(static_cast<int32_t>(text.size()));
    for (QChar c : text) {
        b.append(static_cast<char>(c.unicode() & 0xFF));
        b.append(static_cast<char>(c.unicode() >> 8));
    }
    return b + QByteArray(2, '\0');
}

// The length must fit in one byte, so `s` may hold at most 255 bytes; a longer one would get a
// wrapped length.
QByteArray Short(const QByteArray& s)
{
    return QByteArray(1, static_cast<char>(s.size())) + s;
}

// A component stream of one edit control, as the older records hold it: red
// bold italic GBK face "黑体", 16 pixels high, Chinese character set.
QByteArray EditStream()
{
    QByteArray s("TPF0");
    s += Short("TEdit") + Short("Edit1");
    s += Short("Left") + "\x02\x08";
    // The length is passed explicitly because the value ends in a zero byte, which a plain literal
    // would lose. Type 3 is a 16-bit integer, here 0x0079 = 121.
    s += Short("Width") + QByteArray("\x03\x79\x00", 3);
    s += Short("Font.Charset") + "\x07" + Short("GB2312_CHARSET");
    s += Short("Font.Color") + "\x07" + Short("clRed");
    // Type 2 is a signed byte, so F0 is -16. A negative height is the character height in pixels,
    // and at 96 dpi 16 * 72 / 96 gives the 12 points the tests expect.
    s += Short("Font.Height") + "\x02\xF0";
    s += Short("Font.Name") + "\x06" + Short(WStrToStr(QStringLiteral("黑体")));
    // A set (type 0B) lists its members as short strings and ends at an empty one, hence the
    // single zero byte.
    s += Short("Font.Style") + "\x0B" + Short("fsBold") + Short("fsItalic") + QByteArray(1, '\0');
    s += Short("Font.Pitch") + "\x07" + Short("fpFixed");
    s += Short("ParentFont") + "\x08";
    s += Short("TabOrder") + QByteArray("\x02\x00", 2);
    // Not a font property: a UTF-16 string (type 12) counted in characters, which the reader has
    // to step over by 2 * 2 bytes to stay aligned.
    s += Short("Text") + "\x12" + Le32(2) + QByteArray("\x8B\x5B\x53\x4F", 4);
    // A collection (0E) with one item (01) that has its own property list. The first zero ends the
    // item's properties, the second the collection, so a reader that takes the first for the end
    // of the component goes astray.
    s += Short("Items") + "\x0E" + "\x01" + Short("Caption") + "\x06" + Short("a") + QByteArray(1, '\0') +
         QByteArray(1, '\0');
    s += QByteArray(2, '\0'); // end of properties, end of children
    return s;
}

// Records pass through real files in the temporary directory, so the tests exercise the same
// stream functions for writing and reading. Expected bytes are built by hand with the helpers
// above, independently of the writer.
class FontRecTest : public vkl::test::TempDirTest {
protected:
    QByteArray Written(const TFontRec& font)
    {
        const QString path = TempPath(QStringLiteral("w%1.bin").arg(counter_++));
        vkl::FileStream* h = FileIOTable.OpenFileStream(path);
        WriteFontRec(font, h);
        // The stream is closed before the file is read back, so that everything written is in it
        // and a failed write shows up here.
        EXPECT_TRUE(vkl::CloseFileStreamChecked(h));
        return ReadFileBytes(path);
    }

    // Reads a record from `bytes` into `font`; returns the int32 after it (or -1).
    int32_t Read(const QByteArray& bytes, TFontRec& font, bool* failed = nullptr)
    {
        // Callers append a marker int32 to the record. Getting that marker back proves that the
        // reader consumed exactly the record's bytes, neither more nor fewer.
        const QString path = TempPath(QStringLiteral("r%1.bin").arg(counter_++));
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        vkl::FileStreamPtr h(FileIOTable.OpenFileStreamMode(path, FileModeRead));
        ReadFontRec(font, h.get());
        // The state is taken before the marker is read: when nothing follows the record, that
        // extra read would fail by itself and hide how the record fared.
        if (failed)
            *failed = vkl::StreamFailed(h.get());
        int32_t next = -1;
        vkl::ReadValue(h.get(), next);
        return next;
    }

private:
    // Shared by both helpers, so that repeated calls within one test never reuse a file name.
    int counter_ = 0;
};

// The 53 bytes are version 4, face 10, size 4, colour 4, charset 1, orientation 4, pitch and
// quality 2, four flags 16 and angle 8.
TEST_F(FontRecTest, DefaultRecordIs53BytesAndRoundTrips)
{
    const TFontRec font;
    const QByteArray bytes = Written(font);
    const QByteArray expected = Le32(7) + Wide(QStringLiteral("宋体")) + QByteArray("\x00\x00\x20\x41", 4) // 10.0f
                                + Le32(0)                                                                  // colour
                                + QByteArray("\x01", 1)                                                    // charset
                                + Le32(0)             // orientation
                                + QByteArray(2, '\0') // pitch, quality
                                + Le32(0) + Le32(0) + Le32(0) + Le32(0) + QByteArray(8, '\0');
    EXPECT_EQ(bytes.size(), 53);
    EXPECT_EQ(bytes, expected);

    TFontRec back;
    // A face other than the default, so that the comparison below shows the name was really read.
    back.faceName = QStringLiteral("x");
    EXPECT_EQ(Read(bytes + Le32(77), back), 77);
    TFontRec expectedBack;
    // The stored charset byte is 1, yet the record comes back with 134: reading sets the charset
    // whatever was stored.
    expectedBack.charset = 134;
    EXPECT_EQ(back, expectedBack);
}

TEST_F(FontRecTest, Version7CarriesEveryStoredField)
{
    TFontRec font(QStringLiteral("黑体"), 12, 0x0000FF);
    // Differs from the 12 given to the constructor, so the test can tell the stored fractional
    // size from the whole one.
    font.pointSize = 10.5f;
    font.bold = 1;
    font.strikeOut = 1;
    font.orientation = 900;
    font.pitch = 2;
    font.quality = 5;
    font.angle = 0.5;
    // Set to the value that reading gives, since any other charset would make the final comparison
    // fail.
    font.charset = 134;
    TFontRec back;
    EXPECT_EQ(Read(Written(font) + Le32(5), back), 5);
    // intSize and height are not stored.
    EXPECT_EQ(back.intSize, 10);
    // Filled in by hand so that the comparison covers all the other fields at once.
    back.intSize = 12;
    EXPECT_EQ(back, font);
}

TEST_F(FontRecTest, CopiesCompareEqualAngleIncluded)
{
    TFontRec font(QStringLiteral("楷体"), 14, 0x123456);
    font.angle = 1.25;
    font.italic = 1;
    const TFontRec copy(font);
    TFontRec assigned;
    assigned = font;
    EXPECT_EQ(copy, font);
    EXPECT_EQ(assigned, font);
    EXPECT_EQ(assigned.angle, 1.25);
    // A change this small must already count as a difference, so any tolerance in the comparison
    // has to lie below 2e-7 for the angle.
    assigned.angle += 2e-7;
    EXPECT_FALSE(assigned == font);
    // Restored so that the size alone makes the next comparison fail.
    assigned.angle = font.angle;
    assigned.pointSize += 1e-3f;
    EXPECT_FALSE(assigned == font);
}

TEST_F(FontRecTest, Version6KeepsTheAngle)
{
    // The layout of version 7 without the last eight bytes. The size bytes are 12.0f, 86 is
    // charset 134, and the flags 1, 0, 1, 0 are bold, italic, underline and strikeout.
    const QByteArray body = Wide(QStringLiteral("黑体")) + QByteArray("\x00\x00\x40\x41", 4) + Le32(0xFF) +
                            QByteArray("\x86", 1) + Le32(0) + QByteArray("\x01\x02", 2) + Le32(1) + Le32(0) + Le32(1) +
                            Le32(0);
    // Version -3 is read with the same layout as 6. If the reader looked for an angle in either,
    // it would swallow the marker 9.
    for (int32_t version : {6, -3}) {
        TFontRec font;
        // Set beforehand because the record holds no angle: the value must survive the read.
        font.angle = 0.75;
        EXPECT_EQ(Read(Le32(version) + body + Le32(9), font), 9) << version;
        EXPECT_EQ(font.faceName, QStringLiteral("黑体"));
        EXPECT_EQ(font.pointSize, 12.0f);
        EXPECT_EQ(font.color, 0xFF);
        EXPECT_EQ(font.pitch, 1);
        EXPECT_EQ(font.quality, 2);
        EXPECT_EQ(font.bold, 1);
        EXPECT_EQ(font.underline, 1);
        EXPECT_EQ(font.angle, 0.75);
    }
}

TEST_F(FontRecTest, Version5)
{
    // Here the colour comes before the face and the size is a whole number, 16. After the word
    // 1234 come the flags 0, 1, 0, 1, which set italic and strikeout only. The charset byte 0
    // still reads back as 134.
    const QByteArray bytes = Le32(5) + Le32(0) + QByteArray("\x00", 1) + Le32(0x00FF00) + Wide(QStringLiteral("仿宋")) +
                             Le32(450) + QByteArray("\x02\x04", 2) + Le32(16) + Le32(1234) + Le32(0) + Le32(1) +
                             Le32(0) + Le32(1);
    TFontRec font;
    EXPECT_EQ(Read(bytes + Le32(3), font), 3);
    EXPECT_EQ(font.faceName, QStringLiteral("仿宋"));
    EXPECT_EQ(font.color, 0x00FF00);
    EXPECT_EQ(font.orientation, 450);
    EXPECT_EQ(font.pitch, 2);
    EXPECT_EQ(font.quality, 4);
    EXPECT_EQ(font.pointSize, 16.0f);
    EXPECT_EQ(font.italic, 1);
    EXPECT_EQ(font.strikeOut, 1);
    EXPECT_EQ(font.charset, 134);

    // A first word other than 0 ends the record at once.
    TFontRec other;
    EXPECT_EQ(Read(Le32(5) + Le32(1) + Le32(8), other), 8);
    EXPECT_EQ(other.faceName, QStringLiteral("宋体"));

    // A record that ends before its size keeps the size the font had, even
    // one with a fraction or one beyond the int range.
    const QByteArray cut = Le32(5) + Le32(0) + QByteArray("\x00", 1) + Le32(0x00FF00) + Wide(QStringLiteral("仿宋")) +
                           Le32(450) + QByteArray("\x02\x04", 2);
    // Passing the old size through an int would turn 10.5 into 10, and 3e9 is above the int limit
    // of 2147483647, where the conversion is undefined.
    for (const float preset : {10.5f, 3e9f}) {
        TFontRec shorter;
        shorter.pointSize = preset;
        bool failed = false;
        Read(cut, shorter, &failed);
        EXPECT_TRUE(failed);
        EXPECT_EQ(shorter.pointSize, preset);
    }
}

TEST_F(FontRecTest, Version3ThroughTheFontObject)
{
    // The face is in the narrow form and the size a whole number. The four flags at the end are 1,
    // 2, 1, 0, and the 2 must not count as italic.
    const QByteArray bytes = Le32(3) + Narrow(QStringLiteral("隶书")) + Le32(0x808080) + Le32(18) +
                             QByteArray("\x00", 1) + Le32(1) + Le32(2) + Le32(1) + Le32(0);
    TFontRec font;
    // Must not survive: a version 3 read replaces the whole record, unlike version 6, which leaves
    // the missing angle alone.
    font.orientation = 77;
    EXPECT_EQ(Read(bytes + Le32(4), font), 4);
    EXPECT_EQ(font.faceName, QStringLiteral("隶书"));
    EXPECT_EQ(font.color, 0x808080);
    EXPECT_EQ(font.pointSize, 18.0f);
    EXPECT_EQ(font.bold, 1);
    EXPECT_EQ(font.italic, 0); // only 1 sets a flag
    EXPECT_EQ(font.underline, 1);
    // Fields the old record lacks come from a new font object.
    EXPECT_EQ(font.orientation, 0);
    EXPECT_EQ(font.charset, 134);
}

TEST_F(FontRecTest, Version2WithSizeAndWithComponentStream)
{
    TFontRec sized;
    EXPECT_EQ(Read(Le32(2) + Le32(0xFF0000) + Narrow(QStringLiteral("宋体")) + Le32(11) + Le32(6), sized), 6);
    EXPECT_EQ(sized.color, 0xFF0000);
    EXPECT_EQ(sized.faceName, QStringLiteral("宋体"));
    EXPECT_EQ(sized.pointSize, 11.0f);

    const QByteArray stream = EditStream();
    TFontRec streamed;
    // A size of -1 announces a length and a component stream instead. The font in the stream then
    // replaces the colour and face read before it, so blue 宋体 ends up as red 黑体.
    EXPECT_EQ(Read(Le32(2) + Le32(0xFF0000) + Narrow(QStringLiteral("宋体")) + Le32(-1) +
                       Le32(static_cast<int32_t>(stream.size())) + stream + Le32(6),
                   streamed),
              6);
    EXPECT_EQ(streamed.faceName, QStringLiteral("黑体"));
    EXPECT_EQ(streamed.color, 0x0000FF);
    EXPECT_EQ(streamed.pointSize, 12.0f);
    EXPECT_EQ(streamed.bold, 1);
    EXPECT_EQ(streamed.italic, 1);
    EXPECT_EQ(streamed.underline, 0);
    // The identifier fpFixed is stored as 2 in the record.
    EXPECT_EQ(streamed.pitch, 2);
    EXPECT_EQ(streamed.charset, 134);
}

TEST_F(FontRecTest, Version4ComponentStream)
{
    const QByteArray stream = EditStream();
    TFontRec font;
    // The word after the version says whether a stream follows: 0 means a length and the stream,
    // while 1 below ends the record there.
    EXPECT_EQ(Read(Le32(4) + Le32(0) + Le32(static_cast<int32_t>(stream.size())) + stream + Le32(2), font), 2);
    EXPECT_EQ(font.faceName, QStringLiteral("黑体"));
    EXPECT_EQ(font.pointSize, 12.0f);

    TFontRec empty;
    EXPECT_EQ(Read(Le32(4) + Le32(1) + Le32(2), empty), 2);
    EXPECT_EQ(empty.faceName, QStringLiteral("宋体"));
    // Not the 10 points of a default record, which shows that the result was copied from the font
    // object even though no stream was read.
    EXPECT_EQ(empty.pointSize, 9.0f); // a new font object's size
}

TEST_F(FontRecTest, Versions0And1HoldNothing)
{
    for (int32_t version : {0, 1}) {
        TFontRec font;
        // An unusual colour that must still be there afterwards, as these versions have no body;
        // only the charset is set.
        font.color = 5;
        EXPECT_EQ(Read(Le32(version) + Le32(8), font), 8);
        EXPECT_EQ(font.color, 5);
        EXPECT_EQ(font.charset, 134);
    }
}

TEST_F(FontRecTest, DamagedRecordsFailCleanly)
{
    QByteArray garbage("TPF0");
    // As 37 is odd, the first 256 steps produce each byte value once, so the garbage is varied yet
    // the same on every run.
    for (int i = 0; i < 300; ++i)
        garbage.append(static_cast<char>((i * 37 + 11) & 0xFF));
    // `fails` is the state of the file stream, not of the font. The garbage component stream has a
    // truthful length, so its bytes are consumed whole and the file stream stays good, although
    // they make no sense as a component.
    const struct {
        const char* name;
        QByteArray bytes;
        bool fails;
    } cases[] = {
        {"huge face", Le32(7) + Le32(0x7FFFFFFF) + QByteArray(40, 'x'), true},
        {"huge component stream", Le32(4) + Le32(0) + Le32(0x7FFFFFFF) + QByteArray(40, 'x'), true},
        {"negative component stream", Le32(2) + Le32(0) + Le32(0) + Le32(-1) + Le32(-5), true},
        {"huge narrow face", Le32(3) + Le32(0x7FFFFFFF), true},
        {"garbage component stream", Le32(4) + Le32(0) + Le32(static_cast<int32_t>(garbage.size())) + garbage, false},
        {"cut short", Le32(7) + Wide(QStringLiteral("黑体")) + QByteArray(3, '\1'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFontRec font;
        bool failed = false;
        Read(c.bytes, font, &failed);
        EXPECT_EQ(failed, c.fails);
        // Holds for failed reads too: the charset is set on every path tried here.
        EXPECT_EQ(font.charset, 134);
    }
}

TEST(ComponentStream, UnreadableStreamsLeaveTheFont)
{
    vkl::PlatformFont font;
    font.name = QStringLiteral("kept");
    // The longest prefix tried lacks both closing zeros. Many of them contain the complete font
    // name, so the reader may not change the font until it has reached the end.
    const QByteArray good = EditStream();
    // Every prefix of a good stream is cut short somewhere; none may be read.
    for (qsizetype n = 0; n < good.size() - 1; ++n)
        EXPECT_FALSE(vkl::ReadEditFontFromComponentStream(good.left(n), font)) << n;
    // The text form of a component lacks the TPF0 signature and is refused.
    EXPECT_FALSE(vkl::ReadEditFontFromComponentStream(QByteArray("object Edit1: TEdit\r\nend"), font));
    // Deep nesting of lists.
    QByteArray deep = "TPF0" + Short("TEdit") + Short("E") + Short("Tag") + QByteArray(100000, '\x01');
    // Each 01 byte opens a list inside the previous one, so a reader that recursed without a limit
    // would go 100000 calls deep and could exhaust the stack.
    EXPECT_FALSE(vkl::ReadEditFontFromComponentStream(deep, font));
    // A string length beyond the data.
    EXPECT_FALSE(vkl::ReadEditFontFromComponentStream(
        "TPF0" + Short("TEdit") + Short("E") + Short("Font.Name") + "\x0C" + Le32(0x7FFFFFF0), font));
    EXPECT_EQ(font.name, QStringLiteral("kept"));

    EXPECT_TRUE(vkl::ReadEditFontFromComponentStream(good, font));
    EXPECT_EQ(font.name, QStringLiteral("黑体"));
    EXPECT_EQ(font.charset, 134);
}

TEST(ComponentStream, FilerFlagsAndOtherNameEncodings)
{
    // F2 is a flag byte in front of the class name. Its bit 2 announces a child position, here the
    // one-byte integer 5, and both must be skipped before the class name can be read.
    QByteArray s = "TPF0" + QByteArray("\xF2\x02\x05", 3) + Short("TEdit") + Short("");
    s += Short("Font.Name") + "\x12" + Le32(2) + QByteArray("\xD1\x9E\x53\x4F", 4); // 黑体 in UTF-16
    // The colour as a 32-bit number (type 4), where the other stream names it by an identifier.
    s += Short("Font.Color") + "\x04" + Le32(0x00123456);
    // Font.Size is already in points, so 0E gives 14 without the conversion that a height needs.
    s += Short("Font.Size") + "\x02\x0E";
    s += Short("Font.Style") + "\x0B" + Short("fsUnderline") + Short("fsStrikeOut") + QByteArray(1, '\0');
    s += QByteArray(2, '\0');
    vkl::PlatformFont font;
    ASSERT_TRUE(vkl::ReadEditFontFromComponentStream(s, font));
    EXPECT_EQ(font.name, QStringLiteral("黑体"));
    EXPECT_EQ(font.color, 0x123456);
    EXPECT_EQ(font.size, 14);
    EXPECT_TRUE(font.underline);
    EXPECT_TRUE(font.strikeOut);
    EXPECT_FALSE(font.bold);
}

TEST(ComponentStream, HeightsAtTheEndsOfTheInt64RangeAreHeldToALargeSize)
{
    // The smallest value has no positive counterpart in int64, so negating it to get a pixel
    // height would overflow.
    for (const int64_t height : {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()}) {
        QByteArray stored(8, '\0');
        qToLittleEndian(height, stored.data());
        const QByteArray s =
            "TPF0" + Short("TEdit") + Short("E") + Short("Font.Height") + "\x13" + stored + QByteArray(2, '\0');
        vkl::PlatformFont font;
        ASSERT_TRUE(vkl::ReadEditFontFromComponentStream(s, font)) << height;
        // The height is limited to 1048576 pixels either way, which at 96 dpi makes 786432 points.
        EXPECT_EQ(font.size, (1 << 20) * 72 / 96) << height;
    }
}

TEST(FontNames, SizeNames)
{
    EXPECT_EQ(FontSizeToName(10.5f), QStringLiteral("五号"));
    // One float step above 10.5: names are matched with a tolerance, as an exact comparison would
    // miss this one.
    EXPECT_EQ(FontSizeToName(10.500001f), QStringLiteral("五号"));
    EXPECT_EQ(FontSizeToName(42), QStringLiteral("初号"));
    EXPECT_EQ(FontSizeToName(5), QStringLiteral("八号"));
    EXPECT_EQ(FontSizeToName(11), QStringLiteral("11"));
    // A size without a name is written with at most one decimal, so 10.25 is rounded to 10.3.
    EXPECT_EQ(FontSizeToName(10.25f), QStringLiteral("10.3"));

    EXPECT_EQ(FontSizeFromName(QStringLiteral("小四")), 12.0f);
    EXPECT_EQ(FontSizeFromName(QStringLiteral("六号")), 7.5f);
    // Names must match exactly. With the trailing space it is no name, and it does not start with
    // a number either, so the result is 0.
    EXPECT_EQ(FontSizeFromName(QStringLiteral("五号 ")), 0.0f);
    EXPECT_EQ(FontSizeFromName(QStringLiteral("13.5")), 13.5f);
    EXPECT_EQ(FontSizeFromName(QStringLiteral("8pt")), 8.0f);
    EXPECT_EQ(FontSizeFromName(QStringLiteral("abc")), 0.0f);
}

TEST(FontNames, StyleNames)
{
    const struct {
        const char16_t* name;
        int32_t bold, italic;
    } cases[] = {{u"常规", 0, 0}, {u"粗体", 1, 0}, {u"倾斜", 0, 1}, {u"粗偏斜体", 1, 1}};
    for (const auto& c : cases) {
        // Start values that are neither 0 nor 1, so a flag left unset would be noticed.
        int32_t bold = 7, italic = 7;
        FontStyleFromName(QString::fromUtf16(c.name), bold, italic);
        EXPECT_EQ(bold, c.bold);
        EXPECT_EQ(italic, c.italic);
        EXPECT_EQ(FontStyleToName(c.bold, c.italic), QString::fromUtf16(c.name));
    }
    int32_t bold = 7, italic = 8;
    // Not one of the four known names, so both flags keep what they held.
    FontStyleFromName(QStringLiteral("斜体"), bold, italic);
    EXPECT_EQ(bold, 7);
    EXPECT_EQ(italic, 8);
    EXPECT_EQ(FontStyleToName(2, 0), QStringLiteral("常规"));
}

TEST(FontConversion, ToAndFromTheFontObject)
{
    TFontRec record(QStringLiteral("黑体"), 10, 0x0000FF);
    record.pointSize = 10.5f;
    record.bold = 1;
    record.italic = 2; // not a set flag
    record.angle = 0.3;
    vkl::PlatformFont font;
    FontRecToTFont(record, font);
    // The font object holds whole points, so the half point is lost here and `back` gets 10.0
    // rather than 10.5.
    EXPECT_EQ(font.size, 10);
    EXPECT_EQ(font.name, QStringLiteral("黑体"));
    EXPECT_EQ(font.color, 0x0000FF);
    EXPECT_TRUE(font.bold);
    EXPECT_FALSE(font.italic);

    TFontRec back;
    back.intSize = 33;
    FontRecFromTFont(font, back);
    EXPECT_EQ(back.pointSize, 10.0f);
    EXPECT_EQ(back.bold, 1);
    EXPECT_EQ(back.italic, 0);
    EXPECT_EQ(back.intSize, 33);
    // The font object carries no angle, so the 0.3 does not make the round trip.
    EXPECT_EQ(back.angle, 0.0);

    const QFont q = font.ToQFont();
    EXPECT_EQ(q.pointSize(), 10);
    EXPECT_TRUE(q.bold());
    vkl::PlatformFont chosen = font;
    QFont other(QStringLiteral("楷体"), 16);
    other.setUnderline(true);
    chosen.AssignQFont(other);
    EXPECT_EQ(chosen.name, QStringLiteral("楷体"));
    EXPECT_EQ(chosen.size, 16);
    EXPECT_TRUE(chosen.underline);
    EXPECT_FALSE(chosen.bold);
    // A QFont has no colour, so the red from before the assignment stays.
    EXPECT_EQ(chosen.color, 0x0000FF);
}

TEST(FontConversion, ScreenMeasurements)
{
    vkl::PlatformFont font;
    font.size = 12;
    EXPECT_EQ(TextWidthOnScreen(QString(), font), 0.0);
    EXPECT_EQ(TextHeightOnScreen(QString(), font), 0.0);
    const double one = TextWidthOnScreen(QStringLiteral("图"), font);
    const double two = TextWidthOnScreen(QStringLiteral("图图"), font);
    // 12 points at 96 dpi are 16 pixels; a CJK character is about one em wide.
    EXPECT_NEAR(one, 16.0, 2.0);
    EXPECT_NEAR(two, 2 * one, 0.5);
    EXPECT_GE(TextHeightOnScreen(QStringLiteral("图"), font), 16.0);
    // Two lines would take at least 32 pixels, so this bound also shows that a single line was
    // measured.
    EXPECT_LT(TextHeightOnScreen(QStringLiteral("图"), font), 30.0);
}

} // namespace

// A size or an angle that is not a finite number (damage) keeps the value
// the font had, as the sizes of the drawing do: the font read compares equal
// to its copies and is written back as it was read.
TEST_F(FontRecTest, NonFiniteSizeAndAngleKeepTheirValues)
{
    const struct {
        const char* name;
        float size;
        double angle;
    } cases[] = {
        {"NaN", std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()},
        {"infinite", std::numeric_limits<float>::infinity(), -std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFontRec damaged;
        // Had a NaN been kept, the later checks could not be relied on, since it is unequal even
        // to itself.
        damaged.pointSize = c.size;
        damaged.angle = c.angle;
        TFontRec font;
        font.pointSize = 14.0f;
        font.angle = 0.25;
        // Starts as true so that the check below proves the read reported success.
        bool failed = true;
        EXPECT_EQ(Read(Written(damaged) + Le32(0x5A5A5A5A), font, &failed), 0x5A5A5A5A);
        EXPECT_FALSE(failed);
        EXPECT_EQ(font.pointSize, 14.0f);
        EXPECT_EQ(font.angle, 0.25);
        const TFontRec copy = font;
        EXPECT_TRUE(copy == font);
        EXPECT_EQ(Written(copy), Written(font));
    }
}
