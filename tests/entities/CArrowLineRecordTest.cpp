// The dimension line's record: the bytes written, reading back, the older
// layouts with a slanted-text label (-2, -1 without the second measured
// point, and the oldest without marker or measured points), and short data.
#include "ShapeTestSupport.h"
#include "support/RecordBytes.h"

#include "entities/annotation/CArrowLine.h"
#include "entities/core/EntityListIO.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CRText.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::ExpectPos;
using vkl::test::RecordBytes;

class ArrowLineRecord : public vkl::test::RecordReadTest {
protected:
    // The own fields between the line record and the label, as SampleLine
    // sets them.
    static RecordBytes& SampleFields(RecordBytes& r)
    {
        return r.Int(2)
            .Double(30.0)
            .Double(5.0)
            .Byte(0)
            .Byte(1)
            .Byte(1)
            .Double(2.5)
            .Double(3.5)
            .Byte(1)
            .Double(1.0)
            .Double(2.0)
            .Double(45.0)
            .Byte(1)
            .Double(0.75)
            .Byte(0)
            .Int(0x21);
    }

    // A dimension line from (1, 2) to (11, 2) with every own field away
    // from its default.
    static CArrowLine SampleLine()
    {
        CArrowLine line(CVklPos(1, -3), CVklPos(11, -3), CVklPos(0, 2), CArrowLine::PlaceHorizontal);
        line.arrowPosition = CArrowLine::ArrowAtBothEnds;
        line.arrowAngle = 30.0;
        line.arrowLength = 5.0;
        line.arrowFilled = false;
        line.extensionOvershoot1 = 2.5;
        line.extensionOvershoot2 = 3.5;
        line.obliqueTicks = true;
        line.obliqueLength1 = 1.0;
        line.obliqueLength2 = 2.0;
        line.obliqueAngle = 45.0;
        line.endDots = true;
        line.dotRadius = 0.75;
        line.autoLabel = false;
        line.SetLabelPosition(CArrowLine::LabelMiddle);
        line.label.SetText(QStringLiteral("宽度"));
        return line;
    }

    static RecordBytes& LineRecord(RecordBytes& r)
    {
        return r.Int(-1).DefaultStyle(16, QStringLiteral("标称线")).Double(1).Double(2).Double(11).Double(2);
    }

    QByteArray SlantedLabel()
    {
        CRText text;
        text.SetText(QStringLiteral("旧标注"));
        return Written([&](vkl::FileStream* s) { text.SaveToStream(s); });
    }
};

TEST_F(ArrowLineRecord, WritesTheMarkerTheLineTheFieldsTheLabelAndTheMeasuredPoints)
{
    const CArrowLine line = SampleLine();
    const QByteArray label = Written([&](vkl::FileStream* s) { line.label.SaveToStream(s); });
    RecordBytes expected;
    expected.Int(-3);
    LineRecord(expected);
    SampleFields(expected).Raw(label).Double(1).Double(-3).Double(11).Double(-3);
    const QByteArray bytes = Written([&](vkl::FileStream* s) { line.SaveToStream(s); });
    EXPECT_EQ(bytes.toHex(' '), expected.Bytes().toHex(' '));
}

TEST_F(ArrowLineRecord, ReadsBackEqualAndStopsAtItsEnd)
{
    CArrowLine line = SampleLine();
    line.SetPenColor(0x00FF00);
    // Fonts read from a record carry the Chinese charset.
    TFontRec font;
    font.charset = 134;
    font.faceName = QStringLiteral("黑体");
    font.color = 0xFF0000;
    font.bold = 1;
    line.SetFont(font);
    const QByteArray bytes = Written([&](vkl::FileStream* s) { line.SaveToStream(s); });
    const auto back = CreateEntityByType(16);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(ReadAll(bytes, [&](vkl::FileStream* s) { back->LoadFromStream(s); }));
    EXPECT_TRUE(back->IsEqual(line));

    // Inside a list, through the factory.
    vkl::EntityList list;
    list.push_back(line.Clone());
    const QByteArray listBytes = Written([&](vkl::FileStream* s) { vkl::WriteEntityList(s, list); });
    vkl::EntityList read;
    EXPECT_TRUE(ReadAll(listBytes, [&](vkl::FileStream* s) { EXPECT_TRUE(vkl::ReadEntityList(s, read)); }));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_NE(dynamic_cast<CArrowLine*>(read[0].get()), nullptr);
    EXPECT_TRUE(read[0]->IsEqual(line));
}

TEST_F(ArrowLineRecord, OlderRecordsCarryASlantedTextLabel)
{
    const QByteArray slanted = SlantedLabel();
    struct Case {
        std::int32_t marker;
        bool secondPointStored;
    };
    // -2 and any other negative marker but -3 store both measured points;
    // -1 only the first.
    for (const Case& c : {Case{-2, true}, Case{-7, true}, Case{-1, false}}) {
        RecordBytes record;
        record.Int(c.marker);
        LineRecord(record);
        SampleFields(record).Raw(slanted).Double(4).Double(-6);
        if (c.secondPointStored)
            record.Double(20).Double(-9);
        CArrowLine line;
        EXPECT_TRUE(ReadAll(record, [&](vkl::FileStream* s) { line.LoadFromStream(s); })) << c.marker;
        EXPECT_EQ(line.label.lines, std::vector<QString>{QStringLiteral("旧标注")}) << c.marker;
        EXPECT_EQ(line.label.GetType(), 14);
        EXPECT_EQ(line.arrowPosition, CArrowLine::ArrowAtBothEnds);
        EXPECT_EQ(line.labelMode, 0x21);
        ExpectPos(line.endPoint, 11, 2);
        ExpectPos(line.measurePoint1, 4, -6);
        // Without a stored second point it lies the line's vector (10, 0)
        // from the first.
        if (c.secondPointStored)
            ExpectPos(line.measurePoint2, 20, -9);
        else
            ExpectPos(line.measurePoint2, 14, -6);
    }
}

TEST_F(ArrowLineRecord, TheSecondPointOfTheFirstPointOnlyLayoutFollowsAnObliqueLine)
{
    RecordBytes record;
    record.Int(-1).Int(-1).DefaultStyle(16, QStringLiteral("标称线")).Double(0).Double(0).Double(3).Double(4);
    SampleFields(record).Raw(SlantedLabel()).Double(1).Double(1);
    CArrowLine line;
    EXPECT_TRUE(ReadAll(record, [&](vkl::FileStream* s) { line.LoadFromStream(s); }));
    ExpectPos(line.measurePoint2, 4, 5);
}

TEST_F(ArrowLineRecord, TheOldestRecordHasNoMarkerAndNoMeasuredPoints)
{
    // The line record without marker begins with the oldest style record:
    // its narrow name's byte count is the first word.
    RecordBytes record;
    record.NarrowString(QByteArray("abc")).Int(16).Int(0xFF).Int(0).Int(1).Int(1).Int(0).Int(4);
    record.Double(0).Double(0).Double(8).Double(0);
    SampleFields(record).Raw(SlantedLabel());
    const auto line = CreateEntityByType(16);
    auto* arrow = dynamic_cast<CArrowLine*>(line.get());
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(ReadAll(record, [&](vkl::FileStream* s) { arrow->LoadFromStream(s); }));
    EXPECT_EQ(arrow->displayName, QStringLiteral("abc"));
    EXPECT_EQ(arrow->penColor, 0xFF);
    EXPECT_EQ(arrow->layer, 4);
    ExpectPos(arrow->endPoint, 8, 0);
    EXPECT_EQ(arrow->label.GetJoinedText(), QStringLiteral("旧标注"));
    // Its extension lines then run from the origin.
    ExpectPos(arrow->measurePoint1, 0, 0);
    ExpectPos(arrow->measurePoint2, 0, 0);
}

TEST_F(ArrowLineRecord, ShortDataFailsTheStreamAndKeepsWhatWasNotRead)
{
    const QByteArray bytes = Written([&](vkl::FileStream* s) { SampleLine().SaveToStream(s); });
    // Cut inside the measured points, then inside the own fields.
    for (const qsizetype cut : {bytes.size() - 16, qsizetype{100}}) {
        CArrowLine line;
        line.measurePoint2 = CVklPos(7, 7);
        EXPECT_TRUE(ReadFails(bytes.left(cut), [&](vkl::FileStream* s) { line.LoadFromStream(s); })) << cut;
        ExpectPos(line.measurePoint2, 7, 7);
    }
}

} // namespace
