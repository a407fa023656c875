// The compound polyline: owned children, the joined outline (children turned
// to run head to tail), one fill under the children's own pens, style passed
// to the children, the free ends, drags of shared vertices, breaking at one
// and at two points, and the record with its older forms holding a group.
#include "EntityTestContext.h"
#include "ShapeTestSupport.h"
#include "support/RecordBytes.h"
#include "support/TestPrompts.h"

#include "entities/annotation/CAllEntity.h"
#include "entities/annotation/CZuhe.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"
#include "entities/shapes/CArc.h"

#include "support/TempDir.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPos;
using vkl::test::RecordBytes;

// Returns the base pointer type so that the result can go straight into an EntityList.
std::unique_ptr<CEntity> Polyline(std::vector<CVklPos> points)
{
    return std::make_unique<CBreakLine>(points);
}

// Three polylines end to end: (0, 0)-(10, 0), (10, 0)-(10, 10), (10, 10)-(20, 10).
CAllEntity Chain()
{
    // The list owns its pieces through unique_ptr, so it is filled by push_back and then moved
    // into the compound. The joints of the finished chain are (10, 0) and (10, 10), which the drag
    // and break tests aim at.
    vkl::EntityList pieces;
    pieces.push_back(Polyline({{0, 0}, {10, 0}}));
    pieces.push_back(Polyline({{10, 0}, {10, 10}}));
    pieces.push_back(Polyline({{10, 10}, {20, 10}}));
    return CAllEntity(std::move(pieces));
}

// The cast is to a reference, so an entity of another type throws std::bad_cast. The vertices
// returned still belong to the entity.
const std::vector<CVklPos>& VerticesOf(const CEntity* entity)
{
    return dynamic_cast<const CBreakLine&>(*entity).vertices;
}

// The null, type and size checks come first because the cast and the indexing depend on them. A
// failed ASSERT leaves only this helper, and the calling test runs on.
void ExpectVertices(const CEntity* entity, const std::vector<CVklPos>& expected)
{
    ASSERT_NE(entity, nullptr);
    ASSERT_EQ(entity->GetType(), vkl::TypeBreakLine);
    const std::vector<CVklPos>& vertices = VerticesOf(entity);
    ASSERT_EQ(vertices.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ExpectPos(vertices[i], expected[i].x, expected[i].y);
}

// Borrows the entity: the reference is good only while the unique_ptr keeps it alive. A null
// pointer must be ruled out beforehand, as the tests do with ASSERT_NE where a break can return
// nothing.
const CAllEntity& AsCompound(const std::unique_ptr<CEntity>& entity)
{
    return dynamic_cast<const CAllEntity&>(*entity);
}

class Compound : public vkl::test::TempDirTest {
protected:
    void SetUp() override { vkl::test::SetScreenGlobals(); }
    EntityTestContext ctx{400, 300};

    // The name lets one test write several records to separate files, as the round trip does for
    // the compound and its three children.
    QByteArray Write(const CEntity& entity, const QString& name = QStringLiteral("w.bin"))
    {
        return vkl::test::WriteThroughStream(TempPath(name), [&](vkl::FileStream* s) { entity.SaveToStream(s); });
    }
};

TEST_F(Compound, DefaultsAndChildrenAreClonesOrTakenOver)
{
    const auto made = CreateEntityByType(vkl::TypeAllEntity);
    const auto* empty = dynamic_cast<const CAllEntity*>(made.get());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetType(), 24);
    EXPECT_EQ(empty->displayName, QStringLiteral("多段线"));
    EXPECT_EQ(empty->closed, 0);
    EXPECT_TRUE(empty->children.empty());

    CBreakLine line({{0, 0}, {1, 1}});
    line.SetPenColor(0xFF);
    // The pointer list is borrowed, so the child is a clone with its own address. The null entry
    // is skipped, which leaves one child out of two entries.
    const CAllEntity cloned(vkl::EntityPtrList{&line, nullptr});
    ASSERT_EQ(cloned.children.size(), 1u);
    EXPECT_NE(cloned.children[0].get(), &line);
    EXPECT_TRUE(cloned.children[0]->IsEqual(line));
    EXPECT_EQ(cloned.penColor, 0); // the compound's own style is the default

    vkl::EntityList pieces;
    pieces.push_back(Polyline({{0, 0}, {1, 0}}));
    pieces.push_back(nullptr);
    // Taken before the move, because afterwards the list no longer owns the piece. The same
    // address in the compound proves that it was taken over and not cloned.
    CEntity* first = pieces[0].get();
    const CAllEntity adopted(std::move(pieces));
    ASSERT_EQ(adopted.children.size(), 1u);
    EXPECT_EQ(adopted.children[0].get(), first);
    EXPECT_EQ(adopted.GetChildren(), vkl::EntityPtrList{first});

    // Copies own copies; `closed` counts.
    CAllEntity chain = Chain();
    const auto clone = chain.Clone();
    EXPECT_TRUE(clone->IsEqual(chain));
    EXPECT_NE(AsCompound(clone).children[0].get(), chain.children[0].get());
    // A copy that differs in nothing but closed must compare unequal, so IsEqual has to look at
    // the flag and not just at the children.
    CAllEntity shut(chain);
    shut.SetClosed(1);
    EXPECT_FALSE(shut.IsEqual(chain));
    CAllEntity assigned;
    assigned = shut;
    EXPECT_TRUE(assigned.IsEqual(shut));
}

TEST_F(Compound, ChildPathsAreTurnedToJoinHeadToTail)
{
    // Each pair joins into the one path (0, 0) → (10, 0) → (20, 0).
    const std::vector<CVklPos> pairs[][2] = {
        {{{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}},
        {{{0, 0}, {10, 0}}, {{20, 0}, {10, 0}}}, // the second is turned round
        {{{10, 0}, {0, 0}}, {{10, 0}, {20, 0}}}, // the path so far is turned round
        {{{10, 0}, {0, 0}}, {{20, 0}, {10, 0}}}, // both are
    };
    // Whatever way the two children run, the outline must come out the same, starting at (0, 0)
    // and ending at (20, 0).
    for (const auto& pair : pairs) {
        vkl::EntityList pieces;
        pieces.push_back(Polyline(pair[0]));
        pieces.push_back(Polyline(pair[1]));
        const CAllEntity compound(std::move(pieces));
        QPainterPath path;
        compound.AddOutlineToPath(ctx.dm, path);
        // One move and two lines. The shared point (10, 0) appears once; repeating it or starting
        // a new subpath at the second child would give a fourth element.
        ASSERT_EQ(path.elementCount(), 3);
        for (int i = 0; i < 3; ++i) {
            const QPoint expected = ctx.Pixel(10.0 * i, 0);
            EXPECT_NEAR(path.elementAt(i).x, expected.x(), 1.0) << i;
            EXPECT_NEAR(path.elementAt(i).y, expected.y(), 1.0) << i;
        }
        // A move here would split the outline into two subpaths, and a fill would then close each
        // one separately.
        EXPECT_TRUE(path.elementAt(1).isLineTo());
    }
}

TEST_F(Compound, FillsTheJoinedOutlineUnderTheChildrensPens)
{
    vkl::EntityList pieces;
    pieces.push_back(Polyline({{-20, -10}, {20, -10}}));
    pieces.push_back(Polyline({{20, -10}, {0, 20}}));
    pieces.push_back(Polyline({{-20, -10}, {0, 20}})); // turned round when joined
    CAllEntity triangle(std::move(pieces));
    // Gives one child a fill of its own before drawing. The last check of the test expects Draw to
    // have reset it to 1, so drawing changes the children and not only the canvas.
    triangle.children[0]->SetFillStyle(0);
    triangle.SetClosed(1);
    triangle.SetFillStyle(0);
    // Colours keep blue in the high byte and red in the low one, while PixelRgb gives the usual
    // RGB order. So 0xFF0000 set here is read back from the image as 0x0000FF.
    triangle.SetFillColor(0xFF0000); // blue
    triangle.SetPenColor(0x0000FF);  // red, passed to the children
    for (const auto& child : triangle.children) {
        EXPECT_EQ(child->penColor, 0x0000FF);
        EXPECT_NE(child->fillColor, 0xFF0000); // the fill stays the compound's
    }
    // The fill style set on the compound is not handed down: this child still has 1, while the
    // compound has 0.
    EXPECT_EQ(triangle.children[1]->fillStyle, 1);
    triangle.Draw(ctx.dm);
    const QImage& image = ctx.Finish();
    const QPoint inside = ctx.Pixel(0, 0);
    // Inside the triangle's bounding box but outside its outline: at y = 10 the left edge is at
    // about x = -6.7, well to the right of -15. White here shows that the fill follows the joined
    // edges.
    const QPoint outside = ctx.Pixel(-15, 10);
    const QPoint edge = ctx.Pixel(0, -10);
    EXPECT_EQ(vkl::test::PixelRgb(image, inside.x(), inside.y()), 0x0000FFu);
    EXPECT_EQ(vkl::test::PixelRgb(image, outside.x(), outside.y()), 0xFFFFFFu);
    // The children's red pen along the bottom edge, over the fill.
    int red = 0;
    // Looks at five rows around the edge, since rounding and the pen's width can shift the line by
    // a pixel or two. One clearly red pixel is enough.
    for (int y = edge.y() - 2; y <= edge.y() + 2; ++y) {
        const QRgb rim = vkl::test::PixelRgb(image, edge.x(), y);
        red += (qRed(rim) > 200 && qBlue(rim) < 100) ? 1 : 0;
    }
    EXPECT_GT(red, 0);
    // Drawing cleared the child's own fill for good.
    EXPECT_EQ(triangle.children[0]->fillStyle, 1);
}

TEST_F(Compound, FreeEndsOfTheFirstAndLastChildren)
{
    CAllEntity chain = Chain();
    ExpectPos(chain.GetStartPoint(), 0, 0);
    ExpectPos(chain.GetEndPoint(), 20, 10);
    // Children drawn the other way round still give the free ends.
    vkl::EntityList pieces;
    // The first child's start (10, 0) touches the second child, so its free end is its last
    // vertex, (0, 0). The second child touches with its last vertex, so the free one is its first,
    // (20, 10).
    pieces.push_back(Polyline({{10, 0}, {0, 0}}));
    pieces.push_back(Polyline({{20, 10}, {10, 10}, {10, 0}}));
    const CAllEntity turned(std::move(pieces));
    ExpectPos(turned.GetStartPoint(), 0, 0);
    ExpectPos(turned.GetEndPoint(), 20, 10);
    // Children that do not touch, one child, none.
    vkl::EntityList apart;
    apart.push_back(Polyline({{0, 0}, {1, 0}}));
    apart.push_back(Polyline({{5, 5}, {6, 5}}));
    // With no shared point there is no joint to tell which end is free. The end point then comes
    // back as (0, 0) and not as the last child's (6, 5).
    const CAllEntity gap(std::move(apart));
    ExpectPos(gap.GetStartPoint(), 0, 0);
    ExpectPos(gap.GetEndPoint(), 0, 0);
    // A single child has no neighbour to compare with, so its own start and end are used as they
    // stand.
    CAllEntity one;
    one.children.push_back(Polyline({{3, 4}, {5, 6}}));
    ExpectPos(one.GetStartPoint(), 3, 4);
    ExpectPos(one.GetEndPoint(), 5, 6);
    // With no children there is nothing to ask, and the answer is the origin.
    ExpectPos(CAllEntity().GetStartPoint(), 0, 0);
}

TEST_F(Compound, DragsMoveSharedVerticesTogether)
{
    // The vertex shared by the second and the third child.
    CAllEntity chain = Chain();
    // Both children that have a vertex at (10, 10) must follow to (12, 14). If only one moved, the
    // joint would come apart and the outline would no longer join.
    chain.MoveOrStretch(ctx.dm, CVklPos(10, 10), CVklPos(12, 14), MoveGrip);
    ExpectVertices(chain.children[1].get(), {{10, 0}, {12, 14}});
    ExpectVertices(chain.children[2].get(), {{12, 14}, {20, 10}});
    ExpectVertices(chain.children[0].get(), {{0, 0}, {10, 0}});

    // The free start: only the first child.
    CAllEntity start = Chain();
    start.MoveOrStretch(ctx.dm, CVklPos(0, 0), CVklPos(-3, 2), MoveGrip);
    ExpectVertices(start.children[0].get(), {{-3, 2}, {10, 0}});
    ExpectVertices(start.children[1].get(), {{10, 0}, {10, 10}});

    // A segment's midpoint grip moves the whole compound, as does mode 2.
    CAllEntity whole = Chain();
    // (5, 0) is the middle of the first child's only segment. The drag is by (1, 1), so even the
    // last child shifts, from (10, 10) to (11, 11).
    whole.MoveOrStretch(ctx.dm, CVklPos(5, 0), CVklPos(6, 1), MoveGrip);
    ExpectVertices(whole.children[2].get(), {{11, 11}, {21, 11}});
    // Only the difference of the two points counts here, since after the last drag no vertex lies
    // at (0, 0). Moving by (-1, -1) undoes that drag.
    whole.MoveOrStretch(ctx.dm, CVklPos(0, 0), CVklPos(-1, -1), MoveWhole);
    ExpectVertices(whole.children[0].get(), {{0, 0}, {10, 0}});
}

TEST_F(Compound, BreakingInsideTheSecondOfThree)
{
    CAllEntity chain = Chain();
    chain.SetPenColor(0x00FF00);
    chain.SetClosed(1);
    // The cut falls in the child from (10, 0) to (10, 10). The compound keeps the first child and
    // the part up to (10, 3); the returned one takes the part from there on and the third child.
    const std::unique_ptr<CEntity> rest = chain.BreakAt(ctx.dm, CVklPos(10, 3));
    ASSERT_NE(rest, nullptr);
    ASSERT_EQ(chain.children.size(), 2u);
    ExpectVertices(chain.children[1].get(), {{10, 0}, {10, 3}});
    // A compound cut in two no longer runs round to its start, so the closed flag set above is
    // dropped.
    EXPECT_EQ(chain.closed, 0);
    const CAllEntity& second = AsCompound(rest);
    EXPECT_EQ(second.penColor, 0x00FF00);
    ASSERT_EQ(second.children.size(), 2u);
    ExpectVertices(second.children[0].get(), {{10, 3}, {10, 10}});
    ExpectVertices(second.children[1].get(), {{10, 10}, {20, 10}});

    // Off every child, or on a child that cannot be cut: nothing changes.
    EXPECT_EQ(chain.BreakAt(ctx.dm, CVklPos(50, 50)), nullptr);
    vkl::EntityList pieces;
    // The point tried below lies on this line, so the null result comes from the child's type and
    // not from a miss. CLine gives no second piece, unlike CBreakLine, and the compound must keep
    // its only child.
    pieces.push_back(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(10, 0)));
    CAllEntity lines(std::move(pieces));
    EXPECT_EQ(lines.BreakAt(ctx.dm, CVklPos(5, 0)), nullptr);
    EXPECT_EQ(lines.children.size(), 1u);
}

TEST_F(Compound, BreakingBetweenTwoPoints)
{
    // On the first and on the third child: the first child's part before the
    // first point and the third's after the second, as plain polylines.
    CAllEntity chain = Chain();
    // Each side is left with one piece, so the results are plain polylines and not compounds
    // holding a single child. The whole second child falls in the stretch that is removed.
    auto [first, second] = chain.BreakAtPoints(ctx.dm, CVklPos(3, 0), CVklPos(17, 10));
    ExpectVertices(first.get(), {{0, 0}, {3, 0}});
    ExpectVertices(second.get(), {{17, 10}, {20, 10}});
    // Given the other way round, the same.
    CAllEntity reversed = Chain();
    // The points are put in order along the chain before cutting, so first is still the piece at
    // the chain's start.
    auto [a, b] = reversed.BreakAtPoints(ctx.dm, CVklPos(17, 10), CVklPos(3, 0));
    ExpectVertices(a.get(), {{0, 0}, {3, 0}});
    ExpectVertices(b.get(), {{17, 10}, {20, 10}});

    // Both inside the second child: the stretch between them goes.
    CAllEntity inner = Chain();
    inner.SetPenColor(0xFF);
    // The second child is cut twice and loses (10, 3) to (10, 7). Each side now has two children,
    // the remainder and a neighbour, so both results are compounds, and the style is checked on
    // the first.
    auto [before, after] = inner.BreakAtPoints(ctx.dm, CVklPos(10, 3), CVklPos(10, 7));
    const CAllEntity& head = AsCompound(before);
    const CAllEntity& tail = AsCompound(after);
    EXPECT_EQ(head.penColor, 0xFF);
    ASSERT_EQ(head.children.size(), 2u);
    ExpectVertices(head.children[1].get(), {{10, 0}, {10, 3}});
    ASSERT_EQ(tail.children.size(), 2u);
    ExpectVertices(tail.children[0].get(), {{10, 7}, {10, 10}});

    // At both ends of the second child: the children on either side.
    CAllEntity ends = Chain();
    // Both picks fall on joints, so no child is actually cut. The second child drops out whole,
    // and no piece of zero length may appear beside the neighbours.
    auto [left, right] = ends.BreakAtPoints(ctx.dm, CVklPos(10, 0), CVklPos(10, 10));
    ExpectVertices(left.get(), {{0, 0}, {10, 0}});
    ExpectVertices(right.get(), {{10, 10}, {20, 10}});

    // A point on nothing: nothing.
    CAllEntity missed = Chain();
    // The first point does lie on a child, but the second misses them all. One miss is enough to
    // give no pieces at all.
    auto [none, nothing] = missed.BreakAtPoints(ctx.dm, CVklPos(3, 0), CVklPos(40, 40));
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(nothing, nullptr);
}

TEST_F(Compound, BreakingAnArcChild)
{
    // A half circle from (0, 0) over (10, 10) to (20, 0), then a polyline on.
    vkl::EntityList pieces;
    // The arguments are start, end and then a point on the way, so the centre is (10, 0) and the
    // radius 10.
    pieces.push_back(std::make_unique<CArc>(CVklPos(0, 0), CVklPos(20, 0), CVklPos(10, 10)));
    pieces.push_back(Polyline({{20, 0}, {30, 0}}));
    CAllEntity compound(std::move(pieces));
    // 135 degrees, about (2.93, 7.07), comes first when running from (0, 0); 45 degrees, about
    // (17.07, 7.07), comes second.
    const CVklPos onArc1 = PolarPos(CVklPos(10, 0), 10, 3 * Pi / 4);
    const CVklPos onArc2 = PolarPos(CVklPos(10, 0), 10, Pi / 4);
    auto [first, second] = compound.BreakAtPoints(ctx.dm, onArc1, onArc2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetType(), vkl::TypeArc);
    ExpectPos(first->GetStartPoint(), 0, 0, 1e-3);
    // What remains after 45 degrees is a piece of the arc and the polyline behind it. Two children
    // need a compound, while the single piece before 135 degrees stays a plain arc.
    const CAllEntity& rest = AsCompound(second);
    ASSERT_EQ(rest.children.size(), 2u);
    EXPECT_EQ(rest.children[0]->GetType(), vkl::TypeArc);
    ExpectVertices(rest.children[1].get(), {{20, 0}, {30, 0}});
}

TEST_F(Compound, DeletingAVertexAsksOnlyTheChildrenThatHaveIt)
{
    vkl::EntityList pieces;
    pieces.push_back(Polyline({{0, 0}, {10, 0}}));
    pieces.push_back(Polyline({{10, 0}, {15, 5}, {20, 0}, {25, 5}}));
    CAllEntity compound(std::move(pieces));
    // Only the second child has a vertex at (20, 0), and it goes from four vertices to three. The
    // first child has just two, and the test also makes sure that no message was shown on its
    // account.
    compound.DeletePoint(ctx.dm, CVklPos(20, 0));
    ExpectVertices(compound.children[1].get(), {{10, 0}, {15, 5}, {25, 5}});
    ExpectVertices(compound.children[0].get(), {{0, 0}, {10, 0}});
    EXPECT_TRUE(vkl::test::Prompts().Records().empty());
}

TEST_F(Compound, RecordRoundTrip)
{
    CAllEntity chain = Chain();
    chain.SetClosed(1);
    chain.SetFillStyle(0);
    const QByteArray written = Write(chain);
    RecordBytes expected;
    // The compound's marker -2 comes first. The -3 after it already opens the style record with
    // the name and type code 24.
    expected.Int(-2).Int(-3).WideString(QStringLiteral("多段线")).Int(24).Int(0).Int(0).Float(0.5f).Int(0).Int(0);
    // The last of these ints is the number of children.
    expected.Int(0).Int(0).Int(3);
    // In contrast to a block file, each child's record has its type code before it, here 9 for a
    // polyline, because children can be of different types and the reader must know what to
    // create.
    for (std::size_t i = 0; i < 3; ++i)
        expected.Int(9).Raw(Write(*chain.children[i], QStringLiteral("c%1.bin").arg(i)));
    // The closed flag is a single byte after all the children.
    expected.Byte(1);
    EXPECT_EQ(written.toHex(' '), expected.Bytes().toHex(' '));

    const auto back = CreateEntityByType(24);
    vkl::test::ReadThroughStream(TempPath("r.bin"), written, [&](vkl::FileStream* s) { back->LoadFromStream(s); });
    EXPECT_TRUE(back->IsEqual(chain));
}

class CompoundRecord : public vkl::test::RecordReadTest {};

TEST_F(CompoundRecord, TheOlderFormsHoldAGroup)
{
    CLine a(CVklPos(0, 0), CVklPos(5, 0));
    CLine b(CVklPos(5, 0), CVklPos(5, 5));
    CZuhe group(vkl::EntityPtrList{&a, &b});
    group.SetPenColor(0x0000FF);
    group.SetLayer(2);
    const QByteArray groupBytes =
        vkl::test::WriteThroughStream(TempPath("g.bin"), [&](vkl::FileStream* s) { group.SaveToStream(s); });
    // Marker -1, then the whole group record, then `closed`.
    CAllEntity compound;
    EXPECT_TRUE(ReadAll(RecordBytes().Int(-1).Raw(groupBytes).Byte(1),
                        [&](vkl::FileStream* s) { compound.LoadFromStream(s); }));
    // The group's record carries a type code of its own. It must not replace the compound's, or
    // the entity would be saved again as something else.
    EXPECT_EQ(compound.GetType(), 24);
    EXPECT_EQ(compound.closed, 1);
    // Style, layer and members all come from the group, so an old drawing looks the same after
    // loading.
    EXPECT_EQ(compound.penColor, 0x0000FF);
    EXPECT_EQ(compound.layer, 2);
    ASSERT_EQ(compound.children.size(), 2u);
    EXPECT_TRUE(compound.children[0]->IsEqual(*group.members[0]));
    EXPECT_TRUE(compound.children[1]->IsEqual(*group.members[1]));

    // No marker: the group record starts at once (here in its oldest layout).
    RecordBytes unmarked;
    unmarked.NarrowString("old").Int(21).Int(0xFF00).Int(0).Int(1).Int(1).Int(0).Int(0);
    unmarked.Double(0).Double(0).Double(0).Double(0).Double(0).Double(0).Double(0).Double(0);
    // One line record follows, so a single child comes back. The byte after it is closed, just as
    // in the form with the marker.
    unmarked.Int(-1).Int(1).Int(2).Raw(
        vkl::test::WriteThroughStream(TempPath("a.bin"), [&](vkl::FileStream* s) { a.SaveToStream(s); }));
    unmarked.Byte(0);
    CAllEntity old;
    EXPECT_TRUE(ReadAll(unmarked, [&](vkl::FileStream* s) { old.LoadFromStream(s); }));
    EXPECT_EQ(old.penColor, 0xFF00);
    EXPECT_EQ(old.closed, 0);
    ASSERT_EQ(old.children.size(), 1u);
}

TEST_F(CompoundRecord, DamagedChildListsFail)
{
    RecordBytes head;
    head.Int(-2).DefaultStyle(24, QStringLiteral("多段线"));
    CAllEntity lying;
    // The count claims 1073741824 children with a single byte left in the record. The read must
    // fail and leave no children behind.
    EXPECT_TRUE(
        ReadFails(RecordBytes(head).Int(1 << 30).Byte(0), [&](vkl::FileStream* s) { lying.LoadFromStream(s); }));
    EXPECT_TRUE(lying.children.empty());
    CAllEntity unknown;
    // One child with the type code 77, which is not recognised. The 40 zero bytes make sure that
    // the read does not fail merely because the data ran out.
    EXPECT_TRUE(ReadFails(RecordBytes(head).Int(1).Int(77).Raw(QByteArray(40, 0)).Byte(0),
                          [&](vkl::FileStream* s) { unknown.LoadFromStream(s); }));
    EXPECT_TRUE(unknown.children.empty());
}

} // namespace
