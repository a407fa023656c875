// Pictures drawn from their bytes into a rotated rectangle of a canvas, and
// metafiles recorded through a canvas into a file.
#include "foundation/draw/TCanvasProp.h"
#include "foundation/draw/ZCanvas.h"
#include "foundation/image/DrawEmfImage.h"
#include "foundation/io/FileStream.h"
#include "foundation/metafile/EmfPlayer.h"
#include "foundation/metafile/TGdipEmfFile.h"
#include "foundation/metafile/WmfPlayer.h"
#include "support/PictureFiles.h"
#include "support/TempDir.h"
#include "support/TestCanvas.h"
#include "support/TestPrompts.h"

#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using vkl::test::IsBlank;
using vkl::test::MakeImage;
using vkl::test::PixelRgb;

constexpr double kPi = 3.14159265358979323846;
constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kBlue = 0x0000FF;
constexpr QRgb kWhite = 0xFFFFFF;

// A 100 × 100 pixel metafile, blue with a red top-left quarter, so that its
// orientation shows; plain PNG files.
using vkl::test::QuarteredEmf;
using vkl::test::SolidPng;

// The same picture as a placeable WMF: 100 × 100 logical units.
QByteArray QuarteredWmf()
{
    QByteArray b;
    auto u16 = [&](int v) {
        b.append(static_cast<char>(v & 0xFF));
        b.append(static_cast<char>((v >> 8) & 0xFF));
    };
    auto u32 = [&](uint32_t v) {
        u16(static_cast<int>(v & 0xFFFF));
        u16(static_cast<int>(v >> 16));
    };
    u32(0x9AC6CDD7);
    u16(0);
    u16(0), u16(0), u16(100), u16(100); // box
    u16(1440);
    u32(0);
    u16(0);                                                     // checksum (not checked)
    u16(1), u16(9), u16(0x300), u32(0), u16(2), u32(0), u16(0); // header
    auto brush = [&](uint32_t colour) {
        u32(7), u16(0x02FC), u16(0), u32(colour), u16(0); // solid brush
    };
    u32(8), u16(0x02FA), u16(5), u16(0), u16(0), u32(0); // null pen, slot 0
    u32(4), u16(0x012D), u16(0);
    brush(0xFF0000); // blue, slot 1
    u32(4), u16(0x012D), u16(1);
    u32(7), u16(0x041B), u16(100), u16(100), u16(0), u16(0); // rectangle
    brush(0x0000FF);                                         // red, slot 2
    u32(4), u16(0x012D), u16(2);
    u32(7), u16(0x041B), u16(50), u16(50), u16(0), u16(0);
    u32(3), u16(0); // end
    return b;
}

// The probes of a picture of 30 × 40 mm at (10, 20) mm on a 96 dpi canvas:
// 113.4 × 151.2 pixels from (37.8, 75.6).
void ExpectUnrotatedQuarters(const QImage& image)
{
    EXPECT_EQ(PixelRgb(image, 40, 78), kRed);
    EXPECT_EQ(PixelRgb(image, 90, 150), kRed);
    EXPECT_EQ(PixelRgb(image, 148, 80), kBlue);
    EXPECT_EQ(PixelRgb(image, 148, 224), kBlue);
    EXPECT_EQ(PixelRgb(image, 40, 224), kBlue);
    EXPECT_EQ(PixelRgb(image, 36, 100), kWhite);
    EXPECT_EQ(PixelRgb(image, 153, 100), kWhite);
    EXPECT_EQ(PixelRgb(image, 100, 74), kWhite);
    EXPECT_EQ(PixelRgb(image, 100, 228), kWhite);
}

TEST(DrawEmfImage, PngBytesAnnouncedAsPngDrawIntoTheRectangle)
{
    QImage image = MakeImage(300, 300);
    ZCanvas canvas(&image);
    DrawEmfImage(&canvas, TCanvasProp(), SolidPng(QColor(0, 0, 255)), QStringLiteral("png"), 10, 20, 30, 40, 0);
    canvas.Detach();
    EXPECT_EQ(PixelRgb(image, 40, 78), kBlue);
    EXPECT_EQ(PixelRgb(image, 148, 224), kBlue);
    EXPECT_EQ(PixelRgb(image, 36, 100), kWhite);
    EXPECT_EQ(PixelRgb(image, 100, 228), kWhite);
}

TEST(DrawEmfImage, PngBytesAnnouncedAsEmfDrawNothing)
{
    QImage image = MakeImage(300, 300);
    ZCanvas canvas(&image);
    DrawEmfImage(&canvas, TCanvasProp(), SolidPng(QColor(0, 0, 255)), QStringLiteral("emf"), 10, 20, 30, 40, 0);
    DrawEmfImage(&canvas, TCanvasProp(), QByteArray(), QStringLiteral("png"), 10, 20, 30, 40, 0);
    DrawEmfImage(&canvas, TCanvasProp(), QByteArray("not a picture"), QString(), 10, 20, 30, 40, 0);
    canvas.Detach();
    EXPECT_TRUE(IsBlank(image, image.rect()));
}

TEST(DrawEmfImage, AMetafileFillsExactlyTheRectangle)
{
    QImage image = MakeImage(300, 300);
    ZCanvas canvas(&image);
    DrawEmfImage(&canvas, TCanvasProp(), QuarteredEmf(), QStringLiteral("emf"), 10, 20, 30, 40, 0);
    canvas.Detach();
    ExpectUnrotatedQuarters(image);
}

TEST(DrawEmfImage, ATurnOfHalfPiTurnsAboutTheTopLeftCornerAndExtendsUpwards)
{
    QImage image = MakeImage(300, 300);
    ZCanvas canvas(&image);
    // Origin (37.8, 75.6) px; the picture's top edge now runs up from it, its
    // left edge to the right: x from 37.8 to 189, y from -37.8 to 75.6.
    DrawEmfImage(&canvas, TCanvasProp(), QuarteredEmf(), QStringLiteral("emf"), 10, 20, 30, 40, kPi / 2);
    canvas.Detach();
    EXPECT_EQ(PixelRgb(image, 40, 73), kRed);
    EXPECT_EQ(PixelRgb(image, 110, 25), kRed);
    EXPECT_EQ(PixelRgb(image, 186, 73), kBlue);
    EXPECT_EQ(PixelRgb(image, 40, 5), kBlue);
    EXPECT_EQ(PixelRgb(image, 60, 79), kWhite);
    EXPECT_EQ(PixelRgb(image, 35, 40), kWhite);
    EXPECT_EQ(PixelRgb(image, 193, 40), kWhite);
}

TEST(DrawEmfImage, MetafileBytesWithoutAFormatArePlayedByTheirHeader)
{
    // A cloned picture has lost its "emf" format; a ".wmf" picture never had one.
    for (const QByteArray& bytes : {QuarteredEmf(), QuarteredWmf()}) {
        QImage image = MakeImage(300, 300);
        ZCanvas canvas(&image);
        DrawEmfImage(&canvas, TCanvasProp(), bytes, QString(), 10, 20, 30, 40, 0);
        canvas.Detach();
        ExpectUnrotatedQuarters(image);
    }
}

TEST(DrawEmfImage, ACanvasWithoutDeviceIsReportedAndDrawsNothing)
{
    ZCanvas canvas;
    DrawEmfImage(&canvas, TCanvasProp(), QuarteredEmf(), QStringLiteral("emf"), 10, 20, 30, 40, 0);
    EXPECT_EQ(vkl::test::Prompts().Records().size(), 1u);
}

TEST(WmfPlayer, RecognisesPlaceableAndPlainHeaders)
{
    const QByteArray placeable = QuarteredWmf();
    EXPECT_TRUE(vkl::IsWindowsMetafile(placeable));
    EXPECT_TRUE(vkl::IsWindowsMetafile(placeable.mid(22)));
    EXPECT_FALSE(vkl::IsWindowsMetafile(placeable.left(30)));
    EXPECT_FALSE(vkl::IsWindowsMetafile(QuarteredEmf()));
    EXPECT_FALSE(vkl::IsEnhMetafile(placeable));
}

class EmfFileTest : public vkl::test::TempDirTest {};

TEST_F(EmfFileTest, TheFileIsCompleteWhenTheRecorderIsDestroyed)
{
    const QString path = TempPath(QStringLiteral("drawing.emf"));
    {
        TGdipEmfFile emf(path);
        ZCanvas* canvas = emf.GetCanvas();
        ASSERT_NE(canvas->Painter(), nullptr);
        EXPECT_DOUBLE_EQ(canvas->DpiX(), 96.0);
        canvas->Painter()->fillRect(QRectF(0, 0, 100, 100), QColor(0, 0, 255));
        canvas->Painter()->fillRect(QRectF(0, 0, 50, 50), QColor(255, 0, 0));
        EXPECT_FALSE(QFile::exists(path));
    }
    const QByteArray bytes = vkl::test::ReadFileBytes(path);
    ASSERT_GT(bytes.size(), 108);
    EXPECT_EQ(bytes.mid(40, 4), QByteArray(" EMF"));
    uint32_t nBytes = 0;
    std::memcpy(&nBytes, bytes.constData() + 48, 4);
    EXPECT_EQ(nBytes, static_cast<uint32_t>(bytes.size()));

    QImage image = MakeImage(300, 300);
    ZCanvas canvas(&image);
    DrawEmfImage(&canvas, TCanvasProp(), bytes, QStringLiteral("emf"), 10, 20, 30, 40, 0);
    canvas.Detach();
    ExpectUnrotatedQuarters(image);
}

} // namespace

namespace {

TEST_F(EmfFileTest, PictureBytesAreReadWholeFromAStream)
{
    const QString path = TempPath(QStringLiteral("picture.png"));
    ASSERT_TRUE(vkl::test::WriteFileBytes(path, SolidPng(QColor(0, 0, 255))));
    vkl::FileStreamPtr stream(FileIOTable.OpenFileStreamMode(path, FileModeRead));
    ASSERT_NE(stream, nullptr);
    QImage image = MakeImage(300, 300);
    ZCanvas canvas(&image);
    DrawEmfImage(&canvas, TCanvasProp(), stream.get(), QStringLiteral("png"), 10, 20, 30, 40, 0);
    canvas.Detach();
    EXPECT_EQ(PixelRgb(image, 40, 78), kBlue);
    EXPECT_EQ(PixelRgb(image, 148, 224), kBlue);
    EXPECT_EQ(PixelRgb(image, 36, 100), kWhite);
}

} // namespace

#include "foundation/draw/GdipLines.h"
#include "foundation/draw/GdipShapes.h"
#include "foundation/text/GdipText.h"
#include "foundation/text/TFontRec.h"

namespace {

constexpr double kMmPerPixel = 25.4 / 96.0;

// A drawing made with the drawing layer's operations: a white sheet of
// 200 × 150 pixels, a cross-hatched red box with a thick black outline, a
// rotated solid ellipse, a blue dashed line and a text.
void DrawWithTheLayer(const ZCanvas* canvas)
{
    TCanvasProp sheet;
    sheet.penStyle = 5;
    sheet.brushColor = 0xFFFFFF;
    DrawRectangle(canvas, sheet, 100 * kMmPerPixel, 75 * kMmPerPixel, 200 * kMmPerPixel, 150 * kMmPerPixel, 0);
    TCanvasProp box;
    box.penWidthMm = 0.8;
    box.brushStyle = 2 + 4; // cross hatch
    box.brushColor = 0x0000FF;
    DrawRectangle(canvas, box, 50 * kMmPerPixel, 40 * kMmPerPixel, 60 * kMmPerPixel, 40 * kMmPerPixel, 0);
    TCanvasProp ellipse;
    ellipse.penStyle = 5;
    ellipse.brushColor = 0x00C000;
    DrawEllipse(canvas, ellipse, 140 * kMmPerPixel, 40 * kMmPerPixel, 60 * kMmPerPixel, 20 * kMmPerPixel, 0.5);
    TCanvasProp dashed;
    dashed.penWidthMm = 1.0;
    dashed.penStyle = 1;
    dashed.penColor = 0xFF0000;
    DrawLine(canvas, dashed, 20 * kMmPerPixel, 100 * kMmPerPixel, 180 * kMmPerPixel, 100 * kMmPerPixel);
    TFontRec font;
    font.pointSize = 14.0f;
    DrawRotatedTextAt(canvas, font, 60 * kMmPerPixel, 115 * kMmPerPixel, 0, QStringLiteral("图形 EMF"));
}

TEST_F(EmfFileTest, ADrawingOfTheLayerPlaysBackWhereItWasDrawn)
{
    QImage original = MakeImage(200, 150);
    {
        ZCanvas canvas(&original);
        DrawWithTheLayer(&canvas);
    }
    const QString path = TempPath(QStringLiteral("layer.emf"));
    {
        TGdipEmfFile emf(path);
        DrawWithTheLayer(emf.GetCanvas());
    }
    const QByteArray bytes = vkl::test::ReadFileBytes(path);
    ASSERT_TRUE(vkl::IsEnhMetafile(bytes));
    int32_t bounds[4] = {};
    std::memcpy(bounds, bytes.constData() + 8, sizeof bounds);

    // Drawn back over the frame of what was recorded, at the same scale; the
    // painter puts pixel centres on whole coordinates, so half a pixel less.
    QImage played = MakeImage(200, 150);
    {
        ZCanvas canvas(&played);
        DrawEmfImage(&canvas, TCanvasProp(), bytes, QStringLiteral("emf"), (bounds[0] - 0.5) * kMmPerPixel,
                     (bounds[1] - 0.5) * kMmPerPixel, (bounds[2] + 1 - bounds[0]) * kMmPerPixel,
                     (bounds[3] + 1 - bounds[1]) * kMmPerPixel, 0);
    }
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) <= 90;
    };
    // Pixels that differ: at most the anti-aliased rims and the text's glyph edges.
    int differing = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            differing += near(original.pixel(x, y), played.pixel(x, y)) ? 0 : 1;
    EXPECT_LT(differing, 200 * 150 / 100);           // 1 %
    EXPECT_EQ(PixelRgb(played, 20, 40), 0x000000u);  // the box's left outline
    EXPECT_EQ(PixelRgb(played, 140, 40), 0x00C000u); // the ellipse
    EXPECT_EQ(PixelRgb(played, 22, 100), 0x0000FFu); // the first dash
    // The hatch: red cells on white, as in the original.
    int red = 0;
    int originalRed = 0;
    for (int y = 25; y < 55; ++y)
        for (int x = 25; x < 75; ++x) {
            red += PixelRgb(played, x, y) == 0xFF0000u ? 1 : 0;
            originalRed += PixelRgb(original, x, y) == 0xFF0000u ? 1 : 0;
        }
    EXPECT_GT(originalRed, 100);
    EXPECT_NEAR(red, originalRed, originalRed / 5);
    EXPECT_GT(vkl::test::CountDifferent(played, QRect(60, 100, 80, 20)), 30); // the text
}

} // namespace
