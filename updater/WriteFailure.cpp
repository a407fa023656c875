/*
 * Picks the message for a failed write: a full disk, known from errno or the volume's free space,
 * comes before EFBIG, and the device's own text is last.
 */
#include "updater/WriteFailure.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>

namespace upsoft {

QString WriteFailureText(int code, const QIODevice& device)
{
    bool full = code == ENOSPC || code == EDQUOT;
    if (const auto* file = qobject_cast<const QFileDevice*>(&device); file && !full) {
        const QStorageInfo storage(QFileInfo(file->fileName()).absolutePath());
        // Exactly zero bytes left counts as full.
        full = storage.isValid() && storage.bytesAvailable() == 0;
    }
    if (full)
        return QStringLiteral("磁盘已满，没有空间写入文件。请腾出磁盘空间后再试。");
    if (code == EFBIG)
        return QStringLiteral("文件超过了系统允许的大小。");
    return device.errorString();
}

} // namespace upsoft
