// Helpers of the updater's tests: zip archives built with libzip, a key pair
// made for the test, and snapshots of a folder tree.
#pragma once

#include <QByteArray>
#include <QString>

#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace upsoft::test {

struct ZipItem {
    enum class Kind { File, Directory, Symlink, CharDevice, Fifo };

    ZipItem(QByteArray name, QByteArray data, Kind kind = Kind::File)
        : name(std::move(name)), data(std::move(data)), kind(kind)
    {
    }
    ZipItem& Mode(unsigned bits)
    {
        unixMode = bits;
        return *this;
    }
    ZipItem& Modified(std::time_t when)
    {
        modified = when;
        return *this;
    }
    ZipItem& Stored()
    {
        stored = true;
        return *this;
    }

    QByteArray name; // stored as given (raw bytes)
    QByteArray data;
    Kind kind = Kind::File;
    std::optional<unsigned> unixMode;    // permission bits, stored with a Unix "made by"; else a DOS one
    std::optional<std::time_t> modified; // the entry's time
    bool stored = false;                 // uncompressed, so that its bytes show in the archive
};

// The bytes of a zip archive holding `items` in order; `scratch` is a file
// path the archive may be written to on the way.
QByteArray BuildZip(const std::vector<ZipItem>& items, const QString& scratch);

// A key pair made for one test.
struct TestKeys {
    QByteArray publicKey;
    QByteArray secretKey;
    static TestKeys Make();
    // The pair of an Ed25519 key's 32-byte seed (the last 32 bytes of the
    // key's PKCS#8 DER form, as OpenSSL writes it).
    static TestKeys FromSeed(const QByteArray& seed);
    // The detached signature of `data`.
    QByteArray Sign(const QByteArray& data) const;
};

// Every file (with its content) and folder below `root`, hidden ones too,
// by path relative to `root` (folders end with '/'). Paths in `skip` are
// left out.
std::map<QString, QByteArray> Snapshot(const QString& root, const std::vector<QString>& skip = {});

std::string Bytes(const QByteArray& data);

} // namespace upsoft::test
