/*
 * Decides which folder holds the program's data and fills it on first use. The program's own
 * folder is used when a probe file can be created there; otherwise a per-user folder is made and
 * the shipped entries are copied into it. Folder results end in a slash, so names can be appended
 * directly.
 */
#include "foundation/io/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

QString WithSlash(const QString& folder)
{
    // cleanPath drops a trailing slash except for the root, so "/" is not doubled.
    QString path = QDir::cleanPath(folder);
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

// Copies a file or a folder tree; existing targets are left alone.
void CopyTree(const QString& from, const QString& to)
{
    const QFileInfo info(from);
    // Links are skipped, so the copy cannot leave the tree or loop through one.
    if (info.isSymLink())
        return;
    if (info.isFile()) {
        if (!QFileInfo::exists(to))
            QFile::copy(from, to);
        return;
    }
    if (!info.isDir())
        return;
    QDir().mkpath(to);
    const QDir source(from);
    const QStringList names = source.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : names)
        CopyTree(source.filePath(name), QDir(to).filePath(name));
}

QString ProgramDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // applicationDirPath needs an application object; before there is one, the Linux link to the
    // running executable gives the folder.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

} // namespace

bool PathExists(const QString& name)
{
    return !name.isEmpty() && QFileInfo::exists(name);
}

QString GetAppDir()
{
    // Worked out once, on the first call. Qt builds the per-user path from the application's
    // names, so these must be set before then.
    static const QString folder = [] {
        const QString programDir = ProgramDir();
        return vkl::ResolveAppDir(programDir, vkl::IsFolderWritable(programDir),
                                  QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    }();
    return folder;
}

namespace vkl {

const QStringList& ShippedDataEntries()
{
    static const QStringList names = {QStringLiteral("平面图库"), QStringLiteral("填充图库"),
                                      QStringLiteral("平面图示例"), QStringLiteral("zqvklIniFile.INI"),
                                      QStringLiteral("zqsoftname.ini")};
    return names;
}

bool IsFolderWritable(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    // Tries a real file creation instead of reading permission bits; the probe is removed when it
    // goes out of scope.
    QTemporaryFile probe(WithSlash(folder) + QStringLiteral(".write-probe-XXXXXX"));
    return probe.open();
}

QString ResolveAppDir(const QString& programDir, bool programDirWritable, const QString& userDataDir)
{
    if (programDirWritable || userDataDir.isEmpty())
        return WithSlash(programDir);
    QString target = WithSlash(userDataDir);
    // Copying happens only when the folder is new; an existing one is used as it stands, so
    // entries the user changed or deleted are not restored.
    if (!QFileInfo(target).isDir()) {
        if (!QDir().mkpath(target))
            return WithSlash(programDir);
        const QString source = WithSlash(programDir);
        for (const QString& name : ShippedDataEntries()) {
            if (QFileInfo::exists(source + name))
                CopyTree(source + name, target + name);
        }
    }
    return target;
}

} // namespace vkl
