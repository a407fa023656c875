// Picking on long polylines: the hit test, the nearest point and the grip
// search, each with a point that lies near no vertex and no segment, so that
// every call scans the whole vertex list (the worst case of a pick). The
// "per_vertex" counter is the time of one call divided by the vertex count.
#include "entities/core/CBreakLine.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/geometry/Geometry.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A zigzag of n vertices 1 mm apart along x, 10 mm high.
CBreakLine Zigzag(std::int64_t n)
{
    std::vector<CVklPos> points;
    points.reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i)
        points.emplace_back(static_cast<double>(i), (i % 2) * 10.0);
    return CBreakLine(points);
}

// The screen context of the program at 96 dpi and scale 1 (no canvas is
// needed for picking); the query point lies 40 mm above the zigzag's middle.
struct PickSetup {
    CVklDrawMode dm;
    CBreakLine polyline;
    CVklPos point;

    explicit PickSetup(std::int64_t n) : polyline(Zigzag(n)), point(static_cast<double>(n) / 2, 50.0)
    {
        ScreenDpiX = 96.0;
    }
};

void SetPerVertex(benchmark::State& state)
{
    state.counters["per_vertex"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_HitTest(benchmark::State& state)
{
    const PickSetup s(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.polyline.HitTest(s.dm, s.point, vkl::kReferencePickTolerancePx));
    SetPerVertex(state);
}

void BM_NearestPoint(benchmark::State& state)
{
    const PickSetup s(state.range(0));
    CVklPos nearest;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.polyline.NearestPoint(s.dm, s.point, nearest));
        benchmark::ClobberMemory();
    }
    SetPerVertex(state);
}

void BM_GetGripAt(benchmark::State& state)
{
    const PickSetup s(state.range(0));
    CVklPos grip;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.polyline.GetGripAt(s.dm, s.point, grip, vkl::kReferencePickTolerancePx));
        benchmark::ClobberMemory();
    }
    SetPerVertex(state);
}

BENCHMARK(BM_HitTest)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_NearestPoint)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_GetGripAt)->Arg(10)->Arg(1000)->Arg(100000);

} // namespace

BENCHMARK_MAIN();
