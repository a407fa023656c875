// The edge line: ticks along every segment, the end figures, the drawing
// modes, degenerate intervals, and the current and older records (whose
// embedded entities are read and dropped).
#include "PolylineTestSupport.h"
#include "support/RecordBytes.h"

#include "entities/construction/CBYBreakLine.h"
#include "entities/core/EntityTypes.h"

#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPos;
using vkl::test::RecordBytes;

class EdgeLine : public vkl::test::PolylineTest {};

CBoundRect BoxOf(const CEntity& entity)
{
    CBoundRect box;
    entity.GetBoundRect(box);
    return box;
}

TEST_F(EdgeLine, FactoryGivesTheDefaultEdgeLine)
{
    // The literals below pin the values a new edge line starts with. The type code is compared
    // with 25 rather than with the constant because the same number goes into the style part of
    // every edge line record, as PolylinePart shows.
    const std::unique_ptr<CEntity> made = CreateEntityByType(vkl::TypeBYBreakLine);
    ASSERT_NE(made, nullptr);
    const auto* edge = dynamic_cast<const CBYBreakLine*>(made.get());
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->GetType(), 25);
    EXPECT_EQ(edge->displayName, QStringLiteral("边缘线"));
    EXPECT_DOUBLE_EQ(edge->interval, 4.0);
    EXPECT_DOUBLE_EQ(edge->tickLength1, 2.0);
    EXPECT_DOUBLE_EQ(edge->tickLength2, 2.0);
    EXPECT_DOUBLE_EQ(edge->tickAngle, Pi * 0.5);
    EXPECT_EQ(edge->endFigures, 0);
    EXPECT_DOUBLE_EQ(edge->startFigureWidth, 1.0);
    EXPECT_DOUBLE_EQ(edge->startFigureHeight, 4.0);
    EXPECT_DOUBLE_EQ(edge->endFigureWidth, 1.0);
    EXPECT_DOUBLE_EQ(edge->endFigureHeight, 4.0);
}

// Ticks start one interval from the segment's start and stop while more than one interval is still
// left: in 20 units at interval 4, the tick at 12 leaves 8 and stays, while 16 would leave exactly
// 4 and gets none.
TEST_F(EdgeLine, ASegmentOf20HasTicksAt4_8And12OnItsLeft)
{
    CBYBreakLine edge({{0, 0}, {20, 0}});
    // Unequal lengths make the alternation visible: the first and third tick take tickLength1 (2),
    // the second takes tickLength2 (3).
    edge.tickLength2 = 3.0;
    const std::vector<CBYBreakLine::Tick> ticks = edge.SegmentTicks({0, 0}, {20, 0});
    ASSERT_EQ(ticks.size(), 3u);
    ExpectPos(ticks[0].base, 4, 0);
    ExpectPos(ticks[0].end, 4, 2);
    ExpectPos(ticks[1].base, 8, 0);
    ExpectPos(ticks[1].end, 8, 3);
    ExpectPos(ticks[2].base, 12, 0);
    ExpectPos(ticks[2].end, 12, 2);
    // Going the other way the ticks stand on the other side, on the left.
    const std::vector<CBYBreakLine::Tick> back = edge.SegmentTicks({20, 0}, {0, 0});
    ASSERT_EQ(back.size(), 3u);
    // The first tick is counted from the start that was passed in, so it stands at 20 - 4 = 16.
    // Left of a leftward direction is down, hence y = -2.
    ExpectPos(back[0].end, 16, -2);
}

TEST_F(EdgeLine, PartsAreTheSegmentsTheirTicksAndTheEndRectangles)
{
    // The corner makes the two end directions differ, so the boxes show that each figure follows
    // its own end segment. The last segment is 11 long: a tick at 8 would leave only 3, less than
    // the interval.
    CBYBreakLine edge({{0, 0}, {20, 0}, {20, 11}});
    vkl::EntityList segments;
    vkl::EntityList figures;
    edge.BuildParts(segments, figures);
    // Segment 1 with 3 ticks, segment 2 (11 long) with ticks at 4 only.
    EXPECT_EQ(segments.size(), 1u + 3u + 1u + 1u);
    ASSERT_EQ(figures.size(), 2u);
    // The width lies along the line, outward from the end, and the height is centred across it.
    // Here the line starts rightward, so width 1 gives x from -1 to 0 and height 4 gives y from -2
    // to 2.
    const CBoundRect start = BoxOf(*figures[0]);
    EXPECT_NEAR(start.minX, -1, 1e-9);
    EXPECT_NEAR(start.maxX, 0, 1e-9);
    EXPECT_NEAR(start.minY, -2, 1e-9);
    EXPECT_NEAR(start.maxY, 2, 1e-9);
    // The last segment runs upward, so the same sizes swap axes: height 4 spans x from 18 to 22
    // and width 1 spans y from 11 to 12.
    const CBoundRect end = BoxOf(*figures[1]);
    EXPECT_NEAR(end.minX, 18, 1e-9);
    EXPECT_NEAR(end.maxX, 22, 1e-9);
    EXPECT_NEAR(end.minY, 11, 1e-9);
    EXPECT_NEAR(end.maxY, 12, 1e-9);

    // Tick length 2 of 0 removes every second tick; value 3 no figure, 1 and 2 one.
    edge.tickLength2 = 0.0;
    struct Row {
        std::int32_t value;
        std::size_t figures;
    };
    // The default value 0 gave both figures above; 7 stands for values outside the known ones and
    // gives none.
    for (const Row r : {Row{3, 0}, Row{1, 1}, Row{2, 1}, Row{7, 0}}) {
        edge.endFigures = r.value;
        segments.clear();
        figures.clear();
        edge.BuildParts(segments, figures);
        // The first segment keeps its ticks at 4 and 12 and loses the one at 8. The second keeps
        // its tick at 4, because the alternation starts anew with tickLength1 on each segment;
        // carried on, that tick would be the fourth and vanish.
        EXPECT_EQ(segments.size(), 1u + 2u + 1u + 1u) << r.value;
        EXPECT_EQ(figures.size(), r.figures) << r.value;
    }
}

TEST_F(EdgeLine, DrawsTicksInModes0And3AndOnlyGripsIn1And4)
{
    const CBYBreakLine edge({{-20, 0}, {20, 0}});
    struct Row {
        std::int32_t mode;
        bool line;
        bool tick;
        bool grip;
    };
    for (const Row r : {Row{0, true, true, false}, Row{3, true, true, false}, Row{1, false, false, true},
                        Row{4, false, false, true}, Row{2, false, false, false}}) {
        EntityTestContext c;
        c.dm.mode = r.mode;
        CBYBreakLine copy(edge);
        copy.Draw(c.dm);
        const QImage& image = c.Finish();
        // The probe at x = 2 lies between the tick bases at 0 and 4, so only the line itself can
        // ink it.
        EXPECT_EQ(c.Inked(image, 2, 0), r.line) << r.mode;
        // The first tick stands at -20 + 4 = -16 and is 2 long, so a point 1.5 up is on the tick
        // and clear of the line.
        EXPECT_EQ(c.Inked(image, -16, 1.5), r.tick) << r.mode;
        // The last vertex is inked in either case, by the line's end or by the grip on it. Mode 2
        // leaves all three probes blank.
        EXPECT_EQ(c.Inked(image, 20, 0), r.line || r.grip) << r.mode;
    }
}

TEST_F(EdgeLine, NonPositiveOrTinyIntervalsDrawTheLineWithoutTicks)
{
    // Each value breaks a stepping loop differently: 0 never advances, -4 walks away from the end,
    // 1e-12 would ask for some 4e13 ticks on 40 units, and NaN makes every ordered comparison
    // false, so a plain test for "not above zero" misses it.
    for (const double interval : {0.0, -4.0, 1e-12, std::numeric_limits<double>::quiet_NaN()}) {
        CBYBreakLine edge({{-20, 0}, {20, 0}});
        edge.interval = interval;
        EXPECT_TRUE(edge.SegmentTicks({-20, 0}, {20, 0}).empty()) << interval;
        EntityTestContext c;
        edge.Draw(c.dm);
        const QImage& image = c.Finish();
        EXPECT_TRUE(c.Inked(image, 0, 0));
        EXPECT_FALSE(c.Inked(image, -10, 1.5));
    }
}

TEST_F(EdgeLine, CopiesAndComparisonCoverEveryField)
{
    CBYBreakLine edge({{0, 0}, {20, 0}});
    edge.reserved2 = 1.0;
    const std::unique_ptr<CEntity> copy = edge.Clone();
    EXPECT_EQ(copy->GetType(), 25);
    EXPECT_TRUE(copy->IsEqual(edge));
    // This list is kept by hand: a new double field needs an entry here, or a comparison that
    // forgets it goes unnoticed. The end-figure value is an integer and is checked separately
    // below.
    double CBYBreakLine::*fields[] = {&CBYBreakLine::interval,         &CBYBreakLine::tickLength1,
                                      &CBYBreakLine::reserved1,        &CBYBreakLine::tickLength2,
                                      &CBYBreakLine::reserved2,        &CBYBreakLine::tickAngle,
                                      &CBYBreakLine::startFigureWidth, &CBYBreakLine::startFigureHeight,
                                      &CBYBreakLine::endFigureWidth,   &CBYBreakLine::endFigureHeight};
    for (double CBYBreakLine::*field : fields) {
        CBYBreakLine other(edge);
        // A difference of 1e-9 still counts as equal. The next step adds to it, so the second
        // comparison sees about 1.01e-7, which must count as different.
        other.*field += 1e-9;
        EXPECT_TRUE(other.IsEqual(edge));
        other.*field += 1e-7;
        EXPECT_FALSE(other.IsEqual(edge));
    }
    CBYBreakLine other(edge);
    other.endFigures = 3;
    EXPECT_FALSE(other.IsEqual(edge));
}

class EdgeLineRecord : public vkl::test::RecordReadTest {};

RecordBytes PolylinePart()
{
    // The polyline part has its own marker, -1, which is independent of the edge line's marker
    // before it. Then come the style, the vertex count and one x, y pair per vertex.
    return RecordBytes()
        .Int(-1)
        .DefaultStyle(25, QStringLiteral("边缘线"))
        .Int(2)
        .Double(0)
        .Double(0)
        .Double(20)
        .Double(0);
}

// Interval, tick length 1, reserved 1, tick length 2, reserved 2, tick angle,
// the two unused doubles and the end-figure value.
RecordBytes& TickFields(RecordBytes& bytes, std::int32_t endFigures)
{
    // Appends to the caller's buffer and returns that same buffer, so a caller can chain further
    // fields or ignore the result and go on with its own variable.
    return bytes.Double(5).Double(2.5).Double(0.25).Double(1.5).Double(0.75).Double(1.0).Double(0).Double(0).Int(
        endFigures);
}

CBYBreakLine Sample()
{
    // The ten doubles all differ from one another, so two fields swapped in the record show up in
    // the bytes. They are also exact in binary, which lets the byte comparison work without
    // rounding.
    CBYBreakLine edge({{0, 0}, {20, 0}});
    edge.interval = 5;
    edge.tickLength1 = 2.5;
    edge.reserved1 = 0.25;
    edge.tickLength2 = 1.5;
    edge.reserved2 = 0.75;
    edge.tickAngle = 1.0;
    edge.endFigures = 2;
    edge.startFigureWidth = 1.25;
    edge.startFigureHeight = 3.5;
    edge.endFigureWidth = 2.25;
    edge.endFigureHeight = 4.5;
    return edge;
}

QByteArray CurrentBytes()
{
    // The current layout, marker -2, ends with width and height of the start figure, then of the
    // end figure, with no entity codes between them.
    RecordBytes bytes;
    bytes.Int(-2).Raw(PolylinePart());
    return TickFields(bytes, 2).Double(1.25).Double(3.5).Double(2.25).Double(4.5);
}

// A straight line's record, as an older edge line embeds it.
QByteArray LineRecord()
{
    return RecordBytes().Int(-1).DefaultStyle(2, QStringLiteral("直线")).Double(1).Double(2).Double(3).Double(4);
}

TEST_F(EdgeLineRecord, CurrentRecordByteForByteAndBack)
{
    const CBYBreakLine edge = Sample();
    const QByteArray written =
        vkl::test::WriteThroughStream(TempPath("e.bin"), [&](vkl::FileStream* s) { edge.SaveToStream(s); });
    // Reading back alone would accept a writer and a reader that are wrong in the same way, so the
    // bytes are compared first. As spaced hex, a mismatch can be read in the failure message.
    EXPECT_EQ(written.toHex(' '), CurrentBytes().toHex(' '));
    CBYBreakLine back;
    EXPECT_TRUE(ReadAll(written, [&](vkl::FileStream* s) { back.LoadFromStream(s); }));
    EXPECT_TRUE(back.IsEqual(edge));
}

TEST_F(EdgeLineRecord, OlderRecordsDropTheirEmbeddedEntitiesAndSaveInTheCurrentLayout)
{
    // Marker −1: a line before the start figure's size, none before the end's.
    RecordBytes withLine;
    withLine.Int(-1).Raw(PolylinePart());
    // In the older layout each figure is a type code, followed for a nonzero code by that entity's
    // record and the figure's width and height. A code of 0 ends the figure at once, with no size
    // after it.
    TickFields(withLine, 2).Int(2).Raw(LineRecord()).Double(1.25).Double(3.5).Int(0);
    CBYBreakLine back;
    EXPECT_TRUE(ReadAll(withLine, [&](vkl::FileStream* s) { back.LoadFromStream(s); }));
    CBYBreakLine expected = Sample();
    // The end figure had code 0, so its size stays at the defaults 1 and 4.
    expected.endFigureWidth = 1.0;
    expected.endFigureHeight = 4.0;
    EXPECT_TRUE(back.IsEqual(expected));
    const QByteArray saved =
        vkl::test::WriteThroughStream(TempPath("s.bin"), [&](vkl::FileStream* s) { back.SaveToStream(s); });
    RecordBytes current;
    // Saving writes marker -2 whatever was loaded, so the embedded line is gone and the default
    // end size is now spelled out.
    current.Int(-2).Raw(PolylinePart());
    TickFields(current, 2).Double(1.25).Double(3.5).Double(1.0).Double(4.0);
    EXPECT_EQ(saved.toHex(' '), current.Bytes().toHex(' '));

    // A first code of 0 keeps the default start figure and reads on with the second.
    RecordBytes secondOnly;
    secondOnly.Int(-1).Raw(PolylinePart());
    TickFields(secondOnly, 0).Int(0).Int(2).Raw(LineRecord()).Double(2.25).Double(4.5);
    CBYBreakLine second;
    EXPECT_TRUE(ReadAll(secondOnly, [&](vkl::FileStream* s) { second.LoadFromStream(s); }));
    EXPECT_DOUBLE_EQ(second.startFigureWidth, 1.0);
    EXPECT_DOUBLE_EQ(second.startFigureHeight, 4.0);
    EXPECT_DOUBLE_EQ(second.endFigureWidth, 2.25);
    EXPECT_DOUBLE_EQ(second.endFigureHeight, 4.5);
}

TEST_F(EdgeLineRecord, AnEmbeddedCodeThatNamesNoClassFailsTheRecord)
{
    RecordBytes bytes;
    bytes.Int(-1).Raw(PolylinePart());
    // The length of an unknown entity's record cannot be known, so there is no way to skip to the
    // size after it and the read has to fail.
    TickFields(bytes, 0).Int(99).Double(1.25).Double(3.5).Int(0);
    CBYBreakLine back;
    EXPECT_TRUE(ReadFails(bytes, [&](vkl::FileStream* s) { back.LoadFromStream(s); }));
    // The 1.25 behind the bad code must not end up in the width, while the vertices read before
    // the failure remain.
    EXPECT_DOUBLE_EQ(back.startFigureWidth, 1.0);
    EXPECT_EQ(back.vertices.size(), 2u);
}

TEST_F(EdgeLineRecord, EdgeLinesNestedWithoutEndFailInsteadOfExhaustingTheStack)
{
    // Every level embeds the next edge line as its start figure.
    constexpr int depth = 200;
    QByteArray bytes;
    for (int i = 0; i < depth; ++i) {
        RecordBytes level;
        level.Int(-1).Raw(PolylinePart());
        // The level stops right after code 25, so the marker of the next level begins the embedded
        // record and the reader has to recurse.
        TickFields(level, 0).Int(25);
        bytes += level.Bytes();
    }
    // The innermost record is a complete one in the current layout, which embeds nothing: eight
    // doubles and the end-figure value, then four sizes, 12 × 8 + 4 = 100 bytes after the polyline
    // part.
    bytes += RecordBytes().Int(-2).Raw(PolylinePart()).Raw(QByteArray(12 * 8 + 4, '\0'));
    CBYBreakLine back;
    EXPECT_TRUE(ReadFails(bytes, [&](vkl::FileStream* s) { back.LoadFromStream(s); }));
}

} // namespace
