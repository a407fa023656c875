#include "app/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>

namespace vkl {

namespace {

constexpr char kAcknowledge = '\x06';
constexpr int kHeaderBytes = 4;
// How long a later start tries to reach an instance that holds the lock
// (it may still be starting), and how long it waits for the answer.
constexpr int kConnectPatienceMs = 5000;
constexpr int kAnswerPatienceMs = 10000;
// How often the running instance looks whether it still listens.
constexpr int kListenCheckMs = 1000;

const char* const kBufferProperty = "vklHandOffBuffer";

// True when the peer of a connected local socket runs as this user.
bool PeerIsSameUser(const QLocalSocket* socket)
{
    const qintptr fd = socket->socketDescriptor();
    if (fd < 0)
        return false;
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    if (getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == geteuid();
}

} // namespace

QString PrivateInstanceFolder(const QString& parent)
{
    QString folder = QDir(parent).filePath(QStringLiteral("ZqtrVkl-%1").arg(geteuid()));
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    // lstat: a link planted in its place is not followed.
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
        (st.st_mode & 077) != 0) {
        std::fprintf(stderr,
                     "ZqtrVkl: %s is not a folder of this user's own; running without the single-instance check\n",
                     native.constData());
        return {};
    }
    return folder;
}

InstanceLocation DefaultInstanceLocation()
{
    // Qt hands out the runtime folder only when it is the user's own (mode
    // 0700); otherwise it answers with nothing.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = PrivateInstanceFolder(QDir::tempPath());
    if (folder.isEmpty())
        return {};
    const QString base = QDir(folder).filePath(QStringLiteral("TfmZqvklMain"));
    return {base + QStringLiteral(".socket"), base + QStringLiteral(".lock")};
}

QByteArray EncodeHandOff(const QString& text)
{
    const QByteArray payload = text.toUtf8();
    QByteArray message(kHeaderBytes, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(payload.size()), message.data());
    return message + payload;
}

bool DecodeHandOff(const QByteArray& message, QString& text)
{
    if (message.size() < kHeaderBytes)
        return false;
    const quint32 count = qFromLittleEndian<quint32>(message.constData());
    if (count > static_cast<quint32>(kMaxHandOffBytes) || message.size() != kHeaderBytes + qsizetype(count))
        return false;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = decoder(message.mid(kHeaderBytes));
    if (decoder.hasError() || decoded.contains(QChar(u'\0')))
        return false;
    if (!decoded.isEmpty() && !QDir::isAbsolutePath(decoded))
        return false;
    text = decoded;
    return true;
}

SingleInstance::SingleInstance(InstanceLocation location, QObject* parent)
    : QObject(parent), location_(std::move(location))
{
}

SingleInstance::~SingleInstance()
{
    if (server_)
        server_->close();
}

bool SingleInstance::IsListening() const
{
    return server_ && server_->isListening();
}

bool SingleInstance::Start(const QString& text)
{
    if (location_.lockPath.isEmpty() || location_.serverName.isEmpty())
        return true; // no place of the user's own: run alone
    QDir().mkpath(QFileInfo(location_.lockPath).absolutePath());
    lock_ = std::make_unique<QLockFile>(location_.lockPath);
    // Only a lock whose process has died is stale.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        Listen();
        listenCheck_ = new QTimer(this);
        connect(listenCheck_, &QTimer::timeout, this, &SingleInstance::KeepListening);
        listenCheck_->start(kListenCheckMs);
        return true;
    }
    if (SendToRunningInstance(text))
        return false;
    std::fprintf(stderr, "ZqtrVkl: the running instance does not answer; starting on its own\n");
    return true;
}

bool SingleInstance::Listen()
{
    // The lock is ours, so a socket left there belongs to a dead instance.
    QLocalServer::removeServer(location_.serverName);
    if (!server_) {
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        // Past this many waiting connections the server stops accepting
        // until they are taken: the process never holds more than
        // kMaxHeldConnections and these.
        server_->setMaxPendingConnections(kMaxHeldConnections);
        connect(server_, &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
    }
    if (!server_->listen(location_.serverName)) {
        std::fprintf(stderr, "ZqtrVkl: cannot listen for later starts: %s\n", qPrintable(server_->errorString()));
        return false;
    }
    return true;
}

void SingleInstance::KeepListening()
{
    // A server that stopped on an error removes its socket file.
    struct stat st {};
    const bool socketThere =
        ::lstat(QFile::encodeName(location_.serverName).constData(), &st) == 0 && S_ISSOCK(st.st_mode);
    if (server_ && server_->isListening() && socketThere)
        return;
    std::fprintf(stderr, "ZqtrVkl: listening for later starts again\n");
    if (server_)
        server_->close();
    Listen();
}

bool SingleInstance::SendToRunningInstance(const QString& text)
{
    const QByteArray message = EncodeHandOff(text);
    if (message.size() > kHeaderBytes + kMaxHandOffBytes)
        return true; // nothing the running instance would take; end all the same
    QLocalSocket socket;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        socket.connectToServer(location_.serverName);
        if (socket.waitForConnected(500))
            break;
        if (clock.elapsed() > kConnectPatienceMs)
            return false;
        QThread::msleep(100);
    }
    // The drawing paths go only to an instance of this user, never to a
    // server another user has put in its place.
    if (!PeerIsSameUser(&socket)) {
        std::fprintf(stderr, "ZqtrVkl: the instance socket belongs to another user; not handing over\n");
        socket.abort();
        return false;
    }
    socket.write(message);
    if (!socket.waitForBytesWritten(kAnswerPatienceMs))
        return true;
    // The answer is awaited but its absence changes nothing: the message has
    // gone to the running instance.
    while (socket.bytesAvailable() < 1 && socket.waitForReadyRead(kAnswerPatienceMs)) {
    }
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::OnNewConnection()
{
    // The rest wait in the server's queue until a held connection ends.
    while (held_ < kMaxHeldConnections) {
        QLocalSocket* socket = server_->nextPendingConnection();
        if (!socket)
            break;
        ++held_;
        connect(socket, &QObject::destroyed, this, [this] {
            --held_;
            QTimer::singleShot(0, this, &SingleInstance::OnNewConnection);
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsSameUser(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setProperty(kBufferProperty, QByteArray());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        QTimer::singleShot(kHandOffPatienceMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        if (socket->bytesAvailable() > 0)
            OnReadyRead(socket);
    }
}

void SingleInstance::OnReadyRead(QLocalSocket* socket)
{
    // Never more than one whole message is read in.
    QByteArray buffer = socket->property(kBufferProperty).toByteArray();
    if (buffer.size() < kHeaderBytes)
        buffer += socket->read(kHeaderBytes - buffer.size());
    if (buffer.size() < kHeaderBytes) {
        socket->setProperty(kBufferProperty, buffer);
        return;
    }
    const quint32 count = qFromLittleEndian<quint32>(buffer.constData());
    if (count > static_cast<quint32>(kMaxHandOffBytes)) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    const qsizetype total = kHeaderBytes + static_cast<qsizetype>(count);
    buffer += socket->read(total - buffer.size());
    socket->setProperty(kBufferProperty, buffer);
    if (buffer.size() < total)
        return;
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    QString text;
    if (!DecodeHandOff(buffer, text)) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    socket->write(&kAcknowledge, 1);
    socket->flush();
    socket->disconnectFromServer();
    // Handled after the answer has gone, so that the later start never waits
    // for a question this instance may ask.
    QTimer::singleShot(0, this, [this, text] { Q_EMIT handOff(text); });
}

} // namespace vkl
