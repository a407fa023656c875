// Reading many small records through the file-stream table and TStreamIO,
// against the same bytes read with one fread and decoded with memcpy.
//
// Each record is an int32, a double and a short wide string, as entity
// records are made of.
#include "foundation/io/StreamIO.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int RecordCount = 1000000;

// The sample file and the temporary folder that holds it. QTemporaryDir deletes the folder when
// destroyed, so this object has to outlive every read of path.
struct Sample {
    QTemporaryDir dir;
    QString path;

    Sample()
    {
        path = dir.filePath(QStringLiteral("records.bin"));
        vkl::FileStream* h = FileIOTable.OpenFileStream(path);
        TStreamIO io;
        for (int i = 0; i < RecordCount; ++i) {
            // The field order is a contract with both readers below: int32, double, then string.
            // BM_FreadMemcpy decodes it by fixed offsets, so a change here needs the same change
            // there.
            vkl::WriteValue<int32_t>(h, i);
            vkl::WriteValue(h, i * 0.5);
            // The texts run from "L0" to "L999" and repeat, so each has two to four characters and
            // none is empty.
            io.WriteWString(h, QStringLiteral("L%1").arg(i % 1000));
        }
        // Closed here, before the constructor returns, so that the benchmarks open a finished
        // file.
        vkl::CloseFileStreamChecked(h);
    }
};

const Sample& TheSample()
{
    // Built on the first call and shared afterwards. Both benchmarks call this before their timed
    // loop, which keeps the writing out of the figures.
    static const Sample sample;
    return sample;
}

struct Totals {
    int64_t ints = 0;
    double doubles = 0;
    int64_t chars = 0;
};

void BM_StreamTable(benchmark::State& state)
{
    const QString& path = TheSample().path;
    for (auto _ : state) {
        // Opened anew in each iteration, so every pass starts at the first record and the cost of
        // opening is timed too.
        vkl::FileStreamPtr h(FileIOTable.OpenFileStreamMode(path, FileModeRead));
        TStreamIO io;
        Totals totals;
        for (int i = 0; i < RecordCount; ++i) {
            int32_t n = 0;
            double d = 0;
            vkl::ReadValue(h.get(), n);
            vkl::ReadValue(h.get(), d);
            const QString text = io.ReadWString(h.get());
            totals.ints += n;
            totals.doubles += d;
            totals.chars += text.size();
        }
        benchmark::DoNotOptimize(totals);
    }
    state.SetItemsProcessed(state.iterations() * RecordCount);
}

void BM_FreadMemcpy(benchmark::State& state)
{
    const QByteArray path = QDir::toNativeSeparators(TheSample().path).toLocal8Bit();
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.constData(), "rb");
        // The size is the offset of the file's end; the position must then go back to the start,
        // or fread would get nothing.
        std::fseek(file, 0, SEEK_END);
        const long size = std::ftell(file);
        std::fseek(file, 0, SEEK_SET);
        std::vector<char> bytes(static_cast<size_t>(size));
        const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        const char* p = bytes.data();
        const char* end = p + got;
        Totals totals;
        // The fixed part of a record is 4 + 8 + 4 = 16 bytes. Testing for it against the bytes
        // really read ends the loop early on a short file.
        for (int i = 0; i < RecordCount && p + 16 <= end; ++i) {
            int32_t n = 0;
            double d = 0;
            int32_t units = 0;
            std::memcpy(&n, p, 4);
            std::memcpy(&d, p + 4, 8);
            std::memcpy(&units, p + 12, 4);
            p += 16;
            QString text;
            if (units > 0) {
                text = QString(reinterpret_cast<const QChar*>(p), units);
                // Skips the two-byte units and the two bytes after them. "L12" has 3 units, so p
                // moves 6 + 2 = 8 bytes and the whole record takes 24.
                p += 2 * units + 2;
            }
            totals.ints += n;
            totals.doubles += d;
            totals.chars += text.size();
        }
        benchmark::DoNotOptimize(totals);
    }
    state.SetItemsProcessed(state.iterations() * RecordCount);
}

BENCHMARK(BM_StreamTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreadMemcpy)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
