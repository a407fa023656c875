// The object snap of one mouse move of the polyline tool, over drawings of
// 1 000, 10 000 and 100 000 mixed entities (lines, polylines, rectangles,
// circles, arcs and texts) seen whole in an 800 × 600 view, the most
// crowded view of a drawing: the perpendicular from the last vertex, then the
// object snap from it (key point, crossing or nearest point, perpendicular
// foot).
//
// BM_SnapMove is what the window runs during a move: the list of entities
// copied, the index brought up to date (it is, between moves) and the chain
// over the candidates it yields. BM_SnapMovePlainScan runs the same chain
// over the whole list, and BM_IndexBuild is the first move after an edit.
// Before timing, the indexed chain is checked against the plain scan at a
// sample of pointer positions: a benchmark whose answers differ fails.
#include "commands/snap/ObjectSnap.h"
#include "commands/snap/SnapIndex.h"
#include "commands/tools/CCommand.h"

#include "bench/GuiBenchmarkMain.h"
#include "bench/MixedDrawing.h"
#include "document/TVklGra.h"
#include "entities/core/CLine.h"
#include "entities/lists/EntityPicking.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/TMemBitmap.h"
#include "foundation/geometry/Geometry.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

constexpr int ViewWidth = 800;
constexpr int ViewHeight = 600;
constexpr double CellSize = 4.0; // drawing units between neighbouring entities

// A drawing of n entities on a 4:3 grid, and a view of 800 × 600 pixels
// that shows all of it.
struct Drawing {
    TVklGra document;
    TMemBitmap overlay{ViewWidth, ViewHeight};
    CVklDrawMode dm;
    vkl::SnapIndex index;
    std::vector<CVklPos> pointers;

    explicit Drawing(int n)
    {
        const int columns = static_cast<int>(std::ceil(std::sqrt(n * 4.0 / 3.0)));
        const int rows = (n + columns - 1) / columns;
        for (int i = 0; i < n; ++i)
            document.AddEntity(vkl::bench::MakeMixedEntity(i, (i % columns) * CellSize, (i / columns) * CellSize));
        const double width = columns * CellSize;
        const double height = rows * CellSize;
        // Drawing units per device millimetre, so that the drawing fits.
        const double pixelsPerMm = ScreenDpiX / 25.4;
        const double scale = std::max(width / (ViewWidth / pixelsPerMm), height / (ViewHeight / pixelsPerMm));
        dm.Set(&overlay.canvas, 0, scale, 1.0, ViewWidth / 2.0, ViewHeight / 2.0, 0.0, 0.0);
        // The view's centre shows the drawing's centre: world origin there.
        dm.worldOriginX = width / 2.0 * pixelsPerMm;
        dm.worldOriginY = height / 2.0 * pixelsPerMm;
        // Pointer positions spread over the drawing, off the grid lines.
        for (int k = 0; k < 64; ++k)
            pointers.emplace_back(width * ((k * 37) % 64 + 0.37) / 64.0, height * ((k * 11) % 64 + 0.61) / 64.0);
    }
};

Drawing& TheDrawing(int n)
{
    static std::map<int, std::unique_ptr<Drawing>> drawings;
    auto& d = drawings[n];
    if (!d)
        d = std::make_unique<Drawing>(n);
    return *d;
}

// One move of the polyline tool with the last vertex 20 units left of the
// pointer; returns the snapped point's x plus the perpendicular's, so that
// nothing is optimised away.
struct MoveAnswer {
    CEntity* perpendicular = nullptr;
    CVklPos foot;
    CEntity* snapped = nullptr;
    CVklPos point;
};

MoveAnswer SnapMove(Drawing& d, const CVklPos& pointer)
{
    const vkl::EntityPtrList entities = vkl::EntityPointers(d.document);
    const CVklPos last(pointer.x - 20.0, pointer.y + 1.0);
    MoveAnswer answer;
    vkl::EntityPtrList narrowed;
    const vkl::EntityPtrList& near = vkl::SnapCandidates(entities, d.dm, pointer, narrowed);
    answer.perpendicular = SnapPerpendicularInList(last, pointer, near, d.dm, PickTolerancePx, answer.foot);
    answer.point = pointer;
    answer.snapped = SnapPointToEntities(entities, d.dm, CLine(last, pointer), answer.point);
    return answer;
}

bool SameAnswer(const MoveAnswer& a, const MoveAnswer& b)
{
    return a.perpendicular == b.perpendicular && a.snapped == b.snapped && a.foot.x == b.foot.x &&
           a.foot.y == b.foot.y && a.point.x == b.point.x && a.point.y == b.point.y;
}

// The indexed answers against the plain scan's at every sample pointer.
bool AnswersAgree(Drawing& d)
{
    for (const CVklPos& p : d.pointers) {
        const MoveAnswer plain = SnapMove(d, p);
        const vkl::SnapIndexScope scope(d.index, d.document);
        if (!SameAnswer(SnapMove(d, p), plain))
            return false;
    }
    return true;
}

void BM_SnapMove(benchmark::State& state)
{
    Drawing& d = TheDrawing(static_cast<int>(state.range(0)));
    if (!AnswersAgree(d)) {
        state.SkipWithError("the indexed snap differs from the plain scan");
        return;
    }
    std::size_t k = 0;
    int hits = 0;
    for (auto _ : state) {
        const vkl::SnapIndexScope scope(d.index, d.document);
        const MoveAnswer answer = SnapMove(d, d.pointers[k++ % d.pointers.size()]);
        hits += answer.snapped != nullptr;
        benchmark::DoNotOptimize(answer.point.x);
    }
    state.counters["snapped"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}

void BM_SnapMovePlainScan(benchmark::State& state)
{
    Drawing& d = TheDrawing(static_cast<int>(state.range(0)));
    std::size_t k = 0;
    for (auto _ : state) {
        const MoveAnswer answer = SnapMove(d, d.pointers[k++ % d.pointers.size()]);
        benchmark::DoNotOptimize(answer.point.x);
    }
}

void BM_IndexBuild(benchmark::State& state)
{
    Drawing& d = TheDrawing(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        d.index.Clear();
        d.index.Build(d.document.entities);
        benchmark::DoNotOptimize(d.index.Size());
    }
}

BENCHMARK(BM_SnapMove)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapMovePlainScan)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexBuild)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return vkl::bench::RunGuiBenchmarks(argc, argv);
}
