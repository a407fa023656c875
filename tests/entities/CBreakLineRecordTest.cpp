// The polyline's class record, shared unchanged by the polygon, and the
// reader of the older record without marker.
#include "support/RecordBytes.h"

#include "entities/core/CBreakLine.h"
#include "entities/core/CPolygon.h"
#include "entities/core/EntityListIO.h"

#include "foundation/io/FileStream.h"
#include "foundation/io/StreamIO.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using vkl::test::ReadThroughStream;
using vkl::test::RecordBytes;
using vkl::test::WriteThroughStream;

// Saves polylines and polygons to files in a temporary directory and compares the bytes with
// records assembled by hand, then feeds complete, old, damaged and truncated records to the
// reader. The write helper returns the bytes a lambda put into a stream; the read helper hands a
// lambda a stream over given bytes. The expected bytes are the file format itself: a change that
// breaks them also affects files already saved.
class BreakLineRecord : public vkl::test::TempDirTest {};

// The three vertices take 48 bytes, two doubles of 8 bytes each.
const std::vector<CVklPos> Triangle{{0, 0}, {10, 0}, {5, 7.5}};

// Builds the full expected record: marker -1, default style, vertex count, then x and y of each
// vertex. The polyline and the polygon differ only in the type code and name passed in.
QByteArray TriangleRecord(std::int32_t typeCode, const QString& name)
{
    return RecordBytes()
        .Int(-1)
        .DefaultStyle(typeCode, name)
        .Int(3)
        .Double(0)
        .Double(0)
        .Double(10)
        .Double(0)
        .Double(5)
        .Double(7.5);
}

TEST_F(BreakLineRecord, DefaultPolylineWritesExactlyTheseBytes)
{
    const CBreakLine line(Triangle);
    const QByteArray written = WriteThroughStream(TempPath("w.bin"), [&](vkl::FileStream* s) { line.SaveToStream(s); });
    // Marker, style record of 46 bytes with the name "折线", count, 3 × 16.
    ASSERT_EQ(written.size(), 4 + 46 + 4 + 48);
    // The marker -1 is followed by the style's own first word, -3, which is stored low byte first
    // as fd ff ff ff.
    EXPECT_EQ(written.left(8).toHex(' '), QByteArray("ff ff ff ff fd ff ff ff"));
    // The count follows the 4-byte marker and the 46-byte style, so it starts at byte 50.
    EXPECT_EQ(written.mid(50, 4).toHex(' '), QByteArray("03 00 00 00"));
    EXPECT_EQ(written.toHex(' '), TriangleRecord(9, QStringLiteral("折线")).toHex(' '));
}

// The count stays 3: the closing edge is not stored as a repeated first vertex, and no extra field
// marks the outline as closed.
TEST_F(BreakLineRecord, PolygonWritesThePolylineRecord)
{
    const CPolygon polygon(Triangle);
    const QByteArray written =
        WriteThroughStream(TempPath("w.bin"), [&](vkl::FileStream* s) { polygon.SaveToStream(s); });
    EXPECT_EQ(written.toHex(' '), TriangleRecord(13, QStringLiteral("多边形")).toHex(' '));
}

// The count is written even when it is 0, and the record ends right after it.
TEST_F(BreakLineRecord, EmptyPolylineWritesACountOfZero)
{
    const CBreakLine empty;
    const QByteArray written =
        WriteThroughStream(TempPath("w.bin"), [&](vkl::FileStream* s) { empty.SaveToStream(s); });
    EXPECT_EQ(written.toHex(' '),
              RecordBytes().Int(-1).DefaultStyle(9, QStringLiteral("折线")).Int(0).Bytes().toHex(' '));
}

TEST_F(BreakLineRecord, ReadBackGivesAnEqualPolyline)
{
    CBreakLine line(Triangle);
    line.SetPenColor(0x00FF00);
    line.SetPenStyle(3);
    line.SetPenWidth(1.25f);
    line.SetLayer(4);
    line.displayName = QStringLiteral("边线");
    const QByteArray written = WriteThroughStream(TempPath("w.bin"), [&](vkl::FileStream* s) { line.SaveToStream(s); });
    // The target starts with a vertex of its own, which loading must replace rather than extend.
    CBreakLine back(std::vector<CVklPos>{{1, 1}});
    // Starting from true, the flag can only become false if the lambda runs and the stream reports
    // success.
    bool failed = true;
    ReadThroughStream(TempPath("r.bin"), written, [&](vkl::FileStream* s) {
        back.LoadFromStream(s);
        failed = vkl::StreamFailed(s);
    });
    EXPECT_FALSE(failed);
    EXPECT_TRUE(back.IsEqual(line));
    // Saving the loaded polyline again must give the same bytes, which would also expose a stored
    // field that IsEqual does not compare.
    const QByteArray again = WriteThroughStream(TempPath("a.bin"), [&](vkl::FileStream* s) { back.SaveToStream(s); });
    EXPECT_EQ(again, written);
}

// The first word here is not -1 but already part of the style. The reader has to take it as such,
// otherwise all later fields would be read from the wrong place.
TEST_F(BreakLineRecord, UnmarkedRecordReadsTheFirstWordAgainAsTheStyle)
{
    // The oldest style layout: narrow name "折线", type, colour, style, pixel
    // width, fill style, fill colour, layer; then the vertices.
    const QByteArray record = RecordBytes()
                                  .NarrowString(QByteArray("\xD5\xDB\xCF\xDF"))
                                  .Int(9)
                                  .Int(0x0000FF)
                                  .Int(2)
                                  .Int(2)
                                  .Int(1)
                                  .Int(0)
                                  .Int(3)
                                  .Int(2)
                                  .Double(1)
                                  .Double(2)
                                  .Double(3)
                                  .Double(4);
    CBreakLine line;
    bool failed = true;
    ReadThroughStream(TempPath("r.bin"), record, [&](vkl::FileStream* s) {
        line.LoadFromStream(s);
        failed = vkl::StreamFailed(s);
    });
    EXPECT_FALSE(failed);
    EXPECT_EQ(line.displayName, QStringLiteral("折线"));
    EXPECT_EQ(line.penColor, 0x0000FF);
    EXPECT_EQ(line.penStyle, 2);
    // The old record holds the width as the integer 2, and loading turns it into 1.5 in the unit
    // of penWidth.
    EXPECT_FLOAT_EQ(line.penWidth, 1.5f);
    EXPECT_EQ(line.layer, 3);
    // Stops the test before the vertices are indexed if the count is wrong.
    ASSERT_EQ(line.GetPointCount(), 2);
    EXPECT_TRUE(SamePos(line.vertices[0], CVklPos(1, 2)));
    EXPECT_TRUE(SamePos(line.vertices[1], CVklPos(3, 4)));
}

// The data holds two vertices, 32 bytes. A count of 3 would need 48, so even an excess of one must
// fail. The largest 32-bit count times 16 bytes no longer fits in 32 bits, and -1 would become
// huge if converted to an unsigned size.
TEST_F(BreakLineRecord, CountLargerThanTheDataFailsWithoutAllocating)
{
    for (const std::int32_t count : {3, 1000000, std::numeric_limits<std::int32_t>::max(), -1}) {
        SCOPED_TRACE(count);
        const QByteArray record = RecordBytes()
                                      .Int(-1)
                                      .DefaultStyle(9, QStringLiteral("折线"))
                                      .Int(count)
                                      .Double(1)
                                      .Double(2)
                                      .Double(3)
                                      .Double(4);
        CBreakLine line;
        // Starts as false, so the failure must be reported by the stream itself.
        bool failed = false;
        ReadThroughStream(TempPath("r.bin"), record, [&](vkl::FileStream* s) {
            line.LoadFromStream(s);
            failed = vkl::StreamFailed(s);
        });
        EXPECT_TRUE(failed);
        EXPECT_EQ(line.GetPointCount(), 0);
        // A capacity of 0 shows that no memory was reserved for the claimed count, which a size of
        // 0 alone would not prove.
        EXPECT_EQ(line.vertices.capacity(), 0u);
    }
}

TEST_F(BreakLineRecord, ShortRecordLeavesNoStaleVertices)
{
    // The record ends inside the style: the count is never read.
    const QByteArray record = RecordBytes().Int(-1).Int(-3);
    // The polyline holds three vertices before loading. The reader must drop them even though it
    // never reaches a count, or the old shape would remain under a half-read style.
    CBreakLine line(Triangle);
    ReadThroughStream(TempPath("r.bin"), record, [&](vkl::FileStream* s) { line.LoadFromStream(s); });
    EXPECT_EQ(line.GetPointCount(), 0);
}

// The list writes its own count, then a type code before each record. That code repeats the one
// inside the style, and it lets the reader create the right class before the object loads itself.
TEST_F(BreakLineRecord, EntityListTellsPolylineAndPolygonApartByTypeCode)
{
    vkl::EntityList list;
    list.push_back(std::make_unique<CBreakLine>(Triangle));
    list.push_back(std::make_unique<CPolygon>(Triangle));
    const QByteArray written =
        WriteThroughStream(TempPath("w.bin"), [&](vkl::FileStream* s) { vkl::WriteEntityList(s, list); });
    const QByteArray expected = RecordBytes()
                                    .Int(2)
                                    .Int(9)
                                    .Raw(TriangleRecord(9, QStringLiteral("折线")))
                                    .Int(13)
                                    .Raw(TriangleRecord(13, QStringLiteral("多边形")));
    EXPECT_EQ(written.toHex(' '), expected.toHex(' '));
    vkl::EntityList back;
    bool ok = false;
    ReadThroughStream(TempPath("r.bin"), written, [&](vkl::FileStream* s) { ok = vkl::ReadEntityList(s, back); });
    // A failed read or a short list must stop here, since the next checks index into the list.
    ASSERT_TRUE(ok);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(dynamic_cast<CPolygon*>(back[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<CPolygon*>(back[1].get()), nullptr);
    EXPECT_TRUE(back[0]->IsEqual(*list[0]));
    EXPECT_TRUE(back[1]->IsEqual(*list[1]));
}

} // namespace
