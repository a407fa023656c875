// One undo snapshot of a drawing of 100 000 mixed entities (lines,
// polylines, turned rectangles, circles, arcs and multi-line texts): the whole
// document cloned, as the drawing window does after every finished tool, and
// the clone released again, as a snapshot falling out of the ten is.
#include "bench/MixedDrawing.h"
#include "document/TVklGra.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

TVklGra& TheDocument()
{
    static TVklGra document;
    if (document.Entities().empty()) {
        for (int i = 0; i < 100000; ++i)
            document.AddEntity(vkl::bench::MakeMixedEntity(i, (i % 1000) * 4.0, (i / 1000) * 4.0));
    }
    return document;
}

void BM_Snapshot(benchmark::State& state)
{
    const TVklGra& document = TheDocument();
    for (auto _ : state) {
        std::unique_ptr<TVklGra> snapshot = document.Clone();
        benchmark::DoNotOptimize(snapshot.get());
        state.PauseTiming();
        snapshot.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(document.Entities().size()));
}

void BM_SnapshotReleased(benchmark::State& state)
{
    const TVklGra& document = TheDocument();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TVklGra> snapshot = document.Clone();
        state.ResumeTiming();
        snapshot.reset();
    }
}

BENCHMARK(BM_Snapshot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotReleased)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
