#include "updater/StagedInstall.h"

#include "updater/UpSoftError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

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
    if (unixMode)
        return static_cast<mode_t>((*unixMode & 0755u) | 0600u);
    if (const auto st = Status(target); st && S_ISREG(st->st_mode))
        return static_cast<mode_t>(st->st_mode & 07777u & ~static_cast<mode_t>(S_ISUID | S_ISGID));
    return std::nullopt;
}

} // namespace

TStagedInstall::TStagedInstall(const QString& folder)
    : folder_(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')),
      staging_(folder_ + QStringLiteral(".upsoft-staging-XXXXXX"))
{
    if (!staging_.isValid() || !QDir().mkpath(staging_.filePath(QStringLiteral("new"))) ||
        !QDir().mkpath(staging_.filePath(QStringLiteral("old"))))
        throw UpSoftError(QStringLiteral("无法在“%1”中建立临时文件夹：%2")
                              .arg(QDir::toNativeSeparators(folder_), staging_.errorString()));
}

TStagedInstall::~TStagedInstall() = default;

QString TStagedInstall::Staged(const QString& path) const
{
    return staging_.filePath(QStringLiteral("new/") + path);
}

QString TStagedInstall::Aside(const QString& path) const
{
    return staging_.filePath(QStringLiteral("old/") + path);
}

void TStagedInstall::AddDirectory(const QString& path)
{
    if (path.isEmpty())
        return;
    if (!QDir().mkpath(Staged(path)))
        throw UpSoftError(QStringLiteral("无法解压“%1”：不能建立文件夹。").arg(path));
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
    if (!file.flush())
        throw UpSoftError(QStringLiteral("无法解压“%1”：%2").arg(path, file.errorString()));
    if (const auto mode = PermissionsFor(unixMode, Target(path)); mode && ::fchmod(file.handle(), *mode) != 0)
        throw UpSoftError(QStringLiteral("无法解压“%1”：%2").arg(path, SystemError()));
    // The package's time stays with the file, as unzip keeps it.
    if (modified)
        file.setFileTime(QDateTime::fromSecsSinceEpoch(*modified), QFileDevice::FileModificationTime);
    file.close();
    items_.push_back({path, false});
}

void TStagedInstall::EnsureDirectory(const QString& path, std::vector<Step>& steps)
{
    QString done;
    for (const QString& part : path.split(QLatin1Char('/'))) {
        done = done.isEmpty() ? part : done + QLatin1Char('/') + part;
        const QString target = Target(done);
        if (IsDirectory(target))
            continue;
        if (Status(target))
            throw UpSoftError(QStringLiteral("无法写入“%1”：已有同名的文件。").arg(done));
        if (::mkdir(Native(target).constData(), 0755) != 0)
            throw UpSoftError(QStringLiteral("无法建立文件夹“%1”：%2").arg(done, SystemError()));
        steps.push_back({Step::MadeDirectory, target, {}});
    }
}

void TStagedInstall::InstallFile(const QString& path, std::vector<Step>& steps)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash > 0)
        EnsureDirectory(path.left(slash), steps);
    const QString target = Target(path);
    if (const auto st = Status(target)) {
        if (S_ISDIR(st->st_mode))
            throw UpSoftError(QStringLiteral("无法写入“%1”：已有同名的文件夹。").arg(path));
        const QString aside = Aside(path);
        const qsizetype asideSlash = aside.lastIndexOf(QLatin1Char('/'));
        if (!QDir().mkpath(aside.left(asideSlash)))
            throw UpSoftError(QStringLiteral("无法写入“%1”：不能保存原有的文件。").arg(path));
        Rename(target, aside, path);
        steps.push_back({Step::MovedAside, target, aside});
    }
    Rename(Staged(path), target, path);
    steps.push_back({Step::Installed, target, Staged(path)});
}

void TStagedInstall::Commit()
{
    std::vector<Step> steps;
    try {
        for (const Item& item : items_) {
            if (item.isDirectory)
                EnsureDirectory(item.path, steps);
            else
                InstallFile(item.path, steps);
        }
    } catch (const UpSoftError&) {
        Undo(steps);
        throw;
    }
}

// Best effort: a step that cannot be undone is reported on stderr and the
// others are still undone.
void TStagedInstall::Undo(const std::vector<Step>& steps)
{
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
