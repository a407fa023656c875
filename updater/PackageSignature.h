// Authenticity of an update package: the update server publishes, beside the
// package, a detached Ed25519 signature of its bytes (the package address
// followed by ".sig": the 64 bytes of the signature, nothing else), made with
// the publisher's secret key. The updater checks it against the public key
// built into it and unpacks nothing that does not verify.
#pragma once

#include <QByteArray>

#include <cstdint>

namespace upsoft {

inline constexpr int PackageSignatureBytes = 64;
inline constexpr int PackagePublicKeyBytes = 32;

// The publisher's public key compiled into the updater (from the build
// setting VKL_UPDATE_PUBLIC_KEY); empty when the build was given none, and
// then no package verifies.
QByteArray ReleasePublicKey();

// True when `signature` is a valid Ed25519 signature of the `size` bytes at
// `data` under `publicKey`. Anything malformed is simply not valid.
bool VerifyPackageSignature(const unsigned char* data, std::int64_t size, const QByteArray& signature,
                            const QByteArray& publicKey);

} // namespace upsoft
