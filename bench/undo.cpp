// One undo snapshot of a drawing of 100 000 mixed entities (lines,
// polylines, rectangles, circles, arcs and multi-line texts): the whole
// document cloned, as the drawing window does after every finished tool, and
// the clone released again, as a snapshot falling out of the ten is.
#include "document/TVklGra.h"

#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"
#include "entities/shapes/CArc.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CMText.h"
#include "entities/shapes/CRectangle.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<CEntity> MakeEntity(int i)
{
    const double x = (i % 1000) * 4.0;
    const double y = (i / 1000) * 4.0;
    switch (i % 6) {
    case 0:
        return std::make_unique<CLine>(CVklPos(x, y), CVklPos(x + 3, y + 1));
    case 1:
        return std::make_unique<CBreakLine>(
            std::vector<CVklPos>{CVklPos(x, y), CVklPos(x + 1, y + 2), CVklPos(x + 2, y), CVklPos(x + 3, y + 2)});
    case 2:
        return std::make_unique<CRectangle>(CVklPos(x, y + 2), CVklPos(x + 3, y));
    case 3:
        return std::make_unique<CCircle>(CVklPos(x + 1.5, y + 1.5), 1.4);
    case 4:
        return std::make_unique<CArc>(CVklPos(x, y), CVklPos(x + 3, y), CVklPos(x + 1.5, y + 1));
    default: {
        TFontRec font;
        font.pointSize = 6.0f;
        const CRectangle box(CVklPos(x, y + 2), CVklPos(x + 3.5, y));
        return std::make_unique<CMText>(box, std::vector<QString>{QStringLiteral("基坑 %1").arg(i)}, font);
    }
    }
}

TVklGra& TheDocument()
{
    static TVklGra document;
    if (document.entities.empty()) {
        for (int i = 0; i < 100000; ++i)
            document.AddEntity(MakeEntity(i));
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
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(document.entities.size()));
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
