#include "library/LibraryNames.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace vkl {

namespace {

// The one entry of the folder whose name equals `name` in any case, or empty.
QString CaseVariantInFolder(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

bool IsSafeCategoryName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // Separators of either system, the drive colon of the other one, and
        // control characters (which no folder of a user's should carry).
        if (u == u'/' || u == u'\\' || u == u':' || u < 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

bool IsLibraryFileName(const QString& name)
{
    // Anchored at both ends: "$" alone would let a final line break through.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("tuku[0-9]{1,9}\\.ztk")),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}

QString LibraryFileNameOf(int n)
{
    return QStringLiteral("Tuku") + QString::number(n) + QStringLiteral(".ztk");
}

QString FolderOfPath(const QString& path)
{
    QString folder = QFileInfo(path).path();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString ResolveInFolder(const QString& folder, const QString& name)
{
    QString exact = folder + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QString variant = CaseVariantInFolder(folder, name);
    return variant.isEmpty() ? exact : folder + variant;
}

bool FolderHasName(const QString& folder, const QString& name)
{
    return QFileInfo::exists(folder + name) || !CaseVariantInFolder(folder, name).isEmpty();
}

} // namespace vkl
