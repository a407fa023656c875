// Raster pictures saved by extension, the encoder lookup, and GIF through giflib.
#include "foundation/image/GifWriter.h"
#include "foundation/image/ImageEncoders.h"
#include "foundation/image/TGdipImageFile.h"
#include "support/TempDir.h"
#include "support/TestCanvas.h"

#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using vkl::test::ReadFileBytes;
using vkl::test::TempDirTest;

constexpr std::int32_t kWhite = 0xFFFFFF;

// Sums the three channel differences, so the result runs from 0 (same colour) to 765 (black
// against white). Alpha is left out.
int ColourDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// A 120 × 80 picture: white, with a red block at (10, 10)-(50, 40) and a blue
// one at (70, 40)-(110, 70).
void DrawPicture(TGdipImageFile& picture)
{
    // The size is given in millimetres while the blocks below are in pixels. 120 pixels at 96 dpi
    // are 120 * 25.4 / 96 = 31.75 mm.
    picture.FillBackground(120 * 25.4 / 96, 80 * 25.4 / 96, kWhite);
    QPainter* p = picture.GetCanvas()->Painter();
    // ASSERT returns from this helper only; the calling test goes on to its next statement.
    ASSERT_NE(p, nullptr);
    p->fillRect(QRect(10, 10, 40, 30), QColor(255, 0, 0));
    p->fillRect(QRect(70, 40, 40, 30), QColor(0, 0, 255));
}

struct FormatCase {
    const char* extension;
    const char* decodedAs;
    // Upper bound for ColourDistance at each sampled pixel; 0 asks for an exact match.
    int tolerance; // JPEG is lossy
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages in place of a
// dump of the struct's bytes.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << "extension \"" << c.extension << "\"";
}

// GoogleTest needs a non-empty, unique name for each case, so the empty extension becomes "none".
// "jpg" and "JPG" stay distinct because names are case sensitive.
std::string CaseName(const ::testing::TestParamInfo<FormatCase>& info)
{
    return *info.param.extension != '\0' ? info.param.extension : "none";
}

class ImageFileSave : public TempDirTest {};

// The temp folder fixture is already a test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class ImageFileFormats : public TempDirTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ImageFileFormats, WritesAFileThatDecodesBackWithTheDrawnPixels)
{
    const FormatCase c = GetParam();
    const QString path = TempPath(QStringLiteral("picture.") + QLatin1String(c.extension));
    TGdipImageFile picture(120, 80, path, QLatin1String(c.extension));
    DrawPicture(picture);
    ASSERT_TRUE(picture.SaveToFile());

    QImageReader reader(path);
    // The format is the one the reader detects, so "picture.xyz" must hold real BMP data to answer
    // "bmp".
    EXPECT_EQ(reader.format(), QByteArray(c.decodedAs));
    const QImage decoded = reader.read();
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.size(), QSize(120, 80));
    // (30, 25) and (90, 55) are the centres of the two blocks and the other two points are plain
    // background. All lie well away from colour edges, where JPEG smears most.
    EXPECT_LE(ColourDistance(decoded.pixel(30, 25), qRgb(255, 0, 0)), c.tolerance);
    EXPECT_LE(ColourDistance(decoded.pixel(90, 55), qRgb(0, 0, 255)), c.tolerance);
    EXPECT_LE(ColourDistance(decoded.pixel(5, 75), qRgb(255, 255, 255)), c.tolerance);
    EXPECT_LE(ColourDistance(decoded.pixel(60, 5), qRgb(255, 255, 255)), c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(ByExtension, ImageFileFormats,
                         ::testing::Values(FormatCase{"bmp", "bmp", 0}, FormatCase{"jpeg", "jpeg", 60},
                                           FormatCase{"jpg", "jpeg", 60},
                                           // The extension is compared in lower case.
                                           FormatCase{"JPG", "jpeg", 60}, FormatCase{"png", "png", 0},
                                           FormatCase{"tiff", "tiff", 0},
                                           // ".tif" holds TIFF, not BMP bytes.
                                           FormatCase{"tif", "tiff", 0}, FormatCase{"gif", "gif", 0},
                                           // Any other extension is written as BMP.
                                           FormatCase{"xyz", "bmp", 0}, FormatCase{"", "bmp", 0}),
                         CaseName);

TEST_F(ImageFileSave, SavingTwiceWritesThePictureAgainWithWhatWasDrawnBetween)
{
    const QString path = TempPath(QStringLiteral("twice.png"));
    TGdipImageFile picture(120, 80, path, QStringLiteral("png"));
    DrawPicture(picture);
    ASSERT_TRUE(picture.SaveToFile());
    // Decoded from the bytes before the second save replaces the file, so the two images can be
    // compared afterwards.
    const QImage first = QImage::fromData(ReadFileBytes(path));

    // The painter must still be usable after a save. This block covers x 0 to 19 and y 60 to 79,
    // which was white and does not touch the red block.
    picture.GetCanvas()->Painter()->fillRect(QRect(0, 60, 20, 20), QColor(0, 255, 0));
    ASSERT_TRUE(picture.SaveToFile());
    const QImage second = QImage::fromData(ReadFileBytes(path));

    EXPECT_EQ(first.pixel(10, 70) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(second.pixel(10, 70) & 0xFFFFFF, 0x00FF00u);
    // The red block from before the first save is still there, so saving neither clears nor
    // restarts the picture.
    EXPECT_EQ(second.pixel(30, 25) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(ImageFileSave, APictureTooLargeHasNoDeviceAndSavesNothing)
{
    const QString path = TempPath(QStringLiteral("huge.bmp"));
    // 200000 × 200000 is 40,000,000,000 pixels, or 160 GB at four bytes each. The constructor must
    // survive this, and a null device is how the failure shows.
    TGdipImageFile picture(200000, 200000, path, QStringLiteral("bmp"));
    EXPECT_EQ(picture.GetCanvas()->GetHdc(), nullptr);
    EXPECT_FALSE(picture.SaveToFile());
    // A failed save must not leave an empty file behind either.
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ImageFileSave, AFileThatCannotBeWrittenReportsFailure)
{
    const QString path = TempPath(QStringLiteral("no/such/folder/picture.png"));
    TGdipImageFile picture(20, 20, path, QStringLiteral("png"));
    EXPECT_FALSE(picture.SaveToFile());
    // GIF goes through giflib, so its failure is checked separately from that of PNG. In both
    // cases the missing folders are not created.
    TGdipImageFile gif(20, 20, TempPath(QStringLiteral("no/such/folder/picture.gif")), QStringLiteral("gif"));
    EXPECT_FALSE(gif.SaveToFile());
}

TEST(ImageFile, FillBackgroundCoversThePictureAndFiveMillimetresBeyond)
{
    // 200 × 100 mm at 96 dpi: 756 × 378 pixels, transparent until filled.
    TGdipImageFile picture(756, 378, QStringLiteral("unused.png"), QStringLiteral("png"));
    // 200 mm is 755.9 pixels and 100 mm is 377.95, so a fill of exactly that size would end inside
    // the last column and row. The 5 mm beyond, about 19 pixels, cover them fully.
    picture.FillBackground(200, 100, kWhite);
    // Painting is ended before the bitmap is read directly, so that everything drawn has reached
    // its pixels.
    picture.GetCanvas()->Painter()->end();
    const QImage& image = *picture.bitmap;
    // The four corners and the middle are compared with alpha included, so a pixel left
    // transparent or half covered fails.
    for (const QPoint p : {QPoint(0, 0), QPoint(755, 0), QPoint(0, 377), QPoint(755, 377), QPoint(378, 189)})
        EXPECT_EQ(image.pixel(p), 0xFFFFFFFFu) << p.x() << "," << p.y();
}

TEST(ImageEncoders, AnswersFromTheFormatsAvailable)
{
    struct Case {
        const char* mime;
        const char* format;
    };
    for (const Case c : {Case{"image/bmp", "bmp"}, Case{"image/jpeg", "jpeg"}, Case{"image/png", "png"},
                         Case{"image/tiff", "tiff"}, Case{"image/gif", "gif"}}) {
        QByteArray format;
        EXPECT_TRUE(FindImageEncoder(QLatin1String(c.mime), format)) << c.mime;
        // Qt has no GIF writer of its own, so "gif" is checked by name and not looked up among the
        // formats QImageWriter supports.
        if (QByteArray(c.format) == "gif")
            EXPECT_EQ(format, QByteArray("gif"));
        else
            EXPECT_TRUE(QImageWriter::supportedImageFormats().contains(format)) << c.mime << " " << format.data();
    }
    // Filled beforehand to show that a failed lookup leaves the output argument alone.
    QByteArray format = "unchanged";
    EXPECT_FALSE(FindImageEncoder(QStringLiteral("image/x-none"), format));
    EXPECT_FALSE(FindImageEncoder(QStringLiteral("IMAGE/PNG"), format)); // exact comparison
    EXPECT_EQ(format, QByteArray("unchanged"));
}

TEST(ImageEncoders, MimeTypeOfAnExtension)
{
    struct Case {
        const char* extension;
        const char* mime;
    };
    // Case is folded at this step: "JPG" gives "image/jpeg", while FindImageEncoder compares MIME
    // types exactly. Extensions without an entry, such as "emf" or none, fall back to BMP.
    for (const Case c :
         {Case{"bmp", "image/bmp"}, Case{"jpeg", "image/jpeg"}, Case{"jpg", "image/jpeg"}, Case{"JPG", "image/jpeg"},
          Case{"png", "image/png"}, Case{"tiff", "image/tiff"}, Case{"tif", "image/tiff"}, Case{"gif", "image/gif"},
          Case{"emf", "image/bmp"}, Case{"", "image/bmp"}})
        EXPECT_EQ(vkl::ImageMimeTypeForExtension(QLatin1String(c.extension)), QLatin1String(c.mime)) << c.extension;
}

TEST(GifWriter, KeepsLineArtColoursWithoutDithering)
{
    QImage art(64, 32, QImage::Format_ARGB32);
    art.fill(Qt::white);
    {
        // The inner block destroys the painter, which ends painting before the image is encoded.
        // Without antialiasing the picture holds just three colours, which fit a GIF palette
        // exactly.
        QPainter p(&art);
        p.fillRect(QRect(0, 0, 32, 32), QColor(200, 30, 40));
        p.setPen(QColor(0, 0, 0));
        p.drawLine(40, 0, 40, 31);
    }
    const QByteArray gif = vkl::EncodeGif(art);
    // Both GIF signatures, GIF87a and GIF89a, begin with these four characters.
    ASSERT_TRUE(gif.startsWith("GIF8"));
    const QImage decoded = QImage::fromData(gif, "GIF");
    ASSERT_EQ(decoded.size(), art.size());
    // Solid areas stay one solid colour: no dither speckles.
    for (int y = 0; y < 32; y += 3)
        for (int x = 0; x < 32; x += 3)
            ASSERT_EQ(decoded.pixel(x, y) & 0xFFFFFF, 0xC81E28u) << x << "," << y;
    EXPECT_EQ(decoded.pixel(40, 10) & 0xFFFFFF, 0u);
    EXPECT_EQ(decoded.pixel(50, 10) & 0xFFFFFF, 0xFFFFFFu);
    // A null image gives empty bytes, which is how a caller can tell that nothing was encoded.
    EXPECT_TRUE(vkl::EncodeGif(QImage()).isEmpty());
}

} // namespace
