// The program's data folder and a plain existence test.
#pragma once

#include <QString>

// True when a file or folder of that name exists (no access check).
bool PathExists(const QString& name);

// The program's data folder, with a trailing '/': the folder of the program
// file when it is writable (a build tree or a portable install), otherwise the
// per-user application data folder, seeded on first use with the data that
// ships beside the program. Callers append their own file or folder name.
QString GetAppDir();

namespace vkl {

// The names beside the program that make up its data (libraries, samples,
// ini files); they are copied into a fresh per-user data folder.
const QStringList& ShippedDataEntries();

// The decision of GetAppDir, for a given program folder, its writability and
// the per-user folder: returns the chosen folder with a trailing '/'. When the
// per-user folder is chosen and does not exist yet, it is created and the
// shipped data entries are copied into it.
QString ResolveAppDir(const QString& programDir, bool programDirWritable, const QString& userDataDir);

// True when a new file can be created in the folder.
bool IsFolderWritable(const QString& folder);

} // namespace vkl
