// The text line: labelled pieces per full interval of every segment, the
// drawing modes, the label's font, degenerate intervals and the record.
#include "PolylineTestSupport.h"
#include "support/RecordBytes.h"

#include "entities/construction/CZBreakLine.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"

#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPos;
using vkl::test::RecordBytes;

class TextLine : public vkl::test::PolylineTest {};

// A wrong index throws from at() and a part of another kind throws from the cast, so a mistaken
// expectation fails the test instead of reading the wrong object. The reference is good as long as
// parts lives.
const CLine& LineAt(const vkl::EntityList& parts, std::size_t i)
{
    return dynamic_cast<const CLine&>(*parts.at(i));
}

const CRText& TextAt(const vkl::EntityList& parts, std::size_t i)
{
    return dynamic_cast<const CRText&>(*parts.at(i));
}

TEST_F(TextLine, FactoryGivesTheDefaultTextLine)
{
    const std::unique_ptr<CEntity> made = CreateEntityByType(vkl::TypeZBreakLine);
    ASSERT_NE(made, nullptr);
    const auto* line = dynamic_cast<const CZBreakLine*>(made.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetType(), 10);
    EXPECT_EQ(line->displayName, QStringLiteral("字线"));
    EXPECT_DOUBLE_EQ(line->labelInterval, 15.0);
    EXPECT_EQ(line->GetText(), QStringLiteral("字线"));
    EXPECT_FLOAT_EQ(line->GetFont().pointSize, 9.0f);
}

TEST_F(TextLine, ALineOf40HasTwoLabelledPiecesAndAPlainRestOf10)
{
    const CZBreakLine line({{-20, 0}, {20, 0}});
    vkl::EntityList parts;
    line.BuildParts(ctx.dm, parts);
    // Each full interval gives line, text, line, and the remainder one more line: 40 = 2 × 15 +
    // 10, so 2 × 3 + 1 = 7 parts.
    ASSERT_EQ(parts.size(), 7u);
    const CRText& text = TextAt(parts, 1);
    EXPECT_EQ(text.GetText(), QStringLiteral("字线"));
    // The text width depends on the font, so it is measured on the built label and the expected
    // line lengths are worked out from it.
    const double f = PosDistance(text.GetTopLeft(), text.GetTopRight());
    EXPECT_GT(f, 1.0);
    EXPECT_LT(f, 15.0);
    for (const std::size_t piece : {0u, 3u}) {
        // piece / 3 is 0 or 1, so the pieces start at -20 and -5.
        const double a = -20 + 15.0 * static_cast<double>(piece / 3);
        ExpectPos(LineAt(parts, piece).startPoint, a, 0);
        ExpectPos(LineAt(parts, piece).endPoint, a + (15 - f) / 2, 0);
        // The second line of a piece is built from the far end back towards the text, so its start
        // point is the one at a + 15.
        ExpectPos(LineAt(parts, piece + 2).startPoint, a + 15, 0);
        ExpectPos(LineAt(parts, piece + 2).endPoint, a + 15 - (15 - f) / 2, 0);
        // The text is centred on its piece and reads from left to right.
        const CRText& label = TextAt(parts, piece + 1);
        EXPECT_NEAR((label.GetTopLeft().x + label.GetTopRight().x) / 2, a + 7.5, 1e-6);
        EXPECT_LT(label.GetTopLeft().x, label.GetTopRight().x);
    }
    ExpectPos(LineAt(parts, 6).startPoint, 10, 0);
    ExpectPos(LineAt(parts, 6).endPoint, 20, 0);
}

TEST_F(TextLine, EverySegmentStartsItsOwnCount)
{
    // The 14 of the first segment isn't carried on: 30 in total would hold two labels, but 14
    // holds none and 16 holds one. The second segment gives line, text, line and a rest from y =
    // 15 to 16.
    const CZBreakLine line({{0, 0}, {14, 0}, {14, 16}});
    EXPECT_EQ(line.LabelCount({0, 0}, {14, 0}), 0);
    EXPECT_EQ(line.LabelCount({14, 0}, {14, 16}), 1);
    vkl::EntityList parts;
    line.BuildParts(ctx.dm, parts);
    ASSERT_EQ(parts.size(), 1u + 3u + 1u);
    ExpectPos(LineAt(parts, 0).endPoint, 14, 0);
    ExpectPos(LineAt(parts, 4).startPoint, 14, 15);
}

TEST_F(TextLine, GuideModeDrawsThePlainPolylineAndMode1AddsTheVertexGrips)
{
    const std::vector<CVklPos> points{{-20, 0}, {20, 0}};
    CBreakLine plain(points);
    EntityTestContext plainCtx;
    plain.Draw(plainCtx.dm);
    const QImage plainImage = plainCtx.Finish();

    CZBreakLine line(points);
    EntityTestContext guide;
    guide.dm.mode = DrawModeGuide;
    line.Draw(guide.dm);
    // Pixel for pixel the same as a CBreakLine on the same points, so neither text nor gap
    // appears.
    EXPECT_EQ(guide.Finish(), plainImage);

    EntityTestContext ordinary;
    line.Draw(ordinary.dm);
    const QImage& labelled = ordinary.Finish();
    EXPECT_NE(labelled, plainImage);
    const QPoint end = ordinary.Pixel(20, 0);
    // Three pixels past the end the line's own stroke has stopped, while a vertex grip still
    // reaches there; the same spot is checked with mode 1 below. Both contexts have the default
    // size and scale, so end fits both images.
    EXPECT_TRUE(vkl::test::IsBlank(labelled, QRect(end.x() + 3, end.y() - 2, 1, 5)));

    EntityTestContext grips;
    grips.dm.mode = 1;
    line.Draw(grips.dm);
    EXPECT_FALSE(vkl::test::IsBlank(grips.Finish(), QRect(end.x() + 3, end.y() - 2, 1, 5)));
}

TEST_F(TextLine, TheFontOfTheLineIsTheFontOfEveryLabel)
{
    CZBreakLine line({{-20, 0}, {20, 0}});
    TFontRec font = line.GetFont();
    font.pointSize = 14.0f;
    font.color = 0x0000FF;
    // The font edited above is a local copy; the change reaches the labels through SetFont.
    line.SetFont(font);
    EXPECT_TRUE(line.GetFont() == font);
    vkl::EntityList parts;
    line.BuildParts(ctx.dm, parts);
    EXPECT_TRUE(TextAt(parts, 1).GetFont() == font);
    EXPECT_TRUE(TextAt(parts, 4).GetFont() == font);
}

TEST_F(TextLine, NonPositiveOrTinyIntervalsAndWideTextsNeverLoopOrOverlap)
{
    // Stepping 1e-12 along 40 units would take 4 × 10^13 pieces, and NaN is false in every
    // ordering comparison, so a plain test for <= 0 would let it through. Each of these values
    // leaves one unlabelled line.
    for (const double interval : {0.0, -15.0, 1e-12, std::numeric_limits<double>::quiet_NaN()}) {
        CZBreakLine line({{-20, 0}, {20, 0}});
        line.labelInterval = interval;
        vkl::EntityList parts;
        line.BuildParts(ctx.dm, parts);
        EXPECT_EQ(parts.size(), 1u) << interval;
        line.Draw(ctx.dm);
    }
    // A text wider than its piece leaves the piece to the text alone.
    CZBreakLine narrow({{-20, 0}, {20, 0}});
    narrow.labelInterval = 1.0;
    narrow.SetText(QStringLiteral("很长的管线标注文字"));
    vkl::EntityList parts;
    narrow.BuildParts(ctx.dm, parts);
    // 40 intervals of 1 give one text each without side lines; one more part stands for the rest,
    // although its length is 0.
    ASSERT_EQ(parts.size(), 41u);
    for (std::size_t i = 0; i < 40; ++i)
        EXPECT_NE(dynamic_cast<const CRText*>(parts[i].get()), nullptr) << i;
}

class TextLineRecord : public vkl::test::RecordReadTest {};

TEST_F(TextLineRecord, CurrentRecordByteForByteAndBack)
{
    CZBreakLine line({{0, 0}, {40, 0}});
    line.labelInterval = 12.5;
    line.SetText(QStringLiteral("给水"));
    // As every font record read from a file has it.
    line.label.font.charset = 134;
    const QByteArray written =
        vkl::test::WriteThroughStream(TempPath("z.bin"), [&](vkl::FileStream* s) { line.SaveToStream(s); });
    // The label writes itself, so the comparison fixes its place after the interval and takes its
    // bytes as they are.
    const QByteArray label =
        vkl::test::WriteThroughStream(TempPath("l.bin"), [&](vkl::FileStream* s) { line.label.SaveToStream(s); });
    // After the two leading values and the style come the vertex count, x and y of each vertex,
    // the interval and the label.
    const QByteArray expected = RecordBytes()
                                    .Int(-1)
                                    .Int(-1)
                                    .DefaultStyle(10, QStringLiteral("字线"))
                                    .Int(2)
                                    .Double(0)
                                    .Double(0)
                                    .Double(40)
                                    .Double(0)
                                    .Double(12.5)
                                    .Raw(label);
    EXPECT_EQ(written.toHex(' '), expected.toHex(' '));
    CZBreakLine back;
    EXPECT_TRUE(ReadAll(written, [&](vkl::FileStream* s) { back.LoadFromStream(s); }));
    EXPECT_TRUE(back.IsEqual(line));
    EXPECT_DOUBLE_EQ(back.labelInterval, 12.5);
    EXPECT_EQ(back.GetText(), QStringLiteral("给水"));
    // Writing the loaded line once more would reveal a changed value that the checks above don't
    // look at.
    const QByteArray again =
        vkl::test::WriteThroughStream(TempPath("a.bin"), [&](vkl::FileStream* s) { back.SaveToStream(s); });
    EXPECT_EQ(again, written);
}

TEST_F(TextLineRecord, TheUnmarkedLayoutIsTheSameWithoutTheMarker)
{
    // This line serves to produce the label's bytes; the vertices (0, 0) and (30, 0) and the
    // interval 10 are put into the record by hand.
    CZBreakLine line;
    line.SetText(QStringLiteral("电缆"));
    const QByteArray label =
        vkl::test::WriteThroughStream(TempPath("l.bin"), [&](vkl::FileStream* s) { line.label.SaveToStream(s); });
    // The oldest polyline record: narrow name, type, pen, width in pixels,
    // fill, layer, then the vertices.
    const QByteArray bytes = RecordBytes()
                                 .NarrowString(QByteArray("\xD7\xD6\xCF\xDF"))
                                 .Int(10)
                                 .Int(0)
                                 .Int(0)
                                 .Int(1)
                                 .Int(1)
                                 .Int(0)
                                 .Int(0)
                                 .Int(2)
                                 .Double(0)
                                 .Double(0)
                                 .Double(30)
                                 .Double(0)
                                 .Double(10)
                                 .Raw(label);
    CZBreakLine back;
    EXPECT_TRUE(ReadAll(bytes, [&](vkl::FileStream* s) { back.LoadFromStream(s); }));
    EXPECT_EQ(back.vertices.size(), 2u);
    // 10 differs from the default of 15, so the value must have come from the record.
    EXPECT_DOUBLE_EQ(back.labelInterval, 10.0);
    EXPECT_EQ(back.GetText(), QStringLiteral("电缆"));
}

} // namespace
