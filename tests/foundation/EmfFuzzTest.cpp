// Damaged and hostile metafiles: corrupted copies of valid ones are drawn
// without a crash, without reads out of bounds (run under AddressSanitizer)
// and without unbounded allocations.
#include "foundation/draw/TCanvasProp.h"
#include "foundation/draw/ZCanvas.h"
#include "foundation/image/DrawEmfImage.h"
#include "foundation/metafile/EmfPaintDevice.h"
#include "foundation/metafile/EmfPlayer.h"
#include "foundation/metafile/WmfPlayer.h"
#include "support/TestCanvas.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <uemf.h>

#include <cstring>
#include <random>

namespace {

// Fixed, so that a failing run can be repeated with the same standard library. The three random
// tests start from kSeed, kSeed + 1 and kSeed + 2 and so draw different corruptions.
constexpr unsigned kSeed = 20261221;
constexpr int kCopies = 300;

// A metafile using every kind of record the recorder writes.
QByteArray RichEmf()
{
    vkl::EmfPaintDevice device(QSize(120, 120));
    QPainter p(&device);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2, Qt::DashDotLine));
    p.setBrush(QBrush(Qt::red, Qt::DiagCrossPattern));
    p.setBackgroundMode(Qt::OpaqueMode);
    p.drawRect(QRectF(5, 5, 50, 30));
    QImage tile(8, 8, QImage::Format_ARGB32);
    tile.fill(Qt::yellow);
    p.setBrush(QBrush(tile));
    QPainterPath path;
    path.moveTo(60, 10);
    path.cubicTo(80, 0, 100, 40, 110, 20);
    path.lineTo(90, 60);
    path.closeSubpath();
    p.drawPath(path);
    // Clip and rotation last only until the restore; the picture, the text and the line after it
    // are recorded without them.
    p.save();
    p.setClipRect(QRectF(0, 60, 60, 60));
    p.rotate(10);
    p.drawEllipse(QRectF(10, 60, 50, 40));
    p.restore();
    QImage picture(6, 5, QImage::Format_ARGB32);
    picture.fill(Qt::cyan);
    p.drawImage(QRectF(70, 70, 30, 30), picture);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    p.drawText(QPointF(10, 110), QStringLiteral("图 Text"));
    p.drawLine(QPointF(0, 119), QPointF(119, 0));
    // Ended by hand because the return value is built before p's destructor runs: otherwise
    // Bytes() would be called while p is still active on the device.
    p.end();
    return device.Bytes();
}

// Values that make counts, sizes and offsets go wrong.
uint32_t HostileValue(std::mt19937& random, qsizetype size)
{
    // 0, 1, 4 and 7 are less than the 8 bytes of a record's type and size. 0x7FFFFFFF and
    // 0x80000000 sit on both sides of the signed limit, and 0xFFFFFFF8 + 8 wraps to 0 in 32 bits.
    // The two taken from size point at the end of the data and just past it; 0x10000 becomes 0
    // when cut to 16 bits.
    const uint32_t values[] = {0u,
                               1u,
                               4u,
                               7u,
                               0x7FFFFFFFu,
                               0x80000000u,
                               0xFFFFFFFFu,
                               0xFFFFFFF8u,
                               static_cast<uint32_t>(size),
                               static_cast<uint32_t>(size + 4),
                               0x10000u,
                               65535u};
    std::uniform_int_distribution<size_t> pick(0, std::size(values) - 1);
    return values[pick(random)];
}

// Applies one to eight changes in turn, each to the result of the one before, so a cut can be
// followed by overwrites in what remains.
QByteArray Corrupt(const QByteArray& original, std::mt19937& random)
{
    QByteArray bytes = original;
    std::uniform_int_distribution<int> mutations(1, 8);
    std::uniform_int_distribution<int> kind(0, 3);
    const int n = mutations(random);
    // The size is tested again in each round because a cut may leave almost nothing; more than 8
    // bytes keep the upper limit size - 4 positive.
    for (int i = 0; i < n && bytes.size() > 8; ++i) {
        std::uniform_int_distribution<qsizetype> at(0, bytes.size() - 4);
        // Rounded down to a multiple of 4, so that a write replaces one whole 32-bit field of an
        // EMF. With 9 bytes, at gives 0 to 5, offset is 0 or 4, and the write ends at byte 7 at
        // the latest.
        const qsizetype offset = at(random) & ~qsizetype{3};
        switch (kind(random)) {
        case 0:
            bytes[at(random)] = static_cast<char>(random() & 0xFF);
            break;
        case 1: {
            const uint32_t v = HostileValue(random, bytes.size());
            std::memcpy(bytes.data() + offset, &v, 4);
            break;
        }
        case 2:
            // The new length runs from 0 to size - 4, so a cut removes at least 4 bytes and may
            // fall inside a record or the file header.
            bytes.truncate(at(random));
            break;
        default: {
            const uint32_t v = static_cast<uint32_t>(random());
            std::memcpy(bytes.data() + offset, &v, 4);
            break;
        }
        }
    }
    return bytes;
}

QByteArray SmallWmf()
{
    QByteArray b;
    // Writes the low byte first whatever the host's byte order; u32 builds on it and puts the low
    // word first.
    auto u16 = [&](int v) {
        b.append(static_cast<char>(v & 0xFF));
        b.append(static_cast<char>((v >> 8) & 0xFF));
    };
    auto u32 = [&](uint32_t v) {
        u16(static_cast<int>(v & 0xFFFF));
        u16(static_cast<int>(v >> 16));
    };
    // The header's nine words. The file size and the largest record size stay 0, and the test
    // below still expects the data to be recognized.
    u16(1), u16(9), u16(0x300), u32(0), u16(3), u32(0), u16(0);
    // A record's size counts 16-bit words, its own two included: 2 for the size, 1 for the
    // function and 2 for the extents make 5.
    u32(5), u16(0x020C), u16(100), u16(100);                    // window extent
    u32(8), u16(0x02FA), u16(0), u16(3), u16(0), u32(0x0000FF); // pen
    // Selects by index: objects are numbered in order of creation, so the pen is 0 and the brush
    // below is 1.
    u32(4), u16(0x012D), u16(0);
    u32(7), u16(0x02FC), u16(2), u32(0x00FF00), u16(3); // hatched brush
    u32(4), u16(0x012D), u16(1);
    u32(10), u16(0x0324), u16(3), u16(0), u16(0), u16(90), u16(10), u16(40), u16(90);            // polygon
    u32(9), u16(0x0521), u16(4), u16('A' | ('B' << 8)), u16('C' | ('D' << 8)), u16(50), u16(10); // text
    u32(3), u16(0);
    return b;
}

TEST(EmfFuzz, CorruptedMetafilesDrawWithoutCrashing)
{
    const QByteArray original = RichEmf();
    ASSERT_TRUE(vkl::IsEnhMetafile(original));
    // One generator serves the whole loop, so a copy depends on the draws for those before it: to
    // reproduce one, run the loop from the start.
    std::mt19937 random(kSeed);
    QImage image = vkl::test::MakeImage(64, 64);
    for (int i = 0; i < kCopies; ++i) {
        const QByteArray bytes = Corrupt(original, random);
        QPainter p(&image);
        // The result is ignored, since a damaged copy may be refused; what counts is that the call
        // returns.
        vkl::PlayEnhMetafile(p, bytes, QRectF(0, 0, 64, 64));
    }
    SUCCEED();
}

TEST(EmfFuzz, CorruptedWindowsMetafilesDrawWithoutCrashing)
{
    const QByteArray original = SmallWmf();
    ASSERT_TRUE(vkl::IsWindowsMetafile(original));
    std::mt19937 random(kSeed + 1);
    QImage image = vkl::test::MakeImage(64, 64);
    for (int i = 0; i < kCopies; ++i) {
        const QByteArray bytes = Corrupt(original, random);
        QPainter p(&image);
        vkl::PlayWindowsMetafile(p, bytes, QRectF(0, 0, 64, 64));
    }
    SUCCEED();
}

// Hand-made hostile records: counts far beyond the data, a huge bitmap
// announced in a small record, a record size beyond the file.
QByteArray WithRecord(const std::vector<uint32_t>& words)
{
    const QByteArray valid = RichEmf();
    uint32_t headerSize = 0;
    // Bytes 4 to 7 hold the size of the first record, the header. The new record goes in right
    // behind it, ahead of the valid ones, while the totals in the header stay as they were.
    std::memcpy(&headerSize, valid.constData() + 4, 4);
    QByteArray bytes = valid.left(headerSize);
    for (uint32_t w : words)
        bytes.append(reinterpret_cast<const char*>(&w), 4);
    return bytes + valid.mid(headerSize);
}

TEST(EmfFuzz, HostileCountsAndSizesAreRejectedBeforeAnythingIsRead)
{
    // The numbers are chosen to wrap in 32 bits. 0x40000000 points of 8 bytes are 2^33 bytes,
    // which becomes 0; the polygon counts 0xFFFFFFFF + 3 become 2, exactly the total the record
    // gives. The bitmap's 30000 × 30000 pixels of 4 bytes are 3.6 billion bytes, more than a
    // signed int holds.
    const std::vector<std::vector<uint32_t>> records = {
        // Polyline of 2^30 points in a 36-byte record.
        {U_EMR_POLYLINE, 36, 0, 0, 10, 10, 0x40000000u, 1, 1},
        // Poly-polygon whose counts add up beyond the total.
        {U_EMR_POLYPOLYGON, 48, 0, 0, 10, 10, 2, 2, 0xFFFFFFFFu, 3, 1, 1},
        // Stretch-DIB announcing a 30000 × 30000 bitmap with no pixels.
        {U_EMR_STRETCHDIBITS,
         120,
         0,
         0,
         10,
         10,
         0,
         0,
         0,
         0,
         30000,
         30000,
         80,
         40,
         120,
         0,
         0,
         0xCC0020,
         10,
         10,
         40,
         30000,
         30000,
         0x00200001,
         0,
         0,
         0,
         0,
         0,
         0,
         0},
        // Text whose string lies beyond the record.
        {U_EMR_EXTTEXTOUTW, 76, 0, 0, 10, 10, 1, 0, 0, 0, 0, 100000, 0x7FFFFFF0u, 0, 0, 0, 0, 0, 0},
        // A record size beyond the end of the file.
        {U_EMR_RECTANGLE, 0x7FFFFFF0u, 0, 0, 10, 10},
    };
    for (const auto& record : records) {
        QImage image = vkl::test::MakeImage(64, 64);
        QPainter p(&image);
        // True is expected even so: one bad record must not make the play of the whole file report
        // failure.
        EXPECT_TRUE(vkl::PlayEnhMetafile(p, WithRecord(record), QRectF(0, 0, 64, 64)));
    }
}

TEST(EmfFuzz, SourceRowsAtTheEndsOfTheIntRangeDoNotOverflow)
{
    // A stretch-DIB of a 1 × 1 bottom-up bitmap whose source row is the
    // smallest or largest int: turning it into a top-down row must not wrap.
    for (const uint32_t ySrc : {0x80000000u, 0x7FFFFFFFu}) {
        // The source height is the smallest int as well. Taking row and height from the bitmap's
        // height of 1 gives 1 + 2^31 + 2^31 = 4294967297 for the smallest row, which needs more
        // than 32 bits. The bitmap itself is complete: its header at byte 80 takes 40 bytes, and
        // the single pixel follows at 120.
        const std::vector<uint32_t> record = {U_EMR_STRETCHDIBITS,
                                              124,
                                              0,
                                              0,
                                              10,
                                              10,
                                              0,
                                              0,
                                              0,
                                              ySrc,
                                              1,
                                              0x80000000u,
                                              80,
                                              40,
                                              120,
                                              4,
                                              0,
                                              0xCC0020,
                                              10,
                                              10,
                                              40,
                                              1,
                                              1,
                                              0x00200001,
                                              0,
                                              4,
                                              0,
                                              0,
                                              0,
                                              0,
                                              0x00FF0000};
        QImage image = vkl::test::MakeImage(64, 64);
        QPainter p(&image);
        EXPECT_TRUE(vkl::PlayEnhMetafile(p, WithRecord(record), QRectF(0, 0, 64, 64)));
    }
}

TEST(EmfFuzz, DrawingCorruptedPicturesThroughTheCanvasIsSafe)
{
    const QByteArray original = RichEmf();
    std::mt19937 random(kSeed + 2);
    QImage image = vkl::test::MakeImage(64, 64);
    ZCanvas canvas(&image);
    for (int i = 0; i < 50; ++i) {
        const QByteArray bytes = Corrupt(original, random);
        // Each copy is drawn twice, with the format named and with a default QString, so both ways
        // of calling meet the same damage.
        DrawEmfImage(&canvas, TCanvasProp(), bytes, QStringLiteral("emf"), 1, 1, 15, 15, 0.3);
        DrawEmfImage(&canvas, TCanvasProp(), bytes, QString(), 1, 1, 15, 15, 0.0);
    }
    canvas.Detach();
    SUCCEED();
}

} // namespace
