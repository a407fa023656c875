// The group: owned clones of its members, style passed on to them, the
// placing constructor, the grip drags of the member box, drawing and hits,
// connectors on the box, and the record in its three layouts.
#include "EntityTestContext.h"
#include "PickTolerance.h"
#include "ShapeTestSupport.h"
#include "support/RecordBytes.h"

#include "entities/annotation/CZuhe.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"
#include "entities/core/CZqCusBrush.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CMText.h"

#include "foundation/geometry/Geometry.h"

#include "support/TempDir.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPos;
using vkl::test::RecordBytes;

// A group of two lines spanning the box from (x, y + h) to (x + w, y): the
// diagonal and the bottom side.
CZuhe Box(double x, double y, double w, double h)
{
    CLine diagonal(CVklPos(x, y), CVklPos(x + w, y + h));
    CLine bottom(CVklPos(x, y), CVklPos(x + w, y));
    return CZuhe(vkl::EntityPtrList{&diagonal, &bottom});
}

CRectangle ShapeBox(const CZuhe& group)
{
    CRectangle box;
    group.GetShapeBox(box);
    return box;
}

void ExpectBox(const CZuhe& group, double minX, double minY, double maxX, double maxY)
{
    const CRectangle box = ShapeBox(group);
    ExpectPos(box.bottomLeft, minX, minY);
    ExpectPos(box.topRight, maxX, maxY);
}

class Group : public vkl::test::TempDirTest {
protected:
    void SetUp() override { vkl::test::SetScreenGlobals(); }
    EntityTestContext ctx{400, 300};

    QByteArray Write(const CEntity& entity, const QString& name = QStringLiteral("w.bin"))
    {
        return vkl::test::WriteThroughStream(TempPath(name), [&](vkl::FileStream* s) { entity.SaveToStream(s); });
    }
};

TEST_F(Group, DefaultsAndMembersAreClones)
{
    const auto made = CreateEntityByType(vkl::TypeZuhe);
    const auto* empty = dynamic_cast<const CZuhe*>(made.get());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetType(), 21);
    EXPECT_EQ(empty->displayName, QStringLiteral("组合"));
    EXPECT_EQ(empty->legendIndex, -1);
    EXPECT_EQ(empty->penStyle, 0);
    EXPECT_EQ(empty->fillStyle, 1);
    EXPECT_TRUE(empty->members.empty());

    CLine line(CVklPos(0, 0), CVklPos(10, 0));
    CCircle circle(CVklPos(5, 5), 2.0);
    const CZuhe group(vkl::EntityPtrList{&line, nullptr, &circle});
    ASSERT_EQ(group.members.size(), 2u);
    EXPECT_NE(group.members[0].get(), &line);
    EXPECT_TRUE(group.members[0]->IsEqual(line));
    EXPECT_TRUE(group.members[1]->IsEqual(circle));

    // Copies own copies of the members; the legend place counts.
    CZuhe copy(group);
    ASSERT_EQ(copy.members.size(), 2u);
    EXPECT_NE(copy.members[0].get(), group.members[0].get());
    EXPECT_TRUE(copy.IsEqual(group));
    const auto clone = group.Clone();
    EXPECT_TRUE(clone->IsEqual(group));
    copy.legendIndex = 2;
    EXPECT_FALSE(copy.IsEqual(group));
    copy.legendIndex = -1;
    copy.members[1]->Scale(CVklPos(0, 0), 2, 2);
    EXPECT_FALSE(copy.IsEqual(group));
    copy.members.pop_back();
    EXPECT_FALSE(copy.IsEqual(group));
    CZuhe assigned;
    assigned = group;
    EXPECT_TRUE(assigned.IsEqual(group));
    assigned = assigned;
    EXPECT_EQ(assigned.members.size(), 2u);
}

TEST_F(Group, PenFillAndFontGoToTheMembersBrushAndLayerStay)
{
    CLine line(CVklPos(0, 0), CVklPos(10, 0));
    CMText text;
    CZuhe group(vkl::EntityPtrList{&line, &text});
    group.SetPenColor(0x0000FF);
    group.SetPenStyle(2);
    group.SetPenWidth(2.0f);
    group.SetFillStyle(0);
    group.SetFillColor(0x00FF00);
    for (const auto& member : group.members) {
        EXPECT_EQ(member->penColor, 0x0000FF);
        EXPECT_EQ(member->penStyle, 2);
        EXPECT_EQ(member->penWidth, 2.0f);
        EXPECT_EQ(member->fillStyle, 0);
        EXPECT_EQ(member->fillColor, 0x00FF00);
    }
    EXPECT_EQ(group.penColor, 0x0000FF);
    EXPECT_EQ(group.fillColor, 0x00FF00);

    TFontRec font(QStringLiteral("黑体"), 20, 0xFF0000);
    const TFontRec own = group.GetFont();
    group.SetFont(font);
    EXPECT_TRUE(group.members[1]->GetFont() == font);
    EXPECT_TRUE(group.GetFont() == own);

    CZqCusBrush brush;
    brush.tiles.push_back(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(1, 1)));
    group.SetCusBrush(&brush);
    group.SetLayer(4);
    EXPECT_NE(group.GetCusBrushPtr(), nullptr);
    for (const auto& member : group.members) {
        EXPECT_EQ(member->GetCusBrushPtr(), nullptr);
        EXPECT_EQ(member->layer, 0);
    }
}

TEST_F(Group, PlacingFitsTheBoxKeepingItsProportions)
{
    const CZuhe source = Box(100, 100, 20, 10);
    const CZuhe wide(ctx.dm, CVklPos(0, 40), CVklPos(40, 0), source);
    ExpectBox(wide, 0, 20, 40, 40);
    const CZuhe narrow(ctx.dm, CVklPos(0, 40), CVklPos(10, 0), source);
    ExpectBox(narrow, 0, 35, 10, 40);
    // The source is not changed; the copy keeps its style and legend place.
    ExpectBox(source, 100, 100, 120, 110);
    CZuhe marked = Box(0, 0, 2, 1);
    marked.legendIndex = 3;
    marked.SetPenColor(0xFF);
    const CZuhe placed(ctx.dm, CVklPos(0, 40), CVklPos(40, 0), marked);
    EXPECT_EQ(placed.legendIndex, 3);
    EXPECT_EQ(placed.penColor, 0xFF);

    // A block much smaller than the pick tolerance is placed as well.
    const CZuhe tiny = Box(0, 0, 0.02, 0.01);
    const CZuhe grown(ctx.dm, CVklPos(0, 40), CVklPos(40, 0), tiny);
    ExpectBox(grown, 0, 20, 40, 40);
}

TEST_F(Group, CornerAndSideDragsScaleTheMembers)
{
    // Top-right corner of a 20 × 10 box 10 to the right and 10 up: scaled by
    // min(30 / 20, 20 / 10) = 1.5 about the bottom-left corner.
    CZuhe group = Box(0, 0, 20, 10);
    group.MoveOrStretch(ctx.dm, CVklPos(20, 10), CVklPos(30, 20), MoveGrip);
    ExpectBox(group, 0, 0, 30, 15);

    // The top side 5 up: the height only, about the bottom side.
    CZuhe taller = Box(0, 0, 20, 10);
    taller.MoveOrStretch(ctx.dm, CVklPos(10, 10), CVklPos(12, 15), MoveGrip);
    ExpectBox(taller, 0, 0, 20, 15);
    // The left side 10 to the left: the width only, about the right side.
    taller.MoveOrStretch(ctx.dm, CVklPos(0, 7.5), CVklPos(-10, 0), MoveGrip);
    ExpectBox(taller, -10, 0, 20, 15);

    // Away from every grip nothing happens; mode 2 moves the whole group.
    CZuhe still = Box(0, 0, 20, 10);
    still.MoveOrStretch(ctx.dm, CVklPos(5, 3), CVklPos(50, 50), MoveGrip);
    ExpectBox(still, 0, 0, 20, 10);
    still.MoveOrStretch(ctx.dm, CVklPos(5, 3), CVklPos(6, 5), MoveWhole);
    ExpectBox(still, 1, 2, 21, 12);
}

TEST_F(Group, TheRotationGripTurnsBySnappedAngles)
{
    // The grip lies above the box's centre (at 90°): a point at 185° snaps
    // to 180° and turns the members by 90°, one at 95° snaps to 90° and
    // turns nothing.
    const auto turnedBox = [&](double degrees) {
        CZuhe group = Box(-10, -5, 20, 10);
        const CVklPos grip = ShapeBox(group).GetRotateGripPoint(ctx.dm);
        const CVklPos to = PolarPos(CVklPos(0, 0), 30, degrees * Pi / 180);
        group.MoveOrStretch(ctx.dm, grip, to, MoveGrip);
        return group;
    };
    ExpectBox(turnedBox(185), -5, -10, 5, 10);
    const CZuhe straight = turnedBox(95);
    ExpectBox(straight, -10, -5, 10, 5);
    EXPECT_TRUE(straight.IsEqual(Box(-10, -5, 20, 10)));
}

TEST_F(Group, DrawsItsMembersAndTheBoxGrips)
{
    CZuhe group = Box(-20, -10, 40, 20);
    group.SetFillStyle(0); // passed on: the lines have no area to fill
    group.Draw(ctx.dm);
    QImage& image = ctx.Finish();
    const auto inked = [&](const QImage& img, double x, double y, int r = 1) {
        const QPoint p = ctx.Pixel(x, y);
        return vkl::test::CountDifferent(img, QRect(p.x() - r, p.y() - r, 2 * r + 1, 2 * r + 1)) > 0;
    };
    EXPECT_TRUE(inked(image, 0, 0));   // the diagonal
    EXPECT_TRUE(inked(image, 0, -10)); // the bottom
    EXPECT_FALSE(inked(image, 0, 10)); // no frame of its own
    EXPECT_FALSE(inked(image, -20, 0));

    EntityTestContext grips(400, 300);
    group.DrawGrips(grips.dm);
    QImage& gripImage = grips.Finish();
    EXPECT_TRUE(inked(gripImage, -20, 10, 4)); // a corner of the member box
    EXPECT_TRUE(inked(gripImage, 20, 0, 4));   // a side midpoint
    EXPECT_FALSE(inked(gripImage, 0, 0, 4));   // not the members

    // An empty group draws nothing.
    EntityTestContext blank(400, 300);
    CZuhe().Draw(blank.dm);
    EXPECT_TRUE(vkl::test::IsBlank(blank.Finish(), QRect(0, 0, 400, 300)));
}

TEST_F(Group, HitsMembersAndTheBoxSides)
{
    const CZuhe group = Box(-20, -10, 40, 20);
    EXPECT_TRUE(group.HitTest(ctx.dm, CVklPos(10, 5), vkl::test::kScreenPickTolerancePx));   // the diagonal
    EXPECT_TRUE(group.HitTest(ctx.dm, CVklPos(-20, 3), vkl::test::kScreenPickTolerancePx));  // the box's left side
    EXPECT_FALSE(group.HitTest(ctx.dm, CVklPos(-10, 5), vkl::test::kScreenPickTolerancePx)); // inside, on nothing
    CVklPos grip;
    EXPECT_EQ(group.GetGripAt(ctx.dm, CVklPos(20.2, 9.8), grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, 20, 10);
    CVklPos midpoint;
    EXPECT_TRUE(group.GetMidpointAt(ctx.dm, CVklPos(0.3, 10), midpoint, vkl::test::kScreenPickTolerancePx));
    ExpectPos(midpoint, 0, 10);
    EXPECT_TRUE(group.IsInsideRect(-21, -11, 21, 11));
    EXPECT_FALSE(group.IsInsideRect(-19, -11, 21, 11));
    EXPECT_TRUE(CZuhe().IsInsideRect(0, 0, 1, 1));

    CBoundRect box;
    box.SetCorners(1, 2, 3, 4);
    CZuhe().GetBoundRect(box);
    EXPECT_EQ(box.minX, 1.0); // an empty group leaves the box as given
    ExpectBox(CZuhe(), 0, 0, 0, 0);
}

TEST_F(Group, ConnectorsStayOnTheMemberBox)
{
    // A corner drag scales the group uniformly: the connector at the right
    // midpoint goes to the right midpoint of the new box.
    CZuhe group = Box(0, 0, 20, 10);
    vkl::EntityList entities;
    auto connector = std::make_unique<CBreakLine>(std::vector<CVklPos>{{50, 5}, {20, 5}});
    connector->SetType(vkl::TypeFlowLine);
    entities.push_back(std::move(connector));
    const CVklPos from(20, 10);
    const CVklPos to(30, 20);
    group.UpdateConnectedFlowLines(entities, ctx.dm, from, to, MoveGrip);
    group.MoveOrStretch(ctx.dm, from, to, MoveGrip);
    ExpectPos(dynamic_cast<CBreakLine&>(*entities[0]).vertices.back(), 30, 7.5);
    CVklPos at;
    EXPECT_TRUE(group.IsConnectedAtRight(*entities[0], at));
}

TEST_F(Group, SavedAndLoadedIsEqual)
{
    CLine line(CVklPos(0, 0), CVklPos(10, 0));
    CCircle circle(CVklPos(5, 5), 2.0);
    CZuhe group(vkl::EntityPtrList{&line, &circle});
    group.legendIndex = 4;
    group.SetPenColor(0x123456);
    const QByteArray written = Write(group);
    const QByteArray expected = RecordBytes()
                                    .Int(-2)
                                    .Int(-3)
                                    .WideString(QStringLiteral("组合"))
                                    .Int(21)
                                    .Int(0x123456)
                                    .Int(0)
                                    .Float(0.5f)
                                    .Int(1)
                                    .Int(0)
                                    .Int(0)
                                    .Int(0)
                                    .Int(4)
                                    .Int(2)
                                    .Int(2)
                                    .Raw(Write(*group.members[0], QStringLiteral("m0.bin")))
                                    .Int(4)
                                    .Raw(Write(*group.members[1], QStringLiteral("m1.bin")));
    EXPECT_EQ(written.toHex(' '), expected.toHex(' '));

    const auto back = CreateEntityByType(21);
    vkl::test::ReadThroughStream(TempPath("r.bin"), written, [&](vkl::FileStream* s) { back->LoadFromStream(s); });
    EXPECT_TRUE(back->IsEqual(group));
    const auto& members = dynamic_cast<const CZuhe&>(*back).members;
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0]->GetType(), 2);
    EXPECT_EQ(members[1]->GetType(), 4);
}

class GroupRecord : public vkl::test::RecordReadTest {
protected:
    QByteArray LineEntry()
    {
        const CLine line(CVklPos(1, 2), CVklPos(3, 4));
        return RecordBytes().Int(2).Raw(
            vkl::test::WriteThroughStream(TempPath("line.bin"), [&](vkl::FileStream* s) { line.SaveToStream(s); }));
    }
};

TEST_F(GroupRecord, OlderLayoutsTakeTheRectanglesStyleOnly)
{
    // Marker -1: a whole rectangle record (its own marker -1) in place of the
    // style record.
    RecordBytes marked;
    marked.Int(-1).Int(-1).Int(-3).WideString(QStringLiteral("旧组合")).Int(21).Int(0xFF).Int(1).Float(1.5f);
    marked.Int(1).Int(0).Int(3).Int(0);
    marked.Double(7).Double(8).Double(9).Double(1).Double(7).Double(1).Double(9).Double(8);
    marked.Int(2).Int(1).Raw(LineEntry());
    // No marker: the rectangle's and the style record's oldest layouts.
    RecordBytes unmarked;
    unmarked.NarrowString("old").Int(21).Int(0xFF).Int(1).Int(1).Int(1).Int(0).Int(3);
    unmarked.Double(7).Double(8).Double(9).Double(1).Double(7).Double(1).Double(9).Double(8);
    unmarked.Int(2).Int(1).Raw(LineEntry());
    for (const QByteArray& bytes : {marked.Bytes(), unmarked.Bytes()}) {
        CZuhe group;
        EXPECT_TRUE(ReadAll(bytes, [&](vkl::FileStream* s) { group.LoadFromStream(s); }));
        EXPECT_EQ(group.penColor, 0xFF);
        EXPECT_EQ(group.penStyle, 1);
        EXPECT_EQ(group.layer, 3);
        EXPECT_EQ(group.GetType(), 21);
        EXPECT_EQ(group.legendIndex, 2);
        ASSERT_EQ(group.members.size(), 1u);
        EXPECT_TRUE(group.members[0]->IsEqual(CLine(CVklPos(1, 2), CVklPos(3, 4))));
        // The rectangle's corners are not the group's box.
        ExpectBox(group, 1, 2, 3, 4);
    }
}

TEST_F(GroupRecord, DamagedMemberListsFailWithoutAllocating)
{
    RecordBytes head;
    head.Int(-2).DefaultStyle(21, QStringLiteral("组合")).Int(-1);
    // A count far beyond the bytes that remain.
    CZuhe lying;
    EXPECT_TRUE(ReadFails(RecordBytes(head).Int(0x7FFFFFFF).Raw(LineEntry()),
                          [&](vkl::FileStream* s) { lying.LoadFromStream(s); }));
    EXPECT_TRUE(lying.members.empty());
    // A member type code that names no class ends the list and the stream.
    CZuhe unknown;
    EXPECT_TRUE(ReadFails(RecordBytes(head).Int(2).Raw(LineEntry()).Int(99).Raw(LineEntry()),
                          [&](vkl::FileStream* s) { unknown.LoadFromStream(s); }));
    EXPECT_EQ(unknown.members.size(), 1u);
    // A count below 1 holds no members and reads on.
    for (const std::int32_t count : {0, -5}) {
        CZuhe none;
        EXPECT_TRUE(ReadAll(RecordBytes(head).Int(count), [&](vkl::FileStream* s) { none.LoadFromStream(s); }));
        EXPECT_TRUE(none.members.empty());
    }
}

TEST_F(GroupRecord, GroupsNestOnlySoDeep)
{
    // A group whose only member is a group whose only member is ... far
    // deeper than any drawing: the stream fails instead of the stack.
    QByteArray bytes = RecordBytes().Int(0);
    for (int i = 0; i < 200; ++i)
        bytes = RecordBytes().Int(-2).DefaultStyle(21, QString()).Int(-1).Int(1).Int(21).Raw(bytes);
    CZuhe group;
    EXPECT_TRUE(ReadFails(bytes, [&](vkl::FileStream* s) { group.LoadFromStream(s); }));
}

} // namespace
