/*
 * Sets up what the fuzz entries run in, carries their bytes through files in a scratch folder, and
 * ends the process when a checked property fails. InitializeFuzzing has to come first, since it
 * makes the folder that the path and stream helpers use without a check. The stream helpers reuse
 * the fixed names input.bin and output.bin, so a read started inside another read's callback would
 * overwrite the file in use.
 */
#include "fuzz/FuzzSupport.h"

#include "fuzz/FuzzEntries.h"

#include "document/DocumentEntityClasses.h"
#include "document/TVklBitmap.h"
#include "foundation/base/Prompt.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/DrawingLayer.h"
#include "foundation/io/FileStream.h"
#include "foundation/text/FontSubstitutions.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace vkl::fuzz {

namespace {

// Questions are answered No and messages dropped: a reader that asks keeps
// the file as it is.
class SilentPromptService : public IPromptService {
public:
    void ShowMessage(const QString&, const QString&, PromptIcon) override {}
    PromptAnswer AskYesNo(const QString&, const QString&, PromptAnswer) override { return PromptAnswer::No; }
    // The three-way question gets Cancel, not No.
    PromptAnswer AskYesNoCancel(const QString&, const QString&) override { return PromptAnswer::Cancel; }
};

QTemporaryDir* scratch = nullptr;

} // namespace

void InitializeFuzzing(int* argc, char*** argv)
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // With an application already there, its platform, the font substitutions and the drawing
    // layer are left as they are.
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Lives as long as the process: libFuzzer never returns from its loop.
        new QGuiApplication(*argc, *argv);
        RegisterFontSubstitutions();
        StartDrawingLayer(96.0);
    }
    RegisterDocumentEntityClasses();
    // Static because its address is handed out and stays in use after this function returns.
    static SilentPromptService prompts;
    SetPromptService(&prompts);
    // Shared memory where the system has it, so the file readers cost no disk.
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/vkl-fuzz-XXXXXX")
                                                                   : QDir::tempPath() + "/vkl-fuzz-XXXXXX";
    scratch = new QTemporaryDir(base);
    if (!scratch->isValid()) {
        std::fprintf(stderr, "fuzz: no scratch folder\n");
        std::abort();
    }
    // The folder goes with the process, also when libFuzzer ends it by exit().
    std::atexit([] {
        // Deleting the object removes the folder. A failed check ends by abort(), which skips this
        // handler, so its files stay behind.
        delete scratch;
        scratch = nullptr;
    });
}

QByteArray Bytes(const std::uint8_t* data, std::size_t size)
{
    // Copies the bytes, so the result does not depend on the fuzzer's buffer.
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QString ScratchPath(const QString& name)
{
    return scratch->filePath(name);
}

QString WriteScratchFile(const QString& name, const QByteArray& bytes)
{
    const QString path = ScratchPath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

void ReadThroughStream(const QByteArray& bytes, const std::function<void(vkl::FileStream*)>& read)
{
    const QString path = WriteScratchFile(QStringLiteral("input.bin"), bytes);
    const FileStreamPtr stream(FileIOTable.OpenFileStreamMode(path, FileModeRead));
    Require(stream != nullptr, "the scratch file opens for reading");
    read(stream.get());
}

QByteArray WriteThroughStream(const std::function<void(vkl::FileStream*)>& write)
{
    const QString path = ScratchPath(QStringLiteral("output.bin"));
    {
        // The inner block ends the stream's life before the file is opened again, so that what was
        // written can be read back.
        const FileStreamPtr stream(FileIOTable.OpenFileStreamMode(path, FileModeWrite));
        Require(stream != nullptr, "the scratch file opens for writing");
        write(stream.get());
    }
    QFile file(path);
    Require(file.open(QIODevice::ReadOnly), "the written scratch file opens");
    return file.readAll();
}

CVklDrawMode DrawModeOn(TVklBitmap& bitmap, double scale)
{
    // The mapping is set before the draw mode is taken, as in FuzzDocumentFile, which takes a new
    // one after changing the mapping.
    bitmap.SetMapping(scale, 1.0, kCanvasWidth / 2.0, kCanvasHeight / 2.0, 0.0, 0.0);
    return bitmap.GetDrawMode(DrawModeOrdinary);
}

// Works in every build, unlike assert, which NDEBUG removes.
void Require(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz: property broken: %s\n", what);
    std::abort();
}

void RequireSameBytes(const QByteArray& first, const QByteArray& second, const char* what)
{
    if (first == second)
        return;
    qsizetype at = 0;
    // Stops at the first difference or at the end of the shorter array: ab and abc give 2, and the
    // dump of the first is then empty.
    while (at < first.size() && at < second.size() && first[at] == second[at])
        ++at;
    std::fprintf(stderr, "fuzz: %lld and %lld bytes, first difference at %lld:\n  %s\n  %s\n",
                 static_cast<long long>(first.size()), static_cast<long long>(second.size()),
                 static_cast<long long>(at), first.mid(at, 24).toHex(' ').constData(),
                 second.mid(at, 24).toHex(' ').constData());
    Require(false, what);
}

} // namespace vkl::fuzz
