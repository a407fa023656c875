// The wide arrow's record: the bytes with the label map, reading back, the
// older layout without labels, a first word that is no marker of the class,
// and label counts that the remaining bytes cannot hold.
#include "ShapeTestSupport.h"
#include "support/RecordBytes.h"

#include "entities/annotation/CArrowDBLine.h"
#include "entities/core/EntityListIO.h"
#include "entities/core/EntityTypes.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::RecordBytes;

CMText Label(double x, double y, const QString& text)
{
    CMText label;
    label.SetText(text);
    label.SetCorners(CVklPos(x, y), CVklPos(x + 2, y - 1), CVklPos(x, y - 1), CVklPos(x + 2, y));
    label.font.charset = 134;
    return label;
}

class ArrowDBLineRecord : public vkl::test::RecordReadTest {
protected:
    QByteArray Record(const CEntity& entity)
    {
        return Written([&](vkl::FileStream* s) { entity.SaveToStream(s); });
    }

    // The arrow (0, 0) → (6, 0) → (6, 4), both heads, open, single-line,
    // with labels on segment 1 only.
    static CArrowDBLine Sample()
    {
        CArrowDBLine arrow({CVklPos(0, 0), CVklPos(6, 0), CVklPos(6, 4)});
        arrow.arrowPosition = CArrowDBLine::ArrowAtBothEnds;
        arrow.arrowAngle = 30.0;
        arrow.arrowLength = 3.0;
        arrow.arrowClosed = false;
        arrow.singleLine = true;
        arrow.segmentLabels[1] = {Label(1, 2, QStringLiteral("甲")), Label(1, -1, QStringLiteral("乙"))};
        return arrow;
    }

    // The record up to and including the three flag bytes, with `marker`.
    QByteArray Head(std::int32_t marker, const CArrowDBLine& arrow)
    {
        const CDBbreakLine band = BandOf(arrow);
        return RecordBytes().Int(marker).Raw(Record(band)).Int(2).Double(30.0).Double(3.0).Byte(1).Byte(0).Byte(1);
    }

    // The double-line part of the arrow as its own entity: the record the
    // arrow's begins with.
    static CDBbreakLine BandOf(const CArrowDBLine& arrow)
    {
        CDBbreakLine band(arrow.vertices);
        band.AssignStyle(arrow);
        band.typeCode = 40;
        band.spacing = arrow.spacing;
        band.closed = arrow.closed;
        band.startCap = arrow.startCap;
        band.endCap = arrow.endCap;
        return band;
    }
};

TEST_F(ArrowDBLineRecord, WritesTheBandTheArrowFieldsAndTheLabelMap)
{
    const CArrowDBLine arrow = Sample();
    const CArrowDBLine::LabelList& labels = arrow.segmentLabels.at(1);
    const QByteArray expected =
        RecordBytes().Raw(Head(-2, arrow)).Int(0).Int(1).Int(1).Int(2).Raw(Record(labels[0])).Raw(Record(labels[1]));
    EXPECT_EQ(Record(arrow).toHex(' '), expected.toHex(' '));

    // The band record itself: the double line's, with the arrow's code.
    const QByteArray band = Record(BandOf(arrow));
    EXPECT_EQ(band.left(4), RecordBytes().Int(-2).Bytes());
    EXPECT_EQ(band.mid(4, 4), RecordBytes().Int(-1).Bytes());
}

TEST_F(ArrowDBLineRecord, TheLabelMapRoundTrips)
{
    CArrowDBLine arrow = Sample();
    arrow.segmentLabels[0] = {Label(-3, 1, QStringLiteral("丙"))};
    arrow.segmentLabels[1][0].Rotate(CVklPos(0, 0), 0.5);
    const auto back = CreateEntityByType(40);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(ReadAll(Record(arrow), [&](vkl::FileStream* s) { back->LoadFromStream(s); }));
    EXPECT_TRUE(back->IsEqual(arrow));
    const auto* read = dynamic_cast<const CArrowDBLine*>(back.get());
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->segmentLabels.size(), 2u);
    EXPECT_EQ(read->segmentLabels.at(1).size(), 2u);
    EXPECT_EQ(read->segmentLabels.at(0)[0].GetJoinedText(), QStringLiteral("丙"));

    // An entry without labels (a dragged segment's) is stored with a count
    // of 0 and comes back.
    arrow.segmentLabels[2];
    CArrowDBLine again;
    EXPECT_TRUE(ReadAll(Record(arrow), [&](vkl::FileStream* s) { again.LoadFromStream(s); }));
    EXPECT_EQ(again.segmentLabels.count(2), 1u);
    EXPECT_TRUE(again.IsEqual(arrow));

    // Through a list and the factory.
    vkl::EntityList list;
    list.push_back(arrow.Clone());
    vkl::EntityList readList;
    EXPECT_TRUE(ReadAll(Written([&](vkl::FileStream* s) { vkl::WriteEntityList(s, list); }),
                        [&](vkl::FileStream* s) { EXPECT_TRUE(vkl::ReadEntityList(s, readList)); }));
    ASSERT_EQ(readList.size(), 1u);
    EXPECT_TRUE(readList[0]->IsEqual(arrow));
}

TEST_F(ArrowDBLineRecord, DeletingTheLastLabelOfASegmentWritesOneEntryFewer)
{
    CArrowDBLine arrow = Sample();
    arrow.segmentLabels[0] = {Label(0, 0, QStringLiteral("丁"))};
    arrow.DeleteLabel(0, 0);
    const CArrowDBLine::LabelList& labels = arrow.segmentLabels.at(1);
    const QByteArray expected =
        RecordBytes().Raw(Head(-2, arrow)).Int(0).Int(1).Int(1).Int(2).Raw(Record(labels[0])).Raw(Record(labels[1]));
    EXPECT_EQ(Record(arrow).toHex(' '), expected.toHex(' '));
}

TEST_F(ArrowDBLineRecord, TheOlderLayoutHasNoLabels)
{
    const CArrowDBLine arrow = Sample();
    CArrowDBLine read;
    read.segmentLabels[4] = {Label(0, 0, QStringLiteral("戊"))};
    // The map stays as it was: -1 stores none.
    EXPECT_TRUE(ReadAll(Head(-1, arrow), [&](vkl::FileStream* s) { read.LoadFromStream(s); }));
    EXPECT_EQ(read.arrowPosition, 2);
    EXPECT_TRUE(read.singleLine);
    EXPECT_FALSE(read.arrowClosed);
    ASSERT_EQ(read.vertices.size(), 3u);
    EXPECT_EQ(read.segmentLabels.count(4), 1u);

    // Any marker below -1 reads the map; the reserved word is ignored.
    const QByteArray later = RecordBytes().Raw(Head(-5, arrow)).Int(77).Int(0);
    CArrowDBLine cleared;
    cleared.segmentLabels[4];
    EXPECT_TRUE(ReadAll(later, [&](vkl::FileStream* s) { cleared.LoadFromStream(s); }));
    EXPECT_TRUE(cleared.segmentLabels.empty());
}

TEST_F(ArrowDBLineRecord, AFirstWordOfZeroOrMoreFailsTheStream)
{
    // The bytes are not a wide arrow's record: reading stops there and the
    // stream fails, so that a list reader does not take them for the next
    // entry; the arrow keeps its defaults.
    const QByteArray rest = Record(Sample()).mid(4);
    for (const std::int32_t marker : {0, 3}) {
        CArrowDBLine arrow;
        EXPECT_TRUE(ReadFails(RecordBytes().Int(marker).Raw(rest), [&](vkl::FileStream* s) {
            arrow.LoadFromStream(s);
        })) << marker;
        EXPECT_TRUE(arrow.IsEqual(CArrowDBLine())) << marker;
    }
    // In a list the entry after it is not read.
    const QByteArray list = RecordBytes().Int(2).Int(40).Int(0).Raw(rest).Int(2);
    vkl::EntityList read;
    bool ok = true;
    EXPECT_TRUE(ReadFails(list, [&](vkl::FileStream* s) { ok = vkl::ReadEntityList(s, read); }));
    EXPECT_FALSE(ok);
}

TEST_F(ArrowDBLineRecord, CountsThatCannotFitFailTheStream)
{
    const CArrowDBLine arrow = Sample();
    const QByteArray label = Record(Label(0, 0, QStringLiteral("甲")));
    struct Case {
        const char* what;
        QByteArray map;
    };
    const Case cases[] = {
        {"entries", RecordBytes().Int(0).Int(0x7FFFFFFF).Int(1).Int(1).Raw(label)},
        {"negative entries", RecordBytes().Int(0).Int(-1)},
        {"labels", RecordBytes().Int(0).Int(1).Int(1).Int(0x10000000).Raw(label)},
        {"negative labels", RecordBytes().Int(0).Int(1).Int(1).Int(-4)},
        {"labels cut short", RecordBytes().Int(0).Int(1).Int(1).Int(2).Raw(label)},
    };
    for (const Case& c : cases) {
        CArrowDBLine read;
        EXPECT_TRUE(ReadFails(Head(-2, arrow) + c.map, [&](vkl::FileStream* s) { read.LoadFromStream(s); })) << c.what;
        std::size_t labels = 0;
        for (const auto& entry : read.segmentLabels)
            labels += entry.second.size();
        EXPECT_LE(labels, 1u) << c.what;
    }
}

} // namespace
