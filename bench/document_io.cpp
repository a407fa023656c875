// Saving and opening a drawing of 100 000 mixed entities (lines, polylines,
// multi-line texts, circles), against reading the same file's bytes raw into
// memory. Open and save report "x_raw": their time over the raw read's.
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
#include <memory>

namespace {

constexpr int EntityCount = 100000;

std::unique_ptr<CEntity> MakeEntity(int i)
{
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

struct Sample {
    QTemporaryDir dir;
    QString path;
    TVklGra document;
    double rawSeconds = 0.0;

    Sample()
    {
        // Nobody answers questions here.
        static vkl::RecordingPromptService silent;
        vkl::SetPromptService(&silent);
        for (int i = 0; i < EntityCount; ++i)
            document.AddEntity(MakeEntity(i));
        path = dir.filePath(QStringLiteral("mixed.vkl"));
        document.SaveToFile(path);
        // The best of a few raw reads.
        for (int i = 0; i < 5; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const QByteArray bytes = ReadRaw(path);
            benchmark::DoNotOptimize(bytes.constData());
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            rawSeconds = i == 0 ? seconds : std::min(rawSeconds, seconds);
        }
    }
};

Sample& TheSample()
{
    static Sample sample;
    return sample;
}

// Sets the manual time of one iteration and adds it to a total.
class IterationClock {
public:
    IterationClock(benchmark::State& state, double& total)
        : state_(state), total_(total), start_(std::chrono::steady_clock::now())
    {
    }
    ~IterationClock()
    {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        state_.SetIterationTime(seconds);
        total_ += seconds;
    }
    IterationClock(const IterationClock&) = delete;
    IterationClock& operator=(const IterationClock&) = delete;

private:
    benchmark::State& state_;
    double& total_;
    std::chrono::steady_clock::time_point start_;
};

// The mean time of an iteration over the best raw read of the file.
void ReportRatio(benchmark::State& state, double totalSeconds)
{
    if (state.iterations() > 0)
        state.counters["x_raw"] = totalSeconds / static_cast<double>(state.iterations()) / TheSample().rawSeconds;
}

void BM_RawRead(benchmark::State& state)
{
    const QString& path = TheSample().path;
    double total = 0.0;
    for (auto _ : state) {
        const IterationClock clock(state, total);
        const QByteArray bytes = ReadRaw(path);
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

void BM_Open(benchmark::State& state)
{
    const QString& path = TheSample().path;
    double total = 0.0;
    for (auto _ : state) {
        TVklGra document;
        {
            const IterationClock clock(state, total);
            document.LoadFromFile(path);
        }
        if (document.GetEntityCount() != EntityCount)
            state.SkipWithError("the drawing did not read back whole");
    }
    state.SetItemsProcessed(state.iterations() * EntityCount);
    ReportRatio(state, total);
}

void BM_Save(benchmark::State& state)
{
    Sample& sample = TheSample();
    const QString path = sample.dir.filePath(QStringLiteral("saved.vkl"));
    double total = 0.0;
    for (auto _ : state) {
        const IterationClock clock(state, total);
        if (!sample.document.SaveToFile(path))
            state.SkipWithError("the drawing could not be saved");
    }
    state.SetItemsProcessed(state.iterations() * EntityCount);
    ReportRatio(state, total);
}

BENCHMARK(BM_RawRead)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
