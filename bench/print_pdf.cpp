// Opening a drawing and printing it to a PDF file on A4 landscape: the
// document reader, then the drawing's one page through the printer layer
// and Qt's PDF writer. The figures are the wall time of open + print and the
// memory the process needs for it.
//
//   bench_print_pdf [benchmark options] [drawing.vkl output.pdf]
//
// Without a drawing it makes its own first: 100 000 random lines on an A4
// sheet at 1:1. Each run is a process of its own (this program started
// again with --print-once), so that its peak memory is that of opening and
// printing alone, not of making the sample or of earlier runs. Counters:
// peak_MiB is the process's peak resident memory, over_start_MiB what open +
// print added to the process as it stood before opening.
#include "document/TVklGra.h"
#include "document/print/DocumentPrinting.h"
#include "document/print/PdfPrinter.h"
#include "document/print/PrinterLayer.h"
#include "entities/core/CLine.h"

#include "foundation/base/Prompt.h"
#include "foundation/draw/DrawingLayer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

constexpr int LineCount = 100000;
constexpr const char* PrintOnceOption = "--print-once";

// Resident memory of this process in KiB: now, and at its peak so far.
long StatusKib(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(std::strlen(field))).trimmed().split(' ').value(0).toLong();
    return 0;
}

long PeakKib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return std::max(usage.ru_maxrss, StatusKib("VmHWM:"));
}

// The measured run: opens the drawing, prints it, and reports on stdout.
int PrintOnce(const QString& drawing, const QString& output)
{
    static vkl::RecordingPromptService silent;
    vkl::SetPromptService(&silent);
    vkl::StartDrawingLayer(96.0);
    const long startKib = StatusKib("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    bool printed = false;
    {
        TVklGra document;
        if (document.LoadFromFile(drawing)) {
            vkl::PdfPrinter printer(output);
            TPrintSettings a4Landscape;
            a4Landscape.Set(PaperCodeA4, PrintOrientationLandscape, QStringLiteral("A4"));
            WriteToPrintDevMode(&printer, a4Landscape);
            printed = PrintDocument(&printer, document, QStringLiteral("print_pdf"));
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    vkl::StopDrawingLayer();
    vkl::SetPromptService(nullptr);
    if (!printed) {
        std::fprintf(stderr, "print_pdf: %s was not printed to %s\n", qPrintable(drawing), qPrintable(output));
        return 1;
    }
    std::printf("seconds=%.6f peak_kib=%ld start_kib=%ld\n", seconds, PeakKib(), startKib);
    return 0;
}

// 100 000 lines between random points of the sheet inside its frame.
bool MakeSampleDrawing(const QString& path)
{
    TVklGra document;
    std::mt19937 random(20240521);
    std::uniform_real_distribution<double> across(-125.0, 135.0);
    std::uniform_real_distribution<double> down(-92.0, 92.0);
    for (int i = 0; i < LineCount; ++i) {
        const CVklPos start(across(random), down(random));
        const CVklPos end(across(random), down(random));
        document.AddEntity(std::make_unique<CLine>(start, end));
    }
    return document.SaveToFile(path);
}

struct Job {
    QString drawing;
    QString output;
};

Job& TheJob()
{
    static Job job;
    return job;
}

void BM_OpenAndPrintPdf(benchmark::State& state)
{
    const Job& job = TheJob();
    double peakMib = 0.0;
    double overStartMib = 0.0;
    for (auto _ : state) {
        QProcess run;
        run.start(QCoreApplication::applicationFilePath(),
                  {QString::fromLatin1(PrintOnceOption), job.drawing, job.output});
        if (!run.waitForFinished(600000) || run.exitCode() != 0) {
            state.SkipWithError(run.readAllStandardError().trimmed().constData());
            break;
        }
        const QByteArray report = run.readAllStandardOutput();
        double seconds = 0.0;
        long peakKib = 0;
        long startKib = 0;
        if (std::sscanf(report.constData(), "seconds=%lf peak_kib=%ld start_kib=%ld", &seconds, &peakKib, &startKib) !=
            3) {
            state.SkipWithError("the run gave no report");
            break;
        }
        state.SetIterationTime(seconds);
        peakMib = std::max(peakMib, peakKib / 1024.0);
        overStartMib = std::max(overStartMib, (peakKib - startKib) / 1024.0);
    }
    state.counters["peak_MiB"] = peakMib;
    state.counters["over_start_MiB"] = overStartMib;
    state.counters["pdf_MiB"] = static_cast<double>(QFile(job.output).size()) / (1024.0 * 1024.0);
}

BENCHMARK(BM_OpenAndPrintPdf)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && std::strcmp(argv[1], PrintOnceOption) == 0) {
        QGuiApplication application(argc, argv);
        return PrintOnce(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }

    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder;
    Job& job = TheJob();
    if (argc >= 3) {
        job.drawing = QString::fromLocal8Bit(argv[1]);
        job.output = QString::fromLocal8Bit(argv[2]);
    } else {
        job.drawing = folder.filePath(QStringLiteral("lines.vkl"));
        job.output = folder.filePath(QStringLiteral("lines.pdf"));
        static vkl::RecordingPromptService silent;
        vkl::SetPromptService(&silent);
        vkl::StartDrawingLayer(96.0);
        const bool made = MakeSampleDrawing(job.drawing);
        vkl::StopDrawingLayer();
        vkl::SetPromptService(nullptr);
        if (!made) {
            std::fprintf(stderr, "print_pdf: the sample drawing could not be written\n");
            return 1;
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
