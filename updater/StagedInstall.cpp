/*
 * Stages new files in a hidden folder inside the target and then moves them into place with
 * renames that can be taken back. The constructor locks the folder, settles earlier leftovers and
 * creates the staging folder; AddFile and AddDirectory fill it and queue items; Commit works
 * through that queue in order. Two records of the moves grow side by side: the steps in memory,
 * which Undo walks backwards when a step throws, and the journal on disk, which RollBack walks
 * backwards after the process has died.
 */
#include "updater/StagedInstall.h"

#include "updater/UpSoftError.h"
#include "updater/WriteFailure.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QUrl>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace upsoft {

namespace {

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

QString SystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// lstat: a symbolic link is looked at itself, not followed.
std::optional<struct stat> Status(const QString& path)
{
    struct stat st {};
    if (::lstat(Native(path).constData(), &st) != 0)
        return std::nullopt;
    return st;
}

// Unlike Status this follows symbolic links, so a link to a folder counts as a folder and files
// are installed through it.
bool IsDirectory(const QString& path)
{
    struct stat st {};
    return ::stat(Native(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

void Rename(const QString& from, const QString& to, const QString& shownName)
{
    if (::rename(Native(from).constData(), Native(to).constData()) != 0)
        throw UpSoftError(QStringLiteral("无法写入“%1”：%2").arg(shownName, SystemError()));
}

// The permission bits of the new file: those stored in the package without
// set-id bits and write access for others, readable and writable by the
// owner; else those of the file it replaces; else the default of a new file.
std::optional<mode_t> PermissionsFor(std::optional<unsigned> unixMode, const QString& target)
{
    // For example 04777 becomes 0755 and 0444 becomes 0644.
    if (unixMode)
        return static_cast<mode_t>((*unixMode & 0755u) | 0600u);
    // A symbolic link is not a regular file here, so its mode is not taken over.
    if (const auto st = Status(target); st && S_ISREG(st->st_mode))
        return static_cast<mode_t>(st->st_mode & 07777u & ~static_cast<mode_t>(S_ISUID | S_ISGID));
    return std::nullopt;
}

// Recovery finds leftovers by this prefix alone; staging folders made under a different one would
// stay behind.
const QString StagingPrefix = QStringLiteral(".upsoft-staging-");
const QString JournalName = QStringLiteral("journal");
constexpr char Done[] = "done";

// The folder itself, locked against other installs and recoveries; -1 when
// another process holds it (or it cannot be opened).
int LockFolder(const QString& folder)
{
    const int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // Does not wait for a holder. The lock belongs to this one opening of the folder, so a second
    // opening is refused even within the same process; that is why the constructor calls
    // RecoverLocked rather than RecoverInterruptedInstalls.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Also true for a symbolic link that points nowhere, since the link itself is what gets moved.
bool Exists(const QString& path)
{
    return Status(path).has_value();
}

// A path of the journal: relative and never climbing out of the folder.
bool IsInside(const QString& path)
{
    return !path.isEmpty() && !path.startsWith(QLatin1Char('/')) &&
           !path.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

bool MoveBack(const QString& from, const QString& to)
{
    // The parent folder may be gone by now, and rename does not create it.
    const qsizetype slash = to.lastIndexOf(QLatin1Char('/'));
    QDir().mkpath(to.left(slash));
    if (::rename(Native(from).constData(), Native(to).constData()) == 0)
        return true;
    std::fprintf(stderr, "ZqAutoUpSoft: cannot restore %s: %s\n", Native(to).constData(), std::strerror(errno));
    return false;
}

// Undoes, last first, the moves a journal announced. Each undo looks at what
// is there, so a move announced but not made, and a recovery that was itself
// interrupted, are both handled.
void RollBack(const QString& folder, const QString& staging, const QList<QByteArray>& lines)
{
    // Replacing a file writes "aside" and then "install". Going backwards, the new file leaves the
    // target first, which frees the name for the old one to return.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const qsizetype blank = line->indexOf(' ');
        if (blank < 0)
            continue;
        const QByteArray what = line->left(blank);
        // The path is percent-encoded, so the first blank of the line can only be the separator.
        const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(line->mid(blank + 1)));
        if (!IsInside(path))
            continue;
        const QString target = folder + path;
        const QString staged = staging + QStringLiteral("/new/") + path;
        const QString aside = staging + QStringLiteral("/old/") + path;
        // A move was made when its destination exists and its source does not. If the process died
        // between announcing "install" and the rename, the staged file is still there and the line
        // is skipped; the "aside" line before it then finds the target missing and restores the
        // old file.
        if (what == "install" && Exists(target) && !Exists(staged))
            MoveBack(target, staged);
        else if (what == "aside" && Exists(aside) && !Exists(target))
            MoveBack(aside, target);
        else if (what == "mkdir")
            ::rmdir(Native(target).constData()); // only when it is still empty
    }
}

// RecoverInterruptedInstalls with the folder's lock held.
int RecoverLocked(const QString& folder)
{
    int rolledBack = 0;
    // Links are left out, so a link that happens to carry the prefix is neither read nor removed.
    const QStringList leftovers = QDir(folder).entryList(
        {StagingPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QString& name : leftovers) {
        const QString staging = folder + name;
        QFile journal(staging + QLatin1Char('/') + JournalName);
        // Commit creates the journal before its first move. A staging folder without one has
        // changed nothing outside itself and is just deleted.
        if (journal.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> lines = journal.readAll().split('\n');
            journal.close();
            // With "done" present the new files stay, and the old ones set aside go with the
            // staging folder.
            if (!lines.contains(Done)) {
                std::fprintf(stderr, "ZqAutoUpSoft: rolling back the interrupted update in %s\n",
                             Native(folder).constData());
                RollBack(folder, staging, lines);
                ++rolledBack;
            }
        }
        QDir(staging).removeRecursively();
    }
    return rolledBack;
}

} // namespace

int RecoverInterruptedInstalls(const QString& folder)
{
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    const int lock = LockFolder(base);
    if (lock < 0)
        return 0; // another install is under way
    const int rolledBack = RecoverLocked(base);
    ::close(lock);
    return rolledBack;
}

TStagedInstall::TStagedInstall(const QString& folder)
    : folder_(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'))
{
    // The lock comes before the recovery and the staging folder: another process recovering this
    // folder would otherwise take the new staging folder for a leftover and remove it.
    folderLock_ = LockFolder(folder_);
    if (folderLock_ < 0)
        throw UpSoftError(QStringLiteral("无法更新“%1”：另一个升级正在进行，或文件夹无法打开。")
                              .arg(QDir::toNativeSeparators(folder_)));
    // What an interrupted install left is settled before anything new begins.
    RecoverLocked(folder_);
    staging_ = std::make_unique<QTemporaryDir>(folder_ + StagingPrefix + QStringLiteral("XXXXXX"));
    if (!staging_->isValid() || !QDir().mkpath(staging_->filePath(QStringLiteral("new"))) ||
        !QDir().mkpath(staging_->filePath(QStringLiteral("old")))) {
        // The text is fetched before reset destroys its owner. The lock is closed by hand because
        // no destructor runs for an object whose constructor throws.
        const QString why = staging_->errorString();
        staging_.reset();
        ::close(folderLock_);
        throw UpSoftError(QStringLiteral("无法在“%1”中建立临时文件夹：%2").arg(QDir::toNativeSeparators(folder_), why));
    }
}

TStagedInstall::~TStagedInstall()
{
    if (journal_ >= 0)
        ::close(journal_);
    staging_.reset(); // the staging folder goes before the lock is released
    ::close(folderLock_);
}

QString TStagedInstall::Staged(const QString& path) const
{
    return staging_->filePath(QStringLiteral("new/") + path);
}

QString TStagedInstall::Aside(const QString& path) const
{
    return staging_->filePath(QStringLiteral("old/") + path);
}

void TStagedInstall::Observe()
{
    // The count goes up only while an observer is set.
    if (observer_)
        observer_(observed_++);
}

void TStagedInstall::Journal(const char* what, const QString& path)
{
    QByteArray line(what);
    // Encoding keeps a path with blanks or line breaks on one line: "docs/a b.txt" is written as
    // "docs%2Fa%20b.txt". The closing "done" has no path and so no blank, which makes RollBack
    // pass over it.
    if (!path.isEmpty())
        line += ' ' + QUrl::toPercentEncoding(path);
    line += '\n';
    // A short write counts as a failure too, so no move follows a line that is only partly
    // written.
    if (::write(journal_, line.constData(), static_cast<size_t>(line.size())) != line.size() ||
        ::fdatasync(journal_) != 0)
        throw UpSoftError(QStringLiteral("无法写入升级记录：%1").arg(SystemError()));
    Observe();
}

void TStagedInstall::AddDirectory(const QString& path)
{
    if (path.isEmpty())
        return;
    if (!QDir().mkpath(Staged(path)))
        throw UpSoftError(QStringLiteral("无法解压“%1”：不能建立文件夹。").arg(path));
    // Queued even when the folder already exists in the target; EnsureDirectory then finds nothing
    // to do.
    items_.push_back({path, true});
}

void TStagedInstall::AddFile(const QString& path, const std::function<void(QFile&)>& write,
                             std::optional<unsigned> unixMode, std::optional<std::time_t> modified)
{
    const QString staged = Staged(path);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash > 0 && !QDir().mkpath(Staged(path.left(slash))))
        throw UpSoftError(QStringLiteral("无法解压“%1”：不能建立它的文件夹。").arg(path));
    // An archive that holds the same name twice is refused rather than one
    // copy silently winning.
    if (Status(staged))
        throw UpSoftError(QStringLiteral("升级包中的“%1”出现了不止一次。").arg(path));
    QFile file(staged);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw UpSoftError(QStringLiteral("无法解压“%1”：%2").arg(path, file.errorString()));
    write(file);
    // QFile buffers its writes, so a full disk may show only here. Flushing now also keeps a later
    // write from changing the modification time set below.
    if (!file.flush()) {
        // Saved at once, as building the message may change errno.
        const int code = errno;
        throw UpSoftError(QStringLiteral("无法解压“%1”：%2").arg(path, WriteFailureText(code, file)));
    }
    // Set on the open file and therefore not narrowed by the umask. Target(path) is the file about
    // to be replaced, whose mode serves when the package stores none.
    if (const auto mode = PermissionsFor(unixMode, Target(path)); mode && ::fchmod(file.handle(), *mode) != 0)
        throw UpSoftError(QStringLiteral("无法解压“%1”：%2").arg(path, SystemError()));
    // The package's time stays with the file, as unzip keeps it.
    if (modified)
        file.setFileTime(QDateTime::fromSecsSinceEpoch(*modified), QFileDevice::FileModificationTime);
    file.close();
    // Reached only when the file is fully staged, so Commit never moves a file whose staging
    // failed.
    items_.push_back({path, false});
}

// Walks the path from the top: "a/b/c" checks a, then a/b, then a/b/c. Only folders made here are
// journaled and recorded, so undoing leaves alone those that were there before.
void TStagedInstall::EnsureDirectory(const QString& path, std::vector<Step>& steps)
{
    QString done;
    for (const QString& part : path.split(QLatin1Char('/'))) {
        done = done.isEmpty() ? part : done + QLatin1Char('/') + part;
        const QString target = Target(done);
        if (IsDirectory(target))
            continue;
        // Something that is not a folder holds the name, perhaps a dangling link; it is refused,
        // not moved aside.
        if (Status(target))
            throw UpSoftError(QStringLiteral("无法写入“%1”：已有同名的文件。").arg(done));
        Journal("mkdir", done);
        if (::mkdir(Native(target).constData(), 0755) != 0)
            throw UpSoftError(QStringLiteral("无法建立文件夹“%1”：%2").arg(done, SystemError()));
        steps.push_back({Step::MadeDirectory, target, {}});
        Observe();
    }
}

// Installs one staged file with up to two renames, first the old file out and then the new one in.
// Each is journaled before it is made and recorded in steps only once it has succeeded, so Undo
// never reverses a move that did not happen.
void TStagedInstall::InstallFile(const QString& path, std::vector<Step>& steps)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash > 0)
        EnsureDirectory(path.left(slash), steps);
    const QString target = Target(path);
    // Looks at a symbolic link itself: the link is moved aside and replaced, while the file it
    // points to stays untouched.
    if (const auto st = Status(target)) {
        if (S_ISDIR(st->st_mode))
            throw UpSoftError(QStringLiteral("无法写入“%1”：已有同名的文件夹。").arg(path));
        const QString aside = Aside(path);
        const qsizetype asideSlash = aside.lastIndexOf(QLatin1Char('/'));
        // The old/ side starts empty, so the file's parent folders have to be made before the
        // rename.
        if (!QDir().mkpath(aside.left(asideSlash)))
            throw UpSoftError(QStringLiteral("无法写入“%1”：不能保存原有的文件。").arg(path));
        Journal("aside", path);
        Rename(target, aside, path);
        steps.push_back({Step::MovedAside, target, aside});
        Observe();
    }
    Journal("install", path);
    Rename(Staged(path), target, path);
    // Keeps the staged path as the way back, so undoing returns the new file to staging instead of
    // deleting it.
    steps.push_back({Step::Installed, target, Staged(path)});
    Observe();
}

void TStagedInstall::Commit()
{
    journal_ = ::open(Native(staging_->filePath(JournalName)).constData(),
                      O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
    if (journal_ < 0)
        throw UpSoftError(QStringLiteral("无法写入升级记录：%1").arg(SystemError()));
    std::vector<Step> steps;
    try {
        for (const Item& item : items_) {
            if (item.isDirectory)
                EnsureDirectory(item.path, steps);
            else
                InstallFile(item.path, steps);
        }
        // This line is the point of no return for recovery: a process that dies before it is
        // rolled back, one that dies after it keeps the new files. It stands inside the try, so
        // failing to write it undoes the moves as well.
        Journal(Done, {});
    } catch (const UpSoftError&) {
        Undo(steps);
        throw;
    }
}

// Best effort: a step that cannot be undone is reported on stderr and the
// others are still undone.
void TStagedInstall::Undo(const std::vector<Step>& steps)
{
    // Backwards order empties a folder before removing it: for a new "a/b", b returns to staging
    // first, then rmdir finds a empty. If the process dies in here, the journal still lacks "done"
    // and the next recovery finishes the job.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        bool ok = true;
        switch (step->kind) {
        case Step::Installed:
            ok = ::rename(Native(step->target).constData(), Native(step->other).constData()) == 0;
            break;
        case Step::MovedAside:
            ok = ::rename(Native(step->other).constData(), Native(step->target).constData()) == 0;
            break;
        case Step::MadeDirectory:
            ok = ::rmdir(Native(step->target).constData()) == 0;
            break;
        }
        if (!ok)
            std::fprintf(stderr, "ZqAutoUpSoft: cannot undo the change of %s: %s\n", Native(step->target).constData(),
                         std::strerror(errno));
    }
}

} // namespace upsoft
