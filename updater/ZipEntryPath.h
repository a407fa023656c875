// The stored name of a zip entry turned into a path below the folder it is
// unpacked into, or refused.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace upsoft {

struct EntryPath {
    QString path; // relative, '/'-separated, no empty, "." or ".." part
    bool isDirectory = false;
};

// Checks `storedName` after turning '\' into '/': refused (nullopt) are empty
// names, absolute paths (also "//server/share"), drive letters ("C:") and any
// ".." part, so that no entry can land outside the folder. Empty and "." parts
// are dropped; a name ending in '/' is a directory. A name that names the
// folder itself ("./") gives an empty path.
std::optional<EntryPath> CheckEntryPath(const QString& storedName);

// The text of an entry name as stored: UTF-8 when it is valid UTF-8 (which
// also covers plain ASCII and the names of archives that flag UTF-8), else the
// Chinese Windows code page (GB18030, a superset of GBK), which is what zip
// tools on those systems write. Nullopt when it is neither.
std::optional<QString> DecodeEntryName(const QByteArray& raw);

} // namespace upsoft
