// The pattern brush as data: copies, comparison and its stored record.
#include "support/RecordBytes.h"

#include "entities/core/CLine.h"
#include "entities/core/CZqCusBrush.h"
#include "entities/core/EntityListIO.h"

#include "foundation/io/StreamIO.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::ReadThroughStream;
using vkl::test::RecordBytes;
using vkl::test::WriteThroughStream;

// Brushes are written to files in a temporary directory and read back, so the stored layout is
// checked against bytes put together by hand.
class CusBrushRecord : public vkl::test::TempDirTest {};

QByteArray LineRecord(double x1, double y1, double x2, double y2)
{
    return RecordBytes().Int(-1).DefaultStyle(2, QStringLiteral("直线")).Double(x1).Double(y1).Double(x2).Double(y2);
}

TEST(CusBrush, BuiltFromEntitiesHoldsClones)
{
    CLine a(CVklPos(0, 0), CVklPos(1, 0));
    CLine b(CVklPos(0, 0), CVklPos(0, 1));
    // The null entry is skipped and not stored as an empty tile, so three pointers give two tiles
    // and b moves up to index 1.
    const CZqCusBrush brush(vkl::EntityPtrList{&a, nullptr, &b});
    ASSERT_EQ(brush.tiles.size(), 2u);
    EXPECT_NE(brush.tiles[0].get(), &a);
    EXPECT_TRUE(brush.tiles[0]->IsEqual(a));
    EXPECT_TRUE(brush.tiles[1]->IsEqual(b));
    // Cloning copies once more, so the caller owns tiles that are separate from the brush's own.
    const vkl::EntityList clones = brush.CloneTiles();
    ASSERT_EQ(clones.size(), 2u);
    EXPECT_NE(clones[1].get(), brush.tiles[1].get());
    EXPECT_TRUE(clones[1]->IsEqual(b));
}

TEST_F(CusBrushRecord, TwoLinesWriteVersionColoursCountAndEntries)
{
    CZqCusBrush brush;
    brush.foreColor = 0x0000FF;
    brush.backColor = 0x00FFFF;
    brush.tiles.push_back(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(1, 0)));
    brush.tiles.push_back(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(0, 1)));
    const QByteArray written =
        WriteThroughStream(TempPath("b.bin"), [&](vkl::FileStream* s) { SaveCusBrush(brush, s); });
    // The order is version 0, fore colour, back colour and tile count, then for each tile its type
    // code followed by its record. The first 2 is the count, the next one the type code of a line.
    const QByteArray expected = RecordBytes()
                                    .Int(0)
                                    .Int(0x0000FF)
                                    .Int(0x00FFFF)
                                    .Int(2)
                                    .Int(2)
                                    .Raw(LineRecord(0, 0, 1, 0))
                                    .Int(2)
                                    .Raw(LineRecord(0, 0, 0, 1));
    EXPECT_EQ(written.toHex(' '), expected.toHex(' '));

    CZqCusBrush back;
    ReadThroughStream(TempPath("r.bin"), written, [&](vkl::FileStream* s) { LoadCusBrush(back, s); });
    EXPECT_TRUE(CusBrushEqual(back, brush));
    // The colours are checked directly as well, so the test does not rest on CusBrushEqual
    // comparing them.
    EXPECT_EQ(back.foreColor, 0x0000FF);
    EXPECT_EQ(back.backColor, 0x00FFFF);
}

TEST_F(CusBrushRecord, CountBelowOneLoadsNoTiles)
{
    for (const std::int32_t count : {0, -3}) {
        CZqCusBrush brush;
        // The value after the brush must still be readable. Getting 777 shows that the loader took
        // exactly the four integers of the head and did not treat a count of 0 or -3 as a reason
        // to read on or fail.
        std::int32_t next = 0;
        ReadThroughStream(TempPath("r.bin"), RecordBytes().Int(0).Int(1).Int(2).Int(count).Int(777),
                          [&](vkl::FileStream* s) {
                              LoadCusBrush(brush, s);
                              vkl::ReadValue(s, next);
                          });
        EXPECT_TRUE(brush.tiles.empty());
        EXPECT_EQ(brush.foreColor, 1);
        EXPECT_EQ(brush.backColor, 2);
        EXPECT_EQ(next, 777) << count;
    }
}

TEST_F(CusBrushRecord, UnknownTileCodeEndsTheTilesAndFailsTheStream)
{
    // The count promises two tiles, but the second carries type code 0, which names no class. The
    // tile read before it is kept, and the stream is marked as failed because the length of the
    // unknown record cannot be told.
    const QByteArray bytes = RecordBytes()
                                 .Int(0)
                                 .Int(0)
                                 .Int(0xFFFFFF)
                                 .Int(2)
                                 .Int(2)
                                 .Raw(LineRecord(0, 0, 5, 5))
                                 .Int(0)
                                 .Raw(LineRecord(1, 1, 2, 2));
    CZqCusBrush brush;
    bool failed = false;
    ReadThroughStream(TempPath("r.bin"), bytes, [&](vkl::FileStream* s) {
        LoadCusBrush(brush, s);
        // The state is asked for inside the callback, where the stream is at hand, and carried out
        // in a local.
        failed = vkl::StreamFailed(s);
    });
    ASSERT_EQ(brush.tiles.size(), 1u);
    EXPECT_TRUE(failed);
}

} // namespace

namespace {

// A line whose pattern brush holds one line whose brush holds one line ...
// `depth` levels deep.
QByteArray NestedLine(int depth)
{
    // The style is spelled out field by field because its last integer says whether a brush
    // follows. The brush then sits in the middle of the record, before the line's two points, so
    // NestedLine(2) is three lines with two brushes between them.
    RecordBytes bytes;
    bytes.Int(-1).Int(-3).WideString(QString()).Int(2).Int(0).Int(0).Float(0.5f).Int(1).Int(0).Int(0);
    if (depth == 0)
        bytes.Int(0);
    else
        bytes.Int(1).Int(0).Int(0).Int(0xFFFFFF).Int(1).Int(2).Raw(NestedLine(depth - 1));
    return bytes.Double(0).Double(0).Double(1).Double(1);
}

int BrushDepth(const CEntity& e)
{
    // Only the first tile is followed, which is enough because NestedLine puts one tile in each
    // brush. A brush without tiles counts as no level.
    const CZqCusBrush* brush = e.GetCusBrushPtr();
    if (!brush || brush->tiles.empty())
        return 0;
    return 1 + BrushDepth(*brush->tiles.front());
}

TEST_F(CusBrushRecord, NestingIsLimited)
{
    // The depths cover a shallow case, both sides of the limit and one far beyond it.
    for (const int depth : {3, vkl::MaxEntityListNesting, vkl::MaxEntityListNesting + 1, 2000}) {
        CLine line;
        bool failed = false;
        ReadThroughStream(TempPath("n.bin"), NestedLine(depth), [&](vkl::FileStream* s) {
            line.LoadFromStream(s);
            failed = vkl::StreamFailed(s);
        });
        EXPECT_EQ(failed, depth > vkl::MaxEntityListNesting) << depth;
        // Going too deep fails the stream but keeps the levels already read: at one above the
        // limit, the line still holds exactly the limit's number of levels.
        EXPECT_EQ(BrushDepth(line), std::min(depth, vkl::MaxEntityListNesting)) << depth;
    }
}

} // namespace
