// The flow-chart connector: defaults, copies, drawing as a polyline with an
// unfilled head, its grips, the end drags that keep the end segments on
// their axis, the segment drag, refused point editing, the record under its
// own code, and the ends that a flow-chart shape drags along.
#include "EntityTestContext.h"
#include "PixelProbes.h"
#include "ShapeTestSupport.h"
#include "support/RecordBytes.h"

#include "entities/annotation/CFlowChart.h"
#include "entities/annotation/CFlowLine.h"
#include "entities/core/EntityListIO.h"
#include "entities/core/EntityTypes.h"

#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPos;

void ExpectVertices(const CFlowLine& line, const std::vector<CVklPos>& expected)
{
    ASSERT_EQ(line.vertices.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ExpectPos(line.vertices[i], expected[i].x, expected[i].y);
}

// The connector of the drag examples: right, down, right.
CFlowLine Staircase()
{
    return CFlowLine({CVklPos(0, 0), CVklPos(10, 0), CVklPos(10, -20), CVklPos(30, -20)});
}

TEST(CFlowLine, DefaultsAreASingleLineArrowWithAnOpenClosedHead)
{
    const auto made = CreateEntityByType(vkl::TypeFlowLine);
    const auto* line = dynamic_cast<const CFlowLine*>(made.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetType(), 45);
    EXPECT_EQ(line->displayName, QStringLiteral("连接线"));
    EXPECT_EQ(line->fillStyle, vkl::FillStyleNone);
    EXPECT_EQ(line->fillColor, 0xFFFFFF);
    EXPECT_EQ(line->spacing, 1.5);
    EXPECT_FALSE(line->startCap || line->endCap || line->closed);
    EXPECT_EQ(line->arrowPosition, CArrowDBLine::ArrowAtEnd);
    EXPECT_EQ(line->arrowAngle, 35.0);
    EXPECT_EQ(line->arrowLength, 2.5);
    EXPECT_TRUE(line->arrowClosed && line->arrowFilled && line->singleLine);
    EXPECT_TRUE(line->segmentLabels.empty());

    CFlowLine built = Staircase();
    built.segmentLabels[1] = {CMText()};
    const auto copy = built.Clone();
    ASSERT_NE(dynamic_cast<CFlowLine*>(copy.get()), nullptr);
    EXPECT_EQ(copy->GetType(), 45);
    EXPECT_TRUE(copy->IsEqual(built));
    // A wide arrow with the same vertices is another kind.
    CArrowDBLine arrow(built.vertices);
    EXPECT_FALSE(arrow.IsEqual(built));
    CFlowLine assigned;
    assigned = built;
    EXPECT_TRUE(assigned.IsEqual(built));
}

TEST(CFlowLine, IsDrawnAsOnePolylineWithAnUnfilledHeadAtItsEnd)
{
    EntityTestContext ctx(400, 400, 0.125);
    // An eighth of a world unit per device millimetre: 30 pixels a unit.
    CFlowLine line({CVklPos(-5, 0), CVklPos(5, 0)});
    line.SetPenWidth(1.0f);
    line.Draw(ctx.dm);
    ctx.Finish();
    const auto ink = [&](double x, double y) { return vkl::test::InkNear(ctx, x, y) > 0; };
    // One line along the middle (no band edges 0.75 off it).
    EXPECT_TRUE(ink(0, 0));
    EXPECT_FALSE(ink(0, 0.75));
    EXPECT_FALSE(ink(0, -0.75));
    // The head: 2.5 deep with a half-opening of 17.5°, its base closed.
    const double half = 2.5 * std::tan(17.5 * Pi / 180);
    EXPECT_TRUE(ink(5 - 2.5, half * 0.9));
    EXPECT_TRUE(ink(5 - 2.5, -half * 0.9));
    EXPECT_TRUE(ink(5 - 1.25, half * 0.5));
    // Not filled: inside the head, off its sides and the line, it is white.
    const QPoint inside = ctx.Pixel(5 - 1.6, half * 0.3);
    EXPECT_EQ(vkl::test::PixelRgb(ctx.image, inside.x(), inside.y()), 0xFFFFFFu);
}

TEST(CFlowLine, GripsAreSquaresAtVerticesAndMidpoints)
{
    EntityTestContext ctx(400, 400, 0.25);
    CFlowLine line({CVklPos(-8, 0), CVklPos(8, 0), CVklPos(8, 8)});
    line.DrawGrips(ctx.dm);
    ctx.Finish();
    // Grips are green squares.
    const auto green = [&](double x, double y) {
        const QPoint p = ctx.Pixel(x, y);
        const QRgb c = vkl::test::PixelRgb(ctx.image, p.x(), p.y());
        return qGreen(c) > 200 && qRed(c) < 80 && qBlue(c) < 80;
    };
    for (const CVklPos& p : {CVklPos(-8, 0), CVklPos(0, 0), CVklPos(8, 0), CVklPos(8, 4), CVklPos(8, 8)})
        EXPECT_TRUE(green(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_FALSE(green(-4, 0));
}

TEST(CFlowLine, DraggingAnEndKeepsItsSegmentOnItsAxis)
{
    EntityTestContext ctx(400, 400, 1.0);
    struct Case {
        const char* what;
        CVklPos from;
        CVklPos to;
        std::vector<CVklPos> result;
    };
    const Case cases[] = {
        {"first vertex", {0, 0}, {0, 5}, {{0, 5}, {10, 5}, {10, -20}, {30, -20}}},
        {"last vertex", {30, -20}, {30, -25}, {{0, 0}, {10, 0}, {10, -25}, {30, -25}}},
        {"middle segment by its midpoint", {10, -10}, {15, -12}, {{0, 0}, {15, 0}, {15, -20}, {30, -20}}},
        {"an inner vertex does not move", {10, 0}, {12, 3}, {{0, 0}, {10, 0}, {10, -20}, {30, -20}}},
        {"away from everything", {50, 50}, {60, 60}, {{0, 0}, {10, 0}, {10, -20}, {30, -20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFlowLine line = Staircase();
        line.MoveOrStretch(ctx.dm, c.from, c.to, MoveGrip);
        ExpectVertices(line, c.result);
    }

    // A vertical first segment passes the x on; a slanted one moves its end
    // alone.
    CFlowLine vertical({CVklPos(0, 0), CVklPos(0, -10), CVklPos(20, -10)});
    vertical.MoveOrStretch(ctx.dm, CVklPos(0, 0), CVklPos(4, 2), MoveGrip);
    ExpectVertices(vertical, {{4, 2}, {4, -10}, {20, -10}});
    CFlowLine slanted({CVklPos(0, 0), CVklPos(10, 10), CVklPos(20, 10)});
    slanted.MoveOrStretch(ctx.dm, CVklPos(0, 0), CVklPos(-3, 1), MoveGrip);
    ExpectVertices(slanted, {{-3, 1}, {10, 10}, {20, 10}});
    // A segment a hair below horizontal (its direction just short of a full
    // turn) counts as horizontal.
    CFlowLine nearly({CVklPos(0, 0), CVklPos(10, -1e-9), CVklPos(10, -20)});
    nearly.MoveOrStretch(ctx.dm, CVklPos(0, 0), CVklPos(0, 3), MoveGrip);
    ExpectVertices(nearly, {{0, 3}, {10, 3}, {10, -20}});
}

TEST(CFlowLine, TwoVertexEndsMoveFreelyAndTheWholeMovesTogether)
{
    EntityTestContext ctx(400, 400, 1.0);
    CFlowLine line({CVklPos(0, 0), CVklPos(10, 0)});
    line.MoveOrStretch(ctx.dm, CVklPos(10, 0), CVklPos(14, 6), MoveGrip);
    ExpectVertices(line, {{0, 0}, {14, 6}});

    CFlowLine whole = Staircase();
    whole.segmentLabels[0] = {CMText()};
    whole.MoveOrStretch(ctx.dm, CVklPos(5, 5), CVklPos(6, 3), MoveWhole);
    ExpectVertices(whole, {{1, -2}, {11, -2}, {11, -22}, {31, -22}});
}

TEST(CFlowLine, PointEditingLeavesTheConnectorAsItIs)
{
    EntityTestContext ctx(400, 400, 1.0);
    CFlowLine line = Staircase();
    CVklPos onSegment(5, 0);
    EXPECT_FALSE(line.AddPoint(ctx.dm, onSegment));
    line.DeletePoint(ctx.dm, CVklPos(10, 0));
    EXPECT_TRUE(line.IsEqual(Staircase()));
}

class FlowLineRecord : public vkl::test::RecordReadTest {};

TEST_F(FlowLineRecord, TheRecordIsTheWideArrowsUnderItsOwnCode)
{
    CFlowLine line = Staircase();
    CMText label;
    label.SetText(QStringLiteral("是"));
    label.font.charset = 134;
    line.segmentLabels[2] = {label};
    const QByteArray bytes = Written([&](vkl::FileStream* s) { line.SaveToStream(s); });
    // The wide arrow's marker, then the double line's with the style of code
    // 45: byte for byte the record of a wide arrow in the same state.
    EXPECT_EQ(bytes.left(8), vkl::test::RecordBytes().Int(-2).Int(-2).Bytes());
    CArrowDBLine sameState(line);
    sameState.typeCode = vkl::TypeFlowLine;
    const QByteArray arrowBytes = Written([&](vkl::FileStream* s) { sameState.SaveToStream(s); });
    EXPECT_EQ(bytes.toHex(' '), arrowBytes.toHex(' '));
    vkl::EntityList list;
    list.push_back(line.Clone());
    const QByteArray listBytes = Written([&](vkl::FileStream* s) { vkl::WriteEntityList(s, list); });
    EXPECT_EQ(listBytes.mid(4, 4), vkl::test::RecordBytes().Int(45).Bytes());
    vkl::EntityList read;
    EXPECT_TRUE(ReadAll(listBytes, [&](vkl::FileStream* s) { EXPECT_TRUE(vkl::ReadEntityList(s, read)); }));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_NE(dynamic_cast<CFlowLine*>(read[0].get()), nullptr);
    EXPECT_TRUE(read[0]->IsEqual(line));
}

TEST(CFlowLine, AShapeDragsAnAttachedEndAndTheRightAngleHolds)
{
    EntityTestContext ctx(400, 400, 1.0);
    // A 20 × 10 shape whose right side's midpoint is (20, 5); one connector
    // leaves it horizontally, one vertically.
    CFlowChart shape(CRectangle(CVklPos(0, 10), CVklPos(20, 0)), FlowChartRectangle, {QStringLiteral("开始")},
                     TFontRec());
    vkl::EntityList entities;
    entities.push_back(std::make_unique<CFlowLine>(
        std::vector<CVklPos>{CVklPos(20, 5), CVklPos(30, 5), CVklPos(30, -10), CVklPos(40, -10)}));
    entities.push_back(std::make_unique<CFlowLine>(
        std::vector<CVklPos>{CVklPos(20, 5), CVklPos(20, 20), CVklPos(40, 20), CVklPos(40, 30)}));
    CVklPos attached;
    ASSERT_TRUE(shape.IsConnectedAtRight(*entities[0], attached));
    ExpectPos(attached, 20, 5);

    // The right side is stretched 10 to the right, as the move tool does it.
    const CVklPos from(20, 5);
    const CVklPos to(30, 5);
    shape.UpdateConnectedFlowLines(entities, ctx.dm, from, to, MoveGrip);
    shape.MoveOrStretch(ctx.dm, from, to, MoveGrip);
    ExpectPos((shape.topRight + shape.bottomRight) * 0.5, 30, 5);

    const auto& horizontal = dynamic_cast<const CFlowLine&>(*entities[0]);
    ExpectVertices(horizontal, {{30, 5}, {30, 5}, {30, -10}, {40, -10}});
    const auto& vertical = dynamic_cast<const CFlowLine&>(*entities[1]);
    ExpectVertices(vertical, {{30, 5}, {30, 20}, {40, 20}, {40, 30}});
    EXPECT_TRUE(shape.IsConnectedAtRight(vertical, attached));
}

} // namespace
