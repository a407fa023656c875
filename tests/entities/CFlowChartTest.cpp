// The flow-chart shape: defaults and its default record, the box of the
// circle kind, the six outlines as drawn, the text cut at the outline, hits,
// drags, the record (an unknown kind kept, other markers ignored) and the
// connectors attached to the side midpoints.
#include "EntityTestContext.h"
#include "PickTolerance.h"
#include "ShapeTestSupport.h"
#include "support/RecordBytes.h"

#include "entities/annotation/CFlowChart.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/EntityTypes.h"

#include "support/TempDir.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPos;
using vkl::test::RecordBytes;

// A shape of the kind on the box from top-left (x, y), w wide and h high,
// with the default text.
CFlowChart Shape(std::int32_t kind, double x, double y, double w, double h, std::vector<QString> lines = {})
{
    TFontRec font;
    font.faceName = QStringLiteral("宋体");
    font.pointSize = 12.0f;
    return CFlowChart(CRectangle(CVklPos(x, y), CVklPos(x + w, y - h)), kind, lines, font);
}

// A connector (a polyline of type code 45) through the points.
std::unique_ptr<CBreakLine> Connector(const std::vector<CVklPos>& points)
{
    auto line = std::make_unique<CBreakLine>(points);
    line->SetType(vkl::TypeFlowLine);
    return line;
}

class FlowChart : public vkl::test::TempDirTest {
protected:
    void SetUp() override { vkl::test::SetScreenGlobals(); }
    EntityTestContext ctx{400, 300};

    bool Inked(const QImage& image, double x, double y, int radius = 1) const
    {
        const QPoint p = ctx.Pixel(x, y);
        return vkl::test::CountDifferent(image, QRect(p.x() - radius, p.y() - radius, 2 * radius + 1, 2 * radius + 1)) >
               0;
    }
};

TEST_F(FlowChart, DefaultsAndTheirRecord)
{
    const auto made = CreateEntityByType(vkl::TypeFlowChart);
    const auto* shape = dynamic_cast<const CFlowChart*>(made.get());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetType(), 44);
    EXPECT_EQ(shape->displayName, QStringLiteral("流程图"));
    EXPECT_EQ(shape->penStyle, 0);
    EXPECT_EQ(shape->fillStyle, 1);
    EXPECT_EQ(shape->GetAlignment(), 1);
    EXPECT_EQ(shape->optionValue, 1);
    EXPECT_EQ(shape->shapeKind, 0);
    EXPECT_EQ(shape->lines, std::vector<QString>{QStringLiteral("文本")});
    EXPECT_EQ(shape->font.faceName, QStringLiteral("宋体"));
    EXPECT_EQ(shape->font.pointSize, 12.0f);

    // The record: marker -1, the text's record with these defaults, the kind.
    CMText text;
    text.typeCode = 44;
    text.displayName = QStringLiteral("流程图");
    text.SetPenStyle(0);
    text.SetAlignment(1);
    text.optionValue = 1;
    const QByteArray written =
        vkl::test::WriteThroughStream(TempPath("s.bin"), [&](vkl::FileStream* s) { shape->SaveToStream(s); });
    const QByteArray textBytes =
        vkl::test::WriteThroughStream(TempPath("t.bin"), [&](vkl::FileStream* s) { text.SaveToStream(s); });
    EXPECT_EQ(written.toHex(' '), RecordBytes().Int(-1).Raw(textBytes).Int(0).Bytes().toHex(' '));
    // The text option byte stands just before the kind.
    EXPECT_EQ(written.at(written.size() - 5), 1);

    CFlowChart back;
    back.shapeKind = 3;
    back.lines.clear();
    vkl::test::ReadThroughStream(TempPath("r.bin"), written, [&](vkl::FileStream* s) { back.LoadFromStream(s); });
    // Every font read from a file has the Chinese character set.
    EXPECT_EQ(back.font.charset, 134);
    back.font.charset = shape->font.charset;
    EXPECT_TRUE(back.IsEqual(*shape));
}

TEST_F(FlowChart, BoxConstructorTakesTheCornersAndSquaresACircle)
{
    const CFlowChart box = Shape(FlowChartDiamond, 0, 20, 40, 20, {QStringLiteral("开始")});
    EXPECT_EQ(box.GetType(), 44);
    EXPECT_EQ(box.shapeKind, 2);
    EXPECT_EQ(box.lines, std::vector<QString>{QStringLiteral("开始")});
    ExpectPos(box.topLeft, 0, 20);
    ExpectPos(box.bottomRight, 40, 0);

    // A 40 × 20 box gives a 20 × 20 circle shape about the same centre.
    const CFlowChart circle = Shape(FlowChartCircle, 0, 20, 40, 20);
    ExpectPos(circle.topLeft, 10, 20);
    ExpectPos(circle.bottomRight, 30, 0);
    ExpectPos(circle.bottomLeft, 10, 0);
    ExpectPos(circle.topRight, 30, 20);
}

TEST_F(FlowChart, CloneAndComparison)
{
    CFlowChart shape = Shape(FlowChartStadium, -10, 10, 30, 10, {QStringLiteral("甲")});
    shape.SetPenColor(0x00FF00);
    const auto copy = shape.Clone();
    ASSERT_NE(dynamic_cast<CFlowChart*>(copy.get()), nullptr);
    EXPECT_EQ(copy->GetType(), 44);
    EXPECT_TRUE(copy->IsEqual(shape));
    CFlowChart other(shape);
    other.shapeKind = FlowChartEllipse;
    EXPECT_FALSE(other.IsEqual(shape));
    CFlowChart assigned;
    assigned = shape;
    EXPECT_TRUE(assigned.IsEqual(shape));
}

// Ink along each outline and none where another outline would run.
TEST_F(FlowChart, EachKindDrawsItsOutline)
{
    struct Case {
        std::int32_t kind;
        std::vector<std::pair<double, double>> inked;
        std::vector<std::pair<double, double>> blank;
    };
    // The box from (0, 20) to (50, 0) (for the stadium (0, 10) to (40, 0)).
    const Case cases[] = {
        {FlowChartRectangle, {{1, 20}, {49, 20}, {0, 10}, {50, 10}, {25, 0}}, {{25, 10}}},
        // Top edge from x = 10 to 50, bottom edge from 0 to 40.
        {FlowChartParallelogram, {{12, 20}, {48, 20}, {2, 0}, {38, 0}, {5, 10}, {45, 10}}, {{4, 20}, {46, 0}}},
        {FlowChartDiamond, {{25, 20}, {50, 10}, {25, 0}, {0, 10}, {12.5, 15}}, {{2, 19}, {48, 1}}},
        {FlowChartEllipse, {{25, 20}, {50, 10}, {0, 10}}, {{2, 19}, {48, 1}}},
        // Straight edges of 30 between half circles of radius 5.
        {FlowChartStadium, {{6, 10}, {34, 10}, {20, 0}, {0, 5}, {40, 5}}, {{0.5, 9.5}, {39.5, 0.5}}},
        {FlowChartCircle, {{25, 20}, {35, 10}, {15, 10}, {25, 0}}, {{1, 10}, {49, 10}}},
    };
    for (const Case& c : cases) {
        EntityTestContext canvas(400, 300);
        CFlowChart shape =
            c.kind == FlowChartStadium ? Shape(c.kind, 0, 10, 40, 10, {}) : Shape(c.kind, 0, 20, 50, 20, {});
        shape.Draw(canvas.dm);
        const QImage& image = canvas.Finish();
        for (const auto& [x, y] : c.inked)
            EXPECT_TRUE(Inked(image, x, y)) << c.kind << " ink at " << x << ", " << y;
        for (const auto& [x, y] : c.blank)
            EXPECT_FALSE(Inked(image, x, y)) << c.kind << " blank at " << x << ", " << y;
    }
}

TEST_F(FlowChart, TextIsCutAtTheOutlineNotAtTheBox)
{
    // Five long lines fill the box; only what lies inside the diamond shows.
    const QString longLine(30, QChar(0x5DE5)); // "工" thirty times, far wider than the box
    const std::vector<QString> text(5, longLine);
    const auto inkAround = [](const QImage& image, const QPoint& p) {
        return vkl::test::CountDifferent(image, QRect(p.x() - 4, p.y() - 4, 9, 9));
    };
    // Inside the box, in the block of lines, outside the diamond.
    const QPoint corner = ctx.Pixel(-34, 7);
    const QPoint centre = ctx.Pixel(-6, 2);
    for (const std::int32_t kind : {FlowChartRectangle, FlowChartDiamond}) {
        EntityTestContext canvas(400, 300);
        CFlowChart shape = Shape(kind, -40, 20, 80, 40, text);
        shape.SetPenStyle(5);
        shape.Draw(canvas.dm);
        const QImage& image = canvas.Finish();
        EXPECT_GT(inkAround(image, centre), 0) << kind;
        if (kind == FlowChartRectangle)
            EXPECT_GT(inkAround(image, corner), 0);
        else
            EXPECT_EQ(inkAround(image, corner), 0);
    }

    // The painter's clip is as it was: a line drawn afterwards shows in full.
    EntityTestContext after(400, 300);
    CFlowChart shape = Shape(FlowChartDiamond, -40, 20, 80, 40, text);
    shape.Draw(after.dm);
    CBreakLine line({CVklPos(-45, 18), CVklPos(45, 18)});
    line.Draw(after.dm);
    const QImage& lineImage = after.Finish();
    EXPECT_TRUE(Inked(lineImage, -44, 18));
    EXPECT_TRUE(Inked(lineImage, 44, 18));
}

TEST_F(FlowChart, AKindOutsideTheSixDrawsNothingIsHitInsideAndIsKept)
{
    CFlowChart shape = Shape(9, -20, 10, 40, 20, {QStringLiteral("文本")});
    shape.Draw(ctx.dm);
    EXPECT_TRUE(vkl::test::IsBlank(ctx.Finish(), QRect(0, 0, 400, 300)));
    EXPECT_TRUE(shape.HitTest(ctx.dm, CVklPos(5, -3), vkl::test::kScreenPickTolerancePx));
    EXPECT_FALSE(shape.HitTest(ctx.dm, CVklPos(30, 0), vkl::test::kScreenPickTolerancePx));

    shape.font.charset = 134; // as every font read from a file has it
    const QByteArray written =
        vkl::test::WriteThroughStream(TempPath("s.bin"), [&](vkl::FileStream* s) { shape.SaveToStream(s); });
    EXPECT_EQ(written.right(4), RecordBytes().Int(9).Bytes());
    const auto back = CreateEntityByType(44);
    vkl::test::ReadThroughStream(TempPath("r.bin"), written, [&](vkl::FileStream* s) { back->LoadFromStream(s); });
    EXPECT_EQ(dynamic_cast<CFlowChart&>(*back).shapeKind, 9);
    const QByteArray again =
        vkl::test::WriteThroughStream(TempPath("a.bin"), [&](vkl::FileStream* s) { back->SaveToStream(s); });
    EXPECT_EQ(again, written);
}

class FlowChartRecord : public vkl::test::RecordReadTest {};

TEST_F(FlowChartRecord, AnyOtherMarkerReadsNothingMore)
{
    for (const std::int32_t marker : {-2, 0, 5}) {
        CFlowChart shape;
        EXPECT_TRUE(ReadAll(RecordBytes().Int(marker), [&](vkl::FileStream* s) { shape.LoadFromStream(s); })) << marker;
        EXPECT_TRUE(shape.IsEqual(CFlowChart())) << marker;
    }
}

TEST_F(FlowChart, HitsByKind)
{
    const CVklPos insideBox(-8.5, 8.5); // inside every box, outside the diamond and the circle
    const CVklPos onTop(5, 10);
    const CVklPos outside(0, 14);
    for (const std::int32_t kind : {0, 1, 2, 3, 4, 5}) {
        const CFlowChart shape = Shape(kind, -20, 10, 40, 20);
        EXPECT_TRUE(shape.HitTest(ctx.dm, insideBox, vkl::test::kScreenPickTolerancePx)) << kind;
        EXPECT_FALSE(shape.HitTest(ctx.dm, outside, vkl::test::kScreenPickTolerancePx)) << kind;
    }
    // The circle kind is hit on its circle, which touches the box's top side.
    const CFlowChart circle = Shape(FlowChartCircle, -20, 10, 40, 20);
    EXPECT_TRUE(circle.HitTest(ctx.dm, CVklPos(0, 10.5), vkl::test::kScreenPickTolerancePx));
    EXPECT_TRUE(Shape(FlowChartDiamond, -20, 10, 40, 20).HitTest(ctx.dm, onTop, vkl::test::kScreenPickTolerancePx));
}

TEST_F(FlowChart, GripsAreTheCornersAndSideMidpointsOnly)
{
    CFlowChart shape = Shape(FlowChartRectangle, -20, 10, 40, 20);
    CVklPos grip;
    EXPECT_EQ(shape.GetGripAt(ctx.dm, CVklPos(-20.2, 10.1), grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, -20, 10);
    EXPECT_EQ(shape.GetGripAt(ctx.dm, CVklPos(20, 0.2), grip, vkl::test::kScreenPickTolerancePx), GripShape);
    ExpectPos(grip, 20, 0);
    // The rectangle's rotation grip is no grip of a shape, and dragging from
    // there moves the shape without turning it.
    const CVklPos rotate = shape.GetRotateGripPoint(ctx.dm);
    EXPECT_EQ(shape.GetGripAt(ctx.dm, rotate, grip, vkl::test::kScreenPickTolerancePx), GripNone);
    shape.MoveOrStretch(ctx.dm, rotate, rotate + CVklPos(10, 0), MoveGrip);
    ExpectPos(shape.topLeft, -10, 10);
    ExpectPos(shape.bottomRight, 30, -10);

    // Rotate and Mirror leave the shape as it is.
    const CFlowChart before(shape);
    shape.Rotate(CVklPos(0, 0), 1.0);
    shape.Mirror(CVklPos(0, 0), CVklPos(0, 1));
    EXPECT_TRUE(shape.IsEqual(before));
}

TEST_F(FlowChart, DragsOfTheBoxAndOfTheCircle)
{
    CFlowChart box = Shape(FlowChartParallelogram, -20, 10, 40, 20);
    box.MoveOrStretch(ctx.dm, CVklPos(20, 0), CVklPos(30, 0), MoveGrip); // right side
    ExpectPos(box.topRight, 30, 10);
    ExpectPos(box.bottomRight, 30, -10);
    box.MoveOrStretch(ctx.dm, CVklPos(0, 0), CVklPos(5, 5), MoveWhole);
    ExpectPos(box.topLeft, -15, 15);

    // A circle's rim grip changes its radius; the box stays square.
    CFlowChart circle = Shape(FlowChartCircle, -10, 10, 20, 20);
    circle.MoveOrStretch(ctx.dm, CVklPos(10, 0), CVklPos(15, 3), MoveGrip);
    ExpectPos(circle.topLeft, -15, 15);
    ExpectPos(circle.bottomRight, 15, -15);
    circle.MoveOrStretch(ctx.dm, CVklPos(0, 0), CVklPos(1, 2), MoveGrip); // the centre
    ExpectPos(circle.topLeft, -14, 17);
    EXPECT_NEAR(circle.GetWidth(), circle.GetHeight(), 1e-9);
}

TEST_F(FlowChart, ConnectorEndsOnASideMidpointAreAttached)
{
    const CFlowChart shape = Shape(FlowChartRectangle, -20, 10, 40, 20);
    CVklPos at;
    // The top midpoint is (0, 10).
    EXPECT_TRUE(shape.IsConnectedAtTop(*Connector({{0, 40}, {0, 10.00009}}), at));
    ExpectPos(at, 0, 10);
    EXPECT_FALSE(shape.IsConnectedAtTop(*Connector({{0, 40}, {0, 10.0002}}), at));
    EXPECT_TRUE(shape.IsConnectedAtLeft(*Connector({{-20, 0}, {-50, 0}}), at));
    ExpectPos(at, -20, 0);
    EXPECT_TRUE(shape.IsConnectedAtBottom(*Connector({{0, -40}, {5, -40}, {0, -10}}), at));
    EXPECT_TRUE(shape.IsConnectedAtRight(*Connector({{20, 0}, {40, 0}}), at));
    EXPECT_FALSE(shape.IsConnectedAtRight(*Connector({{20, 5}, {40, 0}}), at));

    // Only connectors count, and only with two vertices or more.
    CBreakLine plain({{0, 40}, {0, 10}});
    EXPECT_FALSE(shape.IsConnectedAtTop(plain, at));
    EXPECT_FALSE(shape.IsConnectedAtTop(*Connector({{0, 10}}), at));
}

TEST_F(FlowChart, StretchingDragsTheAttachedEndsAlong)
{
    CFlowChart shape = Shape(FlowChartRectangle, -20, 10, 40, 20);
    vkl::EntityList entities;
    entities.push_back(Connector({{0, 40}, {0, 10}}));                    // top
    entities.push_back(Connector({{60, 0}, {20, 0}}));                    // right
    entities.push_back(Connector({{0, 10}, {0, 30}, {30, 30}, {20, 0}})); // loop
    entities.push_back(Connector({{5, 40}, {5, 10}}));                    // off the midpoint
    entities.push_back(nullptr);
    entities.push_back(std::make_unique<CFlowChart>(shape));

    // The right side moves 10 to the right: the top midpoint goes to (5, 10).
    const CVklPos from(20, 0);
    const CVklPos to(30, 0);
    shape.UpdateConnectedFlowLines(entities, ctx.dm, from, to, MoveGrip);
    shape.MoveOrStretch(ctx.dm, from, to, MoveGrip);
    const auto vertices = [&](std::size_t i) { return dynamic_cast<CBreakLine&>(*entities[i]).vertices; };
    ExpectPos(vertices(0).back(), 5, 10);
    ExpectPos(vertices(0).front(), 0, 40);
    ExpectPos(vertices(1).back(), 30, 0);
    ExpectPos(vertices(2).front(), 5, 10);
    ExpectPos(vertices(2).back(), 30, 0);
    ExpectPos(vertices(3).back(), 5, 10); // not attached before the drag: left alone
    EXPECT_TRUE(entities[5]->IsEqual(Shape(FlowChartRectangle, -20, 10, 40, 20)));
    // After the move the ends are attached again.
    CVklPos at;
    EXPECT_TRUE(shape.IsConnectedAtTop(*entities[0], at));
    EXPECT_TRUE(shape.IsConnectedAtRight(*entities[1], at));

    // Moving the whole shape takes every attached end along.
    const vkl::EntityPtrList pointers{entities[0].get(), entities[1].get()};
    shape.UpdateConnectedFlowLines(pointers, ctx.dm, CVklPos(0, 0), CVklPos(0, -5), MoveWhole);
    ExpectPos(vertices(0).back(), 5, 5);
    ExpectPos(vertices(1).back(), 30, -5);
}

TEST_F(FlowChart, ACircleShapesConnectorsFollowItsOwnDrag)
{
    // Dragging the circle's right rim grows it about its centre: the top
    // midpoint rises, as the circle's own drag makes it.
    const CFlowChart circle = Shape(FlowChartCircle, -10, 10, 20, 20);
    vkl::EntityList entities;
    entities.push_back(Connector({{0, 40}, {0, 10}}));
    circle.UpdateConnectedFlowLines(entities, ctx.dm, CVklPos(10, 0), CVklPos(15, 0), MoveGrip);
    ExpectPos(dynamic_cast<CBreakLine&>(*entities[0]).vertices.back(), 0, 15);
}

} // namespace
