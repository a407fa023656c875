/*
 * Picks each branding text from one of two sources: the marker file beside the program or a
 * built-in literal. The presence of the file alone decides, so a marker file that lacks a key
 * gives an empty text and not the built-in one.
 */
#include "app/Vklpublicvar.h"

#include "foundation/io/IniFile.h"

#include <QFileInfo>

namespace vkl {

QString BuiltInSoftName()
{
    return QStringLiteral("ZqtrVkl 施工平面图");
}

QString BuiltInTelText()
{
    return QStringLiteral("客服电话：400-000-0000");
}

QString BuiltInWebSite()
{
    return QStringLiteral("https://zqtrvkl.example.com/");
}

QString OnlineHelpAddress()
{
    return QStringLiteral("https://zqtrvkl.example.com/help/");
}

} // namespace vkl

namespace {

// The value of a key of the marker file; empty when the key is missing or the
// file cannot be read.
QString ReadMarker(const QString& appDir, const QString& section, const QString& key)
{
    return vkl::IniFile(SoftNameFilePath(appDir)).ReadString(section, key);
}

} // namespace

QString SoftNameFilePath(const QString& appDir)
{
    // Plain joining: "D:/vkl/" gives "D:/vkl/zqsoftname.ini", while "D:/vkl" would run the folder
    // and file names together.
    return appDir + QStringLiteral("zqsoftname.ini");
}

bool SoftNameFileExists(const QString& appDir)
{
    // A folder of that name does not count as a marker.
    return QFileInfo(SoftNameFilePath(appDir)).isFile();
}

QString GetSoftName(const QString& appDir)
{
    if (!SoftNameFileExists(appDir))
        return vkl::BuiltInSoftName();
    return ReadMarker(appDir, QStringLiteral("softname"), QStringLiteral("name"));
}

QString GetAppTitle(const QString& appDir)
{
    return GetSoftName(appDir);
}

QString GetTelText(const QString& appDir)
{
    if (!SoftNameFileExists(appDir))
        return vkl::BuiltInTelText();
    return ReadMarker(appDir, QStringLiteral("TEL"), QStringLiteral("tel"));
}

QString GetWebSiteText(const QString& appDir)
{
    return SoftNameFileExists(appDir) ? QString() : vkl::BuiltInWebSite();
}
