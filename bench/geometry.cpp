// The entity geometry against the direct formula on the same data: the hit
// test, the nearest point and the crossing with a line of a line, a turned
// rectangle, a circle and a polyline of 100 vertices.
//
// Each question is timed three ways where they differ:
//   Entity  the entity's own operation, through the virtual call;
//   Kept    the value-geometry function the entity delegates to, called
//           directly (for the line family the slope-form foot and crossing,
//           which the entities keep so that stored points do not move);
//   Direct  the textbook formula written out in the benchmark.
// The hit-test points lie within the pick tolerance of the shapes (the
// polyline's near its far end, so that every segment is scanned).
#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CRectangle.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Crossings.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/geometry/ShapeQueries.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// The screen context of the program at 96 dpi and scale 1.
struct Context {
    CVklDrawMode dm;
    double tolerance; // world mm
    Context()
    {
        // Sets the program's global resolution, and does so before WorldPerPixel is asked, so that
        // the tolerance is worked out with the 96 dpi in place.
        ScreenDpiX = 96.0;
        tolerance = vkl::kReferencePickTolerancePx * dm.WorldPerPixel();
    }
};

const Context& Ctx()
{
    // Built on the first call. The loops of both the entity and the direct hit tests go through
    // this function, so its small cost falls on both sides.
    static const Context context;
    return context;
}

// ---- The direct formulas ----

bool DirectSegmentHit(const TPos2D& a, const TPos2D& b, const TPos2D& p, double t)
{
    // The bounding box grown by t comes first. It rejects most far points cheaply, and it also
    // bounds the segment: the distance test below knows only the endless line and would accept
    // points far beyond the ends.
    if (!(std::min(a.x, b.x) - t < p.x && p.x < std::max(a.x, b.x) + t && std::min(a.y, b.y) - t < p.y &&
          p.y < std::max(a.y, b.y) + t))
        return false;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // The cross product is the distance times the length, so multiplying t by the length saves a
    // division. For (0, 0) to (100, 37) and the point (40, 15.2) it is 1520 - 1480 = 40, over a
    // length of 106.6 a distance of 0.375. A segment of no length compares 0 < 0 and is no hit.
    return std::fabs(dx * (p.y - a.y) - dy * (p.x - a.x)) < t * std::sqrt(dx * dx + dy * dy);
}

TPos2D DirectFoot(const TPos2D& a, const TPos2D& b, const TPos2D& p)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // The position of the foot along a to b, 0 at a and 1 at b. It is not clamped, so the foot can
    // lie beyond the ends, and the two points have to differ because the squared length is the
    // divisor. With the line and its probe, k = 4562.4 / 11369 = 0.4013 and the foot is (40.13,
    // 14.85).
    const double k = (dx * (p.x - a.x) + dy * (p.y - a.y)) / (dx * dx + dy * dy);
    return {a.x + dx * k, a.y + dy * k};
}

// The crossing of two unbounded lines by Cramer's rule; false when parallel.
bool DirectCrossing(const TPos2D& a1, const TPos2D& a2, const TPos2D& b1, const TPos2D& b2, TPos2D& out)
{
    const double rx = a2.x - a1.x, ry = a2.y - a1.y;
    const double sx = b2.x - b1.x, sy = b2.y - b1.y;
    // The cross product of the two directions. Only an exact zero counts as parallel; nearly
    // parallel lines give a crossing far away. On false, out keeps its old value.
    const double d = rx * sy - ry * sx;
    if (d == 0.0)
        return false;
    // The position along the first line. For TheLine and Cutter, d = 100 * 80 - 37 * 15 = 7445 and
    // t = (30 * 80 + 20 * 15) / 7445 = 0.3627, which gives the point (36.27, 13.42).
    const double t = ((b1.x - a1.x) * sy - (b1.y - a1.y) * sx) / d;
    out = {a1.x + rx * t, a1.y + ry * t};
    return true;
}

// The first hit segment's foot, as a pick of a chain does it.
bool DirectChainNearest(const std::vector<TPos2D>& v, bool closed, const TPos2D& p, double t, TPos2D& out)
{
    const std::size_t n = v.size();
    // A closed chain has one segment more, from the last vertex back to the first. An open one
    // needs at least one vertex, as n - 1 is unsigned and would wrap at zero.
    const std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const TPos2D& a = v[i];
        // The remainder matters only for the closing segment: with four corners, i = 3 takes
        // corner 0 as its end.
        const TPos2D& b = v[(i + 1) % n];
        // The first segment in reach wins, not the nearest of all, so close to a corner the order
        // of the vertices decides.
        if (DirectSegmentHit(a, b, p, t)) {
            out = DirectFoot(a, b, p);
            return true;
        }
    }
    return false;
}

bool DirectChainHit(const std::vector<TPos2D>& v, bool closed, const TPos2D& p, double t)
{
    // The foot is thrown away, but it is still a result of the call, so the hit time may include
    // working out one foot.
    TPos2D unused;
    return DirectChainNearest(v, closed, p, t, unused);
}

int DirectChainCrossings(const std::vector<TPos2D>& v, bool closed, const TPos2D& l1, const TPos2D& l2,
                         std::vector<TPos2D>& out)
{
    // Clearing keeps the capacity, so after the caller's reserve the timed loop does not allocate.
    out.clear();
    const std::size_t n = v.size();
    const std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        TPos2D x;
        // Both lines count as unbounded, so crossings beyond the ends of a segment are collected
        // too. A rectangle gives four points unless the cutting line is parallel to one of its
        // sides.
        if (DirectCrossing(v[i], v[(i + 1) % n], l1, l2, x))
            out.push_back(x);
    }
    return static_cast<int>(out.size());
}

// ---- The data ----

const CLine& TheLine()
{
    static const CLine line(CVklPos(0, 0), CVklPos(100, 37));
    return line;
}
// 0.375 mm from the line, and about 43 and 64 mm from its ends, so the hit comes from the segment
// and not from an end point.
const CVklPos LineProbe(40.0, 15.2);
// Crosses TheLine at (36.27, 13.42), which lies within both segments, so bounded and unbounded
// formulas both have a point to find.
const CLine Cutter(CVklPos(30, -20), CVklPos(45, 60));

const CRectangle& TheRectangle()
{
    static const CRectangle box(CVklPos(10, 5), 60.0, 30.0, 0.4);
    return box;
}
// Near the bottom side (the third of the outline), so that two sides are
// tried first.
const CVklPos& RectangleProbe()
{
    static const CVklPos p = [] {
        const CRectangle& box = TheRectangle();
        // Taken from the rectangle's own corners, so the probe follows the shape if its size or
        // turn is changed. The offset (0.3, -0.4) is 0.5 mm long, so the point is at most that far
        // from the side.
        const CVklPos mid = (box.bottomRight + box.bottomLeft) * 0.5;
        return CVklPos(mid.x + 0.3, mid.y - 0.4);
    }();
    return p;
}
std::vector<TPos2D> RectangleCorners()
{
    const CRectangle& box = TheRectangle();
    // The order is that of the outline. DirectChainNearest tries segment 2, bottom right to bottom
    // left, as the third one, which is the side the probe lies by.
    return {box.topLeft, box.topRight, box.bottomRight, box.bottomLeft};
}

const CCircle& TheCircle()
{
    static const CCircle circle(CVklPos(3, 4), 25.0);
    return circle;
}
// (0.6, 0.8) is a unit vector, so the first part is the point (18, 24) on the circle. The added
// (0.3, 0.2) moves it outwards by about 0.6 * 0.3 + 0.8 * 0.2 = 0.34 mm.
const CVklPos CircleProbe(3 + 25 * 0.6 + 0.3, 4 + 25 * 0.8 + 0.2);

// A zigzag of 100 vertices 1 mm apart along x, 10 mm high; the probe lies by
// the last segment.
const CBreakLine& ThePolyline()
{
    static const CBreakLine polyline = [] {
        std::vector<CVklPos> points;
        // Even vertices lie at y = 0 and odd ones at y = 10, so the last segment runs from (98, 0)
        // to (99, 10).
        for (int i = 0; i < 100; ++i)
            points.emplace_back(static_cast<double>(i), (i % 2) * 10.0);
        return CBreakLine(points);
    }();
    return polyline;
}
// The last segment is at y = 5 for x = 98.5, so the probe is 0.2 above it, only about 0.02 mm away
// at right angles because the segment is so steep.
const CVklPos PolylineProbe(98.5, 5.2);
std::vector<TPos2D> PolylinePoints()
{
    // Returns a copy. The benchmarks take it before their loop, so the copying is not timed.
    return {ThePolyline().vertices.begin(), ThePolyline().vertices.end()};
}
// Stays between y = 4 and y = 6 over the whole zigzag, so it really cuts all 99 segments, which
// run between 0 and 10.
const CLine PolylineCutter(CVklPos(-5, 4), CVklPos(105, 6));

// ---- Line ----

void BM_Line_Hit_Entity(benchmark::State& state)
{
    // Held as the base type, so that the call goes through CEntity as it does for code that does
    // not know the kind of entity.
    const CEntity& e = TheLine();
    for (auto _ : state)
        benchmark::DoNotOptimize(e.HitTest(Ctx().dm, LineProbe, vkl::kReferencePickTolerancePx));
}
void BM_Line_Hit_Direct(benchmark::State& state)
{
    const CLine& l = TheLine();
    for (auto _ : state) {
        // The end points are tested before the segment. With this probe both of those tests fail,
        // so all three parts are evaluated and timed.
        benchmark::DoNotOptimize(PointDistance(l.startPoint, LineProbe) < Ctx().tolerance ||
                                 PointDistance(l.endPoint, LineProbe) < Ctx().tolerance ||
                                 DirectSegmentHit(l.startPoint, l.endPoint, LineProbe, Ctx().tolerance));
    }
}
void BM_Line_Nearest_Entity(benchmark::State& state)
{
    const CEntity& e = TheLine();
    CVklPos out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.NearestPoint(Ctx().dm, LineProbe, out));
        // The result goes out through a reference. The clobber makes the compiler treat memory as
        // read, so the writes to out cannot be dropped.
        benchmark::ClobberMemory();
    }
}
void BM_Line_Nearest_Kept(benchmark::State& state)
{
    const CLine& l = TheLine();
    for (auto _ : state)
        benchmark::DoNotOptimize(vkl::SlopeFormFoot(l.GetSegment(), LineProbe));
}
void BM_Line_Nearest_Direct(benchmark::State& state)
{
    const CLine& l = TheLine();
    for (auto _ : state)
        benchmark::DoNotOptimize(DirectFoot(l.startPoint, l.endPoint, LineProbe));
}
void BM_Line_Cross_Entity(benchmark::State& state)
{
    const CEntity& e = TheLine();
    std::vector<CVklPos> points;
    points.reserve(4);
    for (auto _ : state) {
        // Every iteration starts from an empty list, while the capacity reserved above stays, so
        // growth of the vector is not measured.
        points.clear();
        e.IntersectionsWith(Cutter, points);
        benchmark::DoNotOptimize(points.data());
    }
}
void BM_Line_Cross_Kept(benchmark::State& state)
{
    const CLine& l = TheLine();
    for (auto _ : state)
        benchmark::DoNotOptimize(vkl::SlopeFormCrossing(l.GetSegment(), Cutter.GetSegment()));
}
void BM_Line_Cross_Direct(benchmark::State& state)
{
    const CLine& l = TheLine();
    TPos2D x;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DirectCrossing(l.startPoint, l.endPoint, Cutter.startPoint, Cutter.endPoint, x));
        benchmark::ClobberMemory();
    }
}

// ---- Rectangle ----

void BM_Rectangle_Hit_Entity(benchmark::State& state)
{
    const CEntity& e = TheRectangle();
    for (auto _ : state)
        benchmark::DoNotOptimize(e.HitTest(Ctx().dm, RectangleProbe(), vkl::kReferencePickTolerancePx));
}
void BM_Rectangle_Hit_Direct(benchmark::State& state)
{
    // Copied once outside the loop, so only the scan over the four corners is timed and not the
    // making of the vector.
    const std::vector<TPos2D> corners = RectangleCorners();
    for (auto _ : state)
        benchmark::DoNotOptimize(DirectChainHit(corners, true, RectangleProbe(), Ctx().tolerance));
}
void BM_Rectangle_Nearest_Entity(benchmark::State& state)
{
    const CEntity& e = TheRectangle();
    CVklPos out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.NearestPoint(Ctx().dm, RectangleProbe(), out));
        benchmark::ClobberMemory();
    }
}
void BM_Rectangle_Nearest_Direct(benchmark::State& state)
{
    const std::vector<TPos2D> corners = RectangleCorners();
    TPos2D out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DirectChainNearest(corners, true, RectangleProbe(), Ctx().tolerance, out));
        benchmark::ClobberMemory();
    }
}
void BM_Rectangle_Cross_Entity(benchmark::State& state)
{
    const CEntity& e = TheRectangle();
    std::vector<CVklPos> points;
    points.reserve(8);
    for (auto _ : state) {
        points.clear();
        e.IntersectionsWith(Cutter, points);
        benchmark::DoNotOptimize(points.data());
    }
}
void BM_Rectangle_Cross_Direct(benchmark::State& state)
{
    const std::vector<TPos2D> corners = RectangleCorners();
    std::vector<TPos2D> points;
    points.reserve(8);
    // No clear is needed here, as DirectChainCrossings empties the list itself.
    for (auto _ : state)
        benchmark::DoNotOptimize(DirectChainCrossings(corners, true, Cutter.startPoint, Cutter.endPoint, points));
}

// ---- Circle ----

void BM_Circle_Hit_Entity(benchmark::State& state)
{
    const CEntity& e = TheCircle();
    for (auto _ : state)
        benchmark::DoNotOptimize(e.HitTest(Ctx().dm, CircleProbe, vkl::kReferencePickTolerancePx));
}
void BM_Circle_Hit_Direct(benchmark::State& state)
{
    const CCircle& c = TheCircle();
    for (auto _ : state) {
        const double d = std::hypot(CircleProbe.x - c.centre.x, CircleProbe.y - c.centre.y);
        // A point near the centre counts as a hit as well as one near the outline. The probe lies
        // by the outline, so the first test decides and the second is not reached.
        benchmark::DoNotOptimize(std::fabs(d - c.radius) <= Ctx().tolerance || d < Ctx().tolerance);
    }
}
void BM_Circle_Nearest_Entity(benchmark::State& state)
{
    const CEntity& e = TheCircle();
    CVklPos out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.NearestPoint(Ctx().dm, CircleProbe, out));
        benchmark::ClobberMemory();
    }
}
void BM_Circle_Nearest_Kept(benchmark::State& state)
{
    const CCircle& c = TheCircle();
    for (auto _ : state)
        benchmark::DoNotOptimize(vkl::RadialPoint({c.centre, c.radius}, CircleProbe));
}
void BM_Circle_Nearest_Direct(benchmark::State& state)
{
    const CCircle& c = TheCircle();
    for (auto _ : state) {
        const double dx = CircleProbe.x - c.centre.x;
        const double dy = CircleProbe.y - c.centre.y;
        // Scales the vector from the centre to the probe to the length of the radius: 25 / 25.34 =
        // 0.9866 gives about (18.09, 23.93). The centre itself has no direction and would divide
        // by zero.
        const double k = c.radius / std::hypot(dx, dy);
        benchmark::DoNotOptimize(TPos2D(c.centre.x + dx * k, c.centre.y + dy * k));
    }
}
void BM_Circle_Cross_Entity(benchmark::State& state)
{
    const CEntity& e = TheCircle();
    std::vector<CVklPos> points;
    points.reserve(4);
    for (auto _ : state) {
        points.clear();
        e.IntersectionsWith(Cutter, points);
        benchmark::DoNotOptimize(points.data());
    }
}
void BM_Circle_Cross_Kept(benchmark::State& state)
{
    const CCircle& c = TheCircle();
    for (auto _ : state)
        benchmark::DoNotOptimize(vkl::CircleLineCrossings({c.centre, c.radius}, Cutter.GetSegment()));
}
void BM_Circle_Cross_Direct(benchmark::State& state)
{
    const CCircle& c = TheCircle();
    for (auto _ : state) {
        // The chord of the line through the circle: foot ± half chord.
        const TPos2D foot = DirectFoot(Cutter.startPoint, Cutter.endPoint, c.centre);
        const double dx = Cutter.endPoint.x - Cutter.startPoint.x;
        const double dy = Cutter.endPoint.y - Cutter.startPoint.y;
        const double length = std::hypot(dx, dy);
        const double d = std::hypot(foot.x - c.centre.x, foot.y - c.centre.y);
        const double h = std::sqrt(c.radius * c.radius - d * d) / length;
        const std::array<TPos2D, 2> points{TPos2D(foot.x + dx * h, foot.y + dy * h),
                                           TPos2D(foot.x - dx * h, foot.y - dy * h)};
        benchmark::DoNotOptimize(points);
    }
}

// ---- Polyline of 100 vertices ----

void BM_Polyline100_Hit_Entity(benchmark::State& state)
{
    const CEntity& e = ThePolyline();
    for (auto _ : state)
        benchmark::DoNotOptimize(e.HitTest(Ctx().dm, PolylineProbe, vkl::kReferencePickTolerancePx));
}
void BM_Polyline100_Hit_Direct(benchmark::State& state)
{
    const std::vector<TPos2D> points = PolylinePoints();
    // An open chain: 99 segments, with the hit on the last, so the time is that of a full scan.
    for (auto _ : state)
        benchmark::DoNotOptimize(DirectChainHit(points, false, PolylineProbe, Ctx().tolerance));
}
void BM_Polyline100_Nearest_Entity(benchmark::State& state)
{
    const CEntity& e = ThePolyline();
    CVklPos out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.NearestPoint(Ctx().dm, PolylineProbe, out));
        benchmark::ClobberMemory();
    }
}
void BM_Polyline100_Nearest_Direct(benchmark::State& state)
{
    const std::vector<TPos2D> points = PolylinePoints();
    TPos2D out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DirectChainNearest(points, false, PolylineProbe, Ctx().tolerance, out));
        benchmark::ClobberMemory();
    }
}
void BM_Polyline100_Cross_Entity(benchmark::State& state)
{
    const CEntity& e = ThePolyline();
    std::vector<CVklPos> points;
    points.reserve(128);
    for (auto _ : state) {
        points.clear();
        e.IntersectionsWith(PolylineCutter, points);
        benchmark::DoNotOptimize(points.data());
    }
}
void BM_Polyline100_Cross_Direct(benchmark::State& state)
{
    const std::vector<TPos2D> vertices = PolylinePoints();
    std::vector<TPos2D> points;
    // Room for the 99 crossings of this chain, so the vector does not grow inside the loop.
    points.reserve(128);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            DirectChainCrossings(vertices, false, PolylineCutter.startPoint, PolylineCutter.endPoint, points));
    }
}

// Registered by shape and question, so the ways of answering one question stand next to each other
// in the report. Not every question has a Kept variant; the rectangle and the polyline have none.
BENCHMARK(BM_Line_Hit_Entity);
BENCHMARK(BM_Line_Hit_Direct);
BENCHMARK(BM_Line_Nearest_Entity);
BENCHMARK(BM_Line_Nearest_Kept);
BENCHMARK(BM_Line_Nearest_Direct);
BENCHMARK(BM_Line_Cross_Entity);
BENCHMARK(BM_Line_Cross_Kept);
BENCHMARK(BM_Line_Cross_Direct);
BENCHMARK(BM_Rectangle_Hit_Entity);
BENCHMARK(BM_Rectangle_Hit_Direct);
BENCHMARK(BM_Rectangle_Nearest_Entity);
BENCHMARK(BM_Rectangle_Nearest_Direct);
BENCHMARK(BM_Rectangle_Cross_Entity);
BENCHMARK(BM_Rectangle_Cross_Direct);
BENCHMARK(BM_Circle_Hit_Entity);
BENCHMARK(BM_Circle_Hit_Direct);
BENCHMARK(BM_Circle_Nearest_Entity);
BENCHMARK(BM_Circle_Nearest_Kept);
BENCHMARK(BM_Circle_Nearest_Direct);
BENCHMARK(BM_Circle_Cross_Entity);
BENCHMARK(BM_Circle_Cross_Kept);
BENCHMARK(BM_Circle_Cross_Direct);
BENCHMARK(BM_Polyline100_Hit_Entity);
BENCHMARK(BM_Polyline100_Hit_Direct);
BENCHMARK(BM_Polyline100_Nearest_Entity);
BENCHMARK(BM_Polyline100_Nearest_Direct);
BENCHMARK(BM_Polyline100_Cross_Entity);
BENCHMARK(BM_Polyline100_Cross_Direct);

} // namespace

BENCHMARK_MAIN();
