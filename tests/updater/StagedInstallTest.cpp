// An install killed in the middle of its moves: the next start of the updater
// (or any new install) rolls the moves back, or keeps a commit that was
// complete, and no staging folder stays behind. The kill is real: the install
// runs in a child process that ends itself with SIGKILL at a chosen step.
#include "updater/StagedInstall.h"
#include "updater/UpSoftError.h"

#include "UpdaterTestSupport.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using upsoft::test::Snapshot;

class StagedInstallTest : public vkl::test::TempDirTest {
protected:
    QString Folder() const { return TempPath(QStringLiteral("program")) + QLatin1Char('/'); }

    void Reset() const
    {
        QDir(Folder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Folder() + QStringLiteral("data")));
        ASSERT_TRUE(vkl::test::WriteFileBytes(Folder() + QStringLiteral("ZqtrVkl"), "old program"));
        ASSERT_TRUE(vkl::test::WriteFileBytes(Folder() + QStringLiteral("data/lines.ini"), "old lines"));
    }

    // An update of two files and a new folder with a file in it.
    void Stage(upsoft::TStagedInstall& install) const
    {
        const auto put = [&install](const char* path, const QByteArray& bytes) {
            install.AddFile(
                QString::fromUtf8(path), [bytes](QFile& out) { out.write(bytes); }, std::nullopt, std::nullopt);
        };
        put("ZqtrVkl", "new program");
        put("data/lines.ini", "new lines");
        install.AddDirectory(QStringLiteral("新图库"));
        put("新图库/a.ini", "new library");
    }

    // Runs the install in a child that kills itself at step `killAt` of the
    // commit; true when it was killed, false when it got to the end.
    bool InstallKilledAt(int killAt) const
    {
        const pid_t child = fork();
        if (child == 0) {
            try {
                upsoft::TStagedInstall install(Folder());
                Stage(install);
                install.SetCommitObserver([killAt](int step) {
                    if (step == killAt)
                        std::raise(SIGKILL);
                });
                install.Commit();
            } catch (...) {
                _exit(2);
            }
            _exit(0);
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status))
            return true;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the install itself failed";
        return false;
    }

    // The folder as the program sees it: without the staging folders.
    std::map<QString, QByteArray> Visible() const
    {
        std::map<QString, QByteArray> tree = Snapshot(Folder());
        std::erase_if(tree,
                      [](const auto& entry) { return entry.first.startsWith(QStringLiteral(".upsoft-staging-")); });
        return tree;
    }

    QStringList Leftovers() const
    {
        return QDir(Folder()).entryList({QStringLiteral(".upsoft-staging-*")}, QDir::Dirs | QDir::Hidden);
    }
};

TEST_F(StagedInstallTest, AKillAtAnyStepIsRolledBackOrKeptWhole)
{
    Reset();
    const auto before = Snapshot(Folder());
    std::map<QString, QByteArray> after;
    {
        upsoft::TStagedInstall install(Folder());
        Stage(install);
        install.Commit();
    }
    after = Snapshot(Folder());
    ASSERT_NE(after, before);

    int killed = 0;
    for (int step = 0; step < 100; ++step) {
        Reset();
        if (!InstallKilledAt(step))
            break;
        ++killed;
        ASSERT_EQ(Leftovers().size(), 1) << "step " << step << ": the staging folder is left";
        const auto interrupted = Visible();
        const int rolledBack = upsoft::RecoverInterruptedInstalls(Folder());
        const auto recovered = Snapshot(Folder());
        EXPECT_TRUE(recovered == before || recovered == after) << "step " << step << ": the folder is half updated";
        // Once the commit has written its end, its files stay.
        EXPECT_EQ(rolledBack == 0, recovered == after) << "step " << step;
        if (interrupted != before && interrupted != after) {
            EXPECT_EQ(recovered, before) << "step " << step;
        }
        EXPECT_TRUE(Leftovers().isEmpty()) << "step " << step;
    }
    // Every move and journal line was a place to die at.
    EXPECT_GE(killed, 10);
}

// A new install first settles what an interrupted one left.
TEST_F(StagedInstallTest, ANewInstallRecoversFirst)
{
    Reset();
    const auto before = Snapshot(Folder());
    ASSERT_TRUE(InstallKilledAt(3));
    ASSERT_NE(Visible(), before);
    {
        upsoft::TStagedInstall install(Folder());
        EXPECT_EQ(Visible(), before);
        EXPECT_EQ(Leftovers().size(), 1) << "only its own staging folder";
    }
    EXPECT_TRUE(Leftovers().isEmpty());
}

// The updater, started without an address as the drawing program starts it
// when it finds such a folder, rolls the interrupted update back and ends.
TEST_F(StagedInstallTest, TheUpdaterRollsBackAtItsStart)
{
    Reset();
    const auto before = Visible();
    ASSERT_TRUE(InstallKilledAt(3));
    const QString updater = Folder() + QStringLiteral("ZqAutoUpSoft");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VKL_UPDATER_EXE), updater));
    QProcess process;
    process.start(updater, {});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    ASSERT_TRUE(QFile::remove(updater));
    EXPECT_EQ(Visible(), before);
    EXPECT_TRUE(Leftovers().isEmpty());
}

// A staging folder whose install never got to its moves holds nothing of the
// folder: it is simply removed.
TEST_F(StagedInstallTest, AStagingFolderWithoutAJournalIsRemoved)
{
    Reset();
    const auto before = Snapshot(Folder());
    ASSERT_TRUE(QDir().mkpath(Folder() + QStringLiteral(".upsoft-staging-abc123/new")));
    ASSERT_TRUE(vkl::test::WriteFileBytes(Folder() + QStringLiteral(".upsoft-staging-abc123/new/ZqtrVkl"), "x"));
    EXPECT_EQ(upsoft::RecoverInterruptedInstalls(Folder()), 0);
    EXPECT_EQ(Snapshot(Folder()), before);
}

} // namespace
