/*
 * Turns the update server's ini text into a VersionFileInfo: three addresses are copied as text,
 * and the two dates pass through ReadVersionDate.
 */
#include "app/VersionFile.h"

#include "foundation/io/IniFile.h"

namespace vkl {

std::int32_t ReadVersionDate(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // toInt() also fails on a number too large for an int; its result is then 0, which ok tells
    // apart from a real "0".
    return ok ? value : -1;
}

VersionFileInfo ReadVersionFileText(const QByteArray& text)
{
    const IniFile ini = IniFile::FromBytes(text);
    VersionFileInfo info;
    info.httpUrl = ini.ReadString(QStringLiteral("HTTP"), QStringLiteral("http"));
    info.downloadUrl = ini.ReadString(QStringLiteral("DownLoadFile"), QStringLiteral("downloadfile"));
    info.exeUrl = ini.ReadString(QStringLiteral("DownExefile"), QStringLiteral("DownExefile"));
    info.fileVer = ReadVersionDate(ini.ReadString(QStringLiteral("filever"), QStringLiteral("FileVer")));
    info.exeVer = ReadVersionDate(ini.ReadString(QStringLiteral("ExeVer"), QStringLiteral("ExeVer")));
    return info;
}

} // namespace vkl
