// What a failed save tells the user: a full disk and the system's file-size
// limit are named, not reported as an unknown error. The drawing saves fail
// as they do on a real disk (a small file system made for the test, and the
// process's file-size limit); the autosave copies go the same way.
#include "document/TVklGra.h"
#include "entities/core/CLine.h"
#include "support/TempDir.h"
#include "support/TestPrompts.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const QString DiskFull = QStringLiteral("磁盘已满，没有空间写入文件。请腾出磁盘空间后再试。");
const QString TooLarge = QStringLiteral("文件超过了系统允许的大小。");

class SaveErrorTest : public vkl::test::TempDirTest {
protected:
    // A drawing of some 100 KB.
    static std::unique_ptr<TVklGra> BigDrawing()
    {
        auto doc = std::make_unique<TVklGra>();
        for (int i = 0; i < 2000; ++i)
            doc->AddEntity(std::make_unique<CLine>(CVklPos(i, 0), CVklPos(i, 5)));
        return doc;
    }

    // The one message a failed save showed.
    static QString Reported()
    {
        const auto& records = vkl::test::Prompts().Records();
        EXPECT_EQ(records.size(), 1u);
        return records.empty() ? QString() : records.back().text;
    }
};

TEST_F(SaveErrorTest, AFullDiskIsNamed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make a small file system";
    const QString mountPoint = TempPath(QStringLiteral("small"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a file system here";
    const QString path = mountPoint + QStringLiteral("/drawing.vkl");
    ASSERT_TRUE(vkl::test::WriteFileBytes(path, "old drawing"));

    vkl::test::Prompts().Clear();
    const std::unique_ptr<TVklGra> doc = BigDrawing();
    EXPECT_FALSE(doc->SaveToFile(path));
    const QString text = Reported();
    EXPECT_EQ(vkl::test::ReadFileBytes(path), QByteArray("old drawing"));
    ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH);
    EXPECT_EQ(text, QStringLiteral("无法保存文件“%1”：%2").arg(path, DiskFull));
}

TEST_F(SaveErrorTest, TheFileSizeLimitIsNamed)
{
    const QString path = TempPath(QStringLiteral("drawing.vkl"));
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    limited.rlim_cur = 5000;
    setrlimit(RLIMIT_FSIZE, &limited);
    vkl::test::Prompts().Clear();
    const bool saved = BigDrawing()->SaveToFile(path);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(saved);
    EXPECT_EQ(Reported(), QStringLiteral("无法保存文件“%1”：%2").arg(path, TooLarge));
}

} // namespace
