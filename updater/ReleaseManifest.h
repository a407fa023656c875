// What identifies the release a package holds: the entry "ZqtrVkl.release"
// of the package, an ini text whose key "Version" of the section "Release"
// names the release ("1.2.0"). The entry is signed with the rest of the
// package, so a package of an older release cannot pass for a newer one; the
// updater installs only a release newer than its own, which is the release
// installed beside it.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace upsoft {

inline constexpr char ReleaseManifestName[] = "ZqtrVkl.release";
// The largest manifest read.
inline constexpr std::int64_t ReleaseManifestLimit = 4096;

// The release this updater belongs to.
QString InstalledRelease();

// The numbers of a release name: one to four decimal numbers separated by
// dots ("1.2", "1.10.3"); nullopt for anything else.
std::optional<std::vector<int>> ReleaseNumbers(const QString& release);

// The version a manifest names; nullopt when it names none that is valid.
std::optional<QString> ManifestRelease(const QByteArray& manifest);

// True when release `candidate` comes after `installed` (missing numbers
// count as 0: "1.2" equals "1.2.0"). False when either is not valid.
bool IsNewerRelease(const QString& candidate, const QString& installed);

} // namespace upsoft
