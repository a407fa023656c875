// The start of the updater program.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace upsoft {

// The package address of a start with the arguments `arguments` (without the
// program's name): exactly one argument that is not blank. Anything else is a
// start without an address.
std::optional<QString> PackageAddress(const QStringList& arguments);

// Qt's own texts (the message boxes' buttons) in Chinese, and CJK text in the
// Simplified Chinese glyphs whatever the locale.
void SetUpChineseText();

// The whole program: it first settles an interrupted update in its folder;
// then, without an address, it ends at once; else it shows the updater window
// until it closes. The exit code is 0 in every case.
int RunUpdater(int argc, char** argv);

} // namespace upsoft
