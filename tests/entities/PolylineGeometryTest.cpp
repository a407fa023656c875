// The free segment tests of the polyline family against the line entity's
// own answers, and the flattening of curved outline paths.
#include "PickTolerance.h"
#include "PolylineTestSupport.h"

#include "entities/core/CLine.h"
#include "entities/core/PolylineGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class PolylineGeometry : public vkl::test::PolylineTest {};

TEST_F(PolylineGeometry, SegmentHitTestAnswersAsTheLineDoes)
{
    const CVklPos ends[][2] = {{{0, 0}, {10, 0}}, {{0, 0}, {7, 7}}, {{3, -2}, {3, 9}}, {{2, 2}, {2, 2}}};
    for (const auto& seg : ends) {
        const CLine line(seg[0], seg[1]);
        for (double x = -2; x <= 12; x += 0.37) {
            for (double y = -3; y <= 10; y += 0.41) {
                const CVklPos p(x, y);
                EXPECT_EQ(vkl::SegmentHitTest(seg[0], seg[1], dm(), p, vkl::test::kScreenPickTolerancePx),
                          line.HitTest(dm(), p, vkl::test::kScreenPickTolerancePx))
                    << seg[0].x << "," << seg[0].y << " " << seg[1].x << "," << seg[1].y << " at " << x << "," << y;
                CVklPos mid1;
                CVklPos mid2;
                EXPECT_EQ(vkl::SegmentMidpointNear(seg[0], seg[1], dm(), p, vkl::test::kScreenPickTolerancePx, mid1),
                          line.GetMidpointAt(dm(), p, mid2, vkl::test::kScreenPickTolerancePx));
            }
        }
    }
}

// Distance from p to the cubic, by dense sampling.
double DistanceToCubic(const QPointF& p, const QPointF c[4])
{
    double best = 1e300;
    for (int i = 0; i <= 4000; ++i) {
        const double t = i / 4000.0;
        const double u = 1 - t;
        const QPointF q = c[0] * (u * u * u) + c[1] * (3 * u * u * t) + c[2] * (3 * u * t * t) + c[3] * (t * t * t);
        best = std::min(best, std::hypot(q.x() - p.x(), q.y() - p.y()));
    }
    return best;
}

TEST_F(PolylineGeometry, CurvesFlattenWithinTheFlatness)
{
    const QPointF c[4] = {{0, 0}, {300, 0}, {300, 300}, {0, 300}};
    QPainterPath path;
    path.moveTo(c[0]);
    path.cubicTo(c[1], c[2], c[3]);
    path.lineTo(-50, 300);
    const std::vector<QPoint> flat = vkl::FlattenPathToPoints(path, 0.25);
    ASSERT_GT(flat.size(), 20u);
    EXPECT_LT(flat.size(), 2000u);
    EXPECT_EQ(flat.front(), QPoint(0, 0));
    EXPECT_EQ(flat[flat.size() - 2], QPoint(0, 300));
    EXPECT_EQ(flat.back(), QPoint(-50, 300));
    // Every point lies on the curve up to the rounding to whole pixels.
    for (std::size_t i = 0; i + 1 < flat.size(); ++i)
        EXPECT_LT(DistanceToCubic(QPointF(flat[i]), c), 0.75) << i;
    // Chords never stray from the curve by much more than the flatness: the
    // midpoint of each piece is checked.
    for (std::size_t i = 0; i + 2 < flat.size(); ++i)
        EXPECT_LT(DistanceToCubic((QPointF(flat[i]) + QPointF(flat[i + 1])) * 0.5, c), 1.0) << i;
}

TEST_F(PolylineGeometry, StraightPathsKeepTheirPoints)
{
    QPainterPath path;
    path.moveTo(1.4, 2.6);
    path.lineTo(10, 20);
    path.moveTo(5, 5);
    path.lineTo(6, 7);
    const std::vector<QPoint> flat = vkl::FlattenPathToPoints(path, 1.0);
    EXPECT_EQ(flat, (std::vector<QPoint>{{1, 3}, {10, 20}, {5, 5}, {6, 7}}));
}

} // namespace
