/*
 * Joins names to the test's folder and moves whole files to and from memory; an unreadable file
 * gives the same empty array as an empty one.
 */
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

namespace vkl::test {

QString TempDirTest::TempPath(const QString& name) const
{
    return QDir(dir_.path()).filePath(name);
}

QString TempDirTest::TempFolder() const
{
    return dir_.path() + QLatin1Char('/');
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A partial write counts as failure too.
    return f.write(bytes) == bytes.size();
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace vkl::test
