// The line's class record, and lists of entities of mixed classes.
#include "support/RecordBytes.h"

#include "entities/core/CLine.h"
#include "entities/core/EntityListIO.h"

#include "foundation/io/StreamIO.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::ReadThroughStream;
using vkl::test::RecordBytes;
using vkl::test::WriteThroughStream;

// The records go through files under TempPath, because CLine saves to and loads from a
// vkl::FileStream. The tests either save a line and compare its bytes, or build bytes by hand and
// load them.
class LineRecord : public vkl::test::TempDirTest {};

QByteArray DefaultLineRecord()
{
    // The line from (0, 0) to (10, 0) in the default style: the marker -1, the style block, then x
    // and y of the start and of the end. DefaultStyle gets the type code 2 and the display name.
    return RecordBytes().Int(-1).DefaultStyle(2, QStringLiteral("直线")).Double(0).Double(0).Double(10).Double(0);
}

TEST_F(LineRecord, DefaultLineWritesExactlyTheseBytes)
{
    const CLine line(CVklPos(0, 0), CVklPos(10, 0));
    const QByteArray written = WriteThroughStream(TempPath("l.bin"), [&](vkl::FileStream* s) { line.SaveToStream(s); });
    // 22 bytes up to the end of the spelled-out head, seven 4-byte style fields and four 8-byte
    // coordinates: 22 + 28 + 32 = 82.
    ASSERT_EQ(written.size(), 82);
    // Numbers are little-endian: -1, then -3, then the type code 2. The name follows as UTF-16
    // code units 76F4 and 7EBF with a two-byte zero at its end.
    EXPECT_EQ(written.left(22).toHex(' '),
              QByteArray("ff ff ff ff fd ff ff ff 02 00 00 00 f4 76 bf 7e 00 00 02 00 00 00"));
    const QByteArray expected = RecordBytes()
                                    .Raw(QByteArray::fromHex("fffffffffdffffff02000000f476bf7e000002000000"))
                                    .Int(0)      // pen colour
                                    .Int(0)      // pen style
                                    .Float(0.5f) // pen width
                                    .Int(1)      // fill style
                                    .Int(0)      // fill colour
                                    .Int(0)      // layer
                                    .Int(0)      // no pattern brush
                                    .Double(0)
                                    .Double(0)
                                    .Double(10)
                                    .Double(0);
    EXPECT_EQ(written.toHex(' '), expected.toHex(' '));
    // Ties the helper to the bytes spelled out above, so the list tests that build on
    // DefaultLineRecord use the layout CLine really writes.
    EXPECT_EQ(written, DefaultLineRecord());
}

TEST_F(LineRecord, ReadBackGivesAnEqualLine)
{
    CLine line(CVklPos(-3.5, 2), CVklPos(10, 7.25));
    line.SetPenColor(0x0000FF);
    line.SetPenWidth(1.5f);
    line.SetLayer(2);
    const QByteArray written = WriteThroughStream(TempPath("l.bin"), [&](vkl::FileStream* s) { line.SaveToStream(s); });
    CLine back;
    ReadThroughStream(TempPath("r.bin"), written, [&](vkl::FileStream* s) { back.LoadFromStream(s); });
    // The negative and fractional coordinates, colour, width and layer all differ from the
    // defaults of `back`, so a field lost in the record would show.
    EXPECT_TRUE(back.IsEqual(line));
    EXPECT_EQ(back.GetType(), 2);
}

TEST_F(LineRecord, UnmarkedRecordReadsTheFirstWordAgainAsTheStyle)
{
    // No line marker and the oldest style layout: narrow name, pixel width.
    const QByteArray record = RecordBytes()
                                  .NarrowString(QByteArray("\xD6\xB1\xCF\xDF"))
                                  .Int(2)
                                  .Int(0x00FF00)
                                  .Int(1)
                                  .Int(2)
                                  .Int(1)
                                  .Int(0)
                                  .Int(1)
                                  .Double(1)
                                  .Double(2)
                                  .Double(3)
                                  .Double(4);
    CLine line;
    // The first four bytes are not -1, so they belong to the style and must be read again. If they
    // stayed consumed, the name and the fields behind it would be shifted.
    ReadThroughStream(TempPath("r.bin"), record, [&](vkl::FileStream* s) { line.LoadFromStream(s); });
    EXPECT_EQ(line.displayName, QStringLiteral("直线"));
    EXPECT_EQ(line.penColor, 0x00FF00);
    EXPECT_EQ(line.penStyle, 1);
    // The stored whole number 2 comes back as a width of 1.5.
    EXPECT_FLOAT_EQ(line.penWidth, 1.5f);
    EXPECT_EQ(line.layer, 1);
    EXPECT_TRUE(SamePos(line.startPoint, CVklPos(1, 2)));
    EXPECT_TRUE(SamePos(line.endPoint, CVklPos(3, 4)));
}

TEST_F(LineRecord, HugeAndNonFiniteCoordinatesReadAsZero)
{
    const QByteArray record = RecordBytes()
                                  .Int(-1)
                                  .DefaultStyle(2, QString())
                                  .Double(3e30)
                                  .Double(5)
                                  .Double(std::numeric_limits<double>::quiet_NaN())
                                  .Double(-std::numeric_limits<double>::infinity());
    CLine line;
    ReadThroughStream(TempPath("r.bin"), record, [&](vkl::FileStream* s) { line.LoadFromStream(s); });
    // Each coordinate is judged alone: 3e30 turns into 0 while the 5 beside it in the same point
    // is kept.
    EXPECT_EQ(line.startPoint.x, 0.0);
    EXPECT_EQ(line.startPoint.y, 5.0);
    EXPECT_EQ(line.endPoint.x, 0.0);
    EXPECT_EQ(line.endPoint.y, 0.0);
}

TEST_F(LineRecord, ListStopsAtAnUnknownTypeCode)
{
    // Ends at (1, 0) instead of (10, 0), so the last check can tell the first entry from the
    // third.
    const QByteArray lineA =
        RecordBytes().Int(-1).DefaultStyle(2, QStringLiteral("直线")).Double(0).Double(0).Double(1).Double(0);
    // A list is a count, then a type code and a record per entry, with no record length. Past the
    // unknown code 99 the reader cannot know where the next entry begins, so the good third line
    // is lost too.
    const QByteArray bytes = RecordBytes().Int(3).Int(2).Raw(lineA).Int(99).Int(2).Raw(DefaultLineRecord());
    vkl::EntityList list;
    bool ok = true;
    bool failedAfter = false;
    ReadThroughStream(TempPath("r.bin"), bytes, [&](vkl::FileStream* s) {
        ok = vkl::ReadEntityList(s, list);
        // Asked inside the callback, while the stream is still open: the unknown code must also
        // leave the stream itself in the failed state.
        failedAfter = vkl::StreamFailed(s);
    });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(failedAfter);
    ASSERT_EQ(list.size(), 1u);
    const auto* first = dynamic_cast<const CLine*>(list[0].get());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(SamePos(first->endPoint, CVklPos(1, 0)));
}

TEST_F(LineRecord, ListCountThatCannotFitFailsWithoutReading)
{
    // A negative count, one far too big for the 86 bytes that follow, and the largest one, which
    // would overflow a 32-bit product of count and entry size.
    for (const std::int32_t count : {-1, 1000000, std::numeric_limits<std::int32_t>::max()}) {
        // One complete line follows the count. A reader that started before checking the count
        // would leave it in the list, and the check for an empty list would catch that.
        const QByteArray bytes = RecordBytes().Int(count).Int(2).Raw(DefaultLineRecord());
        vkl::EntityList list;
        bool ok = true;
        ReadThroughStream(TempPath("r.bin"), bytes, [&](vkl::FileStream* s) { ok = vkl::ReadEntityList(s, list); });
        EXPECT_FALSE(ok) << count;
        EXPECT_TRUE(list.empty()) << count;
    }
}

TEST_F(LineRecord, ListRoundTrip)
{
    vkl::EntityList list;
    list.push_back(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(1, 1)));
    list.push_back(std::make_unique<CLine>(CVklPos(2, 2), CVklPos(3, 5)));
    const QByteArray written =
        WriteThroughStream(TempPath("w.bin"), [&](vkl::FileStream* s) { vkl::WriteEntityList(s, list); });
    // The count takes 4 bytes, and each line its 4-byte type code plus the 82-byte record: 176 in
    // all.
    EXPECT_EQ(written.size(), 4 + 2 * (4 + 82));
    vkl::EntityList back;
    bool ok = false;
    ReadThroughStream(TempPath("r.bin"), written, [&](vkl::FileStream* s) { ok = vkl::ReadEntityList(s, back); });
    EXPECT_TRUE(ok);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_TRUE(back[0]->IsEqual(*list[0]));
    EXPECT_TRUE(back[1]->IsEqual(*list[1]));
}

} // namespace
