#include "foundation/image/DecodedImageCache.h"

#include <list>
#include <mutex>

namespace vkl {

namespace {

// At most this many pictures, and no more image memory than this, are kept.
constexpr std::size_t kMaxEntries = 16;
constexpr qsizetype kMaxImageBytes = qsizetype{256} * 1024 * 1024;

struct Entry {
    QByteArray bytes; // shares the picture's buffer and keeps it alive
    QImage image;
};

struct Cache {
    std::mutex mutex;
    std::list<Entry> entries; // the most recently used first
    qsizetype imageBytes = 0;

    void DropOldest()
    {
        imageBytes -= entries.back().image.sizeInBytes();
        entries.pop_back();
    }
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

bool SameBuffer(const QByteArray& a, const QByteArray& b)
{
    return a.size() == b.size() && a.constData() == b.constData();
}

} // namespace

QImage DecodeRasterImage(const QByteArray& bytes, bool remember)
{
    if (bytes.isEmpty())
        return {};
    Cache& cache = TheCache();
    if (remember) {
        const std::lock_guard<std::mutex> lock(cache.mutex);
        for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it) {
            if (SameBuffer(it->bytes, bytes)) {
                cache.entries.splice(cache.entries.begin(), cache.entries, it);
                return it->image;
            }
        }
    }
    QImage image;
    image.loadFromData(bytes);
    // Bytes without a buffer of their own (raw data: no capacity) have no
    // identity to keep.
    if (!remember || bytes.capacity() == 0)
        return image;
    const qsizetype size = image.sizeInBytes();
    if (size > kMaxImageBytes)
        return image;
    const std::lock_guard<std::mutex> lock(cache.mutex);
    while (!cache.entries.empty() && (cache.entries.size() >= kMaxEntries || cache.imageBytes + size > kMaxImageBytes))
        cache.DropOldest();
    cache.entries.push_front(Entry{bytes, image});
    cache.imageBytes += size;
    return image;
}

void ClearDecodedImages()
{
    Cache& cache = TheCache();
    const std::lock_guard<std::mutex> lock(cache.mutex);
    cache.entries.clear();
    cache.imageBytes = 0;
}

} // namespace vkl
