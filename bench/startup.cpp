// Start-up time of the program: from the start of its process to the first
// paint of its main window, which is built and shown behind the splash (the
// splash's own three seconds do not count). Each run is a whole new process
// with a fresh data folder; the median of ten runs is the figure.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

namespace {

void BM_StartupToFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir folder;
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VKL_TEST_INSTANCE_DIR"), folder.path());
        environment.insert(QStringLiteral("VKL_TEST_APP_DIR"), folder.path() + QLatin1Char('/'));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        probe.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        probe.start(QStringLiteral(VKL_STARTUP_PROBE));
        bool painted = false;
        while (!painted && probe.waitForReadyRead(30000))
            painted = probe.readAllStandardOutput().contains("painted");
        const double seconds = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
        probe.waitForFinished(30000);
        if (!painted) {
            state.SkipWithError("the main window was never painted");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

BENCHMARK(BM_StartupToFirstPaint)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
