// The crossroads and the three-way junction: construction over a dragged
// rectangle, the inner corners of their outlines, the drags of the corner
// radius and the arms, mirror images, point lists of the wrong length and
// the record they share.
#include "PickTolerance.h"
#include "PolylineTestSupport.h"
#include "support/RecordBytes.h"

#include "entities/construction/CDBCross.h"
#include "entities/construction/CDBThreefork.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CArc.h"

#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

namespace {

using vkl::test::ExpectPoints;
using vkl::test::ExpectPos;
using vkl::test::Points;
using vkl::test::RecordBytes;

// The inherited fixture sets the screen globals and supplies `ctx` at scale 1, where
// kScreenPickTolerancePx reaches one world unit. Every pick below is therefore judged as a
// distance of less or more than about 1 from an edge, a centre line or a grip.
class Junction : public vkl::test::PolylineTest {};

// The five points the crossroads tool takes from a w × h rectangle centred
// on the origin: left, top, centre, right and bottom middles.
CDBCross CrossOver(double w, double h)
{
    // The centre is at index 2 and the arm ends at 0, 1, 3 and 4, so the drag tests find the right
    // arm's end in vertices[3]. A 100 × 60 rectangle gives arms of 50 and 30.
    return CDBCross({{-w / 2, 0}, {0, h / 2}, {0, 0}, {w / 2, 0}, {0, -h / 2}});
}

// The four points of the junction tool: left, right, centre, bottom.
CDBThreefork ForkOver(double w, double h)
{
    // The order differs from the crossroads: the right end is vertices[1] and the bottom end
    // vertices[3]. Only the centre keeps index 2.
    return CDBThreefork({{-w / 2, 0}, {w / 2, 0}, {0, 0}, {0, -h / 2}});
}

// Takes the base class, so both kinds of road go through the same call. A road whose point list
// has the wrong length leaves the list empty.
vkl::EntityList Outline(const CDBLineArc& road)
{
    vkl::EntityList pieces;
    road.BuildRoadOutline(pieces);
    return pieces;
}

// The centres and radii of the arcs among the pieces.
std::vector<std::pair<CVklPos, double>> Arcs(const vkl::EntityList& pieces)
{
    std::vector<std::pair<CVklPos, double>> arcs;
    for (const auto& piece : pieces) {
        // Lines and break lines among the pieces are skipped, so the size of the result counts the
        // rounded corners alone.
        if (const auto* arc = dynamic_cast<const CArc*>(piece.get())) {
            // An arc holds points rather than a centre, so the centre is worked out from them and
            // the radius is its distance to the start point.
            const CVklPos centre = arc->CircleThrough3Points();
            arcs.emplace_back(centre, PosDistance(centre, arc->startPoint));
        }
    }
    return arcs;
}

// Looks for the arc anywhere in the list, so the callers don't depend on the order of the corners.
// Centre and radius must both agree within 1e-6, which tells an inner edge from a concentric arc
// at another offset.
bool HasArcAt(const vkl::EntityList& pieces, const CVklPos& centre, double radius)
{
    const auto arcs = Arcs(pieces);
    return std::any_of(arcs.begin(), arcs.end(), [&](const auto& a) {
        return PosDistance(a.first, centre) < 1e-6 && std::fabs(a.second - radius) < 1e-6;
    });
}

TEST_F(Junction, FactoryGivesTheDefaultCrossroadsAndJunction)
{
    struct Row {
        std::int32_t code;
        const char16_t* name;
    };
    for (const Row r : {Row{42, u"十字路口"}, Row{43, u"三岔路口"}}) {
        const std::unique_ptr<CEntity> made = CreateEntityByType(r.code);
        ASSERT_NE(made, nullptr);
        // The cast succeeds for code 43 too, because the three-way junction derives from the
        // crossroads. It can't tell the two apart, which is why the exact class is compared after
        // the loop.
        const auto* cross = dynamic_cast<const CDBCross*>(made.get());
        ASSERT_NE(cross, nullptr);
        EXPECT_EQ(cross->GetType(), r.code);
        EXPECT_EQ(cross->displayName, QString::fromUtf16(r.name));
        EXPECT_DOUBLE_EQ(cross->spacing, 8.0);
        EXPECT_DOUBLE_EQ(cross->cornerRadius, 8.0);
        // A clone made through the base class must still report its own code, 43 and not 42 for
        // the junction.
        EXPECT_EQ(cross->Clone()->GetType(), r.code);
    }
    EXPECT_EQ(typeid(*CreateEntityByType(43)), typeid(CDBThreefork));
}

// Long arms of 50 and 30 leave radius and width at the default 8. Arms of only 10 bring both down
// to 3, so that the corners still fit. A list of four points is refused and leaves the entity
// without vertices.
TEST_F(Junction, CrossroadsFitTheirCornerRadiusAndWidthToTheArms)
{
    const CDBCross big = CrossOver(100, 60);
    EXPECT_DOUBLE_EQ(big.cornerRadius, 8.0);
    EXPECT_DOUBLE_EQ(big.spacing, 8.0);
    const CDBCross small = CrossOver(20, 20);
    EXPECT_DOUBLE_EQ(small.cornerRadius, 3.0);
    EXPECT_DOUBLE_EQ(small.spacing, 3.0);
    EXPECT_TRUE(CDBCross({{0, 0}, {1, 1}, {2, 2}, {3, 3}}).vertices.empty());
}

TEST_F(Junction, CrossroadsOutlineIsFourRoundedInnerCorners)
{
    const CDBCross cross = CrossOver(100, 60);
    std::array<CVklPos, 4> q;
    ASSERT_TRUE(cross.GetCornerPoints(q));
    // The corner points lie on the centre lines at the corner radius from the centre, in the order
    // of the arms: left, top, right, bottom. ExpectPoints compares by position, so this order is
    // part of the check.
    ExpectPoints({q.begin(), q.end()}, {{-8, 0}, {0, 8}, {8, 0}, {0, -8}});
    const vkl::EntityList pieces = Outline(cross);
    // Three pieces for each of the four corners.
    ASSERT_EQ(pieces.size(), 12u);
    // Concentric with the centre fillets (radius 8, centres at (±8, ±8)),
    // the inner edges at 8 − 4.
    for (const CVklPos& centre : Points{{-8, 8}, {8, 8}, {8, -8}, {-8, -8}})
        EXPECT_TRUE(HasArcAt(pieces, centre, 4.0)) << centre.x << " " << centre.y;
    // The first piece runs along the west arm's north edge from its end.
    const auto& first = dynamic_cast<const CLine&>(*pieces[0]);
    // The width of 8 is split evenly about the centre line, so the edge runs at y = 4. It stops at
    // x = −8, where the fillet about (−8, 8) begins.
    ExpectPos(first.startPoint, -50, 4);
    ExpectPos(first.endPoint, -8, 4);
}

TEST_F(Junction, CrossroadsAreHitOnTheirEdgesAndCentreLines)
{
    const CDBCross cross = CrossOver(100, 60);
    // Three hits and a miss: 0.2 from the edge at y = 4, 0.3 from the horizontal centre line, 0.3
    // from the vertical one, and then (−30, 2), which is 2 from both edge and centre line and so
    // belongs to neither.
    EXPECT_TRUE(cross.HitTest(ctx.dm, {-30, 4.2}, vkl::test::kScreenPickTolerancePx));
    EXPECT_TRUE(cross.HitTest(ctx.dm, {-30, 0.3}, vkl::test::kScreenPickTolerancePx));
    EXPECT_TRUE(cross.HitTest(ctx.dm, {0.3, 20}, vkl::test::kScreenPickTolerancePx));
    EXPECT_FALSE(cross.HitTest(ctx.dm, {-30, 2}, vkl::test::kScreenPickTolerancePx));
    CVklPos grip;
    // The radius grip at (0, 8) is found from about 0.36 away, and the position handed back is the
    // grip's own, not the cursor's.
    EXPECT_EQ(cross.GetGripAt(ctx.dm, {0.2, 8.3}, grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, 0, 8);
    EXPECT_EQ(cross.GetGripAt(ctx.dm, {49.6, 0}, grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, 50, 0);
    // The centre is reported as a grip although dragging it has no effect, as the drag test shows.
    EXPECT_EQ(cross.GetGripAt(ctx.dm, {0, 0.5}, grip, vkl::test::kScreenPickTolerancePx), GripShape);
    EXPECT_EQ(cross.GetGripAt(ctx.dm, {20, 20}, grip, vkl::test::kScreenPickTolerancePx), GripNone);
}

TEST_F(Junction, CrossroadsDragsClampTheRadiusAndKeepArmsOutOfTheCorner)
{
    CDBCross cross = CrossOver(100, 60);
    // A radius drag must start at the present corner point, so each start below is the radius left
    // by the step before: 8, then 4, then 12. The cursor counts only along the arm: (12, −2) gives
    // 12, not its distance of 12.17. The result is held between 4 and the shortest arm, so 0.5
    // becomes 4 and 45 becomes 30.
    cross.MoveOrStretch(ctx.dm, {8, 0}, {0.5, 3}, MoveGrip);
    EXPECT_DOUBLE_EQ(cross.cornerRadius, 4.0);
    cross.MoveOrStretch(ctx.dm, {4, 0}, {12, -2}, MoveGrip);
    EXPECT_DOUBLE_EQ(cross.cornerRadius, 12.0);
    cross.MoveOrStretch(ctx.dm, {0, 12}, {0, 45}, MoveGrip);
    EXPECT_DOUBLE_EQ(cross.cornerRadius, 30.0);
    // Put back by hand so that the arm drags below are measured against a radius of 8: an end at
    // 35 is accepted, while one at 6 is refused and the arm stays as it was.
    cross.cornerRadius = 8.0;
    // The arm end slides along its arm; not into the corner radius.
    cross.MoveOrStretch(ctx.dm, {50, 0}, {35, 3}, MoveGrip);
    ExpectPos(cross.vertices[3], 35, 0);
    cross.MoveOrStretch(ctx.dm, {35, 0}, {6, 1}, MoveGrip);
    ExpectPos(cross.vertices[3], 35, 0);
    // The centre is no grip; mode 2 moves everything.
    cross.MoveOrStretch(ctx.dm, {0, 0}, {5, 5}, MoveGrip);
    ExpectPos(cross.vertices[2], 0, 0);
    cross.MoveOrStretch(ctx.dm, {0, 0}, {5, 5}, MoveWhole);
    ExpectPos(cross.vertices[2], 5, 5);
    CVklPos point(1, 1);
    // The number of points is fixed at five, so adding is refused and deleting at the centre, an
    // existing vertex, removes nothing.
    EXPECT_FALSE(cross.AddPoint(ctx.dm, point));
    cross.DeletePoint(ctx.dm, {5, 5});
    EXPECT_EQ(cross.vertices.size(), 5u);
}

// Mirroring reverses the sense in which the arms follow each other, so an inner side chosen by
// that sense alone would flip. The axis x = 10 takes x to 20 − x: the centres at −8 and 8 move to
// 28 and 12, and the radius must still be 8 − 4.
TEST_F(Junction, MirroredCrossroadsAndJunctionsKeepTheirCornersInside)
{
    CDBCross cross = CrossOver(100, 60);
    cross.Mirror({10, -5}, {10, 5});
    const vkl::EntityList pieces = Outline(cross);
    for (const CVklPos& centre : Points{{12, 8}, {28, 8}, {28, -8}, {12, -8}})
        EXPECT_TRUE(HasArcAt(pieces, centre, 4.0)) << centre.x << " " << centre.y;

    CDBThreefork fork = ForkOver(100, 60);
    // The junction is symmetrical about this axis, so the expected centres are those of the
    // unmirrored one while its left and right arms change places.
    fork.Mirror({0, -5}, {0, 5});
    const vkl::EntityList forkPieces = Outline(fork);
    EXPECT_TRUE(HasArcAt(forkPieces, {-8, -8}, 4.0));
    EXPECT_TRUE(HasArcAt(forkPieces, {8, -8}, 4.0));
}

TEST_F(Junction, AJunctionOver100By60HasOneStraightEdgeAndTwoArcs)
{
    const CDBThreefork fork = ForkOver(100, 60);
    EXPECT_DOUBLE_EQ(fork.cornerRadius, 8.0);
    EXPECT_DOUBLE_EQ(fork.spacing, 8.0);
    std::array<CVklPos, 3> k;
    ASSERT_TRUE(fork.GetCornerPoints(k));
    ExpectPoints({k.begin(), k.end()}, {{-8, 0}, {8, 0}, {0, -8}});
    const vkl::EntityList pieces = Outline(fork);
    // Three pieces for each of three corners, with the middle piece of the first at index 1.
    ASSERT_EQ(pieces.size(), 9u);
    // Corner 1 is the far edge of the through road: straight at y = 4.
    const auto* middle = dynamic_cast<const CBreakLine*>(pieces[1].get());
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->vertices.size(), 3u);
    for (const CVklPos& p : middle->vertices)
        EXPECT_NEAR(p.y, 4.0, 1e-9);
    // The straight corner is a break line and not an arc of huge radius, so only the two corners
    // beside the bottom arm count.
    EXPECT_EQ(Arcs(pieces).size(), 2u);
    EXPECT_TRUE(HasArcAt(pieces, {8, -8}, 4.0));
    EXPECT_TRUE(HasArcAt(pieces, {-8, -8}, 4.0));
}

TEST_F(Junction, JunctionArmsGoAnywhereAndTheRadiusFollowsItsGrip)
{
    CDBThreefork fork = ForkOver(100, 60);
    // Unlike a crossroads arm, this one leaves its line and lands on the cursor. No two arms are
    // then in line, so the straight corner becomes a third arc.
    fork.MoveOrStretch(ctx.dm, {50, 0}, {30, 30}, MoveGrip);
    ExpectPos(fork.vertices[1], 30, 30);
    EXPECT_EQ(Arcs(Outline(fork)).size(), 3u);

    CDBThreefork grip = ForkOver(100, 60);
    grip.MoveOrStretch(ctx.dm, {0, -8}, {1, -45}, MoveGrip);
    // The drag to 45 is held at 30, the length of the bottom arm. The field keeps this value even
    // where the outline is built with a smaller one: 30 exceeds half of 30, so the fillet takes 30
    // / 3 = 10 and its inner edge 10 − 4 = 6.
    EXPECT_DOUBLE_EQ(grip.cornerRadius, 30.0);
    // Built with a third of the short arm wherever the radius exceeds half of it.
    EXPECT_TRUE(HasArcAt(Outline(grip), {10, -10}, 6.0));
    // The arm end may come within 0.5 of the centre, far inside the radius, where a crossroads
    // would refuse the drag.
    grip.MoveOrStretch(ctx.dm, {0, -30}, {0, -0.5}, MoveGrip);
    ExpectPos(grip.vertices[3], 0, -0.5);
    CVklPos point(1, 1);
    EXPECT_FALSE(grip.AddPoint(ctx.dm, point));
}

TEST_F(Junction, PointListsOfTheWrongLengthDoNothing)
{
    CDBCross cross;
    cross.vertices = {{0, 0}, {10, 0}, {20, 0}};
    CDBThreefork fork;
    // Five points would suit a crossroads, so the junction has to check for its own count of four
    // and can't rely on the check of its base class.
    fork.vertices = {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}};
    for (CDBCross* entity : {&cross, static_cast<CDBCross*>(&fork)}) {
        const std::vector<CVklPos> before = entity->vertices;
        EXPECT_TRUE(Outline(*entity).empty());
        // (10, 0) is a vertex in both lists, so a hit or a grip would be found here if the points
        // were used at all.
        EXPECT_FALSE(entity->HitTest(ctx.dm, {10, 0}, vkl::test::kScreenPickTolerancePx));
        CVklPos grip;
        EXPECT_EQ(entity->GetGripAt(ctx.dm, {10, 0}, grip, vkl::test::kScreenPickTolerancePx), GripNone);
        entity->MoveOrStretch(ctx.dm, {10, 0}, {12, 3}, MoveGrip);
        entity->Mirror({0, 0}, {0, 1});
        entity->Draw(ctx.dm);
        entity->DrawGrips(ctx.dm);
        CBoundRect box;
        entity->GetBoundRect(box);
        EXPECT_EQ(entity->vertices.size(), before.size());
    }
    // Both entities drew their shape and grips into the same context, so one look at the finished
    // image covers the two.
    EXPECT_TRUE(vkl::test::InkBounds(ctx.Finish()).isEmpty());
}

class JunctionRecord : public vkl::test::RecordReadTest {};

TEST_F(JunctionRecord, MarkerZeroTheDoubleLinesRecordAndTheCornerRadius)
{
    CDBThreefork fork = ForkOver(100, 60);
    // Differs from the default 8, so a reader that skipped the field would be noticed.
    fork.cornerRadius = 6.5;
    const QByteArray written =
        vkl::test::WriteThroughStream(TempPath("j.bin"), [&](vkl::FileStream* s) { fork.SaveToStream(s); });
    RecordBytes expected;
    // The order is the marker 0, two more integers, the style, the point count and the points. The
    // width follows, then three zero bytes, and the corner radius comes last.
    expected.Int(0).Int(-2).Int(-1).DefaultStyle(43, QStringLiteral("三岔路口")).Int(4);
    for (const CVklPos& p : fork.vertices)
        expected.Double(p.x).Double(p.y);
    expected.Double(8.0).Raw(QByteArray::fromHex("000000")).Double(6.5);
    EXPECT_EQ(written.toHex(' ').toStdString(), expected.Bytes().toHex(' ').toStdString());
    CDBThreefork back;
    EXPECT_TRUE(ReadAll(written, [&](vkl::FileStream* s) { back.LoadFromStream(s); }));
    EXPECT_TRUE(back.IsEqual(fork));
    // Even a change of 1e-7 in the radius makes the entities unequal, so the comparison after
    // reading is a strict one.
    back.cornerRadius += 1e-7;
    EXPECT_FALSE(back.IsEqual(fork));

    // The small crossroads has a fitted radius of 3, which a freshly constructed entity would not
    // show by chance.
    const CDBCross cross = CrossOver(20, 20);
    const QByteArray crossBytes =
        vkl::test::WriteThroughStream(TempPath("c.bin"), [&](vkl::FileStream* s) { cross.SaveToStream(s); });
    CDBCross crossBack;
    EXPECT_TRUE(ReadAll(crossBytes, [&](vkl::FileStream* s) { crossBack.LoadFromStream(s); }));
    EXPECT_TRUE(crossBack.IsEqual(cross));
    EXPECT_DOUBLE_EQ(crossBack.cornerRadius, 3.0);
}

TEST_F(JunctionRecord, AMarkerOtherThan0CannotBeReadAndFailsTheStream)
{
    CDBCross back;
    // What follows the marker is the usual start of a record, so −1 in the first place is what
    // makes the read fail. The entity must still equal a default one afterwards.
    const QByteArray bytes = RecordBytes().Int(-1).Int(-2).Int(-1).DefaultStyle(42, QStringLiteral("十字路口"));
    EXPECT_TRUE(ReadFails(bytes, [&](vkl::FileStream* s) { back.LoadFromStream(s); }));
    EXPECT_TRUE(back.IsEqual(CDBCross()));
}

} // namespace
