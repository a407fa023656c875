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
//
// A process that is killed in the middle of the moves cannot undo them
// itself: every move is first written to a journal in the staging folder
// (and forced to disk), and the journal ends with "done" once all are made.
// RecoverInterruptedInstalls, run by the updater at its start and before
// every install, rolls back the moves of a journal without "done" and
// removes every staging folder left behind. An install holds a lock on the
// folder (released by the system when its process dies), so a recovery never
// touches an install that is still running.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <ctime>
#include <functional>
#include <memory>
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

    // Called with 0, 1, 2, ... after each line of the journal and after each
    // move of the commit; tests stop the process there.
    void SetCommitObserver(std::function<void(int)> observer) { observer_ = std::move(observer); }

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
    // Writes one line to the journal and forces it to disk before the move
    // it announces is made.
    void Journal(const char* what, const QString& path);
    void Observe();

    QString folder_;
    int folderLock_ = -1; // the folder, locked while this object lives
    std::unique_ptr<QTemporaryDir> staging_;
    int journal_ = -1;
    std::vector<Item> items_;
    std::function<void(int)> observer_;
    int observed_ = 0;
};

// Finishes what interrupted installs in `folder` (ending with '/') left: the
// moves of an unfinished commit are rolled back, and the staging folders are
// removed. Skips everything while another install holds the folder. Returns
// how many interrupted commits were rolled back.
int RecoverInterruptedInstalls(const QString& folder);

} // namespace upsoft
