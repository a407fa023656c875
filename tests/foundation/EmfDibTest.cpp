// Bitmaps inside metafiles: the DIB the recorder writes, byte for byte, and
// the DIB forms the players decode.
#include "foundation/metafile/EmfDib.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

QByteArray Le32(uint32_t v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return b;
}

QByteArray Le16(uint16_t v)
{
    return Le32(v).left(2);
}

// A BITMAPINFOHEADER of the given size and depth.
QByteArray InfoHeader(int32_t width, int32_t height, uint16_t bits, uint32_t colours = 0)
{
    return Le32(40) + Le32(static_cast<uint32_t>(width)) + Le32(static_cast<uint32_t>(height)) + Le16(1) + Le16(bits) +
           Le32(0) + Le32(0) + Le32(3780) + Le32(3780) + Le32(colours) + Le32(0);
}

TEST(EmfDib, TheRecorderWritesA32BitBottomUpDib)
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0x11, 0x22, 0x33, 0xFF)); // top-left
    image.setPixel(1, 0, qRgba(0x44, 0x55, 0x66, 0xFF));
    image.setPixel(0, 1, qRgba(0x77, 0x88, 0x99, 0xFF)); // bottom-left
    image.setPixel(1, 1, qRgba(0xAA, 0xBB, 0xCC, 0x80));
    const vkl::EmfDib dib = vkl::MakeEmfDib(image);
    ASSERT_NE(dib.info, nullptr);
    QByteArray header(reinterpret_cast<const char*>(dib.info), 40);
    EXPECT_EQ(header, InfoHeader(2, 2, 32).left(20) + Le32(16) + Le32(3780) + Le32(3780) + Le32(0) + Le32(0));
    // Rows bottom-up, each pixel B, G, R, A.
    const QByteArray expected = QByteArray::fromHex("998877ff"
                                                    "ccbbaa80"
                                                    "332211ff"
                                                    "665544ff");
    EXPECT_EQ(dib.pixels, expected);
    EXPECT_EQ(vkl::DecodeDib(header, dib.pixels).pixel(1, 1), image.pixel(1, 1));
}

TEST(EmfDib, DecodesPalettedAndTrueColourForms)
{
    // 8 bits, two colours, 3 × 2 pixels, rows padded to 4 bytes, bottom-up.
    const QByteArray palette = QByteArray::fromHex("0000ff00"
                                                   "00ff0000"); // red, green
    const QImage eight = vkl::DecodeDib(InfoHeader(3, 2, 8, 2) + palette, QByteArray::fromHex("000100ee"
                                                                                              "01010100"));
    ASSERT_EQ(eight.size(), QSize(3, 2));
    EXPECT_EQ(eight.pixel(0, 1), qRgb(255, 0, 0)); // first stored row is the bottom one
    EXPECT_EQ(eight.pixel(1, 1), qRgb(0, 255, 0));
    EXPECT_EQ(eight.pixel(0, 0), qRgb(0, 255, 0));

    // 24 bits, top-down (negative height), 1 × 2 pixels, rows padded.
    const QImage rgb = vkl::DecodeDib(InfoHeader(1, -2, 24), QByteArray::fromHex("ff000000"
                                                                                 "00ff0000"));
    ASSERT_EQ(rgb.size(), QSize(1, 2));
    EXPECT_EQ(rgb.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(rgb.pixel(0, 1), qRgb(0, 255, 0));

    // 1 bit, 9 × 1: the ninth pixel lies in the second byte.
    const QByteArray mono = QByteArray::fromHex("00000000"
                                                "ffffff00");
    const QImage bits = vkl::DecodeDib(InfoHeader(9, 1, 1) + mono, QByteArray::fromHex("80800000"));
    ASSERT_EQ(bits.size(), QSize(9, 1));
    EXPECT_EQ(bits.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(bits.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(bits.pixel(8, 0), qRgb(255, 255, 255));

    // A packed DIB finds its pixels after the colour table.
    const QImage packed = vkl::DecodePackedDib(InfoHeader(3, 2, 8, 2) + palette +
                                               QByteArray::fromHex("000100ee"
                                                                   "01010100"));
    EXPECT_EQ(packed.pixel(1, 1), qRgb(0, 255, 0));
}

TEST(EmfDib, RefusesWhatItCannotDecodeSafely)
{
    // Pixels shorter than the header announces.
    EXPECT_TRUE(vkl::DecodeDib(InfoHeader(100, 100, 24), QByteArray(100, '\0')).isNull());
    // Beyond the pixel limit, however little data there is.
    EXPECT_TRUE(vkl::DecodeDib(InfoHeader(30000, 30000, 1), QByteArray(64, '\0')).isNull());
    // Zero and negative widths, unknown depths and compressions, short headers.
    EXPECT_TRUE(vkl::DecodeDib(InfoHeader(0, 1, 24), QByteArray(4, '\0')).isNull());
    EXPECT_TRUE(vkl::DecodeDib(InfoHeader(-1, 1, 24), QByteArray(4, '\0')).isNull());
    EXPECT_TRUE(vkl::DecodeDib(InfoHeader(1, 1, 7), QByteArray(4, '\0')).isNull());
    QByteArray rle = InfoHeader(1, 1, 8, 1) + QByteArray(4, '\0');
    rle.replace(16, 4, Le32(1));
    EXPECT_TRUE(vkl::DecodeDib(rle, QByteArray(4, '\0')).isNull());
    EXPECT_TRUE(vkl::DecodeDib(InfoHeader(1, 1, 24).left(20), QByteArray(4, '\0')).isNull());
    // A paletted DIB without its colour table.
    EXPECT_TRUE(vkl::DecodeDib(InfoHeader(1, 1, 8), QByteArray(4, '\0')).isNull());
    EXPECT_TRUE(vkl::DecodePackedDib(InfoHeader(4, 4, 8)).isNull());
}

} // namespace
