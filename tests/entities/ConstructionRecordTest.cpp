// The class records of the construction symbols: the bytes each writes, the
// read back, records with a marker these classes never write, and lists of
// symbols through the factory.
#include "support/RecordBytes.h"

#include "entities/construction/CCircleGangjin.h"
#include "entities/construction/CGangjin.h"
#include "entities/construction/CJianDaoCheng.h"
#include "entities/construction/CLGangjin.h"
#include "entities/construction/CLiang.h"
#include "entities/construction/CMenjia.h"
#include "entities/construction/CRectangleGangjin.h"
#include "entities/core/EntityListIO.h"
#include "entities/core/EntityTypes.h"

#include "foundation/io/StreamIO.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using vkl::test::RecordBytes;
using vkl::test::WriteThroughStream;

// The style record of a symbol in its default style but for the pen width.
RecordBytes& Style(RecordBytes& bytes, std::int32_t type, const QString& name, float penWidth)
{
    // Appends to the caller's buffer and returns that same buffer, so a case can chain its
    // geometry and own fields straight on. The order of the calls is the byte order.
    return bytes.Int(-3).WideString(name).Int(type).Int(0).Int(0).Float(penWidth).Int(1).Int(0).Int(0).Int(0);
}

// The corners of the box (0, 0)-(4, 3) in storage order.
RecordBytes& BoxCorners(RecordBytes& bytes)
{
    // Read as x, y pairs these are (0, 3), (4, 0), (0, 0) and (4, 3): two opposite corners, then
    // the other two.
    return bytes.Double(0).Double(3).Double(4).Double(0).Double(0).Double(0).Double(4).Double(3);
}

// Shared by the five box-shaped symbols. BoxCorners spells out the same box by hand, so the two
// must change together.
const CRectangle kBox(CVklPos(0, 0), CVklPos(4, 3));

// Pairs a symbol with the bytes expected of it. The bytes are written by hand and not taken from
// SaveToStream, so a matching mistake in writer and reader cannot hide.
struct RecordCase {
    const char* name;
    // Builds a new symbol on each call, so a test owns what it gets and no state passes between
    // tests.
    std::function<std::unique_ptr<CEntity>()> make;
    // The record after its marker.
    QByteArray body;
};

// The order counts: AForeignMarkerStopsTheListInsteadOfMisreadingTheRest takes the rebar at index
// 0 and the beam at index 4. A new case belongs at the end.
std::vector<RecordCase> Cases()
{
    std::vector<RecordCase> cases;
    {
        RecordBytes b;
        // The −1 goes in before Style runs, so it precedes the style record. The four doubles are
        // the start (1, 2) and the end (3, 4).
        Style(b.Int(-1), 33, QStringLiteral("钢筋"), 1.0f).Double(1).Double(2).Double(3).Double(4);
        // The hook radius keeps its sign in the record; the two hook settings follow it as
        // integers.
        b.Double(-1.5).Int(2).Int(1);
        cases.push_back({"rebar",
                         [] {
                             auto e = std::make_unique<CGangjin>(CVklPos(1, 2), CVklPos(3, 4));
                             e->hookRadius = -1.5;
                             e->hookEnds = CGangjin::HookEndOnly;
                             e->hookKind = CGangjin::HookStraight;
                             return e;
                         },
                         b});
    }
    {
        RecordBytes b;
        Style(b.Int(-1), 34, QStringLiteral("圆箍筋"), 1.0f).Double(0).Double(0).Double(10).Double(0);
        b.Double(3).Double(0.25);
        cases.push_back({"circular stirrup",
                         [] {
                             auto e = std::make_unique<CCircleGangjin>(CVklPos(0, 0), CVklPos(10, 0));
                             e->hookRadius = 3;
                             e->hookAngle = 0.25;
                             return e;
                         },
                         b});
    }
    {
        RecordBytes b;
        // The hook length 6 precedes the offset 1.
        BoxCorners(Style(b.Int(-1), 35, QStringLiteral("矩形箍筋"), 1.0f)).Double(6).Double(1);
        cases.push_back({"rectangular stirrup",
                         [] {
                             auto e = std::make_unique<CRectangleGangjin>(kBox);
                             e->hookLength = 6;
                             e->hookOffset = 1;
                             return e;
                         },
                         b});
    }
    {
        RecordBytes b;
        // The maker sets only the last two values, 0.5 and the side. The 2 and 1.5 come from
        // construction with kBox and equal 4 / 2 and 3 / 2.
        BoxCorners(Style(b.Int(-1), 36, QStringLiteral("L形箍筋"), 1.0f)).Double(2).Double(1.5).Double(0.5).Int(1);
        cases.push_back({"L-shaped stirrup",
                         [] {
                             auto e = std::make_unique<CLGangjin>(kBox);
                             e->hookRadius = 0.5;
                             e->side = CLGangjin::SideRight;
                             return e;
                         },
                         b});
    }
    {
        // The section values come before the kind.
        RecordBytes b;
        // Slab thickness 0.75, web width 1.25, then the kind, although the maker assigns the kind
        // first: the record's order is independent of it.
        BoxCorners(Style(b.Int(-1), 30, QStringLiteral("梁"), 0.5f)).Double(0.75).Double(1.25).Int(1);
        cases.push_back({"beam",
                         [] {
                             auto e = std::make_unique<CLiang>(kBox);
                             e->beamKind = CLiang::BeamEdge;
                             e->slabThickness = 0.75;
                             e->webWidth = 1.25;
                             return e;
                         },
                         b});
    }
    {
        RecordBytes b;
        BoxCorners(Style(b.Int(-1), 31, QStringLiteral("剪刀撑"), 0.5f)).Double(0.25);
        cases.push_back({"scissor brace",
                         [] {
                             auto e = std::make_unique<CJianDaoCheng>(kBox);
                             e->braceRadius = 0.25;
                             return e;
                         },
                         b});
    }
    {
        RecordBytes b;
        // Radii and spare sizes alternate: post radius, spare width, bar radius, spare height. The
        // four values differ, so a swapped pair would show.
        BoxCorners(Style(b.Int(-1), 29, QStringLiteral("门架"), 0.5f)).Double(0.75).Double(1).Double(0.25).Double(2);
        cases.push_back({"portal scaffold",
                         [] {
                             auto e = std::make_unique<CMenjia>(kBox);
                             e->postRadius = 0.75;
                             e->spareWidth = 1;
                             e->barRadius = 0.25;
                             e->spareHeight = 2;
                             return e;
                         },
                         b});
    }
    return cases;
}

class ConstructionRecord : public vkl::test::RecordReadTest {};

TEST_F(ConstructionRecord, EachSymbolWritesMarkerZeroThenItsBaseAndItsFields)
{
    for (const RecordCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CEntity> entity = c.make();
        const QByteArray written =
            WriteThroughStream(TempPath("w.bin"), [&](vkl::FileStream* s) { entity->SaveToStream(s); });
        // The body leaves out the marker, so the 0 is put in front here. Comparing spaced hex text
        // makes a failure show the differing bytes.
        EXPECT_EQ(written.toHex(' '), (RecordBytes().Int(0).Bytes() + c.body).toHex(' '));
    }
}

TEST_F(ConstructionRecord, ReadingBackGivesAnEqualSymbolAndEndsAtTheRecordsEnd)
{
    for (const RecordCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CEntity> original = c.make();
        // The factory gives a default symbol of the same type, so the values that differ from the
        // defaults can only have come from the record.
        const std::unique_ptr<CEntity> back = CreateEntityByType(original->GetType());
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(
            ReadAll(RecordBytes().Int(0).Bytes() + c.body, [&](vkl::FileStream* s) { back->LoadFromStream(s); }));
        EXPECT_TRUE(back->IsEqual(*original));
    }
}

TEST_F(ConstructionRecord, AnyOtherMarkerFailsTheStreamAndLeavesTheDefaults)
{
    for (const RecordCase& c : Cases()) {
        // A complete, valid body follows each marker, so the marker alone can be the cause of the
        // failure.
        for (const std::int32_t marker : {-1, 1, 3}) {
            SCOPED_TRACE(testing::Message() << c.name << " marker " << marker);
            const std::int32_t type = c.make()->GetType();
            const std::unique_ptr<CEntity> read = CreateEntityByType(type);
            EXPECT_TRUE(ReadFails(RecordBytes().Int(marker).Bytes() + c.body,
                                  [&](vkl::FileStream* s) { read->LoadFromStream(s); }));
            // Compared with a fresh symbol from the factory: had the reader gone on into the body
            // after failing, the values set by the maker would show up here.
            EXPECT_TRUE(read->IsEqual(*CreateEntityByType(type)));
        }
    }
}

TEST_F(ConstructionRecord, ARecordEndingBeforeItsMarkerFails)
{
    CGangjin rebar;
    // Two bytes are too few for the 32-bit marker. The length is passed explicitly because a zero
    // byte would otherwise end the string at once.
    EXPECT_TRUE(ReadFails(QByteArray("\0\0", 2), [&](vkl::FileStream* s) { rebar.LoadFromStream(s); }));
    EXPECT_TRUE(rebar.IsEqual(CGangjin()));
}

TEST_F(ConstructionRecord, ListsOfSymbolsComeBackThroughTheFactory)
{
    vkl::EntityList list;
    for (const RecordCase& c : Cases())
        list.push_back(c.make());
    const QByteArray bytes =
        WriteThroughStream(TempPath("list.bin"), [&](vkl::FileStream* s) { vkl::WriteEntityList(s, list); });
    vkl::EntityList back;
    // Starts as false, so the check below passes only if ReadEntityList itself reports success.
    bool ok = false;
    EXPECT_TRUE(ReadAll(bytes, [&](vkl::FileStream* s) { ok = vkl::ReadEntityList(s, back); }));
    EXPECT_TRUE(ok);
    // Must stop the test on a mismatch, since the loop indexes back by the size of list.
    ASSERT_EQ(back.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_TRUE(back[i]->IsEqual(*list[i])) << i;
}

TEST_F(ConstructionRecord, AForeignMarkerStopsTheListInsteadOfMisreadingTheRest)
{
    // Held in a named vector because the two references below point into it.
    const std::vector<RecordCase> cases = Cases();
    const RecordCase& rebar = cases[0];
    const RecordCase& beam = cases[4];
    // A rebar, a beam whose record starts with a marker of 1, and a rebar.
    const QByteArray bytes = RecordBytes().Int(3).Int(33).Int(0).Bytes() + rebar.body +
                             RecordBytes().Int(30).Int(1).Bytes() + beam.body + RecordBytes().Int(33).Int(0).Bytes() +
                             rebar.body;
    // The bytes are the count 3, then for each entity its type code, its marker and its body. Only
    // the beam's marker is changed.
    vkl::EntityList back;
    // Starts as true, so the false expected below has to come from ReadEntityList.
    bool ok = true;
    EXPECT_TRUE(ReadFails(bytes, [&](vkl::FileStream* s) { ok = vkl::ReadEntityList(s, back); }));
    EXPECT_FALSE(ok);
    // The rebar and the beam whose record failed are in the list; the third entity is never added,
    // although its bytes are intact.
    ASSERT_EQ(back.size(), 2u);
    EXPECT_TRUE(back[0]->IsEqual(*rebar.make()));
    // The beam stays in the list with its default values, none of them taken from beam.body.
    EXPECT_TRUE(back[1]->IsEqual(CLiang()));
}

} // namespace
