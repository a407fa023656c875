// One instance per user: a later start, run as a process of its own, hands
// its command-line file to the running instance and ends without a window;
// malformed or oversized messages are refused.
#include "app/SingleInstance.h"
#include "app/TfmZqvklMain.h"
#include "commands/Tvklfm.h"
#include "document/TVklGra.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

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

} // namespace
