// The metafile recorder and player: the records written for a drawing, and
// the drawing played back where the original put its lines and fills.
#include "foundation/draw/HatchPatterns.h"
#include "foundation/metafile/EmfPaintDevice.h"
#include "foundation/metafile/EmfPlayer.h"
#include "support/TestCanvas.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <uemf.h>
#include <uemf_safe.h>

#include <cstdlib>
#include <cstring>

namespace {

using vkl::EmfPaintDevice;
using vkl::test::MakeImage;
using vkl::test::PixelRgb;

// qRgb sets the alpha byte to 0xFF; it is masked off so that the value can be compared with what
// PixelRgb returns.
QRgb Rgb(int r, int g, int b)
{
    return qRgb(r, g, b) & 0xFFFFFFu;
}

// Copies the bytes because a cast pointer would need an aligned address. Nothing is checked here:
// the caller makes sure that offset + 4 lies within the data.
uint32_t U32At(const QByteArray& bytes, qsizetype offset)
{
    uint32_t v = 0;
    std::memcpy(&v, bytes.constData() + offset, 4);
    return v;
}

int32_t I32At(const QByteArray& bytes, qsizetype offset)
{
    return static_cast<int32_t>(U32At(bytes, offset));
}

// The record types of a metafile, in order; empty when a record is damaged.
std::vector<uint32_t> RecordTypes(const QByteArray& bytes)
{
    std::vector<uint32_t> types;
    qsizetype offset = 0;
    // Type and size take 8 bytes. Fewer bytes left at the end stop the walk without counting as
    // damage.
    while (offset + 8 <= bytes.size()) {
        const uint32_t size = U32At(bytes, offset + 4);
        // The order matters: the size is compared with the bytes left before libUEMF looks into
        // the record. A size below 8 is refused first, since 0 would keep the walk on the same
        // record for ever.
        if (size < 8 || offset + size > bytes.size() || U_emf_record_safe(bytes.constData() + offset) == 0)
            return {};
        types.push_back(U32At(bytes, offset));
        offset += size;
    }
    return types;
}

// A drawing made once on an image and once on the recorder: a red filled
// rectangle with a black outline, a thick blue diagonal and a green dashed line.
void DrawSample(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::red);
    p.drawRect(QRectF(20, 20, 60, 40));
    // Flat caps end the stroke at its end points, so the caps add no length to the line.
    p.setPen(QPen(Qt::blue, 5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(100, 20), QPointF(180, 90));
    // Qt measures dashes in pen widths: 4 on and 2 off at width 3 are 12 px and 6 px. The first
    // dash runs from x = 20 to 32, which is why the probe at (25, 90) meets ink.
    QPen dashed(Qt::darkGreen, 3, Qt::DashLine, Qt::FlatCap);
    p.setPen(dashed);
    p.drawLine(QPointF(20, 90), QPointF(90, 90));
}

QByteArray RecordSample()
{
    EmfPaintDevice device(QSize(200, 100));
    QPainter p(&device);
    DrawSample(p);
    p.end();
    return device.Bytes();
}

// The frame of a metafile written by the recorder, in reference pixels.
QRectF FramePixels(const QByteArray& bytes)
{
    // The frame is stored in 0.01 mm, and an inch has 2540 of these or 96 pixels, about 26.46 per
    // pixel. The stored values are whole numbers, so the result is only close to whole pixels: 476
    // gives 17.99.
    const double perPixel = 2540.0 / 96.0;
    return QRectF(QPointF(I32At(bytes, 24) / perPixel, I32At(bytes, 28) / perPixel),
                  QPointF(I32At(bytes, 32) / perPixel, I32At(bytes, 36) / perPixel));
}

TEST(EmfRecorder, WritesAHeaderWithSignatureSizesAndBounds)
{
    const QByteArray bytes = RecordSample();
    // Stops the test here if the header is incomplete, because the reads below do not check their
    // offsets.
    ASSERT_GE(bytes.size(), 108);
    EXPECT_EQ(U32At(bytes, 0), 1u);                  // EMR_HEADER
    EXPECT_EQ(U32At(bytes, 4), 108u);                // header size
    EXPECT_EQ(bytes.mid(40, 4), QByteArray(" EMF")); // signature
    EXPECT_EQ(U32At(bytes, 44), 0x00010000u);        // version
    EXPECT_EQ(U32At(bytes, 48), static_cast<uint32_t>(bytes.size()));
    // The header counts itself and the end record, as RecordTypes does. A damaged record makes
    // that list empty, so this line fails then too.
    EXPECT_EQ(U32At(bytes, 52), static_cast<uint32_t>(RecordTypes(bytes).size()));
    // 1920 pixels on 508 mm, which are 20 inches, make 96 dpi; 1440 pixels on 381 mm, 15 inches,
    // make the same.
    EXPECT_EQ(I32At(bytes, 72), 1920); // reference device, 96 dpi
    EXPECT_EQ(I32At(bytes, 76), 1440);
    EXPECT_EQ(I32At(bytes, 80), 508);
    EXPECT_EQ(I32At(bytes, 84), 381);
    // Bounds: what was drawn, half pen widths included: the dashed line's
    // 1.5 px left of x = 20, the thick line's 2.5 px above y = 20.
    EXPECT_EQ(I32At(bytes, 8), 18);
    EXPECT_EQ(I32At(bytes, 12), 17);
    // Right and bottom are only bracketed: the thick line ends at (180, 90), and half its width
    // brings that to 182.5 and 92.5, at most 183 and 93 after rounding up.
    EXPECT_GE(I32At(bytes, 16), 180);
    EXPECT_GE(I32At(bytes, 20), 90);
    EXPECT_LE(I32At(bytes, 16), 183);
    EXPECT_LE(I32At(bytes, 20), 93);
    // The frame is the bounds in 0.01 mm.
    EXPECT_EQ(I32At(bytes, 24), 476); // 18 px
    // Rounded to the nearest unit: 17 × 26.458 = 449.8 becomes 450, and 18 × 26.458 = 476.25
    // becomes 476.
    EXPECT_EQ(I32At(bytes, 28), 450); // 17 px
}

TEST(EmfRecorder, RecordsParseBackWithLibUemfAndEndWithEof)
{
    const QByteArray bytes = RecordSample();
    const std::vector<uint32_t> types = RecordTypes(bytes);
    // An empty list means a damaged record, and front() and back() below need at least one
    // element.
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front(), static_cast<uint32_t>(U_EMR_HEADER));
    EXPECT_EQ(types.back(), static_cast<uint32_t>(U_EMR_EOF));
    // Looks for a type anywhere in the list: apart from the first and last record, the test fixes
    // neither order nor number.
    auto has = [&](uint32_t t) { return std::find(types.begin(), types.end(), t) != types.end(); };
    EXPECT_TRUE(has(U_EMR_EXTCREATEPEN));
    EXPECT_TRUE(has(U_EMR_CREATEBRUSHINDIRECT));
    EXPECT_TRUE(has(U_EMR_POLYGON));
    EXPECT_TRUE(has(U_EMR_SETWORLDTRANSFORM));
}

TEST(EmfRecorder, DashedPensCarryTheirPatternAsUserStyle)
{
    EmfPaintDevice device(QSize(100, 100));
    QPainter p(&device);
    p.setPen(QPen(Qt::black, 2, Qt::DashLine));
    p.drawLine(QPointF(0, 10), QPointF(90, 10));
    p.end();
    const QByteArray bytes = device.Bytes();
    qsizetype offset = 0;
    bool found = false;
    while (offset + 8 <= bytes.size()) {
        if (U32At(bytes, offset) == U_EMR_EXTCREATEPEN) {
            // The pen's style follows seven 32-bit fields, at byte 28 of the record; its width is
            // at 32, the number of dash entries at 48 and the entries from 52 on.
            const uint32_t style = U32At(bytes, offset + 28);
            EXPECT_EQ(style & U_PS_STYLE_MASK, static_cast<uint32_t>(U_PS_USERSTYLE));
            EXPECT_EQ(style & U_PS_TYPE_MASK, static_cast<uint32_t>(U_PS_GEOMETRIC));
            EXPECT_EQ(U32At(bytes, offset + 32), 32u); // 2 px in 1/16 px
            // An assertion rather than an expectation, so that the entries at 52 and 56 are read
            // only when there are two.
            ASSERT_EQ(U32At(bytes, offset + 48), 2u);  // Qt's dash: 4 widths on, 2 off
            // 4 widths × 2 px × 16 units per pixel = 128 on, and 2 × 2 × 16 = 64 off.
            EXPECT_EQ(U32At(bytes, offset + 52), 128u);
            EXPECT_EQ(U32At(bytes, offset + 56), 64u);
            found = true;
        }
        offset += U32At(bytes, offset + 4);
    }
    // Without this the test would pass on a file that has no such pen at all.
    EXPECT_TRUE(found);
}

TEST(EmfRecorder, RecordsBeyondTheDeviceSizeForLargeSheets)
{
    EmfPaintDevice device(QSize(100, 100));
    {
        // The block ends the painter before Bytes() is called.
        QPainter p(&device);
        p.fillRect(QRectF(3000, 2000, 20, 10), Qt::blue);
    }
    const QByteArray bytes = device.Bytes();
    EXPECT_EQ(I32At(bytes, 8), 3000);
    EXPECT_EQ(I32At(bytes, 12), 2000);
    // Bounds include their last pixel: 20 pixels from 3000 end at 3019, and 10 from 2000 end at
    // 2009.
    EXPECT_EQ(I32At(bytes, 16), 3019);
    EXPECT_EQ(I32At(bytes, 20), 2009);
    QImage played = MakeImage(40, 20);
    QPainter p(&played);
    // The frame is about 20 × 10 pixels, so it is doubled to fill the image wherever it lay on the
    // sheet; a player that kept the position near (3000, 2000) would leave the probe white.
    ASSERT_TRUE(vkl::PlayEnhMetafile(p, bytes, QRectF(0, 0, 40, 20)));
    p.end();
    EXPECT_EQ(PixelRgb(played, 20, 10), Rgb(0, 0, 255));
}

TEST(EmfRecorder, AnEmptyDrawingStillMakesAValidFile)
{
    EmfPaintDevice device(QSize(50, 50));
    // No painter was ever opened on the device; the header and the end record must be there all
    // the same.
    const QByteArray bytes = device.Bytes();
    const std::vector<uint32_t> types = RecordTypes(bytes);
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[1], static_cast<uint32_t>(U_EMR_EOF));
    // Nothing drawn means an empty frame: nothing to play.
    QImage image = MakeImage(10, 10);
    QPainter p(&image);
    EXPECT_FALSE(vkl::PlayEnhMetafile(p, bytes, QRectF(0, 0, 10, 10)));
}

TEST(EmfPlayer, PutsLinesAndFillsWhereTheOriginalHadThem)
{
    QImage original = MakeImage(200, 100);
    {
        QPainter p(&original);
        DrawSample(p);
    }
    const QByteArray bytes = RecordSample();
    QImage played = MakeImage(200, 100);
    {
        QPainter p(&played);
        p.setRenderHint(QPainter::Antialiasing);
        // The target is the frame's own place, so the drawing keeps its size and position and the
        // same coordinates can be probed in both images.
        ASSERT_TRUE(vkl::PlayEnhMetafile(p, bytes, FramePixels(bytes)));
    }
    struct Probe {
        int x, y;
    };
    // Inside the fill, on the outline, on the thick line, on a dash, and blank places.
    const Probe probes[] = {{50, 40}, {21, 40}, {79, 50}, {140, 55}, {25, 90}, {150, 20}, {10, 10}, {50, 75}};
    for (const Probe& probe : probes) {
        const QRgb a = PixelRgb(original, probe.x, probe.y);
        const QRgb b = PixelRgb(played, probe.x, probe.y);
        // The differences of the three channels are added up. The limit of 60 out of a possible
        // 765 leaves room for slightly different antialiasing, but not for a line that is missing
        // or moved off its probe.
        EXPECT_LE(std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)), 60)
            << "at " << probe.x << "," << probe.y << " original " << std::hex << a << " played " << b;
    }
    // Fixed colours as well, because the comparison alone would pass if both images were blank.
    EXPECT_EQ(PixelRgb(played, 50, 40), Rgb(255, 0, 0));
    // The middle of the diagonal: at x = 140 it has covered half of its 80 pixels across and half
    // of its 70 down, so y = 55.
    EXPECT_EQ(PixelRgb(played, 140, 55), Rgb(0, 0, 255));
    EXPECT_EQ(PixelRgb(played, 150, 20), Rgb(255, 255, 255));
}

TEST(EmfPlayer, ScalesTheFrameOntoTheTarget)
{
    EmfPaintDevice device(QSize(100, 100));
    {
        QPainter p(&device);
        p.fillRect(QRectF(10, 10, 50, 20), Qt::blue);
    }
    QImage played = MakeImage(200, 200);
    {
        QPainter p(&played);
        ASSERT_TRUE(vkl::PlayEnhMetafile(p, device.Bytes(), QRectF(20, 40, 100, 80)));
    }
    // The 50 × 20 frame fills 100 × 80 pixels from (20, 40).
    EXPECT_EQ(PixelRgb(played, 21, 41), Rgb(0, 0, 255));
    EXPECT_EQ(PixelRgb(played, 118, 118), Rgb(0, 0, 255));
    // These four probes lie just outside the left, right, top and bottom edges, at 20, 120, 40 and
    // 120. The scale is 2 across but 4 down, so a player that used one factor for both would miss
    // an edge.
    EXPECT_EQ(PixelRgb(played, 18, 60), Rgb(255, 255, 255));
    EXPECT_EQ(PixelRgb(played, 122, 60), Rgb(255, 255, 255));
    EXPECT_EQ(PixelRgb(played, 60, 38), Rgb(255, 255, 255));
    EXPECT_EQ(PixelRgb(played, 60, 122), Rgb(255, 255, 255));
}

TEST(EmfPlayer, ReplaysTextImagesHatchesClipsAndTransforms)
{
    QImage tile(8, 8, QImage::Format_ARGB32);
    tile.fill(Qt::yellow);
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::magenta);
    EmfPaintDevice device(QSize(200, 200));
    {
        QPainter p(&device);
        // Covers the whole sheet, so that the frame starts at (0, 0) and the played picture has
        // the device's own coordinates.
        p.fillRect(QRectF(0, 0, 200, 200), Qt::white);
        p.setBrush(QBrush(tile));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(10, 10, 40, 40));
        p.drawImage(QRectF(60, 10, 40, 40), picture);
        p.save();
        // Cuts the 40-pixel green square to its left half: x = 120 below must be green, and x =
        // 140 must stay white.
        p.setClipRect(QRectF(110, 10, 20, 40));
        p.fillRect(QRectF(110, 10, 40, 40), Qt::green);
        p.restore();
        p.save();
        // With the origin moved first and then turned, the local x axis points up. The 40 × 10
        // rectangle covers x from 50 to 60 and y from 110 to 150, with the probe (55, 130) in its
        // middle.
        p.translate(50, 150);
        p.rotate(-90);
        p.fillRect(QRectF(0, 0, 40, 10), Qt::blue); // upwards from (50, 150)
        p.restore();
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(30);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPointF(100, 150), QStringLiteral("WWW"));
    }
    const QByteArray bytes = device.Bytes();
    QImage played = MakeImage(200, 200);
    {
        QPainter p(&played);
        ASSERT_TRUE(vkl::PlayEnhMetafile(p, bytes, FramePixels(bytes)));
    }
    EXPECT_EQ(PixelRgb(played, 30, 30), Rgb(255, 255, 0));
    EXPECT_EQ(PixelRgb(played, 80, 30), Rgb(255, 0, 255));
    EXPECT_EQ(PixelRgb(played, 120, 30), Rgb(0, 255, 0));
    EXPECT_EQ(PixelRgb(played, 140, 30), Rgb(255, 255, 255)); // clipped away
    EXPECT_EQ(PixelRgb(played, 55, 130), Rgb(0, 0, 255));
    EXPECT_EQ(PixelRgb(played, 70, 145), Rgb(255, 255, 255));
    // Only an amount of ink is asked for, because the exact pixels of the glyphs depend on the
    // font.
    EXPECT_GT(vkl::test::CountDifferent(played, QRect(100, 120, 80, 30)), 100);
    // The baseline is at y = 150 and a W has no descender, so ink from 152 on would mean that the
    // text was placed too low.
    EXPECT_TRUE(vkl::test::IsBlank(played, QRect(100, 152, 80, 20)));
}

} // namespace

namespace {

// A metafile as other programs write them: an anisotropic mapping, stock and
// indirect objects, 16-bit polygons, rectangles, ellipses, saved states.
QByteArray ForeignEmf()
{
    QByteArray body;
    int records = 0;
    // Takes over a record that libUEMF allocated: copies as many bytes as the record's own size
    // field says, then frees it. The assertion leaves only the lambda, so a null record is
    // reported and skipped.
    auto add = [&](char* record) {
        ASSERT_NE(record, nullptr);
        body.append(record, static_cast<qsizetype>(reinterpret_cast<U_EMR*>(record)->nSize));
        std::free(record);
        ++records;
    };
    add(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    // 1000 window units on 100 viewport pixels: ten logical units make one pixel in the shapes
    // below.
    add(U_EMRSETWINDOWEXTEX_set(U_SIZEL{1000, 1000}));
    add(U_EMRSETVIEWPORTEXTEX_set(U_SIZEL{100, 100}));
    add(U_EMRSELECTOBJECT_set(U_NULL_PEN));
    add(U_EMRCREATEBRUSHINDIRECT_set(1, logbrush_set(U_BS_SOLID, colorref3_set(255, 0, 0), 0)));
    add(U_EMRSELECTOBJECT_set(1));
    add(U_EMRRECTANGLE_set(U_RECTL{0, 0, 500, 500}));
    // Brush 2 is selected inside the saved state. The restore with -1 returns to the latest save,
    // so the polygon after it is filled with brush 1, red, again.
    add(U_EMRSAVEDC_set());
    add(U_EMRCREATEBRUSHINDIRECT_set(2, logbrush_set(U_BS_SOLID, colorref3_set(0, 0, 255), 0)));
    add(U_EMRSELECTOBJECT_set(2));
    add(U_EMRELLIPSE_set(U_RECTL{500, 500, 1000, 1000}));
    add(U_EMRRESTOREDC_set(-1));
    const U_POINT16 square[4] = {{600, 0}, {1000, 0}, {1000, 400}, {600, 400}};
    // The bounds are in pixels and the points in logical units: 600 to 1000 across is 60 to 100.
    add(U_EMRPOLYGON16_set(U_RECTL{60, 0, 100, 40}, 4, square));
    add(U_EMRCREATEPEN_set(3, logpen_set(U_PS_SOLID, U_POINT{30, 30}, colorref3_set(0, 128, 0))));
    add(U_EMRSELECTOBJECT_set(3));
    const U_POINT16 line[2] = {{0, 800}, {400, 800}};
    add(U_EMRPOLYLINE16_set(U_RECTL{0, 78, 40, 82}, 2, line));

    const U_RECTL bounds{0, 0, 99, 99};
    // 100 pixels of 26.458 units are 2645.8, rounded to 2646.
    const U_RECTL frame{0, 0, 2646, 2646};
    char* header = U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, U_SIZEL{1920, 1440}, U_SIZEL{508, 381}, 0);
    QByteArray bytes(header, static_cast<qsizetype>(reinterpret_cast<U_EMR*>(header)->nSize));
    std::free(header);
    bytes.append(body);
    // Needed only as an argument for the end record; the records are joined in the byte array and
    // not through the track.
    EMFTRACK track;
    std::memset(&track, 0, sizeof track);
    char* eof = U_EMREOF_set(0, nullptr, &track);
    bytes.append(eof, static_cast<qsizetype>(reinterpret_cast<U_EMR*>(eof)->nSize));
    std::free(eof);
    return bytes;
}

// A metafile of one hatched rectangle over the whole 100 × 100 pixel frame.
QByteArray HatchedEmf(uint32_t hatch)
{
    QByteArray body;
    auto add = [&](char* record) {
        ASSERT_NE(record, nullptr);
        body.append(record, static_cast<qsizetype>(reinterpret_cast<U_EMR*>(record)->nSize));
        std::free(record);
    };
    // In opaque mode the gaps between the hatch lines are painted in the background colour, so
    // both colours of the pattern are written.
    add(U_EMRSETBKMODE_set(U_OPAQUE));
    add(U_EMRSETBKCOLOR_set(colorref3_set(255, 255, 255)));
    add(U_EMRSELECTOBJECT_set(U_NULL_PEN));
    add(U_EMRCREATEBRUSHINDIRECT_set(1, logbrush_set(U_BS_HATCHED, colorref3_set(255, 0, 0), hatch)));
    add(U_EMRSELECTOBJECT_set(1));
    // No mapping is set, so a logical unit is one pixel.
    add(U_EMRRECTANGLE_set(U_RECTL{0, 0, 100, 100}));
    char* header = U_EMRHEADER_set(U_RECTL{0, 0, 99, 99}, U_RECTL{0, 0, 2646, 2646}, nullptr, 0, nullptr,
                                   U_SIZEL{1920, 1440}, U_SIZEL{508, 381}, 0);
    QByteArray bytes(header, static_cast<qsizetype>(reinterpret_cast<U_EMR*>(header)->nSize));
    std::free(header);
    bytes.append(body);
    EMFTRACK track;
    std::memset(&track, 0, sizeof track);
    char* eof = U_EMREOF_set(0, nullptr, &track);
    bytes.append(eof, static_cast<qsizetype>(reinterpret_cast<U_EMR*>(eof)->nSize));
    std::free(eof);
    return bytes;
}

TEST(EmfPlayer, HatchesOfMetafilesAreTheDrawingLayersHatches)
{
    // The six GDI hatch styles are the first six of the drawing layer's.
    for (uint32_t hatch = 0; hatch < 6; ++hatch) {
        QImage played = MakeImage(100, 100);
        {
            QPainter p(&played);
            ASSERT_TRUE(vkl::PlayEnhMetafile(p, HatchedEmf(hatch), QRectF(0, 0, 100, 100)));
        }
        // A block of 16 × 16 pixels well inside the rectangle, away from its edges.
        for (int y = 30; y < 46; ++y) {
            for (int x = 30; x < 46; ++x) {
                // Asked with the image's own x and y, so a pattern of the right shape but shifted
                // by a pixel fails too.
                const QRgb expected =
                    vkl::HatchPixelSet(static_cast<int>(hatch), x, y) ? Rgb(255, 0, 0) : Rgb(255, 255, 255);
                ASSERT_EQ(PixelRgb(played, x, y), expected) << hatch << " " << x << " " << y;
            }
        }
    }
}

TEST(EmfPlayer, ReplaysTheRecordsOfOtherProgramsMetafiles)
{
    const QByteArray bytes = ForeignEmf();
    QImage played = MakeImage(100, 100);
    {
        QPainter p(&played);
        ASSERT_TRUE(vkl::PlayEnhMetafile(p, bytes, QRectF(0, 0, 100, 100)));
    }
    EXPECT_EQ(PixelRgb(played, 25, 25), Rgb(255, 0, 0));     // rectangle, window scaled onto the viewport
    EXPECT_EQ(PixelRgb(played, 75, 75), Rgb(0, 0, 255));     // ellipse in the saved state
    // Inside the ellipse's box from 50 to 100 but about 32 pixels from its centre, with a radius
    // of 25: a box filled as a rectangle would be blue here.
    EXPECT_EQ(PixelRgb(played, 52, 52), Rgb(255, 255, 255)); // outside the ellipse
    EXPECT_EQ(PixelRgb(played, 80, 20), Rgb(255, 0, 0));     // brush back to red after the restore
    EXPECT_EQ(PixelRgb(played, 20, 80), Rgb(0, 128, 0));     // a 3-pixel green line
    // The pen of 30 units is 3 pixels wide, so the line at y = 80 covers 78.5 to 81.5; with an
    // unscaled width this pixel would be green.
    EXPECT_EQ(PixelRgb(played, 20, 84), Rgb(255, 255, 255));
}

} // namespace
