// Fields of the older entity records: narrow strings and the older font
// layout with its streamed edit control.
#include "TextRecordBytes.h"
#include "support/RecordBytes.h"

#include "foundation/io/StreamIO.h"
#include "foundation/text/TFontRec.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using vkl::test::OldFont;
using vkl::test::ReadThroughStream;
using vkl::test::RecordBytes;

// Feeds hand-built bytes to ReadNarrowString and ReadOldFontRecord, inside ReadAll where the
// record should load and ReadFails where the stream should fail. In the font record the size word
// steers the rest: a positive size is used as it is, -1 announces a counted block holding a
// streamed edit control whose font takes over, and another negative value leaves the caller's size
// alone.
class OldRecordFields : public vkl::test::RecordReadTest {};

TEST_F(OldRecordFields, NarrowStringKeepsEveryByteIncludingZeros)
{
    // The length is given explicitly because a constructor from a C string would stop at the zero
    // after "a".
    const QByteArray stored("a\0b\xD6\xD0", 5);
    QByteArray read;
    EXPECT_TRUE(ReadAll(RecordBytes().NarrowString(stored), [&](vkl::FileStream* s) { read = ReadNarrowString(s); }));
    EXPECT_EQ(read, stored);

    QByteArray empty("x");
    EXPECT_TRUE(ReadAll(RecordBytes().Int(0), [&](vkl::FileStream* s) { empty = ReadNarrowString(s); }));
    EXPECT_TRUE(empty.isEmpty());
}

TEST_F(OldRecordFields, NarrowStringWithImpossibleCountFailsTheStream)
{
    // Four bytes follow the count, so 100 asks for more than remain, as does the largest 32-bit
    // value, and -1 is no length at all.
    for (std::int32_t count : {-1, 100, 0x7FFFFFFF}) {
        QByteArray read("x");
        EXPECT_TRUE(ReadFails(RecordBytes().Int(count).Raw("abcd"), [&](vkl::FileStream* s) {
            read = ReadNarrowString(s);
        })) << count;
        EXPECT_TRUE(read.isEmpty()) << count;
    }
}

TEST_F(OldRecordFields, OldFontWithPlainSize)
{
    vkl::PlatformFont font;
    font.bold = true;
    RecordBytes r;
    EXPECT_TRUE(ReadAll(OldFont(r, 0x00FF00, QStringLiteral("楷体"), 14),
                        [&](vkl::FileStream* s) { ReadOldFontRecord(s, font); }));
    EXPECT_EQ(font.color, 0x00FF00);
    EXPECT_EQ(font.name, QStringLiteral("楷体"));
    EXPECT_EQ(font.size, 14);
    EXPECT_TRUE(font.bold); // the layout holds no style: the caller's stays
}

TEST_F(OldRecordFields, OldFontOtherNegativeSizeKeepsTheSize)
{
    vkl::PlatformFont font;
    font.size = 11;
    RecordBytes r;
    EXPECT_TRUE(
        ReadAll(OldFont(r, 5, QStringLiteral("宋体"), -7), [&](vkl::FileStream* s) { ReadOldFontRecord(s, font); }));
    EXPECT_EQ(font.size, 11);
    EXPECT_EQ(font.color, 5);
}

TEST_F(OldRecordFields, OldFontFromStreamedEditControl)
{
    const QByteArray control = vkl::test::EditControlStream();
    vkl::PlatformFont font;
    RecordBytes r;
    // Face and colour differ from those inside the control, so the checks below show which source
    // won.
    OldFont(r, 0x0000FF, QStringLiteral("宋体"), -1).NarrowString(control);
    EXPECT_TRUE(ReadAll(r, [&](vkl::FileStream* s) { ReadOldFontRecord(s, font); }));
    // Everything comes from the control's font, the colour included.
    EXPECT_EQ(font.name, QStringLiteral("黑体"));
    EXPECT_EQ(font.size, 15);
    EXPECT_EQ(font.color, 0xFF0000);
    EXPECT_TRUE(font.bold);
    EXPECT_TRUE(font.underline);
    EXPECT_FALSE(font.italic);
    EXPECT_EQ(font.charset, 134);
}

TEST_F(OldRecordFields, OldFontWithUnreadableControlKeepsFaceAndColour)
{
    vkl::PlatformFont font;
    RecordBytes r;
    // Twelve bytes are the literal's eleven plus its closing zero. The control data breaks off
    // early, but the block is counted, so the record is still read to its end and the face and
    // colour before it stand.
    OldFont(r, 0x123456, QStringLiteral("楷体"), -1).NarrowString(QByteArray("TPF0\x05TEdit\x01", 12));
    EXPECT_TRUE(ReadAll(r, [&](vkl::FileStream* s) { ReadOldFontRecord(s, font); }));
    EXPECT_EQ(font.name, QStringLiteral("楷体"));
    EXPECT_EQ(font.color, 0x123456);
    EXPECT_EQ(font.size, 9);
}

TEST_F(OldRecordFields, OldFontWithHostileControlLengthFailsCleanly)
{
    vkl::PlatformFont font;
    RecordBytes r;
    // Here the count itself is wrong: it claims far more than the four bytes that follow, so the
    // stream fails.
    OldFont(r, 1, QStringLiteral("宋体"), -1).Int(0x7FFFFFF0).Raw("TPF0");
    EXPECT_TRUE(ReadFails(r, [&](vkl::FileStream* s) { ReadOldFontRecord(s, font); }));
    // The -1 that announced the control must not remain as the size.
    EXPECT_EQ(font.size, 9);
}

} // namespace
