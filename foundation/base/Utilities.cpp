/*
 * Works on files by name for the application: reads their times, joins two of them, picks the name
 * of the next backup copy and answers for the program's own version. The file-time path runs from
 * Qt's QDateTime through TDateTimeValue to a packed calendar date. Failures are reported by the
 * return value (false, -1 or an empty text), not by exceptions or messages.
 */
#include "foundation/base/Utilities.h"

#include "foundation/base/Numbers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr qint64 CopyChunkBytes = qint64{64} * 1024;

// Appends the whole content of `source` to `target`; false on any read or
// write error.
bool AppendFile(const QString& source, QSaveFile& target)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        return false;
    }
    QByteArray chunk;
    // An empty chunk means the end of the file or a read error alike; the error check after the
    // loop tells the two apart.
    while (!(chunk = input.read(CopyChunkBytes)).isEmpty()) {
        if (target.write(chunk) != chunk.size()) {
            return false;
        }
    }
    return input.error() == QFileDevice::NoError;
}

bool IsExistingFile(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.exists() && info.isFile();
}

QString BackupName(const QString& folder, const QString& stem, const QString& extension, int number)
{
    return folder + stem + IntToWStr(number) + extension;
}

} // namespace

QString UnquoteParam(const QString& text)
{
    // The end is tested after the start has been trimmed, so a text that is a single quote becomes
    // empty and is not trimmed twice.
    QString result = text;
    if (result.startsWith(u'"')) {
        result.remove(0, 1);
    }
    if (result.endsWith(u'"')) {
        result.chop(1);
    }
    return result;
}

bool GetFileTimes(const QString& fileName, TDateTimeValue& created, TDateTimeValue& lastAccess,
                  TDateTimeValue& lastWrite)
{
    QFile file(fileName);
    if (!IsExistingFile(fileName) || !file.open(QIODevice::ReadOnly)) {
        return false;
    }
    QDateTime birth = file.fileTime(QFileDevice::FileBirthTime);
    if (!birth.isValid()) {
        birth = file.fileTime(QFileDevice::FileMetadataChangeTime);
    }
    const QDateTime access = file.fileTime(QFileDevice::FileAccessTime);
    const QDateTime write = file.fileTime(QFileDevice::FileModificationTime);
    // All three times are checked before the first output is assigned, which keeps the outputs
    // unchanged on failure.
    if (!birth.isValid() || !access.isValid() || !write.isValid()) {
        return false;
    }
    created = TDateTimeValue::FromQDateTime(birth);
    lastAccess = TDateTimeValue::FromQDateTime(access);
    lastWrite = TDateTimeValue::FromQDateTime(write);
    return true;
}

std::int32_t GetFileDateInt(const QString& fileName)
{
    TDateTimeValue created;
    TDateTimeValue lastAccess;
    TDateTimeValue lastWrite;
    if (!GetFileTimes(fileName, created, lastAccess, lastWrite)) {
        return -1;
    }
    uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    lastWrite.DecodeParts(year, month, day, hour, minute, second, millisecond);
    // 5 March 2024 gives 20240000 + 300 + 5 = 20240305, so the numbers sort by date. The largest
    // year decoded, 9999, still fits in 32 bits.
    return year * 10000 + month * 100 + day;
}

bool JoinFiles(const QString& first, const QString& second, const QString& output)
{
    if (!IsExistingFile(first) || !IsExistingFile(second)) {
        return false;
    }
    // Written beside the target and renamed over it at the end, so a failed
    // join never destroys an existing output (or an input named as output).
    QSaveFile target(output);
    if (!target.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (!AppendFile(first, target) || !AppendFile(second, target)) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
}

QString NextBackupFileName(const QString& folder, const QString& stem, const QString& extension, int count)
{
    QDir().mkpath(folder);
    int number = 1;
    while (QFileInfo::exists(BackupName(folder, stem, extension, number))) {
        ++number;
    }
    // The deleted copy leaves the gap that the next call finds. With count 3 and copies 1 and 2
    // present, this returns 3 and deletes 1; once 3 is written, the next call returns 1 and
    // deletes 2. Call it once per copy written, since each call may delete a file.
    const int next = number < count ? number + 1 : 1;
    QFile::remove(BackupName(folder, stem, extension, next));
    return BackupName(folder, stem, extension, number);
}

QString GetFileVersionText(const QString& path)
{
    if (path.isEmpty() || !QCoreApplication::instance())
        return QString();
    const QString own = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString asked = QFileInfo(path).canonicalFilePath();
    // A path that does not exist has an empty canonical form, so an empty `own` must be refused or
    // it would match any missing file. Canonical paths also let a symbolic link to the executable
    // match.
    if (own.isEmpty() || asked != own)
        return QString();
    return QStringLiteral(VKL_VERSION_STRING);
}
