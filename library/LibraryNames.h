// The names that the library files hand to the file system, checked before
// they reach it, and the paths built from them.
//
// A category name from the category ini becomes a folder name, a file name
// from a list file the name of a block file; both come from files a user may
// have copied from anywhere. A category name is one plain folder name (no
// separator, no "." or "..", no control character); a block-file name is
// "Tuku" + decimal digits + ".ztk". A list entry whose case differs from the
// file on disk ("tuku3.ztk" beside "Tuku3.ztk", a folder copied from a system
// that ignores case) still finds its file.
#pragma once

#include <QString>

namespace vkl {

// True when the text can name a folder inside the library folder.
bool IsSafeCategoryName(const QString& name);

// True for "Tuku" + 1 to 9 decimal digits + ".ztk", in any case.
bool IsLibraryFileName(const QString& name);

// The block-file name of number n: "Tuku" + n + ".ztk".
QString LibraryFileNameOf(int n);

// The folder of a file path, with its trailing '/'.
QString FolderOfPath(const QString& path);

// The path of the file `name` in `folder` (with its trailing '/'): the exact
// name when that file exists, else the first entry of the folder whose name
// equals it without regard to case, else the exact name.
QString ResolveInFolder(const QString& folder, const QString& name);

// True when the folder holds an entry of that name, in any case.
bool FolderHasName(const QString& folder, const QString& name);

} // namespace vkl
