// One running instance of the program per user. The first start holds a lock
// file and listens on a local socket that only the same user can reach; a
// later start hands its command-line file to it and ends.
//
// The message is a 4-byte little-endian byte count followed by that many
// bytes of UTF-8: the absolute path of a drawing to open, or nothing. The
// receiver answers with one acknowledgement byte once it has taken the
// message. Counts above kMaxHandOffBytes, text that is no valid UTF-8, a
// relative path and peers of another user are refused.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;

namespace vkl {

inline constexpr int kMaxHandOffBytes = 32 * 1024;

struct InstanceLocation {
    QString serverName; // full path of the local socket
    QString lockPath;
};

// The per-user location: the user's runtime folder (or the temporary folder
// with the user id in the name), names derived from "TfmZqvklMain".
InstanceLocation DefaultInstanceLocation();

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
    bool SendToRunningInstance(const QString& text);
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* socket);

    InstanceLocation location_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

} // namespace vkl
