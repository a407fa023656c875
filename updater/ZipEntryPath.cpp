/*
 * Turns the raw bytes of a zip entry name into text and reduces text to a relative path. The two
 * steps share no state: DecodeEntryName settles the encoding, CheckEntryPath judges the
 * characters. Either can answer nullopt.
 */
#include "updater/ZipEntryPath.h"

#include <QStringDecoder>
#include <QStringList>

#include <iconv.h>

#include <cerrno>

namespace upsoft {

namespace {

bool HasDriveLetter(const QString& name)
{
    return name.size() >= 2 && name[1] == QLatin1Char(':') && name[0].isLetter() && name[0].unicode() < 128;
}

std::optional<QString> FromGb18030(const QByteArray& raw)
{
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    // iconv_open reports failure as (iconv_t)-1.
    if (cd == reinterpret_cast<iconv_t>(-1)) // NOLINT(performance-no-int-to-ptr)
        return std::nullopt;
    // A GB18030 character of 1, 2 or 4 bytes becomes at most 4 bytes of UTF-8.
    QByteArray out(raw.size() * 2 + 4, Qt::Uninitialized);
    char* in = const_cast<char*>(raw.constData());
    size_t inLeft = static_cast<size_t>(raw.size());
    char* to = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    const size_t result = iconv(cd, &in, &inLeft, &to, &outLeft);
    iconv_close(cd);
    if (result == static_cast<size_t>(-1) || inLeft != 0)
        return std::nullopt;
    // outLeft is the unused tail: 4 bytes in give a buffer of 12, and if 6 are written, the other
    // 6 are cut off.
    out.truncate(out.size() - static_cast<qsizetype>(outLeft));
    return QString::fromUtf8(out);
}

} // namespace

std::optional<EntryPath> CheckEntryPath(const QString& storedName)
{
    QString name = storedName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || HasDriveLetter(name) || name.contains(QChar(0)))
        return std::nullopt;
    EntryPath result;
    // Read from the whole name, since the loop drops the empty last part: "a\.\b/" splits into
    // "a", ".", "b" and "" and becomes the directory "a/b".
    result.isDirectory = name.endsWith(QLatin1Char('/'));
    QStringList kept;
    for (const QString& part : name.split(QLatin1Char('/'))) {
        if (part == QLatin1String(".."))
            return std::nullopt;
        if (!part.isEmpty() && part != QLatin1String("."))
            kept.append(part);
    }
    if (kept.isEmpty())
        result.isDirectory = true; // "." or "./": the folder itself
    result.path = kept.join(QLatin1Char('/'));
    return result;
}

std::optional<QString> DecodeEntryName(const QByteArray& raw)
{
    // Stateless makes a name that ends inside a character an error, not input held for a next
    // call, so such a name also reaches GB18030.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(raw);
    if (!utf8.hasError())
        return text;
    return FromGb18030(raw);
}

} // namespace upsoft
