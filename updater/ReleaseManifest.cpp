/*
 * Reads the release name out of a manifest and compares releases number by number. ReleaseNumbers
 * is the one gate for validity: both the manifest reader and the comparison go through it, so a
 * malformed name is never reported as newer.
 */
#include "updater/ReleaseManifest.h"

#include <QList>

#include <algorithm>

#ifndef VKL_VERSION_STRING
#define VKL_VERSION_STRING "0"
#endif

namespace upsoft {

QString InstalledRelease()
{
    return QStringLiteral(VKL_VERSION_STRING);
}

std::optional<std::vector<int>> ReleaseNumbers(const QString& release)
{
    // Empty parts are kept, so "1..2" and "1." are refused below. The limit of six digits keeps
    // toInt within range.
    const QStringList parts = release.trimmed().split(QLatin1Char('.'));
    if (parts.isEmpty() || parts.size() > 4)
        return std::nullopt;
    std::vector<int> numbers;
    for (const QString& part : parts) {
        // Digits only: no sign, no blanks, at most six of them.
        if (part.isEmpty() || part.size() > 6 ||
            !std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return std::nullopt;
        numbers.push_back(part.toInt());
    }
    return numbers;
}

std::optional<QString> ManifestRelease(const QByteArray& manifest)
{
    if (manifest.size() > ReleaseManifestLimit)
        return std::nullopt;
    bool inRelease = false;
    for (QByteArray line : manifest.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[')) {
            // Every section header decides anew, so a version key under another section is
            // ignored.
            inRelease = line.toLower() == "[release]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inRelease || equals < 0 || line.left(equals).trimmed().toLower() != "version")
            continue;
        const QString value = QString::fromLatin1(line.mid(equals + 1).trimmed());
        // The first version key of the section settles the answer; an invalid value ends the
        // search.
        if (ReleaseNumbers(value))
            return value;
        return std::nullopt;
    }
    return std::nullopt;
}

bool IsNewerRelease(const QString& candidate, const QString& installed)
{
    std::optional<std::vector<int>> a = ReleaseNumbers(candidate);
    std::optional<std::vector<int>> b = ReleaseNumbers(installed);
    if (!a || !b)
        return false;
    const size_t length = std::max(a->size(), b->size());
    a->resize(length, 0);
    b->resize(length, 0);
    // Compares numbers from the left, not text: {1,10} is above {1,9}, and "1.2" padded to {1,2,0}
    // is below {1,2,1}.
    return *a > *b;
}

} // namespace upsoft
