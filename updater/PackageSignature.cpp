/*
 * Decodes the hex key set at build time and checks a detached signature over a block of memory
 * with libsodium. A key that does not decode to 32 bytes is returned empty, and the length check
 * in the verification then rejects it.
 */
#include "updater/PackageSignature.h"

#include <sodium.h>

#include <mutex>

#ifndef VKL_UPDATE_PUBLIC_KEY
#define VKL_UPDATE_PUBLIC_KEY ""
#endif

namespace upsoft {

namespace {

bool SodiumReady()
{
    static std::once_flag once;
    static bool ready = false;
    // sodium_init gives 0 on first success and 1 when already initialised; only -1 is a failure.
    std::call_once(once, [] { ready = sodium_init() >= 0; });
    return ready;
}

} // namespace

QByteArray ReleasePublicKey()
{
    const QByteArray key = QByteArray::fromHex(VKL_UPDATE_PUBLIC_KEY);
    return key.size() == PackagePublicKeyBytes ? key : QByteArray();
}

bool VerifyPackageSignature(const unsigned char* data, std::int64_t size, const QByteArray& signature,
                            const QByteArray& publicKey)
{
    static_assert(crypto_sign_BYTES == PackageSignatureBytes && crypto_sign_PUBLICKEYBYTES == PackagePublicKeyBytes);
    if (!SodiumReady() || size < 0 || (size > 0 && !data) || signature.size() != PackageSignatureBytes ||
        publicKey.size() != PackagePublicKeyBytes)
        return false;
    // An empty message may come with a null pointer, so a real address stands in for it.
    static const unsigned char empty = 0;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       size > 0 ? data : &empty, static_cast<unsigned long long>(size),
                                       reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

} // namespace upsoft
