// Decoded pictures kept for the next draw: found again by their buffer, never
// mistaken for other bytes.
#include "foundation/image/DecodedImageCache.h"
#include "support/PictureFiles.h"

#include <QColor>

#include <gtest/gtest.h>

#include <vector>

namespace {

using vkl::test::SolidPng;

TEST(DecodedImageCache, TheSameBytesAreDecodedOnce)
{
    vkl::ClearDecodedImages();
    const QByteArray bytes = SolidPng(Qt::red);
    const QImage first = vkl::DecodeRasterImage(bytes);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.pixel(0, 0) & 0xFFFFFFu, 0xFF0000u);
    // A copy shares the buffer (a clone of the picture, a legend thumbnail).
    const QByteArray copy = bytes;
    EXPECT_EQ(vkl::DecodeRasterImage(copy).cacheKey(), first.cacheKey());
    // Bytes read for one call only are decoded afresh each time.
    EXPECT_NE(vkl::DecodeRasterImage(bytes, false).cacheKey(), first.cacheKey());
}

TEST(DecodedImageCache, ChangedOrEqualButSeparateBytesAreDecodedAgain)
{
    vkl::ClearDecodedImages();
    QByteArray bytes = SolidPng(Qt::red);
    const QImage red = vkl::DecodeRasterImage(bytes);
    bytes = SolidPng(Qt::blue);
    EXPECT_EQ(vkl::DecodeRasterImage(bytes).pixel(0, 0) & 0xFFFFFFu, 0x0000FFu);
    // The same content in a buffer of its own is another picture.
    const QByteArray separate = SolidPng(Qt::red);
    EXPECT_NE(vkl::DecodeRasterImage(separate).cacheKey(), red.cacheKey());
    // Raw bytes without a buffer of their own are never kept.
    const std::vector<char> held(separate.begin(), separate.end());
    const QByteArray raw = QByteArray::fromRawData(held.data(), static_cast<qsizetype>(held.size()));
    const QImage once = vkl::DecodeRasterImage(raw);
    EXPECT_FALSE(once.isNull());
    EXPECT_NE(vkl::DecodeRasterImage(raw).cacheKey(), once.cacheKey());
    EXPECT_TRUE(vkl::DecodeRasterImage(QByteArray("not an image")).isNull());
}

TEST(DecodedImageCache, OnlyTheLatestPicturesAreKept)
{
    vkl::ClearDecodedImages();
    const QByteArray oldest = SolidPng(Qt::green);
    const qint64 key = vkl::DecodeRasterImage(oldest).cacheKey();
    std::vector<QByteArray> later;
    for (int i = 0; i < 40; ++i) {
        later.push_back(SolidPng(QColor(i, 0, 0)));
        vkl::DecodeRasterImage(later.back());
    }
    EXPECT_NE(vkl::DecodeRasterImage(oldest).cacheKey(), key);
}

} // namespace
