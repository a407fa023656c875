/*
 * Finds out whether some process runs a given executable by comparing the exe link of each
 * numbered /proc entry with the file's real path, and offers a polling wait built on any such
 * question. The wait takes the question as a function, so it knows nothing of /proc itself.
 */
#include "updater/ProgramWatch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <memory>
#include <thread>

namespace upsoft {

namespace {

constexpr char DrawingProgramName[] = "ZqtrVkl";
constexpr char DeletedSuffix[] = " (deleted)";

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

bool IsNumber(const char* text)
{
    // Without this test an empty text would pass the loop and count as a number.
    if (!*text)
        return false;
    for (; *text; ++text) {
        if (!std::isdigit(static_cast<unsigned char>(*text)))
            return false;
    }
    return true;
}

// The executable of process `pid`, as the kernel names it; empty when it
// cannot be read (another user's process, a process that just ended).
QByteArray ExecutableOf(const char* pid)
{
    const QByteArray link = QByteArray("/proc/") + pid + "/exe";
    char target[4096];
    // readlink writes no terminating zero, so the path is built from the returned length.
    const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
    if (n <= 0)
        return {};
    QByteArray path(target, static_cast<qsizetype>(n));
    // Linux appends this suffix once the running file has been unlinked or replaced; cutting it
    // lets such a process still match. sizeof counts the closing zero: 11 - 1 = 10 characters.
    if (path.endsWith(DeletedSuffix))
        path.chop(static_cast<qsizetype>(sizeof DeletedSuffix - 1));
    return path;
}

} // namespace

QString DrawingProgramFile(const QString& folder)
{
    return folder + QLatin1String(DrawingProgramName);
}

bool IsProgramRunning(const QString& programFile)
{
    // The kernel names executables by their real path: compare with that.
    const QFileInfo info(programFile);
    const QString canonicalFolder = info.dir().canonicalPath();
    // canonicalFilePath is empty for a missing file, so then only the folder is resolved and the
    // file name added to it.
    const QString real =
        info.exists()
            ? info.canonicalFilePath()
            : QDir(canonicalFolder.isEmpty() ? info.absolutePath() : canonicalFolder).filePath(info.fileName());
    const QByteArray wanted = QFile::encodeName(real);
    const QByteArray self = QByteArray::number(static_cast<qint64>(::getpid()));

    std::unique_ptr<DIR, DirCloser> proc(opendir("/proc"));
    if (!proc)
        return false;
    while (const dirent* entry = readdir(proc.get())) {
        if (!IsNumber(entry->d_name) || self == entry->d_name)
            continue;
        if (ExecutableOf(entry->d_name) == wanted)
            return true;
    }
    return false;
}

bool WaitWhileRunning(const std::function<bool()>& running, int timeoutMs, int pollMs, const std::atomic<bool>& cancel)
{
    QElapsedTimer clock;
    clock.start();
    // Asked once before the loop, so even a timeout of 0 returns a real answer. A cancel is
    // noticed after the current sleep, at most one poll later.
    bool still = running();
    while (still && !cancel.load() && clock.elapsed() < timeoutMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
        still = running();
    }
    return still;
}

} // namespace upsoft
