// An update package opened with libzip, checked entry by entry and unpacked
// into a folder through a staged install.
#pragma once

#include <QByteArray>
#include <QString>

#include <zip.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;

namespace upsoft {

// What a package may unpack to: a hostile archive must not fill the disk
// (nor plant one huge file in the program folder). A release of this program
// is a few tens of megabytes.
struct ExtractLimits {
    std::int64_t maxEntries = 20000;
    std::int64_t maxTotalBytes = 200LL * 1024 * 1024;
    std::int64_t maxEntryBytes = 100LL * 1024 * 1024;
};

// One entry that passed the checks.
struct ArchiveEntry {
    std::uint64_t index = 0;
    QString path; // relative to the target folder, '/'-separated
    bool isDirectory = false;
    std::int64_t size = 0;
    std::optional<unsigned> unixMode; // permission bits stored by a Unix zip tool
    std::optional<std::time_t> modified;
};

class TUpdateArchive {
public:
    // Opens the `size` bytes at `data` (not copied: they must outlive the
    // archive) with libzip's consistency checks; null when they are not a
    // valid zip archive.
    static std::unique_ptr<TUpdateArchive> Open(const unsigned char* data, std::int64_t size);
    ~TUpdateArchive();

    TUpdateArchive(const TUpdateArchive&) = delete;
    TUpdateArchive& operator=(const TUpdateArchive&) = delete;

    // Every entry, checked before anything is written: the entry count and
    // the unpacked size stay within `limits`; names must stay inside the
    // folder; symbolic links, devices and other special entries and
    // encrypted entries are refused. Throws UpSoftError naming the first
    // entry that fails.
    std::vector<ArchiveEntry> Entries(const ExtractLimits& limits) const;

    // Writes the bytes of `entry` to `out`; throws UpSoftError when they
    // cannot be read or are not what the archive declares.
    void Copy(const ArchiveEntry& entry, QIODevice& out) const;

    // The bytes of the file entry stored under exactly `name`; nullopt when
    // there is none, or it is larger than `limit` or cannot be read.
    std::optional<QByteArray> ReadFile(const char* name, std::int64_t limit) const;

    // Unpacks every entry into `folder` (ending with '/'), overwriting what is
    // there; a failure throws UpSoftError and leaves the folder as it was.
    void InstallInto(const QString& folder, const ExtractLimits& limits) const;

private:
    explicit TUpdateArchive(zip_t* zip) : zip_(zip) {}
    ArchiveEntry CheckedEntry(std::uint64_t index) const;

    zip_t* zip_;
};

} // namespace upsoft
