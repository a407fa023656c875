/*
 * Turns the bytes of a zip into checked entries and writes them out. CheckedEntry is the common
 * gate: Entries passes each entry through it and adds the size limits, and ReadFile uses it for
 * one named file. Copy unpacks the bytes and holds them to the size the entry declared.
 * InstallInto lists everything first, fills a TStagedInstall and commits last. Failures travel as
 * UpSoftError, which ReadFile turns into nullopt.
 */
#include "updater/UpdateArchive.h"

#include "updater/StagedInstall.h"
#include "updater/UpSoftError.h"
#include "updater/WriteFailure.h"
#include "updater/ZipEntryPath.h"

#include <QBuffer>
#include <QFile>
#include <QIODevice>

#include <sys/stat.h>

#include <cerrno>

namespace upsoft {

namespace {

constexpr std::uint32_t DosDirectoryAttribute = 0x10;

struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

QString Refused(const QString& name, const char* why)
{
    // Both values go in with one arg call, so a file name that itself holds "%2" is shown as it
    // is.
    return QStringLiteral("升级包中的“%1”%2，已拒绝。").arg(name, QString::fromUtf8(why));
}

} // namespace

std::unique_ptr<TUpdateArchive> TUpdateArchive::Open(const unsigned char* data, std::int64_t size)
{
    // The shortest zip archive is its 22-byte end record.
    if (!data || size < 22)
        return nullptr;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 keeps libzip from freeing the bytes, which belong to the caller.
    zip_source_t* source = zip_source_buffer_create(data, static_cast<zip_uint64_t>(size), 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_CHECKCONS | ZIP_RDONLY, &error) : nullptr;
    // A successful open takes over the source; after a failed one it still belongs to this
    // function.
    if (!zip && source)
        zip_source_free(source);
    zip_error_fini(&error);
    return zip ? std::unique_ptr<TUpdateArchive>(new TUpdateArchive(zip)) : nullptr;
}

TUpdateArchive::~TUpdateArchive()
{
    zip_discard(zip_);
}

ArchiveEntry TUpdateArchive::CheckedEntry(std::uint64_t index) const
{
    zip_stat_t st;
    zip_stat_init(&st);
    // The raw flag returns the stored name bytes unconverted, which leaves their encoding to
    // DecodeEntryName.
    if (zip_stat_index(zip_, index, ZIP_FL_ENC_RAW, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
        throw UpSoftError(QStringLiteral("升级包的第 %1 项无法读取。").arg(index + 1));
    const QByteArray raw(st.name);
    const std::optional<QString> name = DecodeEntryName(raw);
    if (!name)
        throw UpSoftError(QStringLiteral("升级包中有无法识别的文件名“%1”。").arg(QString::fromLatin1(raw.toHex())));
    const std::optional<EntryPath> path = CheckEntryPath(*name);
    if (!path)
        throw UpSoftError(Refused(*name, "会写到程序文件夹之外"));

    ArchiveEntry entry;
    entry.index = index;
    entry.path = path->path;
    entry.isDirectory = path->isDirectory;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip_, index, 0, &system, &attributes) == 0) {
        if (system == ZIP_OPSYS_UNIX) {
            // Unix tools keep the file mode in the upper 16 bits: 0x81ED0000 gives octal 100755, a
            // regular file with permissions 755. A type of 0 says nothing and is let through, and
            // permissions of 000 leave unixMode unset.
            const unsigned mode = attributes >> 16;
            const unsigned type = mode & S_IFMT;
            if (type == S_IFDIR)
                entry.isDirectory = true;
            else if (type != 0 && type != S_IFREG)
                throw UpSoftError(Refused(*name, "不是普通文件（链接或设备）"));
            else if (mode & 0777)
                entry.unixMode = mode & 07777;
        } else if (attributes & DosDirectoryAttribute) {
            entry.isDirectory = true;
        }
    }
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
        throw UpSoftError(Refused(*name, "已加密"));
    // Directories keep size 0 whatever the archive declares, and may have an empty path; a file
    // needs a name and a known size that fits the signed type.
    if (!entry.isDirectory) {
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > static_cast<zip_uint64_t>(INT64_MAX))
            throw UpSoftError(QStringLiteral("升级包中的“%1”无法读取。").arg(*name));
        entry.size = static_cast<std::int64_t>(st.size);
        if (entry.path.isEmpty())
            throw UpSoftError(Refused(*name, "没有文件名"));
    }
    if (st.valid & ZIP_STAT_MTIME)
        entry.modified = st.mtime;
    return entry;
}

std::vector<ArchiveEntry> TUpdateArchive::Entries(const ExtractLimits& limits) const
{
    const zip_int64_t count = zip_get_num_entries(zip_, 0);
    // Checked before reserve, so a huge count allocates nothing.
    if (count < 0 || count > limits.maxEntries)
        throw UpSoftError(QStringLiteral("升级包中的文件超过 %1 个。").arg(limits.maxEntries));
    std::vector<ArchiveEntry> entries;
    entries.reserve(static_cast<size_t>(count));
    std::int64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        ArchiveEntry entry = CheckedEntry(static_cast<std::uint64_t>(i));
        if (entry.size > limits.maxEntryBytes)
            throw UpSoftError(QStringLiteral("升级包中的“%1”解压后超过允许的大小（%2 字节）。")
                                  .arg(entry.path)
                                  .arg(limits.maxEntryBytes));
        // Subtracting avoids an overflow in total + size, and total never exceeds the limit, so
        // the difference is not negative. With a limit of 200 and 150 used, an entry of 60 fails
        // against 50.
        if (entry.size > limits.maxTotalBytes - total)
            throw UpSoftError(QStringLiteral("升级包解压后超过允许的大小（%1 字节）。").arg(limits.maxTotalBytes));
        total += entry.size;
        // An empty path is the target folder itself, which needs no entry.
        if (!entry.path.isEmpty())
            entries.push_back(std::move(entry));
    }
    return entries;
}

void TUpdateArchive::Copy(const ArchiveEntry& entry, QIODevice& out) const
{
    std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(zip_, entry.index, 0));
    if (!file)
        throw UpSoftError(QStringLiteral("无法解压“%1”：%2").arg(entry.path, QString::fromUtf8(zip_strerror(zip_))));
    char buffer[64 * 1024];
    std::int64_t copied = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
        if (n < 0)
            throw UpSoftError(
                QStringLiteral("无法解压“%1”：%2").arg(entry.path, QString::fromUtf8(zip_file_strerror(file.get()))));
        if (n == 0)
            break;
        // Never more than the archive declares: the declared sizes are what
        // the size cap was checked against.
        copied += n;
        // Tested before the write, so surplus bytes never reach the output.
        if (copied > entry.size)
            throw UpSoftError(QStringLiteral("无法解压“%1”：内容比记录的长。").arg(entry.path));
        if (out.write(buffer, n) != n) {
            // Saved at once, before building the message can change errno.
            const int code = errno;
            throw UpSoftError(QStringLiteral("无法解压“%1”：%2").arg(entry.path, WriteFailureText(code, out)));
        }
    }
    if (copied != entry.size)
        throw UpSoftError(QStringLiteral("无法解压“%1”：内容不完整。").arg(entry.path));
}

std::optional<QByteArray> TUpdateArchive::ReadFile(const char* name, std::int64_t limit) const
{
    const zip_int64_t index = zip_name_locate(zip_, name, ZIP_FL_ENC_RAW);
    if (index < 0)
        return std::nullopt;
    try {
        const ArchiveEntry entry = CheckedEntry(static_cast<std::uint64_t>(index));
        // The declared size is enough for the limit, because Copy refuses content that runs
        // longer.
        if (entry.isDirectory || entry.size > limit)
            return std::nullopt;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        Copy(entry, buffer);
        return bytes;
    } catch (const UpSoftError&) {
        return std::nullopt;
    }
}

void TUpdateArchive::InstallInto(const QString& folder, const ExtractLimits& limits) const
{
    // The whole list is checked before the staged install is created, so a bad last entry stops
    // the work before the first file is unpacked. A throw from Copy later on skips Commit.
    const std::vector<ArchiveEntry> entries = Entries(limits);
    TStagedInstall install(folder);
    for (const ArchiveEntry& entry : entries) {
        if (entry.isDirectory)
            install.AddDirectory(entry.path);
        else
            install.AddFile(
                entry.path, [&](QFile& out) { Copy(entry, out); }, entry.unixMode, entry.modified);
    }
    install.Commit();
}

} // namespace upsoft
