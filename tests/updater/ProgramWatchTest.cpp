// Finding the drawing program among the running processes, and the wait for
// it to end.
#include "updater/ProgramWatch.h"

#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <atomic>

namespace {

using upsoft::IsProgramRunning;

class ProgramWatchTest : public vkl::test::TempDirTest {};

TEST_F(ProgramWatchTest, SeesTheProgramBesideTheUpdaterUntilItEnds)
{
    const QString program = upsoft::DrawingProgramFile(TempFolder());
    EXPECT_TRUE(program.endsWith(QStringLiteral("/ZqtrVkl")));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
    EXPECT_FALSE(IsProgramRunning(program));

    QProcess running;
    running.start(program, {QStringLiteral("30")});
    ASSERT_TRUE(running.waitForStarted());
    EXPECT_TRUE(IsProgramRunning(program));
    // Another copy of the same executable elsewhere is not the drawing program.
    EXPECT_FALSE(IsProgramRunning(TempPath(QStringLiteral("other/ZqtrVkl"))));
    // Replaced under it (as an update does), the process still counts.
    ASSERT_TRUE(QFile::remove(program));
    EXPECT_TRUE(IsProgramRunning(program));

    running.kill();
    ASSERT_TRUE(running.waitForFinished());
    EXPECT_FALSE(IsProgramRunning(program));
}

TEST(WaitWhileRunning, EndsWhenTheProgramDoesOrTheTimeIsUp)
{
    std::atomic<bool> cancel{false};
    int looks = 0;
    EXPECT_FALSE(upsoft::WaitWhileRunning([&] { return ++looks < 3; }, 10000, 1, cancel));
    EXPECT_EQ(looks, 3);

    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(upsoft::WaitWhileRunning([] { return true; }, 200, 10, cancel));
    EXPECT_GE(clock.elapsed(), 200);

    cancel = true;
    looks = 0;
    EXPECT_TRUE(upsoft::WaitWhileRunning([&] { return ++looks > 0; }, 10000, 1, cancel));
    EXPECT_EQ(looks, 1);
}

} // namespace
