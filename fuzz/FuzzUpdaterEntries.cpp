// The fuzz entry of the updater: the package check and the extraction of a
// downloaded package into a folder, through the updater's public functions.
#include "fuzz/FuzzEntries.h"
#include "fuzz/FuzzSupport.h"

#include "updater/PackageSignature.h"
#include "updater/UpSoftError.h"
#include "updater/UpdateArchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace vkl::fuzz {

namespace {

// A fixed public key: no input verifies under it unless it breaks Ed25519,
// and the check must say no to everything else without fault.
QByteArray TestPublicKey()
{
    QByteArray key(upsoft::PackagePublicKeyBytes, '\0');
    for (int i = 0; i < key.size(); ++i)
        key[i] = static_cast<char>(0x3B + 7 * i);
    return key;
}

} // namespace

int FuzzUpdatePackage(const std::uint8_t* data, std::size_t size)
{
    // The package with its signature as the last 64 bytes.
    if (size >= static_cast<std::size_t>(upsoft::PackageSignatureBytes)) {
        const std::size_t body = size - upsoft::PackageSignatureBytes;
        const QByteArray signature = Bytes(data + body, upsoft::PackageSignatureBytes);
        upsoft::VerifyPackageSignature(data, static_cast<std::int64_t>(body), signature, TestPublicKey());
    }
    // The whole input as a package unpacked into a scratch folder, within
    // limits below the fuzzer's memory limit.
    const auto archive = upsoft::TUpdateArchive::Open(data, static_cast<std::int64_t>(size));
    if (!archive)
        return 0;
    const QString folder = ScratchPath(QStringLiteral("install/"));
    QDir(folder).removeRecursively();
    Require(QDir().mkpath(folder), "the scratch install folder is made");
    upsoft::ExtractLimits limits;
    limits.maxEntries = 2000;
    limits.maxTotalBytes = 64LL * 1024 * 1024;
    try {
        archive->InstallInto(folder, limits);
    } catch (const upsoft::UpSoftError&) {
        // Refused: nothing may have been left behind.
        Require(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                "a refused package leaves the folder as it was");
    }
    // Whatever was unpacked lies inside the folder and is a plain file or folder.
    const QString root = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        Require(!entry.isSymLink() && (entry.isFile() || entry.isDir()), "a package unpacks plain files only");
        Require(entry.canonicalFilePath().startsWith(root), "a package unpacks inside its folder");
    }
    QDir(folder).removeRecursively();
    return 0;
}

} // namespace vkl::fuzz
