// The version file of the update server (SoftNetchk/Vklbanben.txt): an ini
// text naming the newest release's web page, download page and updater
// package with their release dates.
//
// Its reading needs nothing of the program's windows, so that the update
// check and the fuzz target of the version file share it.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace vkl {

struct VersionFileInfo {
    QString httpUrl;           // [HTTP] http
    QString downloadUrl;       // [DownLoadFile] downloadfile
    QString exeUrl;            // [DownExefile] DownExefile
    std::int32_t fileVer = -1; // [filever] FileVer
    std::int32_t exeVer = -1;  // [ExeVer] ExeVer
};

// A release date of the version file: a decimal integer (yyyymmdd), or -1
// for a missing value or any other text.
std::int32_t ReadVersionDate(const QString& text);

// The version file's fields. Anything but an ini text (an error page sent
// with a success status) gives empty addresses and dates of -1.
VersionFileInfo ReadVersionFileText(const QByteArray& text);

} // namespace vkl
