// Saving and opening a drawing of 100 000 mixed entities (lines, polylines,
// multi-line texts, circles), against reading the same file's bytes raw into
// memory. Open and save report "x_raw": their time over the raw read's.
// The same for drawings of lines alone, of 100 000 and 1 000 000 lines
// (BM_RawReadLines, BM_OpenLines, BM_SaveLines, argument the line count).
#include "document/TVklGra.h"

#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"
#include "entities/shapes/CCircle.h"
#include "entities/shapes/CMText.h"

#include "foundation/base/Prompt.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <map>
#include <memory>

namespace {

constexpr int EntityCount = 100000;

// Makes the entity from its index alone, so every run builds the same drawing: 25 000 of each of
// the four kinds for the full count.
std::unique_ptr<CEntity> MakeEntity(int i)
{
    // A grid of 1000 columns, half a unit apart: i = 2345 gives column 345 and row 2, so x = 172.5
    // and y = 1.0. The division in y is an integer one and has to stay so, or the rows would
    // slant.
    const double x = (i % 1000) * 0.5;
    const double y = (i / 1000) * 0.5;
    switch (i % 4) {
    case 0:
        return std::make_unique<CLine>(CVklPos(x, y), CVklPos(x + 3, y + 1));
    case 1:
        return std::make_unique<CBreakLine>(std::vector<CVklPos>{
            CVklPos(x, y), CVklPos(x + 1, y + 2), CVklPos(x + 2, y), CVklPos(x + 3, y + 2), CVklPos(x + 4, y)});
    case 2: {
        const CRectangle box(CVklPos(x, y + 5), CVklPos(x + 20, y));
        TFontRec font;
        font.pointSize = 12.0f;
        return std::make_unique<CMText>(box, std::vector<QString>{QStringLiteral("施工道路 %1").arg(i)}, font);
    }
    default:
        return std::make_unique<CCircle>(CVklPos(x, y), 2.5);
    }
}

// Reads the whole file into memory: the floor that opening is measured against.
QByteArray ReadRaw(const QString& path)
{
    // A file that cannot be opened gives an empty array, with no error raised.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

std::unique_ptr<CEntity> MakeLine(int i)
{
    const double x = (i % 1000) * 0.5;
    const double y = (i / 1000) * 0.5;
    return std::make_unique<CLine>(CVklPos(x, y), CVklPos(x + 3, y + 1));
}

// A drawing kept in three forms: in memory for the save benchmark, on disk for the open and raw
// benchmarks, and as the raw read time that both ratios are divided by. The directory is declared
// first and so destroyed last; the file lives as long as the sample does.
struct Sample {
    QTemporaryDir dir;
    QString path;
    TVklGra document;
    int count = 0;
    double rawSeconds = 0.0;

    Sample(int entityCount = EntityCount, std::unique_ptr<CEntity> (*make)(int) = MakeEntity) : count(entityCount)
    {
        // Nobody answers questions here.
        static vkl::RecordingPromptService silent;
        // The service is static because its address stays registered after this constructor has
        // returned.
        vkl::SetPromptService(&silent);
        for (int i = 0; i < count; ++i)
            document.AddEntity(make(i));
        path = dir.filePath(QStringLiteral("drawing.vkl"));
        document.SaveToFile(path);
        // The best of a few raw reads.
        for (int i = 0; i < 5; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const QByteArray bytes = ReadRaw(path);
            benchmark::DoNotOptimize(bytes.constData());
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // The first read seeds the minimum. Starting from the initial 0.0 would leave it at
            // zero, and the ratio divides by it.
            rawSeconds = i == 0 ? seconds : std::min(rawSeconds, seconds);
        }
    }
};

Sample& TheSample()
{
    // Built on the first call, which the benchmarks make before their timed loop, so filling and
    // saving the drawing is not part of a measured iteration.
    static Sample sample;
    return sample;
}

// The drawing of `count` lines, made once per count.
Sample& LineSample(int count)
{
    static std::map<int, std::unique_ptr<Sample>> samples;
    // A new count gets a null pointer here, which the next lines fill. The map holds pointers that
    // are never replaced, so a reference handed out earlier stays valid when another count is
    // added.
    std::unique_ptr<Sample>& sample = samples[count];
    if (!sample)
        sample = std::make_unique<Sample>(count, MakeLine);
    return *sample;
}

// Sets the manual time of one iteration and adds it to a total.
class IterationClock {
public:
    IterationClock(benchmark::State& state, double& total)
        : state_(state), total_(total), start_(std::chrono::steady_clock::now())
    {
    }
    // The time runs until the end of the enclosing scope. Locals declared after the clock are
    // destroyed before it, so their release is counted; those declared before it are not.
    ~IterationClock()
    {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        state_.SetIterationTime(seconds);
        total_ += seconds;
    }
    // A copy would report its iteration a second time when destroyed.
    IterationClock(const IterationClock&) = delete;
    IterationClock& operator=(const IterationClock&) = delete;

private:
    benchmark::State& state_;
    double& total_;
    std::chrono::steady_clock::time_point start_;
};

// The mean time of an iteration over the best raw read of the file.
void ReportRatio(benchmark::State& state, double totalSeconds, const Sample& sample)
{
    // Guards the division for a run without iterations. As an example, 3 s over 10 iterations
    // against a raw read of 0.02 s gives 0.3 / 0.02 = 15.
    if (state.iterations() > 0)
        state.counters["x_raw"] = totalSeconds / static_cast<double>(state.iterations()) / sample.rawSeconds;
}

void RawRead(benchmark::State& state, const Sample& sample)
{
    const QString& path = sample.path;
    double total = 0.0;
    for (auto _ : state) {
        const IterationClock clock(state, total);
        const QByteArray bytes = ReadRaw(path);
        benchmark::DoNotOptimize(bytes.constData());
    }
    // The size is asked once, after the loop, and turns the times into a throughput.
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

void Open(benchmark::State& state, const Sample& sample)
{
    const QString& path = sample.path;
    double total = 0.0;
    for (auto _ : state) {
        // A fresh document for each iteration, declared outside the clock's block so that neither
        // its construction nor its destruction is timed.
        TVklGra document;
        {
            const IterationClock clock(state, total);
            document.LoadFromFile(path);
        }
        // Checked after the clock has stopped. A short count marks the run as failed, so a load
        // that gave up early cannot pass for a fast one.
        if (document.GetEntityCount() != sample.count)
            state.SkipWithError("the drawing did not read back whole");
    }
    state.SetItemsProcessed(state.iterations() * sample.count);
    ReportRatio(state, total, sample);
}

void Save(benchmark::State& state, Sample& sample)
{
    // A name other than drawing.vkl, so that saving leaves the file alone that the raw read and
    // open benchmarks use.
    const QString path = sample.dir.filePath(QStringLiteral("saved.vkl"));
    double total = 0.0;
    for (auto _ : state) {
        const IterationClock clock(state, total);
        if (!sample.document.SaveToFile(path))
            state.SkipWithError("the drawing could not be saved");
    }
    state.SetItemsProcessed(state.iterations() * sample.count);
    ReportRatio(state, total, sample);
}

void BM_RawRead(benchmark::State& state)
{
    RawRead(state, TheSample());
}

void BM_Open(benchmark::State& state)
{
    Open(state, TheSample());
}

void BM_Save(benchmark::State& state)
{
    Save(state, TheSample());
}

void BM_RawReadLines(benchmark::State& state)
{
    RawRead(state, LineSample(static_cast<int>(state.range(0))));
}

void BM_OpenLines(benchmark::State& state)
{
    Open(state, LineSample(static_cast<int>(state.range(0))));
}

void BM_SaveLines(benchmark::State& state)
{
    Save(state, LineSample(static_cast<int>(state.range(0))));
}

// Manual time makes the library use what IterationClock reports. With its own loop timing, the
// document's construction and destruction in Open would count as well.
BENCHMARK(BM_RawRead)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawReadLines)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLines)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLines)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
