/*
 * Builds the inputs and takes the measurements for the updater's tests. BuildZip writes its items
 * through libzip to a scratch file and hands back the file's bytes, with type and permission bits
 * set by hand so that links, devices and pipes can be packed without existing on disk. TestKeys
 * wraps libsodium's key pairs and detached signatures. Snapshot turns a folder tree into a map
 * that two moments can be compared by. Problems are reported as GoogleTest failures, and the
 * functions still return a value, often an empty one.
 */
#include "UpdaterTestSupport.h"

#include "support/TempDir.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>
#include <sodium.h>
#include <zip.h>

#include <sys/stat.h>

#include <algorithm>

namespace upsoft::test {

namespace {

unsigned TypeBits(ZipItem::Kind kind)
{
    switch (kind) {
    case ZipItem::Kind::File:
        return S_IFREG;
    case ZipItem::Kind::Directory:
        return S_IFDIR;
    case ZipItem::Kind::Symlink:
        return S_IFLNK;
    case ZipItem::Kind::CharDevice:
        return S_IFCHR;
    case ZipItem::Kind::Fifo:
        return S_IFIFO;
    }
    return 0;
}

// The source only points at the item's data, so the items must live until zip_close has read them.
// A successful zip_file_add takes over the source; after a failure it is still ours to free.
zip_int64_t AddItem(zip_t* zip, const ZipItem& item)
{
    if (item.kind == ZipItem::Kind::Directory)
        return zip_dir_add(zip, item.name.constData(), ZIP_FL_ENC_GUESS);
    zip_source_t* source =
        zip_source_buffer(zip, item.data.constData(), static_cast<zip_uint64_t>(item.data.size()), 0);
    const zip_int64_t index = zip_file_add(zip, item.name.constData(), source, ZIP_FL_ENC_GUESS);
    if (index < 0)
        zip_source_free(source);
    return index;
}

} // namespace

QByteArray BuildZip(const std::vector<ZipItem>& items, const QString& scratch)
{
    QFile::remove(scratch);
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(scratch).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) {
        ADD_FAILURE() << "libzip cannot create " << scratch.toStdString();
        return {};
    }
    for (const ZipItem& item : items) {
        const zip_int64_t index = AddItem(zip, item);
        if (index < 0) {
            ADD_FAILURE() << "libzip refused " << item.name.toStdString() << ": " << zip_strerror(zip);
            // The test is already marked failed; the remaining items are still packed.
            continue;
        }
        const auto i = static_cast<zip_uint64_t>(index);
        if (item.stored)
            zip_set_file_compression(zip, i, ZIP_CM_STORE, 0);
        if (item.modified)
            zip_file_set_mtime(zip, i, *item.modified, 0);
        // Without Unix bits the entry is stored as a Windows zip tool stores it.
        if (item.kind != ZipItem::Kind::File || item.unixMode) {
            // Unix keeps the mode in the upper 16 bits of the external attributes. A file with
            // 0755 becomes 0100755 << 16; an item without a mode, such as a link, gets 0644.
            const unsigned mode = TypeBits(item.kind) | item.unixMode.value_or(0644);
            zip_file_set_external_attributes(zip, i, 0, ZIP_OPSYS_UNIX, mode << 16);
        } else {
            zip_file_set_external_attributes(zip, i, 0, ZIP_OPSYS_DOS, 0);
        }
    }
    // libzip writes the archive only now, so the bytes can be read only after this. A failed close
    // leaves the handle open, and zip_discard frees it.
    if (zip_close(zip) != 0) {
        ADD_FAILURE() << "libzip cannot write the archive: " << zip_strerror(zip);
        zip_discard(zip);
        return {};
    }
    return vkl::test::ReadFileBytes(scratch);
}

TestKeys TestKeys::Make()
{
    // sodium_init returns 1 when it was already initialised, so only a negative result is a
    // failure.
    EXPECT_GE(sodium_init(), 0);
    TestKeys keys;
    keys.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    keys.secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(keys.publicKey.data()),
                        reinterpret_cast<unsigned char*>(keys.secretKey.data()));
    return keys;
}

TestKeys TestKeys::FromSeed(const QByteArray& seed)
{
    EXPECT_GE(sodium_init(), 0);
    EXPECT_EQ(seed.size(), static_cast<qsizetype>(crypto_sign_SEEDBYTES));
    TestKeys keys;
    // EXPECT_EQ does not stop the function, so this return keeps libsodium from reading past a
    // short seed. The keys stay empty then.
    if (seed.size() != static_cast<qsizetype>(crypto_sign_SEEDBYTES))
        return keys;
    keys.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    keys.secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_seed_keypair(reinterpret_cast<unsigned char*>(keys.publicKey.data()),
                             reinterpret_cast<unsigned char*>(keys.secretKey.data()),
                             reinterpret_cast<const unsigned char*>(seed.constData()));
    return keys;
}

// Needs a filled secretKey, from Make or from FromSeed with a seed of the right length. The
// signature's length is not asked for, as it is always crypto_sign_BYTES.
QByteArray TestKeys::Sign(const QByteArray& data) const
{
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(data.constData()),
                         static_cast<unsigned long long>(data.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return signature;
}

std::map<QString, QByteArray> Snapshot(const QString& root, const std::vector<QString>& skip)
{
    std::map<QString, QByteArray> tree;
    // With exactly one slash at the end, cutting off base.size() characters leaves a clean
    // relative path.
    const QString base = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    // The System flag also lists broken links, pipes and devices, so an unwanted one of these
    // shows up in the comparison.
    QDirIterator it(base, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QString relative = path.mid(base.size());
        // Compares the whole relative path, without a slash for folders. Skipping a folder does
        // not skip what is in it.
        if (std::find(skip.begin(), skip.end(), relative) != skip.end())
            continue;
        // isDir() follows links, so a link to a folder has to be ruled out here to be recorded by
        // its target.
        if (info.isDir() && !info.isSymLink())
            tree[relative + QLatin1Char('/')] = {};
        else if (info.isSymLink())
            tree[relative] = "-> " + QFile::encodeName(info.symLinkTarget());
        else
            tree[relative] = vkl::test::ReadFileBytes(path);
    }
    return tree;
}

std::string Bytes(const QByteArray& data)
{
    // The explicit size keeps zero bytes inside the data.
    return std::string(data.constData(), static_cast<size_t>(data.size()));
}

} // namespace upsoft::test
