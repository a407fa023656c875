// The older record layouts of the texts: the multi-line layouts -4 to -1 and
// unmarked, and the slanted-text layouts -1 and unmarked.
#include "TextRecordBytes.h"
#include "support/RecordBytes.h"

#include "entities/shapes/CMText.h"
#include "entities/shapes/CRText.h"
#include "entities/shapes/OldTextRecords.h"

#include "foundation/io/StreamIO.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using vkl::test::GbkString;
using vkl::test::OldFont;
using vkl::test::ReadThroughStream;
using vkl::test::RecordBytes;
using vkl::test::TextBox;

// Builds old text records field by field, loads them into CMText and CRText and checks the lines,
// box, font and flags that result. The builders must append fields in the order the reader takes
// them: style and box, lines, font, layout flags, then the one-byte fields the layout has. A
// slanted record continues with its own text or, when unmarked, holds a single string in place of
// the lines. Fields that a layout lacks keep the value the text had before loading.
const QString MTextName = QStringLiteral("多行文本");
const QString RTextName = QStringLiteral("斜文本");
class OldTextRecords : public vkl::test::RecordReadTest {};

// ---- Multi-line layouts ----

struct OldMTextCase {
    // Used for the trace; the record is built from the marker and the flags.
    const char* name;
    std::int32_t marker;
    // True for -3 and -4; the layouts -1 and -2 hold narrow strings instead.
    bool wideLines;
    bool hasScale;
    bool hasOption;
};

// The record carries no sign of its shape except the marker, so the three flags must match what
// the reader expects for that marker, or the fields after the first mismatch are read from the
// wrong bytes.
RecordBytes OldMTextRecord(const OldMTextCase& c)
{
    RecordBytes r;
    r.Int(c.marker);
    // The numbers are left, top, width and height: 5 + 30 and 20 - 10 give the bottom right corner
    // (35, 10) that the test expects.
    TextBox(r, 14, MTextName, 5, 20, 30, 10);
    // Two lines follow the count. In the narrow branch the inner call runs first, so the Chinese
    // line precedes "second".
    if (c.wideLines)
        r.Int(2).WideString(QStringLiteral("第一行")).WideString(QStringLiteral("second"));
    else
        GbkString(GbkString(r.Int(2), QStringLiteral("第一行")), QStringLiteral("second"));
    // 0x21 is 0x20 + 1: the low part gives alignment 1, and the whole word is kept in layoutFlags.
    OldFont(r, 0x0000FF, QStringLiteral("黑体"), 16).Int(0x21); // layout: centre, bit 5
    r.Raw(QByteArray(1, '\x01'));                               // single line
    if (c.hasScale)
        r.Raw(QByteArray(1, '\x01'));
    if (c.hasOption)
        r.Raw(QByteArray(1, '\x07'));
    return r;
}

TEST_F(OldTextRecords, MarkedMultiLineLayouts)
{
    const OldMTextCase cases[] = {
        {"-4 wide lines, scale and option", -4, true, true, true},
        {"-3 wide lines and scale", -3, true, true, false},
        {"-2 narrow lines and scale", -2, false, true, false},
        {"-1 narrow lines", -1, false, false, false},
    };
    for (const OldMTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new text for each layout, so that a scale or option read in one case cannot pass for a
        // value in the next.
        CMText text;
        text.optionValue = 0x100; // bytes above the low one are not stored
        EXPECT_TRUE(ReadAll(OldMTextRecord(c), [&](vkl::FileStream* s) { text.LoadFromStream(s); }));
        EXPECT_EQ(text.lines, (std::vector<QString>{QStringLiteral("第一行"), QStringLiteral("second")}));
        EXPECT_EQ(text.GetTopLeft(), CVklPos(5, 20));
        EXPECT_EQ(text.GetBottomRight(), CVklPos(35, 10));
        EXPECT_EQ(text.GetType(), 14);
        EXPECT_EQ(text.penStyle, 5);
        EXPECT_EQ(text.font.faceName, QStringLiteral("黑体"));
        EXPECT_EQ(text.font.pointSize, 16.0f);
        EXPECT_EQ(text.font.color, 0x0000FF);
        EXPECT_EQ(text.layoutFlags, 0x21);
        EXPECT_EQ(text.GetAlignment(), 1);
        EXPECT_EQ(text.singleLine, 1);
        EXPECT_EQ(text.scaleMode, c.hasScale ? 1 : 0);
        // The stored byte replaces the low byte: 0x100 with 0x07 gives 0x107. Without the option
        // byte 0x100 stays.
        EXPECT_EQ(text.optionValue, c.hasOption ? 0x107 : 0x100);
    }
}

// The unmarked layouts begin with the oldest box record, whose style starts
// with the narrow display name: a first word of 0 or more.
RecordBytes& OldestBox(RecordBytes& r, std::int32_t typeCode, const QString& name)
{
    // Stops before the geometry: the caller appends four corners as x, y pairs and then the text.
    return GbkString(r, name)
        .Int(typeCode)
        .Int(0)  // pen colour
        .Int(5)  // pen style
        .Int(1)  // pen width in pixels
        .Int(1)  // fill style
        .Int(0)  // fill colour
        .Int(0); // layer
}

TEST_F(OldTextRecords, UnmarkedMultiLineRecordHoldsOneLine)
{
    RecordBytes record;
    OldestBox(record, 14, MTextName);
    // The corners come as top left (1, 9), bottom right (11, 4), bottom left (1, 4) and top right
    // (11, 9), not in order around the box.
    record.Double(1).Double(9).Double(11).Double(4).Double(1).Double(4).Double(11).Double(9);
    // No count precedes the string, and its line break is kept inside the one line instead of
    // splitting it.
    GbkString(record, QStringLiteral("甲\r\n乙"));
    OldFont(record, 0, QStringLiteral("宋体"), 10).Int(2);
    record.Raw(QByteArray(1, '\0'));

    CMText text;
    text.scaleMode = 1;
    EXPECT_TRUE(ReadAll(record, [&](vkl::FileStream* s) { text.LoadFromStream(s); }));
    EXPECT_EQ(text.lines, std::vector<QString>{QStringLiteral("甲\r\n乙")});
    EXPECT_EQ(text.GetTopLeft(), CVklPos(1, 9));
    EXPECT_EQ(text.GetTopRight(), CVklPos(11, 9));
    EXPECT_EQ(text.font.pointSize, 10.0f);
    EXPECT_EQ(text.GetAlignment(), 2);
    EXPECT_EQ(text.singleLine, 0);
    EXPECT_EQ(text.scaleMode, 1); // the layout lacks it: the text's own value stays
}

TEST_F(OldTextRecords, NarrowLineCountZeroLoadsNoLines)
{
    RecordBytes r;
    r.Int(-2);
    TextBox(r, 14, MTextName, 0, 0, 10, 10).Int(0);
    // Layout -2 ends with two bytes, single line and scale; layout -1 has just the first.
    OldFont(r, 0, QStringLiteral("宋体"), 12).Int(0).Raw(QByteArray(2, '\0'));
    CMText text;
    EXPECT_TRUE(ReadAll(r, [&](vkl::FileStream* s) { text.LoadFromStream(s); }));
    // A new CMText starts with a default line, so an empty list shows that the count of zero was
    // applied.
    EXPECT_TRUE(text.lines.empty());
}

TEST_F(OldTextRecords, NarrowLineStopsAtItsFirstZero)
{
    RecordBytes r;
    r.Int(-1);
    // The count covers five bytes and the line keeps two. The other three must still be consumed,
    // or the font after them would be misread.
    TextBox(r, 14, MTextName, 0, 0, 10, 10).Int(1).NarrowString(QByteArray("ab\0cd", 5));
    OldFont(r, 0, QStringLiteral("宋体"), 12).Int(0).Raw(QByteArray(1, '\0'));
    CMText text;
    EXPECT_TRUE(ReadAll(r, [&](vkl::FileStream* s) { text.LoadFromStream(s); }));
    EXPECT_EQ(text.lines, std::vector<QString>{QStringLiteral("ab")});
}

TEST_F(OldTextRecords, MultiLineFontFromStreamedEditControl)
{
    RecordBytes r;
    r.Int(-3);
    TextBox(r, 14, MTextName, 0, 0, 10, 10).Int(1).WideString(QStringLiteral("x"));
    // The control's block belongs to the font record, so it comes before the layout flags.
    OldFont(r, 0, QStringLiteral("宋体"), -1).NarrowString(vkl::test::EditControlStream());
    r.Int(0).Raw(QByteArray(2, '\0'));
    CMText text;
    EXPECT_TRUE(ReadAll(r, [&](vkl::FileStream* s) { text.LoadFromStream(s); }));
    EXPECT_EQ(text.font.faceName, QStringLiteral("黑体"));
    EXPECT_EQ(text.font.pointSize, 15.0f);
    EXPECT_EQ(text.font.color, 0xFF0000);
    EXPECT_EQ(text.font.bold, 1);
    EXPECT_EQ(text.font.underline, 1);
    EXPECT_EQ(text.font.italic, 0);
}

TEST_F(OldTextRecords, DamagedLineCountsFailWithoutReading)
{
    for (std::int32_t marker : {-1, -2, -3, -4}) {
        RecordBytes r;
        r.Int(marker);
        // Eight bytes cannot hold that many lines; the count has to be refused before the default
        // line is replaced.
        TextBox(r, 14, MTextName, 0, 0, 10, 10).Int(0x7FFFFFFF).Raw("abcdefgh");
        CMText text;
        EXPECT_TRUE(ReadFails(r, [&](vkl::FileStream* s) { text.LoadFromStream(s); })) << marker;
        EXPECT_EQ(text.lines, std::vector<QString>{QStringLiteral("文本")}) << marker;
    }
}

TEST_F(OldTextRecords, TruncatedRecordsKeepWhatWasRead)
{
    const QByteArray full = OldMTextRecord({"-4", -4, true, true, true});
    // Tries each cut from no bytes to one short of the whole. Some fall between the line count and
    // the first line, so a reader that emptied the lines on seeing the count would fail here.
    for (qsizetype n = 0; n < full.size(); ++n) {
        CMText text;
        ReadFails(full.left(n), [&](vkl::FileStream* s) { text.LoadFromStream(s); });
        EXPECT_FALSE(text.lines.empty()) << n;
    }
}

// ---- Slanted-text layouts ----

TEST_F(OldTextRecords, SlantedMarkerMinusOneReadsTheMultiLineRecordThenItsText)
{
    RecordBytes r;
    r.Int(-1).Int(-1); // slanted marker, then the multi-line record's own
    TextBox(r, 15, RTextName, 2, 8, 20, 5).Int(1).NarrowString(WStrToStr(QStringLiteral("框")));
    OldFont(r, 0, QStringLiteral("宋体"), 12).Int(0).Raw(QByteArray(1, '\0'));
    // The slanted text's own string follows the complete multi-line record and is held apart from
    // the lines, which keep what was stored there.
    GbkString(r, QStringLiteral("斜的字"));
    CRText text;
    EXPECT_TRUE(ReadAll(r, [&](vkl::FileStream* s) { text.LoadFromStream(s); }));
    EXPECT_EQ(text.GetText(), QStringLiteral("斜的字"));
    EXPECT_EQ(text.lines, std::vector<QString>{QStringLiteral("框")});
    EXPECT_EQ(text.GetType(), 15);
    EXPECT_EQ(text.GetTopLeft(), CVklPos(2, 8));
}

TEST_F(OldTextRecords, SlantedMarkerMinusOneWithEmptyTextStaysEmpty)
{
    RecordBytes r;
    r.Int(-1).Int(-1);
    TextBox(r, 15, RTextName, 0, 0, 10, 10).Int(0);
    // The last zero is the length of the slanted text's own string.
    OldFont(r, 0, QStringLiteral("宋体"), 12).Int(0).Raw(QByteArray(1, '\0')).Int(0);
    CRText text;
    EXPECT_TRUE(ReadAll(r, [&](vkl::FileStream* s) { text.LoadFromStream(s); }));
    EXPECT_TRUE(text.ownText.isEmpty());
    EXPECT_EQ(text.GetText(), QStringLiteral(" "));
    // GetText gives a space for an empty own text, and IsEqual treats the two alike. Assign comes
    // first so that the texts differ in nothing else.
    CRText space;
    space.Assign(text);
    space.SetText(QStringLiteral(" "));
    EXPECT_TRUE(text.IsEqual(space));
}

TEST_F(OldTextRecords, UnmarkedSlantedRecordKeepsTheDefaultLines)
{
    RecordBytes record;
    OldestBox(record, 15, RTextName);
    record.Double(0).Double(10).Double(40).Double(0).Double(0).Double(0).Double(40).Double(10);
    // The layout has one string, which becomes the slanted text, so nothing in the record replaces
    // the lines.
    GbkString(record, QStringLiteral("很长的一段斜文本"));
    OldFont(record, 0, QStringLiteral("宋体"), 9).Int(0).Raw(QByteArray(1, '\0'));
    CRText text;
    EXPECT_TRUE(ReadAll(record, [&](vkl::FileStream* s) { text.LoadFromStream(s); }));
    EXPECT_EQ(text.GetText(), QStringLiteral("很长的一段斜文本"));
    EXPECT_EQ(text.lines, (std::vector<QString>{QStringLiteral("文本"), QStringLiteral("文本")}));
    EXPECT_EQ(text.font.pointSize, 9.0f);
    EXPECT_EQ(text.GetTopRight(), CVklPos(40, 10));
}

TEST_F(OldTextRecords, ReadersCalledDirectlyWithAnUnknownMarkerFail)
{
    CMText text;
    // The marker is passed as an argument instead of being taken from the stream. No layout has
    // -9, so the reader must fail the stream rather than pick one.
    EXPECT_TRUE(ReadFails(RecordBytes().Int(0), [&](vkl::FileStream* s) { ReadOldMTextRecord(text, -9, s); }));
}

} // namespace
