// One running instance of the program per user. The first start holds a lock
// file and listens on a local socket that only the same user can reach; a
// later start hands its command-line file to it and ends.
//
// The message is a 4-byte little-endian byte count followed by that many
// bytes of UTF-8: the absolute path of a drawing to open, or nothing. The
// receiver answers with one acknowledgement byte once it has taken the
// message. Counts above kMaxHandOffBytes, text that is no valid UTF-8, a
// relative path and peers of another user are refused; a later start sends
// nothing to a server that runs as another user.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace vkl {

inline constexpr int kMaxHandOffBytes = 32 * 1024;
// The running instance holds at most this many connections at a time (more
// wait in the queue of the socket, then are refused by the system), and
// drops one that has not delivered its message within kHandOffPatienceMs.
inline constexpr int kMaxHeldConnections = 8;
inline constexpr int kHandOffPatienceMs = 1500;

struct InstanceLocation {
    QString serverName; // full path of the local socket
    QString lockPath;
};

// The per-user location: the user's runtime folder, or else a folder of the
// user's own in the temporary folder (PrivateInstanceFolder); names derived
// from "TfmZqvklMain". Empty when neither can be had: the program then runs
// on its own, without a single-instance lock.
InstanceLocation DefaultInstanceLocation();

// The folder "ZqtrVkl-<user id>" in `parent`, created with mode 0700 when it
// does not exist. Empty unless it is a real folder (not a link) that this user
// owns and nobody else may enter: in a shared temporary folder another user
// could have made it first.
QString PrivateInstanceFolder(const QString& parent);

// The message bytes for a hand-off text.
QByteArray EncodeHandOff(const QString& text);
// Decodes a complete message; false for a malformed one (wrong length, bad
// UTF-8, NUL characters) or a path that is not absolute.
bool DecodeHandOff(const QByteArray& message, QString& text);

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(InstanceLocation location, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Decides the role of this process. True: it is the running instance
    // (it listens for later starts from now on). False: another instance
    // runs and has been handed `text` (or could be given it, as far as the
    // wait allowed); this process should end. When the running instance
    // holds the lock but cannot be reached, this process runs on its own.
    bool Start(const QString& text);

    bool IsListening() const;

Q_SIGNALS:
    // A later start handed over a text (empty, or an absolute path).
    void handOff(const QString& text);

private:
    bool Listen();
    // Listens again when the server has stopped (it stops for good when
    // accepting a connection fails, as it does when the process has run out
    // of file handles).
    void KeepListening();
    bool SendToRunningInstance(const QString& text);
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* socket);

    InstanceLocation location_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    QTimer* listenCheck_ = nullptr;
    int held_ = 0;
};

} // namespace vkl
