// One instance per user: a later start, run as a process of its own, hands
// its command-line file to the running instance and ends without a window;
// malformed or oversized messages are refused.
#include "app/SingleInstance.h"
#include "app/TfmZqvklMain.h"
#include "commands/window/Tvklfm.h"
#include "document/TVklGra.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

class SingleInstanceTest : public vkl::test::TempDirTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(AppDir()));
        instance = std::make_unique<vkl::SingleInstance>(Location());
        ASSERT_TRUE(instance->Start(QString()));
        ASSERT_TRUE(instance->IsListening());
    }

    vkl::InstanceLocation Location() const
    {
        return {TempPath(QStringLiteral("instance.socket")), TempPath(QStringLiteral("instance.lock"))};
    }
    QString AppDir() const { return TempPath(QStringLiteral("app")) + QLatin1Char('/'); }

    // Runs the program's start-up as a second process and waits for it while
    // this (the running) instance goes on handling events. Returns its exit
    // code, -1 when it did not end in time.
    int RunSecondStart(const QStringList& arguments, const QString& workingFolder = {})
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VKL_TEST_INSTANCE_DIR"), QDir(TempFolder()).absolutePath());
        environment.insert(QStringLiteral("VKL_TEST_APP_DIR"), AppDir());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        if (!workingFolder.isEmpty())
            process.setWorkingDirectory(workingFolder);
        process.start(QStringLiteral(VKL_SECOND_START_HELPER), arguments);
        if (!process.waitForStarted(10000))
            return -1;
        const bool finished = QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000);
        if (!finished) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        output = QString::fromLocal8Bit(process.readAllStandardOutput());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    std::unique_ptr<vkl::SingleInstance> instance;
    QString output;
};

TEST_F(SingleInstanceTest, QuotedPathOpensInTheRunningInstanceWhichComesForward)
{
    TfmZqvklMain window(AppDir());
    QObject::connect(instance.get(), &vkl::SingleInstance::handOff, &window, &TfmZqvklMain::ReceiveHandOff);
    QSignalSpy opened(&window, &TfmZqvklMain::openDocumentRequested);
    window.resize(900, 700);
    window.showNormal();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    const QString path = TempPath(QStringLiteral("施工 图/plan one.vkl"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    ASSERT_TRUE(TVklGra().SaveToFile(path));
    EXPECT_EQ(RunSecondStart({QLatin1Char('"') + path + QLatin1Char('"')}), 0);
    EXPECT_EQ(output.trimmed(), QStringLiteral("shown=0"));
    QTRY_COMPARE(opened.count(), 1);
    EXPECT_EQ(opened[0][0].toString(), path);
    // The drawing is open in a document window of its own.
    ASSERT_NE(window.ActiveVklfm(), nullptr);
    EXPECT_EQ(window.ActiveVklfm()->windowTitle(), path);
    EXPECT_TRUE(window.isMaximized());
    QTRY_VERIFY(window.isActiveWindow());
}

TEST_F(SingleInstanceTest, RelativePathArrivesAbsolute)
{
    QSignalSpy handed(instance.get(), &vkl::SingleInstance::handOff);
    const QString work = TempPath(QStringLiteral("work"));
    ASSERT_TRUE(QDir().mkpath(work));
    EXPECT_EQ(RunSecondStart({QStringLiteral("plans/a.vkl")}, work), 0);
    QTRY_COMPARE(handed.count(), 1);
    EXPECT_EQ(handed[0][0].toString(), QDir(work).absoluteFilePath(QStringLiteral("plans/a.vkl")));
}

TEST_F(SingleInstanceTest, WithoutArgumentsTheRunningInstanceOnlyMaximises)
{
    TfmZqvklMain window(AppDir());
    QObject::connect(instance.get(), &vkl::SingleInstance::handOff, &window, &TfmZqvklMain::ReceiveHandOff);
    QSignalSpy opened(&window, &TfmZqvklMain::openDocumentRequested);
    QSignalSpy handed(instance.get(), &vkl::SingleInstance::handOff);
    window.showMinimized();
    EXPECT_EQ(RunSecondStart({}), 0);
    EXPECT_EQ(output.trimmed(), QStringLiteral("shown=0"));
    QTRY_COMPARE(handed.count(), 1);
    EXPECT_TRUE(handed[0][0].toString().isEmpty());
    EXPECT_EQ(opened.count(), 0);
    EXPECT_TRUE(window.isMaximized());
    EXPECT_FALSE(window.isMinimized());
}

// Sends raw bytes to the running instance; true when it answered with the
// acknowledgement before closing the connection.
// `inPieces` sends the first bytes apart from the rest.
bool SendRaw(const QString& server, const QByteArray& bytes, bool inPieces = false)
{
    QLocalSocket socket;
    socket.connectToServer(server);
    if (!QTest::qWaitFor([&] { return socket.state() == QLocalSocket::ConnectedState; }, 5000))
        return false;
    if (inPieces) {
        socket.write(bytes.left(2));
        socket.flush();
        QTest::qWait(50);
        socket.write(bytes.mid(2, 5));
        socket.flush();
        QTest::qWait(50);
        socket.write(bytes.mid(7));
    } else {
        socket.write(bytes);
    }
    const bool answered = QTest::qWaitFor(
        [&] { return socket.bytesAvailable() > 0 || socket.state() != QLocalSocket::ConnectedState; }, 8000);
    if (!answered)
        return false;
    return socket.read(1) == QByteArray("\x06");
}

TEST_F(SingleInstanceTest, MalformedMessagesAreRefused)
{
    QSignalSpy handed(instance.get(), &vkl::SingleInstance::handOff);
    QByteArray huge(4, '\0');
    qToLittleEndian<quint32>(1u << 30, huge.data());
    QByteArray badUtf8(4, '\0');
    qToLittleEndian<quint32>(2u, badUtf8.data());
    badUtf8 += "\xC3\x28";
    const struct {
        const char* name;
        QByteArray bytes;
    } refused[] = {
        {"count beyond the limit", huge + QByteArray(64, 'x')},
        {"invalid UTF-8", badUtf8},
        {"relative path", vkl::EncodeHandOff(QStringLiteral("plans/a.vkl"))},
        {"NUL inside", vkl::EncodeHandOff(QStringLiteral("/tmp/a") + QChar(u'\0') + QStringLiteral("b.vkl"))},
    };
    for (const auto& c : refused)
        EXPECT_FALSE(SendRaw(Location().serverName, c.bytes)) << c.name;
    EXPECT_EQ(handed.count(), 0);

    // A message sent in pieces is put together.
    EXPECT_TRUE(SendRaw(Location().serverName, vkl::EncodeHandOff(QStringLiteral("/tmp/平面图.vkl")), true));
    QTRY_COMPARE(handed.count(), 1);
    EXPECT_EQ(handed[0][0].toString(), QStringLiteral("/tmp/平面图.vkl"));
}

TEST(HandOffMessage, EncodesLengthThenUtf8AndDecodesOnlyWholeMessages)
{
    const QByteArray message = vkl::EncodeHandOff(QStringLiteral("/图"));
    EXPECT_EQ(message, QByteArray("\x04\x00\x00\x00/\xE5\x9B\xBE", 8));
    QString text;
    ASSERT_TRUE(vkl::DecodeHandOff(message, text));
    EXPECT_EQ(text, QStringLiteral("/图"));
    ASSERT_TRUE(vkl::DecodeHandOff(vkl::EncodeHandOff(QString()), text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(vkl::DecodeHandOff(message.left(7), text));
    EXPECT_FALSE(vkl::DecodeHandOff(message + 'x', text));
    EXPECT_FALSE(vkl::DecodeHandOff(QByteArray("\x01\x00", 2), text));
}

class InstanceLockTest : public vkl::test::TempDirTest {};

TEST_F(InstanceLockTest, SocketLeftByADeadInstanceIsReplaced)
{
    const vkl::InstanceLocation location{TempPath(QStringLiteral("i.socket")), TempPath(QStringLiteral("i.lock"))};
    ASSERT_TRUE(vkl::test::WriteFileBytes(location.serverName, "left behind"));
    vkl::SingleInstance instance(location);
    EXPECT_TRUE(instance.Start(QString()));
    EXPECT_TRUE(instance.IsListening());
}

TEST(InstanceLocation, IsPerUserAndNamedAfterTheMainWindow)
{
    const vkl::InstanceLocation location = vkl::DefaultInstanceLocation();
    EXPECT_TRUE(QFileInfo(location.serverName).fileName().startsWith(QStringLiteral("TfmZqvklMain")));
    EXPECT_TRUE(QDir::isAbsolutePath(location.lockPath));
    EXPECT_NE(location.serverName, location.lockPath);
}

// The fallback folder of the lock and the socket in a shared temporary folder:
// one of the user's own, or none.
class PrivateFolderTest : public vkl::test::TempDirTest {
protected:
    QString Expected() const { return TempPath(QStringLiteral("ZqtrVkl-%1").arg(geteuid())); }
    static mode_t Mode(const QString& path)
    {
        struct stat st {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
    }
};

TEST_F(PrivateFolderTest, IsMadeForTheUserAlone)
{
    EXPECT_EQ(vkl::PrivateInstanceFolder(TempFolder()), Expected());
    EXPECT_TRUE(S_ISDIR(Mode(Expected())));
    EXPECT_EQ(Mode(Expected()) & 07777, 0700u);
    // Found again as it is.
    EXPECT_EQ(vkl::PrivateInstanceFolder(TempFolder()), Expected());
}

TEST_F(PrivateFolderTest, OneThatOthersMayEnterOrThatIsALinkIsRefused)
{
    ASSERT_EQ(::mkdir(QFile::encodeName(Expected()).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(Expected()).constData(), 0777), 0);
    EXPECT_TRUE(vkl::PrivateInstanceFolder(TempFolder()).isEmpty()) << "open to everyone";
    ASSERT_EQ(::chmod(QFile::encodeName(Expected()).constData(), 0750), 0);
    EXPECT_TRUE(vkl::PrivateInstanceFolder(TempFolder()).isEmpty()) << "open to the group";
    ASSERT_EQ(::rmdir(QFile::encodeName(Expected()).constData()), 0);

    const QString elsewhere = TempPath(QStringLiteral("elsewhere"));
    ASSERT_EQ(::mkdir(QFile::encodeName(elsewhere).constData(), 0700), 0);
    ASSERT_TRUE(QFile::link(elsewhere, Expected()));
    EXPECT_TRUE(vkl::PrivateInstanceFolder(TempFolder()).isEmpty()) << "a link";
    ASSERT_TRUE(QFile::remove(Expected()));

    ASSERT_TRUE(vkl::test::WriteFileBytes(Expected(), "not a folder"));
    EXPECT_TRUE(vkl::PrivateInstanceFolder(TempFolder()).isEmpty()) << "a file";
}

TEST_F(PrivateFolderTest, OneOfAnotherUserIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give the folder to another user";
    ASSERT_EQ(::mkdir(QFile::encodeName(Expected()).constData(), 0700), 0);
    ASSERT_EQ(::chown(QFile::encodeName(Expected()).constData(), 65534, 65534), 0);
    EXPECT_TRUE(vkl::PrivateInstanceFolder(TempFolder()).isEmpty());
}

// Without a runtime folder that Qt accepts, the lock and the socket go to
// the user's own folder in the temporary folder, not into the shared one.
TEST_F(PrivateFolderTest, WithoutARuntimeFolderTheLocationIsTheUsersOwn)
{
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(QDir(TempFolder()).absolutePath()));
    // Another user was first to the runtime folder Qt would fall back to.
    const passwd* user = getpwuid(geteuid());
    ASSERT_NE(user, nullptr);
    ASSERT_TRUE(vkl::test::WriteFileBytes(TempPath(QStringLiteral("runtime-") + QString::fromLocal8Bit(user->pw_name)),
                                          "taken"));

    const vkl::InstanceLocation location = vkl::DefaultInstanceLocation();
    EXPECT_EQ(QFileInfo(location.lockPath).absolutePath(), Expected());
    EXPECT_EQ(QFileInfo(location.serverName).absolutePath(), Expected());
    EXPECT_EQ(Mode(Expected()) & 07777, 0700u);

    // And when that folder is not the user's own either, there is none: the
    // program runs alone.
    ASSERT_EQ(::chmod(QFile::encodeName(Expected()).constData(), 0777), 0);
    const vkl::InstanceLocation none = vkl::DefaultInstanceLocation();
    EXPECT_TRUE(none.lockPath.isEmpty());
    vkl::SingleInstance alone(none);
    EXPECT_TRUE(alone.Start(QStringLiteral("/tmp/a.vkl")));
    EXPECT_FALSE(alone.IsListening());

    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    qputenv("TMPDIR", savedTemp);
}

// Another user holds the lock and listens on the socket: a start of this user
// must not hand it a drawing path; it runs alone.
TEST(HostileInstance, ALaterStartSendsNothingToAServerOfAnotherUser)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run the server as another user";
    QTemporaryDir shared(QStringLiteral("/tmp/vkl-shared-XXXXXX"));
    ASSERT_TRUE(shared.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 0777), 0);
    const vkl::InstanceLocation location{shared.filePath(QStringLiteral("i.socket")),
                                         shared.filePath(QStringLiteral("i.lock"))};
    const QString report = shared.filePath(QStringLiteral("report.txt"));
    QProcess server;
    server.start(QStringLiteral(VKL_HOSTILE_INSTANCE),
                 {location.lockPath, location.serverName, report, QStringLiteral("8000")});
    ASSERT_TRUE(server.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.canReadLine() || server.state() != QProcess::Running; }, 10000));
    ASSERT_EQ(server.readLine().trimmed(), QByteArray("listening"));

    vkl::SingleInstance victim(location);
    EXPECT_TRUE(victim.Start(QStringLiteral("/home/user/secret.vkl"))) << "it must run on its own";
    ASSERT_TRUE(server.waitForFinished(15000));
    EXPECT_EQ(vkl::test::ReadFileBytes(report).trimmed(), QByteArray("received=0"));
}

// Local programs at the socket, run as processes of their own.
class InstanceUnderLoadTest : public vkl::test::TempDirTest {
protected:
    void SetUp() override
    {
        instance = std::make_unique<vkl::SingleInstance>(Location());
        ASSERT_TRUE(instance->Start(QString()));
        ASSERT_TRUE(instance->IsListening());
    }
    void TearDown() override { RestoreLimit(); }

    vkl::InstanceLocation Location() const
    {
        return {TempPath(QStringLiteral("instance.socket")), TempPath(QStringLiteral("instance.lock"))};
    }

    // The highest file handle in use, plus one.
    static int HandlesInUse()
    {
        int highest = 0;
        for (const QString& name : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System))
            highest = std::max(highest, name.toInt() + 1);
        return highest;
    }
    // This process may open only `room` more file handles.
    void LimitHandles(int room)
    {
        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved_), 0);
        limited_ = true;
        rlimit limit = saved_;
        limit.rlim_cur = static_cast<rlim_t>(HandlesInUse() + room);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
        // Fill the gaps below the limit too, so that `room` is all there is.
        for (int fd = ::open("/dev/null", O_RDONLY); fd >= 0; fd = ::open("/dev/null", O_RDONLY))
            fillers_.push_back(fd);
        std::sort(fillers_.begin(), fillers_.end());
        for (int i = 0; i < room && !fillers_.empty(); ++i) {
            ::close(fillers_.back());
            fillers_.pop_back();
        }
    }
    void RestoreLimit()
    {
        for (const int fd : fillers_)
            ::close(fd);
        fillers_.clear();
        if (limited_)
            setrlimit(RLIMIT_NOFILE, &saved_);
        limited_ = false;
    }

    // Runs the flood helper while this instance handles events, with only
    // `room` file handles left to this process meanwhile.
    void Flood(int count, int holdMs, int room)
    {
        QProcess flood;
        flood.start(QStringLiteral(VKL_CONNECTION_FLOOD),
                    {Location().serverName, QString::number(count), QString::number(holdMs)});
        ASSERT_TRUE(flood.waitForStarted(10000));
        LimitHandles(room);
        const bool ended = QTest::qWaitFor([&] { return flood.state() == QProcess::NotRunning; }, holdMs + 20000);
        RestoreLimit();
        ASSERT_TRUE(ended || flood.waitForFinished(10000));
        EXPECT_EQ(flood.exitCode(), 0);
    }

    // A later start of this user still reaches the instance.
    void ExpectHandOff()
    {
        QSignalSpy handed(instance.get(), &vkl::SingleInstance::handOff);
        ASSERT_TRUE(QTest::qWaitFor([&] { return instance->IsListening(); }, 5000)) << "it no longer listens";
        EXPECT_TRUE(SendRaw(Location().serverName, vkl::EncodeHandOff(QStringLiteral("/tmp/after.vkl"))));
        QTRY_COMPARE(handed.count(), 1);
    }

    std::unique_ptr<vkl::SingleInstance> instance;
    rlimit saved_{};
    bool limited_ = false;
    std::vector<int> fillers_;
};

// Many more silent connections than the process has file handles for (the
// system's usual limit is 1 024): the instance holds a few, the rest wait or
// are refused, and it goes on serving later starts.
TEST_F(InstanceUnderLoadTest, ManyConnectionsAtOnceDoNotEndTheServer)
{
    Flood(300, 2500, 48);
    ExpectHandOff();
}

// When accepting a connection fails (here: no file handle left at all), the
// server listens again once it can.
TEST_F(InstanceUnderLoadTest, TheServerListensAgainAfterAcceptFails)
{
    Flood(4, 1000, 0);
    ExpectHandOff();
}

} // namespace
