// The spline curve: Bézier points of its outline, the open outline with a
// straight closing edge, drawing of the closed curve, insertion along the
// drawn curve, conversions and the record.
#include "PickTolerance.h"
#include "PolylineTestSupport.h"
#include "support/RecordBytes.h"

#include "entities/core/CBezierLine.h"
#include "entities/core/CCurveline.h"
#include "entities/core/EntityTypes.h"

#include "foundation/io/StreamIO.h"

#include "support/EntityContract.h"
#include "support/TempDir.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::Points;

// A hump through (−20, 0), (0, 20) and (20, 0). Its first stretch leaves
// (−20, 0) along the control polygon's first side and bulges 1.8 mm beyond
// that side halfway to (0, 20).
Points Hump()
{
    return {{-20, 0}, {0, 20}, {20, 0}};
}

// The closed hump among the entity contract's states.
[[maybe_unused]] const bool kClosedHumpSample = vkl::test::AddContractSample(vkl::TypeCurveline, "closed hump", [] {
    auto spline = std::make_unique<CCurveline>(Hump());
    spline->closed = true;
    return spline;
});

class Curveline : public vkl::test::PolylineTest {};

TEST_F(Curveline, ThreePointsGiveSevenBezierPointsThroughThem)
{
    const CCurveline spline(Hump());
    const Points bezier = spline.GetBezierPoints(dm());
    ASSERT_EQ(bezier.size(), 7u);
    // Up to the whole device pixels on the way: the control points are
    // truncated to pixels and the Bézier points rounded (one pixel: 0.265 mm).
    const double pixel = dm().WorldPerPixel();
    for (std::size_t i : {0u, 1u, 2u}) {
        EXPECT_NEAR(bezier[3 * i].x, Hump()[i].x, 2 * pixel) << i;
        EXPECT_NEAR(bezier[3 * i].y, Hump()[i].y, 2 * pixel) << i;
    }
    // The handles of the middle point: the chord between its neighbours
    // times the tension over 3, on either side, level with it.
    EXPECT_NEAR(bezier[2].x - bezier[3].x, -20.0 / 3.0, pixel);
    EXPECT_NEAR(bezier[4].x - bezier[3].x, 20.0 / 3.0, pixel);
    EXPECT_NEAR(bezier[2].y, bezier[3].y, 1e-9);
}

TEST_F(Curveline, FillWithBezierPointsGivesTheStyleToo)
{
    CCurveline spline(Hump());
    spline.SetPenColor(0x123456);
    CBezierLine target;
    spline.FillWithBezierPoints(target, dm());
    EXPECT_EQ(target.vertices.size(), 7u);
    EXPECT_EQ(target.penColor, 0x123456);
    EXPECT_EQ(target.GetType(), vkl::TypeBezierLine);
    // A closed spline gives the same points: the closing edge is straight.
    spline.closed = true;
    EXPECT_EQ(spline.GetBezierPoints(dm()).size(), 7u);
}

TEST_F(Curveline, ClosedOutlineIsTheOpenSplinePlusItsClosingEdge)
{
    CCurveline open(Hump());
    CCurveline closed(Hump());
    closed.closed = true;
    QPainterPath a;
    QPainterPath b;
    open.AddOutlineToPath(dm(), a);
    closed.AddOutlineToPath(dm(), b);
    ASSERT_EQ(a.elementCount(), 7);
    ASSERT_EQ(b.elementCount(), 8);
    for (int i = 0; i < a.elementCount(); ++i) {
        EXPECT_EQ(b.elementAt(i).type, a.elementAt(i).type) << i;
        EXPECT_EQ(QPointF(b.elementAt(i)), QPointF(a.elementAt(i))) << i;
    }
    EXPECT_EQ(b.elementAt(7).type, QPainterPath::LineToElement);
    EXPECT_EQ(QPointF(b.elementAt(7)), QPointF(a.elementAt(0)));
    // Flattened, the closed outline ends where it starts.
    const std::vector<QPoint> flat = closed.GetFlattenedOutline(dm());
    ASSERT_GE(flat.size(), 2u);
    EXPECT_EQ(flat.back(), flat.front());
    EXPECT_NE(open.GetFlattenedOutline(dm()).back(), flat.front());
}

TEST_F(Curveline, ClosedCurveIsDrawnRoundBelowTheStraightClosingEdge)
{
    // A triangle: the closing stretch from (15, −10) back to (−15, −10)
    // sags to about y = −13 in the middle when drawn.
    const Points triangle{{-15, -10}, {0, 15}, {15, -10}};
    const auto drawn = [&](bool closed) {
        vkl::test::EntityTestContext c;
        CCurveline spline(triangle);
        spline.closed = closed;
        spline.Draw(c.dm);
        QImage& image = c.Finish();
        const QPoint sag = c.Pixel(0, -13.1);
        return vkl::test::CountDifferent(image, QRect(sag.x() - 1, sag.y() - 2, 3, 5));
    };
    EXPECT_GT(drawn(true), 0);
    EXPECT_EQ(drawn(false), 0);
}

TEST_F(Curveline, GripsAreSquaresAtTheControlPointsOnly)
{
    CCurveline spline(Hump());
    spline.DrawGrips(ctx.dm);
    QImage& image = ctx.Finish();
    const QPoint vertex = ctx.Pixel(0, 20);
    EXPECT_GT(vkl::test::CountDifferent(image, QRect(vertex.x() - 1, vertex.y() - 1, 3, 3)), 0);
    const QPoint midpoint = ctx.Pixel(-10, 10);
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(midpoint.x() - 3, midpoint.y() - 3, 7, 7)));
}

TEST_F(Curveline, AddPointInsertsAfterTheControlPointBeforeTheStretch)
{
    struct Row {
        CVklPos pick;
        std::size_t index;
    };
    // Points on the curve and on the control polygon, near the ends.
    for (const Row& r : {Row{{-18.81, 1.37}, 1}, Row{{18.81, 1.37}, 2}}) {
        CCurveline spline(Hump());
        CVklPos pick = r.pick;
        ASSERT_TRUE(spline.AddPoint(dm(), pick)) << r.index;
        ASSERT_EQ(spline.vertices.size(), 4u);
        vkl::test::ExpectPoints({spline.vertices[r.index]}, {r.pick});
    }
}

TEST_F(Curveline, AddPointRefusals)
{
    CCurveline spline(Hump());
    // Within the tolerance of a control point.
    CVklPos near(0.3, 19.8);
    EXPECT_FALSE(spline.AddPoint(dm(), near));
    // On the drawn curve but 1.8 mm from the control polygon.
    CVklPos onCurve(-11.25, 11.25);
    EXPECT_FALSE(spline.HitTest(dm(), onCurve, vkl::test::kScreenPickTolerancePx));
    EXPECT_FALSE(spline.AddPoint(dm(), onCurve));
    // On the control polygon but far from the curve.
    CVklPos onPolygon(-10, 10);
    EXPECT_FALSE(spline.AddPoint(dm(), onPolygon));
    EXPECT_EQ(spline.vertices.size(), 3u);
}

TEST_F(Curveline, ConversionsKeepTheStyle)
{
    CCurveline spline(Hump());
    spline.closed = true;
    spline.SetPenStyle(3);
    const std::unique_ptr<CBreakLine> polyline = spline.ToBreakLine();
    EXPECT_EQ(polyline->GetType(), vkl::TypeBreakLine);
    EXPECT_EQ(polyline->penStyle, 3);
    vkl::test::ExpectPoints(polyline->vertices, Hump());

    CBreakLine line(Hump());
    line.SetPenColor(0xFF);
    const std::unique_ptr<CEntity> curve = line.ToCurveline();
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetType(), vkl::TypeCurveline);
    EXPECT_EQ(curve->penColor, 0xFF);
    EXPECT_EQ(curve->displayName, QStringLiteral("折线"));
    EXPECT_FALSE(dynamic_cast<const CCurveline&>(*curve).closed);
}

TEST_F(Curveline, OpenAndClosedCurvesDiffer)
{
    CCurveline spline(Hump());
    spline.closed = true;
    CCurveline open(Hump());
    EXPECT_FALSE(open.IsEqual(spline));
    EXPECT_EQ(open.displayName, QStringLiteral("样条曲线"));
}

class CurvelineRecord : public vkl::test::TempDirTest {};

TEST_F(CurvelineRecord, MarkerPolylineRecordAndClosedByte)
{
    CCurveline spline({{1, 2}, {3, 4}});
    spline.closed = true;
    const QByteArray written =
        vkl::test::WriteThroughStream(TempPath("c.bin"), [&](vkl::FileStream* s) { spline.SaveToStream(s); });
    const QByteArray expected = vkl::test::RecordBytes()
                                    .Int(-1)
                                    .Int(-1)
                                    .DefaultStyle(23, QStringLiteral("样条曲线"))
                                    .Int(2)
                                    .Double(1)
                                    .Double(2)
                                    .Double(3)
                                    .Double(4)
                                    .Raw(QByteArray(1, '\x01'));
    EXPECT_EQ(written.toHex(' '), expected.toHex(' '));

    const std::unique_ptr<CEntity> back = CreateEntityByType(vkl::TypeCurveline);
    ASSERT_NE(back, nullptr);
    vkl::test::ReadThroughStream(TempPath("r.bin"), written, [&](vkl::FileStream* s) { back->LoadFromStream(s); });
    EXPECT_TRUE(back->IsEqual(spline));
    // Written again, the record read back gives the same bytes.
    const QByteArray again =
        vkl::test::WriteThroughStream(TempPath("again.bin"), [&](vkl::FileStream* s) { back->SaveToStream(s); });
    EXPECT_EQ(again, written);
    EXPECT_TRUE(dynamic_cast<const CCurveline&>(*back).closed);
}

TEST_F(CurvelineRecord, UnmarkedRecordStartsWithTheOldStyle)
{
    const QByteArray record = vkl::test::RecordBytes()
                                  .NarrowString(QByteArray("\xC7\xFA\xCF\xDF"))
                                  .Int(23)
                                  .Int(0)
                                  .Int(0)
                                  .Int(1)
                                  .Int(1)
                                  .Int(0)
                                  .Int(0)
                                  .Int(2)
                                  .Double(5)
                                  .Double(6)
                                  .Double(7)
                                  .Double(8)
                                  .Raw(QByteArray(1, '\x01'));
    CCurveline spline;
    bool failed = true;
    vkl::test::ReadThroughStream(TempPath("r.bin"), record, [&](vkl::FileStream* s) {
        spline.LoadFromStream(s);
        failed = vkl::StreamFailed(s);
    });
    EXPECT_FALSE(failed);
    vkl::test::ExpectPoints(spline.vertices, {{5, 6}, {7, 8}});
    EXPECT_TRUE(spline.closed);
}

} // namespace
