// The product's branding texts and the optional marker file
// "zqsoftname.ini" beside the program. When the marker file exists it gives
// the product name (section "softname", key "name") and the telephone text
// (section "TEL", key "tel"), empties the web-site text, and switches off the
// update check, the help menu and the service link (a private-label
// installation).
//
// Every function looks at the disk again at each call; nothing is cached.
// `appDir` is the program's data folder with its trailing '/', as GetAppDir
// gives it.
#pragma once

// The start-up sets the application title from GetAppTitle.
#include "foundation/base/ApplicationTitle.h"

#include <QString>

namespace vkl {

// The built-in texts, used without a marker file.
QString BuiltInSoftName();
QString BuiltInTelText();
QString BuiltInWebSite();
// The maker's online help page, opened from the help menu.
QString OnlineHelpAddress();

} // namespace vkl

QString SoftNameFilePath(const QString& appDir);
bool SoftNameFileExists(const QString& appDir);
QString GetSoftName(const QString& appDir);
QString GetAppTitle(const QString& appDir);
QString GetTelText(const QString& appDir);
QString GetWebSiteText(const QString& appDir);
