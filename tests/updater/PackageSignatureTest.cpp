// Ed25519 detached signatures of packages: only the untouched bytes under the
// right key verify; anything malformed is simply not valid.
#include "updater/PackageSignature.h"

#include "UpdaterTestSupport.h"

#include <gtest/gtest.h>

namespace {

using upsoft::VerifyPackageSignature;

// Passes a pointer and length from a byte array. The null-pointer cases call the verifier
// directly, because constData() does not return null even for an empty array.
bool Verify(const QByteArray& data, const QByteArray& signature, const QByteArray& key)
{
    return VerifyPackageSignature(reinterpret_cast<const unsigned char*>(data.constData()), data.size(), signature,
                                  key);
}

TEST(PackageSignature, OnlyTheSignedBytesUnderTheRightKeyVerify)
{
    const auto keys = upsoft::test::TestKeys::Make();
    const auto other = upsoft::test::TestKeys::Make();
    const QByteArray package("PK\x05\x06 package bytes");
    const QByteArray signature = keys.Sign(package);

    EXPECT_TRUE(Verify(package, signature, keys.publicKey));
    EXPECT_FALSE(Verify(package, signature, other.publicKey));
    EXPECT_FALSE(Verify(package, other.Sign(package), keys.publicKey));

    // Writing to the copy detaches it, so `package` keeps the signed bytes. Index 5 is the 'p'
    // after the space, and flipping its lowest bit makes it 'q'.
    QByteArray changed = package;
    changed[5] = static_cast<char>(changed[5] ^ 1);
    EXPECT_FALSE(Verify(changed, signature, keys.publicKey));
    // One byte more or one byte less must fail too: the signature covers the whole length, not
    // just a prefix.
    EXPECT_FALSE(Verify(package + "x", signature, keys.publicKey));
    EXPECT_FALSE(Verify(package.left(package.size() - 1), signature, keys.publicKey));
}

TEST(PackageSignature, MalformedSignaturesAndKeysAreNotValid)
{
    const auto keys = upsoft::test::TestKeys::Make();
    const QByteArray package("bytes");
    const QByteArray signature = keys.Sign(package);

    EXPECT_FALSE(Verify(package, QByteArray(), keys.publicKey));
    // An Ed25519 signature is exactly 64 bytes and a public key 32, so 63, 65 and 128 (the hex
    // form) are refused, as is a 31-byte key below.
    EXPECT_FALSE(Verify(package, signature.left(63), keys.publicKey));
    EXPECT_FALSE(Verify(package, signature + '\0', keys.publicKey));
    EXPECT_FALSE(Verify(package, signature.toHex(), keys.publicKey));
    EXPECT_FALSE(Verify(package, signature, QByteArray()));
    EXPECT_FALSE(Verify(package, signature, keys.publicKey.left(31)));
    EXPECT_FALSE(Verify(package, QByteArray(64, '\0'), QByteArray(32, '\0')));
    // Size 5 matches the signed "bytes", but a null pointer is acceptable only with size 0; a
    // negative size is refused as well.
    EXPECT_FALSE(VerifyPackageSignature(nullptr, 5, signature, keys.publicKey));
    EXPECT_FALSE(VerifyPackageSignature(nullptr, -1, signature, keys.publicKey));
}

TEST(PackageSignature, AnEmptyPackageCanBeSignedToo)
{
    const auto keys = upsoft::test::TestKeys::Make();
    // Null data with size 0 stands for the empty message, which has a valid signature of its own.
    EXPECT_TRUE(VerifyPackageSignature(nullptr, 0, keys.Sign(QByteArray()), keys.publicKey));
}

} // namespace
