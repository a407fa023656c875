// Installs a set of new files into a folder without ever leaving it half
// updated.
//
// Every file is first written into a staging folder inside the target folder
// (so that moving it is a rename on the same file system). Commit then moves
// each file over its target by rename, which also works for a program that is
// running (a running binary cannot be written in place); the replaced files
// are kept aside until the end. Should any step fail, everything done so far
// is undone in reverse order and the folder is as it was. The staging folder
// is removed when the object goes.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <ctime>
#include <functional>
#include <optional>
#include <vector>

class QFile;

namespace upsoft {

class TStagedInstall {
public:
    // Throws UpSoftError when `folder` (ending with '/') cannot hold a staging folder.
    explicit TStagedInstall(const QString& folder);
    ~TStagedInstall();

    TStagedInstall(const TStagedInstall&) = delete;
    TStagedInstall& operator=(const TStagedInstall&) = delete;

    // A folder `path` (relative, '/'-separated) that must exist after commit.
    void AddDirectory(const QString& path);
    // A file `path` whose bytes `write` puts into the staged file. `unixMode`
    // holds the permission bits stored with it, if any; `modified` its time.
    // Throws UpSoftError when the file cannot be staged.
    void AddFile(const QString& path, const std::function<void(QFile&)>& write, std::optional<unsigned> unixMode,
                 std::optional<std::time_t> modified);
    // Moves everything into place; throws UpSoftError after undoing what it did.
    void Commit();

private:
    struct Item {
        QString path;
        bool isDirectory;
    };
    struct Step {
        enum Kind { MadeDirectory, MovedAside, Installed } kind;
        QString target;
        QString other; // where the old file went, or where the new one came from
    };

    QString Target(const QString& path) const { return folder_ + path; }
    QString Staged(const QString& path) const;
    QString Aside(const QString& path) const;
    void EnsureDirectory(const QString& path, std::vector<Step>& steps);
    void InstallFile(const QString& path, std::vector<Step>& steps);
    void Undo(const std::vector<Step>& steps);

    QString folder_;
    QTemporaryDir staging_;
    std::vector<Item> items_;
};

} // namespace upsoft
