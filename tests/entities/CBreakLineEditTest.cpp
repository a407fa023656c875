// Editing a polyline: grip and segment drags, transformations, adding and
// deleting vertices, splitting and breaking, trimming, linking and the
// conversion to a polygon.
#include "PolylineTestSupport.h"

#include "entities/core/CBreakLine.h"
#include "entities/core/CPolygon.h"

#include "support/TestPrompts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vkl::test::ExpectPoints;
using vkl::test::ExpectPos;
using vkl::test::Points;

class BreakLineEdit : public vkl::test::PolylineTest {};

// Three segments; the middle one runs from (10, 0) up to (10, 10).
const Points Zigzag{{0, 0}, {10, 0}, {10, 10}, {20, 10}};
// Two segments that meet at a right angle, the shortest polyline here with an inner vertex.
const Points Corner{{0, 0}, {10, 0}, {10, 10}};
// Vertex i lies at x = 10 · i, so the coordinates in the breaking tests show directly which
// vertices remain.
const Points Five{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}};

CBreakLine* AsPolyline(const std::unique_ptr<CEntity>& entity)
{
    // The pointer is borrowed and valid only while the entity lives. It is null for a null entity
    // and for another type, so one check against null covers both.
    return dynamic_cast<CBreakLine*>(entity.get());
}

TEST_F(BreakLineEdit, SegmentDragMovesTheSegmentParallelAndKeepsTheCount)
{
    CBreakLine line(Zigzag);
    // The pick is near the midpoint (10, 5) of the vertical segment. Only the part of the drag
    // across the segment counts: it moves to x = 13, and the 2 units upward are dropped. The shift
    // is 3 and not 13 − 10.3 = 2.7, so the segment itself lands on the target.
    line.MoveOrStretch(dm(), CVklPos(10.3, 5), CVklPos(13, 7), 0);
    ExpectPoints(line.vertices, Points{{0, 0}, {13, 0}, {13, 10}, {20, 10}});

    CBreakLine direct(Zigzag);
    // The direct call needs no grip search and follows the same rule, here to the left.
    direct.MoveSegmentAtMidpoint(dm(), CVklPos(10, 5), CVklPos(7, 5));
    ExpectPoints(direct.vertices, Points{{0, 0}, {7, 0}, {7, 10}, {20, 10}});
}

TEST_F(BreakLineEdit, GripDragAwayFromEveryGripMovesNothing)
{
    CBreakLine line(Zigzag);
    line.MoveOrStretch(dm(), CVklPos(10, 2), CVklPos(15, 2), 1); // on a segment, far from its midpoint
    line.MoveOrStretch(dm(), CVklPos(5, 5), CVklPos(15, 2), 0);  // off the polyline
    ExpectPoints(line.vertices, Zigzag);
}

TEST_F(BreakLineEdit, GripDragMovesOnlyTheFirstNearVertex)
{
    CBreakLine line(Points{{0, 0}, {0.5, 0}, {10, 0}});
    // The pick is 0.2 from the second vertex and 0.3 from the first, and still the first one
    // moves: the order in the list decides, not the smaller distance. The vertex lands exactly on
    // the target.
    line.MoveOrStretch(dm(), CVklPos(0.3, 0), CVklPos(-3, 4), 0);
    ExpectPoints(line.vertices, Points{{-3, 4}, {0.5, 0}, {10, 0}});
}

TEST_F(BreakLineEdit, MoveModeTranslatesEveryVertex)
{
    CBreakLine line(Corner);
    // In mode 2 the two points only give the shift (1, −2), so they may lie far from the polyline.
    line.MoveOrStretch(dm(), CVklPos(100, 100), CVklPos(101, 98), 2);
    ExpectPoints(line.vertices, Points{{1, -2}, {11, -2}, {11, 8}});
}

TEST_F(BreakLineEdit, RotateMirrorScale)
{
    CBreakLine line(Corner);
    // A positive angle turns counterclockwise: (10, 0) goes to (0, 10). The next two steps work on
    // the result of the one before, so their order matters to the expected points.
    line.Rotate(CVklPos(0, 0), Pi / 2);
    ExpectPoints(line.vertices, Points{{0, 0}, {0, 10}, {-10, 10}});
    line.Mirror(CVklPos(0, 0), CVklPos(0, 1));
    ExpectPoints(line.vertices, Points{{0, 0}, {0, 10}, {10, 10}});
    // Distances from the centre (10, 10) are multiplied per axis: (0, 0) becomes (10 − 2 · 10, 10
    // − 0.5 · 10) = (−10, 5).
    line.Scale(CVklPos(10, 10), 2, 0.5);
    ExpectPoints(line.vertices, Points{{-10, 5}, {-10, 10}, {10, 10}});
}

TEST_F(BreakLineEdit, AddPointInsertsTheFootOfThePerpendicular)
{
    CBreakLine line(Corner);
    // The pick is also an output. AddPoint replaces it with the foot (5, 0), the very point
    // inserted between the first two vertices.
    CVklPos pick(5, 0.6);
    EXPECT_TRUE(line.AddPoint(dm(), pick));
    ExpectPos(pick, 5, 0);
    ExpectPoints(line.vertices, Points{{0, 0}, {5, 0}, {10, 0}, {10, 10}});
}

TEST_F(BreakLineEdit, AddPointOnAVertexGivesItsCoordinatesAndAddsNothing)
{
    CBreakLine line(Corner);
    // The pick is off by less than a ten-thousandth. The checks below ask for exact equality
    // because the vertex's own coordinates must come back, not a computed neighbour.
    CVklPos pick(10.00005, 0.00003);
    EXPECT_FALSE(line.AddPoint(dm(), pick));
    EXPECT_EQ(pick.x, 10.0);
    EXPECT_EQ(pick.y, 0.0);
    EXPECT_EQ(line.GetPointCount(), 3);
}

TEST_F(BreakLineEdit, AddPointRefusals)
{
    CBreakLine line(Corner);
    // (5, 5) is 5 units from both segments, so the argument stays as it was, unlike the pick on a
    // vertex.
    CVklPos off(5, 5);
    EXPECT_FALSE(line.AddPoint(dm(), off));
    ExpectPos(off, 5, 5);
    EXPECT_EQ(line.GetPointCount(), 3);
    CBreakLine empty;
    CVklPos p(0, 0);
    EXPECT_FALSE(empty.AddPoint(dm(), p));
    // One vertex makes no segment, so there is nowhere to insert, however near the pick is.
    CBreakLine single(Points{{0, 0}});
    CVklPos q(0.5, 0);
    EXPECT_FALSE(single.AddPoint(dm(), q));
    EXPECT_EQ(single.GetPointCount(), 1);
}

TEST_F(BreakLineEdit, DeletePointRemovesTheVertexUnderThePoint)
{
    CBreakLine line(Corner);
    // The pick is about 0.57 from the corner. Going from three vertices to two is still allowed
    // and shows no message.
    line.DeletePoint(dm(), CVklPos(10.4, 0.4));
    ExpectPoints(line.vertices, Points{{0, 0}, {10, 10}});
    EXPECT_TRUE(vkl::test::Prompts().Records().empty());
}

TEST_F(BreakLineEdit, DeletePointAwayFromEveryVertexIsSilent)
{
    CBreakLine line(Corner);
    // (5, 0) lies on the polyline, even on a segment's midpoint, but deleting looks at vertices
    // only.
    line.DeletePoint(dm(), CVklPos(5, 0));
    EXPECT_EQ(line.GetPointCount(), 3);
    EXPECT_TRUE(vkl::test::Prompts().Records().empty());
}

TEST_F(BreakLineEdit, DeletePointOnTwoVerticesShowsTheMessage)
{
    // Two vertices are the least a polyline can keep. This refusal is told to the user, in
    // contrast to a pick that finds no vertex.
    CBreakLine line(Points{{0, 0}, {10, 0}});
    line.DeletePoint(dm(), CVklPos(0, 0));
    EXPECT_EQ(line.GetPointCount(), 2);
    const auto& records = vkl::test::Prompts().Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, QStringLiteral("折线节点数小于3，不能删除该该点!"));
    EXPECT_EQ(records[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(records[0].icon, vkl::PromptIcon::Information);
}

TEST_F(BreakLineEdit, SplitAtVertexOnlyAtInteriorVertices)
{
    CBreakLine line(Five);
    line.SetPenColor(0xFF);
    // A split at either end would leave a part with one vertex. The index 9 is past the list and
    // gets the same answer rather than an access out of range.
    EXPECT_EQ(line.SplitAtVertex(0), nullptr);
    EXPECT_EQ(line.SplitAtVertex(4), nullptr);
    EXPECT_EQ(line.SplitAtVertex(9), nullptr);
    const std::unique_ptr<CEntity> rest = line.SplitAtVertex(2);
    ASSERT_NE(AsPolyline(rest), nullptr);
    // Vertex 2 belongs to both parts, so five vertices become three and three. The new part also
    // takes over the pen colour.
    ExpectPoints(line.vertices, Points{{0, 0}, {10, 0}, {20, 0}});
    ExpectPoints(AsPolyline(rest)->vertices, Points{{20, 0}, {30, 0}, {40, 0}});
    EXPECT_EQ(rest->penColor, 0xFF);
}

TEST_F(BreakLineEdit, BreakAtTheEndsRefuses)
{
    CBreakLine line(Corner);
    // These picks are within reach of the first and the last vertex, where there is nothing to
    // split off; the third is off the polyline.
    EXPECT_EQ(line.BreakAt(dm(), CVklPos(0.5, 0)), nullptr);
    EXPECT_EQ(line.BreakAt(dm(), CVklPos(10, 9.5)), nullptr);
    EXPECT_EQ(line.BreakAt(dm(), CVklPos(5, 5)), nullptr);
    ExpectPoints(line.vertices, Corner);
}

TEST_F(BreakLineEdit, BreakAtAnInteriorVertexAddsNoVertex)
{
    CBreakLine line(Corner);
    const std::unique_ptr<CEntity> rest = line.BreakAt(dm(), CVklPos(10.3, 0.3));
    ASSERT_NE(AsPolyline(rest), nullptr);
    ExpectPoints(line.vertices, Points{{0, 0}, {10, 0}});
    ExpectPoints(AsPolyline(rest)->vertices, Points{{10, 0}, {10, 10}});
}

TEST_F(BreakLineEdit, BreakAtASegmentSharesTheFoot)
{
    CBreakLine line(Corner);
    // The foot of the pick on the second segment is (10, 4). It is inserted once and then ends one
    // part and starts the other.
    const std::unique_ptr<CEntity> rest = line.BreakAt(dm(), CVklPos(10.5, 4));
    ASSERT_NE(AsPolyline(rest), nullptr);
    ExpectPoints(line.vertices, Points{{0, 0}, {10, 0}, {10, 4}});
    ExpectPoints(AsPolyline(rest)->vertices, Points{{10, 4}, {10, 10}});
}

TEST_F(BreakLineEdit, BreakBetweenCases)
{
    struct Case {
        Points start;
        // The numbers a and b are indices into start, turned into picks below. What remains in the
        // line is kept, and returned is the new entity.
        int a;
        int b;
        Points kept;
        Points returned; // empty: none
    };
    const Points four(Five.begin(), Five.end() - 1);
    // The stretch between the two vertices is removed, whichever comes first. If it starts at the
    // first vertex, the line itself takes the tail and nothing is returned. If it spans the whole
    // polyline, nothing would be left, so the line stays as it is. Equal vertices remove nothing
    // and merely split.
    const Case cases[] = {
        {Five, 1, 3, {{0, 0}, {10, 0}}, {{30, 0}, {40, 0}}},
        {Five, 3, 1, {{0, 0}, {10, 0}}, {{30, 0}, {40, 0}}},
        {four, 0, 2, {{20, 0}, {30, 0}}, {}},
        {Five, 0, 4, Five, {}},
        {Five, 2, 2, {{0, 0}, {10, 0}, {20, 0}}, {{20, 0}, {30, 0}, {40, 0}}},
        {Five, 3, 4, {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.size() << " vertices, " << c.a << " and " << c.b);
        CBreakLine line(c.start);
        const std::unique_ptr<CEntity> rest =
            line.BreakBetween(dm(), c.start[static_cast<std::size_t>(c.a)], c.start[static_cast<std::size_t>(c.b)]);
        ExpectPoints(line.vertices, c.kept);
        if (c.returned.empty()) {
            EXPECT_EQ(rest, nullptr);
        } else {
            ASSERT_NE(AsPolyline(rest), nullptr);
            ExpectPoints(AsPolyline(rest)->vertices, c.returned);
        }
    }
}

TEST_F(BreakLineEdit, BreakBetweenRefusesPointsThatAreNotVerticesAndShortLines)
{
    CBreakLine line(Five);
    // (5, 0) is on a segment but no vertex. Unlike BreakAt, this call inserts none.
    EXPECT_EQ(line.BreakBetween(dm(), CVklPos(5, 0), CVklPos(30, 0)), nullptr);
    ExpectPoints(line.vertices, Five);
    CBreakLine two(Points{{0, 0}, {10, 0}});
    EXPECT_EQ(two.BreakBetween(dm(), CVklPos(0, 0), CVklPos(10, 0)), nullptr);
    EXPECT_EQ(two.GetPointCount(), 2);
}

TEST_F(BreakLineEdit, SubPointListLeavesThePolylineAlone)
{
    CBreakLine line(Five);
    // Where BreakBetween changes the line, this call hands out both outer parts as new entities.
    // The points come in reverse order here, and the parts are still returned front first.
    auto [first, second] = line.SubPointList(dm(), CVklPos(30, 0), CVklPos(10, 0));
    ASSERT_NE(AsPolyline(first), nullptr);
    ASSERT_NE(AsPolyline(second), nullptr);
    ExpectPoints(AsPolyline(first)->vertices, Points{{0, 0}, {10, 0}});
    ExpectPoints(AsPolyline(second)->vertices, Points{{30, 0}, {40, 0}});
    ExpectPoints(line.vertices, Five);

    // With the cut at the first vertex there is no front part. Its place in the pair is null and
    // the tail stays second, so a caller must check both.
    auto [none, last] = line.SubPointList(dm(), CVklPos(0, 0), CVklPos(20, 0));
    EXPECT_EQ(none, nullptr);
    ASSERT_NE(AsPolyline(last), nullptr);
    ExpectPoints(AsPolyline(last)->vertices, Points{{20, 0}, {30, 0}, {40, 0}});

    auto [p, q] = line.SubPointList(dm(), CVklPos(1, 1), CVklPos(20, 0));
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(q, nullptr);
}

TEST_F(BreakLineEdit, TrimTowardRemovesTheStretchInThatDirection)
{
    CBreakLine backwards(Corner);
    CVklPos pick(4, 0.3);
    // The direction point lies back towards the start, so the stretch from (0, 0) to the foot (4,
    // 0) goes. What remains is in one piece, and nothing is returned.
    EXPECT_EQ(backwards.TrimToward(pick, CVklPos(-5, 0), dm()), nullptr);
    ExpectPos(pick, 4, 0);
    ExpectPoints(backwards.vertices, Points{{4, 0}, {10, 0}, {10, 10}});

    CBreakLine forwards(Corner);
    CVklPos pick2(4, -0.3);
    // Going forward, the removed stretch runs to the next vertex (10, 0) and not merely to the
    // direction point (8, 0). The rest beyond that vertex is a new polyline.
    const std::unique_ptr<CEntity> rest = forwards.TrimToward(pick2, CVklPos(8, 0), dm());
    ExpectPoints(forwards.vertices, Points{{0, 0}, {4, 0}});
    ASSERT_NE(AsPolyline(rest), nullptr);
    ExpectPoints(AsPolyline(rest)->vertices, Points{{10, 0}, {10, 10}});
}

TEST_F(BreakLineEdit, TrimTowardOnAGripOnlyMovesThePoint)
{
    CBreakLine line(Corner);
    CVklPos pick(5.3, 0.2); // the midpoint grip of segment 0
    // The pick changes to the grip's position (5, 0) even though nothing is trimmed, so a null
    // result alone does not tell whether the line was cut.
    EXPECT_EQ(line.TrimToward(pick, CVklPos(0, 0), dm()), nullptr);
    ExpectPos(pick, 5, 0);
    ExpectPoints(line.vertices, Corner);
    CVklPos off(5, 5);
    EXPECT_EQ(line.TrimToward(off, CVklPos(0, 0), dm()), nullptr);
    ExpectPoints(line.vertices, Corner);
}

TEST_F(BreakLineEdit, LinkWithModes)
{
    const Points own{{0, 0}, {1, 0}};
    struct Case {
        int mode;
        Points other;
        Points joined;
    };
    // The joint appears once in the result. Modes 0 and 3 reverse the line's own vertices, and the
    // other's order is kept in all four. In mode 0 the own list turns into (1, 0), (0, 0), and (0,
    // 1) follows.
    const Case cases[] = {
        {0, {{0, 0}, {0, 1}}, {{1, 0}, {0, 0}, {0, 1}}}, // first to first
        {1, {{0, 1}, {0, 0}}, {{0, 1}, {0, 0}, {1, 0}}}, // first to last
        {2, {{1, 0}, {1, 1}}, {{0, 0}, {1, 0}, {1, 1}}}, // last to first
        {3, {{1, 1}, {1, 0}}, {{1, 1}, {1, 0}, {0, 0}}}, // last to last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CBreakLine line(own);
        const CBreakLine other(c.other);
        EXPECT_EQ(line.LinkWith(&other, c.mode), 1);
        ExpectPoints(line.vertices, c.joined);
        ExpectPoints(other.vertices, c.other);
    }
}

TEST_F(BreakLineEdit, LinkWithRefusalsAndAnEmptyOwnList)
{
    CBreakLine line(Points{{0, 0}, {1, 0}});
    const CBreakLine other(Points{{1, 0}, {2, 0}});
    // Modes outside 0 to 3 and a null other give 0 and leave the vertices alone.
    EXPECT_EQ(line.LinkWith(&other, 4), 0);
    EXPECT_EQ(line.LinkWith(&other, -1), 0);
    EXPECT_EQ(line.LinkWith(nullptr, 2), 0);
    ExpectPoints(line.vertices, Points{{0, 0}, {1, 0}});

    CBreakLine empty;
    // An empty line takes over the other's vertices before the mode matters, so even mode 4
    // returns 1 here.
    EXPECT_EQ(empty.LinkWith(&other, 4), 1);
    ExpectPoints(empty.vertices, other.vertices);

    // An other without vertices adds nothing and reads nothing out of range.
    const CBreakLine none;
    for (int mode = 0; mode < 4; ++mode) {
        CBreakLine kept(Points{{0, 0}, {1, 0}});
        EXPECT_EQ(kept.LinkWith(&none, mode), 1);
        EXPECT_EQ(kept.GetPointCount(), 2);
    }
}

TEST_F(BreakLineEdit, ToPolygon)
{
    // A polygon needs at least three vertices; with two the result is null.
    EXPECT_EQ(CBreakLine(Points{{0, 0}, {1, 0}}).ToPolygon(), nullptr);
    CBreakLine line(Corner);
    line.SetPenColor(0xFF00);
    line.SetFillStyle(0);
    // The polygon takes the colour, the fill style and the vertices, but not this name: it keeps
    // the default name of its own type.
    line.displayName = QStringLiteral("围墙");
    const std::unique_ptr<CPolygon> polygon = line.ToPolygon();
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->GetType(), 13);
    EXPECT_EQ(polygon->displayName, QStringLiteral("多边形"));
    EXPECT_EQ(polygon->penColor, 0xFF00);
    EXPECT_EQ(polygon->fillStyle, 0);
    ExpectPoints(polygon->vertices, Corner);
}

TEST_F(BreakLineEdit, FilletCornerRefusesAPickOffThePolyline)
{
    CBreakLine line(Corner);
    // The second pick (10, 5) is on the polyline, but the first is not, and one failed pick is
    // enough for an empty result.
    EXPECT_TRUE(line.FilletCorner(dm(), CVklPos(5, 5), CVklPos(10, 5), CVklPos(8, 2)).empty());
    ExpectPoints(line.vertices, Corner);
}

} // namespace
