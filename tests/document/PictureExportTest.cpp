// Getting a drawing out: the output drawing of entity lists, the picture
// files of the sheet and the clipboard picture of the selection.
#include "support/TempDir.h"
#include "support/TestCanvas.h"
#include "support/TestPrompts.h"

#include "document/BitmapClipboard.h"
#include "document/PictureExport.h"
#include "document/TLayerItem.h"
#include "document/TVklBitmap.h"
#include "document/TVklGra.h"

#include "entities/annotation/CTuli.h"
#include "entities/annotation/CZuhe.h"
#include "entities/core/CBreakLine.h"
#include "entities/core/CLine.h"

#include "foundation/metafile/EmfPlayer.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

using vkl::test::CountDifferent;
using vkl::test::PixelRgb;
using vkl::test::Prompts;
using vkl::test::ReadFileBytes;

// One inch is 25.4 mm, so 96 dpi gives about 3.7795 pixels per mm. The expected sizes and probe
// points below are worked out with it.
constexpr double PxPerMm = 96.0 / 25.4;
// An A4 landscape sheet at 96 dpi.
constexpr int SheetWidthPx = 1122;
// Both sizes are cut, not rounded: 297 mm × 3.7795 = 1122.5 gives 1122, and 210 mm × 3.7795 =
// 793.7 gives 793, where rounding would give 794.
constexpr int SheetHeightPx = 793;

// Pixel of a sheet point in an exported A4 picture (centre (561, 396)).
QPoint SheetPixel(double x, double y)
{
    // Sheet coordinates start at the centre with y upwards, while pixel rows grow downwards, hence
    // the minus for y. The halves are integer divisions, so 793 / 2 is 396. The point (50, 40)
    // lands at x = floor(561 + 188.98) = 749 and y = floor(396 − 151.18) = 244.
    return {static_cast<int>(std::floor(SheetWidthPx / 2 + x * PxPerMm)),
            static_cast<int>(std::floor(SheetHeightPx / 2 - y * PxPerMm))};
}

// Searches a square of 2 × radius + 1 pixels a side, 25 pixels at the default radius, so that
// rounding or a soft edge cannot make a probe miss its stroke. For a check that something is
// absent, the whole square has to be light.
bool DarkNear(const QImage& image, QPoint p, int radius = 2)
{
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QRgb rgb = PixelRgb(image, p.x() + dx, p.y() + dy);
            // qGray weighs the channels, so a strong colour counts as dark too: pure red gives 87.
            if (qGray(rgb) < 128)
                return true;
        }
    }
    return false;
}

// The caller owns the line until it is moved into a drawing. Layer 0 is not in the fixture's layer
// list, so a line made without a layer argument stays visible.
std::unique_ptr<CLine> ThickLine(double x1, double y1, double x2, double y2, std::int32_t layer = 0)
{
    auto line = std::make_unique<CLine>(CVklPos(x1, y1), CVklPos(x2, y2));
    line->SetPenWidth(3.0f);
    line->SetLayer(layer);
    return line;
}

// Records the pictures put on the clipboard.
class RecordingClipboard : public vkl::IBitmapClipboard {
public:
    bool SetBitmap(const QImage& image) override
    {
        // The picture is recorded even when it is then refused, so an empty list means that
        // SetBitmap was never reached.
        images.push_back(image);
        return accept;
    }
    std::vector<QImage> images;
    // Set to false to play a clipboard that does not take the picture.
    bool accept = true;
};

// Holds the drawing and clipboard shared by the tests below. Tests that use the drawing as built
// rely on its order: Entities()[0] is the visible stroke and Entities()[1] the hidden one.
class PictureExport : public vkl::test::TempDirTest {
protected:
    PictureExport()
    {
        // A vertical stroke at x = 50 and one on a hidden layer at x = -50;
        // the first one is selected.
        doc.layers = {TLayerItem{LayerStateText(LayerHidden), 3}};
        CEntity* shown = doc.AppendEntity(ThickLine(50, -40, 50, 40));
        doc.AppendEntity(ThickLine(-50, -40, -50, 40, 3));
        // The selection holds plain pointers to entities the drawing owns, so a test that clears
        // the entities has to reset the selection as well.
        doc.selection = {shown};
        doc.settings.gridColor = 0x0000FF;
    }
    TVklGra doc;
    RecordingClipboard clipboard;
};

TEST_F(PictureExport, RasterPicturesOfAnA4SheetAt96Dpi)
{
    const char* extensions[] = {"bmp", "jpg", "jpeg", "png", "tiff", "gif"};
    for (const char* ext : extensions) {
        const QString path = TempPath(QStringLiteral("sheet.") + QLatin1String(ext));
        ASSERT_TRUE(ExportPictureFile(doc, path)) << ext;
        QImage image;
        ASSERT_TRUE(image.load(path)) << ext;
        EXPECT_EQ(image.size(), QSize(SheetWidthPx, SheetHeightPx)) << ext;
        EXPECT_TRUE(DarkNear(image, SheetPixel(50, 0))) << ext << ": the entity";
        // The sheet's left edge is at x = −148.5, so this probes the frame 20 mm inside it.
        EXPECT_TRUE(DarkNear(image, SheetPixel(-128.5, 0))) << ext << ": the frame";
        EXPECT_FALSE(DarkNear(image, SheetPixel(-50, 0))) << ext << ": the hidden layer";
        // No sheet outline, no grid, no grips: white where they would be.
        EXPECT_FALSE(DarkNear(image, SheetPixel(-147.5, 0), 1)) << ext;
        // This point is 10 mm in from the left edge. Blue is 255 in white and near 0 in a black or
        // red stroke; the limit of 200 leaves room for the small colour errors of JPEG.
        const QPoint gridLine = SheetPixel(-138.5, 50);
        EXPECT_GT(qBlue(PixelRgb(image, gridLine.x(), gridLine.y())), 200) << ext;
        // The upper end of the selected stroke, where a grip would sit. The probe goes 3 pixels
        // right and 3 up from it, to be clear of the stroke itself.
        const QPoint grip = SheetPixel(50, 40);
        EXPECT_GT(qBlue(PixelRgb(image, grip.x() + 3, grip.y() - 3)), 200) << ext;
    }
    EXPECT_TRUE(Prompts().Records().empty());
    // Keeps a copy to look at after the temporary folder is gone. QFile::copy neither makes
    // folders nor overwrites a file, so the folder is made and the old copy removed first.
    QDir().mkpath(QStringLiteral("document-grabs"));
    QFile::remove(QStringLiteral("document-grabs/export.png"));
    QFile::copy(TempPath(QStringLiteral("sheet.png")), QStringLiteral("document-grabs/export.png"));
}

TEST_F(PictureExport, TheExtensionChoosesTheFormatInAnyCase)
{
    // ".tif" is a TIFF file too; an extension naming no format gets BMP.
    struct Case {
        const char* name;
        // The bytes the file has to start with, which show the format really written whatever the
        // name says. A prefix with a zero byte needs its length spelled out, or it would end at
        // the zero. "GIF8" is common to both GIF versions.
        QByteArray magic;
    };
    const Case cases[] = {
        {"a.JPG", QByteArray("\xFF\xD8\xFF", 3)}, {"b.Png", QByteArray("\x89PNG", 4)}, {"c.GIF", QByteArray("GIF8")},
        {"d.tiff", QByteArray("II*\0", 4)},       {"e.tif", QByteArray("II*\0", 4)},   {"f.pic", QByteArray("BM")},
    };
    for (const Case& c : cases) {
        const QString path = TempPath(QLatin1String(c.name));
        ASSERT_TRUE(ExportPictureFile(doc, path)) << c.name;
        const QByteArray bytes = ReadFileBytes(path);
        EXPECT_TRUE(bytes.startsWith(c.magic) || (c.magic == "II*" && bytes.startsWith("MM\0*")))
            << c.name << ": " << bytes.left(4).toHex().constData();
    }
}

TEST_F(PictureExport, AMetafileHasAValidHeaderAndPlaysBack)
{
    const QString path = TempPath(QStringLiteral("sheet.EMF"));
    ASSERT_TRUE(ExportPictureFile(doc, path));
    const QByteArray bytes = ReadFileBytes(path);
    // The smallest metafile header takes 88 bytes, so a file of that size would hold no drawing
    // records.
    ASSERT_GT(bytes.size(), 88);
    EXPECT_EQ(bytes.left(4), QByteArray("\x01\0\0\0", 4)) << "the header record comes first";
    // The signature is the header field at byte 40.
    EXPECT_EQ(bytes.mid(40, 4), QByteArray(" EMF"));
    EXPECT_TRUE(vkl::IsEnhMetafile(bytes));

    // Half the sheet's size, so playback has to scale the picture to the target rectangle instead
    // of copying it at its own size.
    QImage played = vkl::test::MakeImage(SheetWidthPx / 2, SheetHeightPx / 2);
    {
        // The inner block ends the painter before the image's pixels are counted.
        QPainter painter(&played);
        ASSERT_TRUE(vkl::PlayEnhMetafile(painter, bytes, QRectF(0, 0, played.width(), played.height())));
    }
    EXPECT_GT(CountDifferent(played, played.rect()), 1000);
    EXPECT_TRUE(Prompts().Records().empty());
}

TEST_F(PictureExport, AFileThatCannotBeWrittenIsReported)
{
    for (const char* name : {"sheet.png", "sheet.emf"}) {
        // The prompt records are shared, so they are cleared on each pass; otherwise the second
        // file would find two messages.
        Prompts().Clear();
        // Nothing creates this folder, so opening the file for writing fails for the raster and
        // the metafile name alike.
        const QString path = TempPath(QStringLiteral("missing-folder/") + QLatin1String(name));
        EXPECT_FALSE(ExportPictureFile(doc, path)) << name;
        EXPECT_FALSE(QFile::exists(path)) << name;
        ASSERT_EQ(Prompts().Records().size(), 1u) << name;
        EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("警告"));
        EXPECT_EQ(Prompts().Records()[0].icon, vkl::PromptIcon::Warning);
    }
}

TEST_F(PictureExport, ASheetTooLargeForAPictureIsReportedAndWritesNothing)
{
    // The widths are one far too large (1e7 mm is about 37.8 million pixels), one negative and one
    // not a number. NaN makes every ordered comparison false, so a plain "width <= 0" test would
    // let it through.
    for (const double width : {1e7, -297.0, std::nan("")}) {
        Prompts().Clear();
        doc.paperWidth = width;
        const QString path = TempPath(QStringLiteral("huge.bmp"));
        EXPECT_FALSE(ExportPictureFile(doc, path)) << width;
        EXPECT_FALSE(QFile::exists(path)) << width;
        EXPECT_EQ(Prompts().Texts(), std::vector<QString>{QStringLiteral("生成失败，检查图片是否太大!")}) << width;
    }
}

TEST_F(PictureExport, EntitiesAreDrawnAtTheDrawingScale)
{
    doc.settings.scale = 100.0;
    doc.ClearEntities();
    doc.selection.clear();
    doc.AppendEntity(ThickLine(5000, -4000, 5000, 4000)); // 50 paper mm right of the centre
    const QString path = TempPath(QStringLiteral("scaled.png"));
    ASSERT_TRUE(ExportPictureFile(doc, path));
    const QImage image(path);
    EXPECT_TRUE(DarkNear(image, SheetPixel(50, 0)));
    // The stroke ends at 4000 / 100 = 40 paper mm, so 60 has to be white. This shows that lengths
    // are scaled as well as positions.
    EXPECT_FALSE(DarkNear(image, SheetPixel(50, 60)));
}

TEST_F(PictureExport, PolylinesAreDrawnAsOneStrokeThroughTheirVertices)
{
    TVklBitmap bitmap(200, 100);
    bitmap.SetMapping(1.0, 1.0, 100, 50, 0, 0);
    CBreakLine polyline(std::vector<CVklPos>{{-20, -10}, {0, 10}, {20, -10}});
    polyline.SetPenWidth(2.0f);
    // The leading null checks that empty places in a list are passed over.
    vkl::EntityPtrList list{nullptr, &polyline};
    RenderEntities(doc, list, bitmap.GetDrawMode(DrawModeOrdinary));
    bitmap.canvas.Detach();
    const QImage& image = *bitmap.Image();
    // Follows the mapping set above: the drawing's origin is at pixel (100, 50), so (−10, 0)
    // becomes pixel (62, 50).
    const auto at = [](double x, double y) {
        return QPoint(static_cast<int>(100 + x * PxPerMm), static_cast<int>(50 - y * PxPerMm));
    };
    EXPECT_TRUE(DarkNear(image, at(-10, 0)));
    EXPECT_TRUE(DarkNear(image, at(10, 0)));
    // This point lies midway between the last and first vertices; a stroke here would mean the
    // polyline had been closed.
    EXPECT_FALSE(DarkNear(image, at(0, -10)));
}

TEST_F(PictureExport, GroupsAreDrawnMemberByMemberWhateverTheMembersLayers)
{
    CBreakLine polyline(std::vector<CVklPos>{{-20, -10}, {0, 10}, {20, -10}});
    polyline.SetPenWidth(2.0f);
    CLine onHiddenLayer(CVklPos(-20, 15), CVklPos(20, 15));
    onHiddenLayer.SetPenWidth(2.0f);
    // A hidden layer on a member does not hide it, while the same layer on the group below hides a
    // member whose own layer is visible: the group's layer alone decides.
    onHiddenLayer.layer = 3;
    CZuhe group(vkl::EntityPtrList{&polyline, &onHiddenLayer});
    CZuhe hiddenGroup(vkl::EntityPtrList{&polyline});
    hiddenGroup.layer = 3;
    const auto at = [](double x, double y) {
        return QPoint(static_cast<int>(100 + x * PxPerMm), static_cast<int>(75 - y * PxPerMm));
    };
    for (const bool hidden : {false, true}) {
        TVklBitmap bitmap(200, 150);
        bitmap.SetMapping(1.0, 1.0, 100, 75, 0, 0);
        CEntity* drawn = hidden ? &hiddenGroup : &group;
        RenderEntities(doc, vkl::EntityPtrList{drawn}, bitmap.GetDrawMode(DrawModeOrdinary));
        bitmap.canvas.Detach();
        const QImage& image = *bitmap.Image();
        EXPECT_EQ(DarkNear(image, at(-10, 0)), !hidden) << hidden;
        EXPECT_EQ(DarkNear(image, at(0, 15)), !hidden) << hidden;
        EXPECT_FALSE(DarkNear(image, at(0, -10))) << hidden;
    }
}

TEST_F(PictureExport, ALegendIsHandedItsEntriesForTheOutputToo)
{
    CLine member(CVklPos(0, 0), CVklPos(5, 5));
    auto group = std::make_unique<CZuhe>(vkl::EntityPtrList{&member});
    group->displayName = QStringLiteral("塔吊");
    group->legendIndex = 0;
    // Taken before the move, which leaves the unique_ptr empty. The drawing keeps this same
    // object, so the pointer can be compared afterwards.
    CEntity* groupInDrawing = group.get();
    doc.AddEntity(std::move(group));
    auto legend = std::make_unique<CTuli>(CVklPos(-100, 80), CVklPos(-20, 40));
    CTuli* legendInDrawing = legend.get();
    doc.AddEntity(std::move(legend));
    ASSERT_TRUE(ExportPictureFile(doc, TempPath(QStringLiteral("legend.png"))));
    // The test never fills the entries itself, so finding the group here shows that the export
    // gathered them before drawing.
    EXPECT_EQ(legendInDrawing->entries, vkl::EntityPtrList{groupInDrawing});
}

TEST_F(PictureExport, TheClipboardPictureOfAnEmptySelectionIsWhite10By10Mm)
{
    doc.selection.clear();
    ASSERT_TRUE(CopyBitmapToClipboard(doc, clipboard));
    ASSERT_EQ(clipboard.images.size(), 1u);
    const QImage& image = clipboard.images[0];
    // 10 mm × 3.7795 = 37.8, cut to 37.
    EXPECT_EQ(image.size(), QSize(37, 37));
    EXPECT_EQ(CountDifferent(image, image.rect()), 0);
}

TEST_F(PictureExport, TheClipboardPictureHoldsTheSelectionAtTheDrawingScale)
{
    // At 1:100 a stroke of 10 000 drawing units is 100 paper mm: the
    // picture is 110 mm wide (415 pixels) and the stroke fills it but for
    // the 5 mm margins.
    doc.settings.scale = 100.0;
    doc.ClearEntities();
    CEntity* line = doc.AppendEntity(ThickLine(-3000, 2000, 7000, 2000));
    doc.selection = {line};
    ASSERT_TRUE(CopyBitmapToClipboard(doc, clipboard));
    ASSERT_EQ(clipboard.images.size(), 1u);
    const QImage& image = clipboard.images[0];
    // A level stroke has no height, so the two 5 mm margins alone make the 10 mm, or 37 pixels.
    EXPECT_EQ(image.size(), QSize(415, 37));
    const int middle = image.height() / 2;
    // The stroke runs from 5 to 105 mm across the picture. The probes at 6 and 104 mm fall just
    // inside its ends; those at 3 and 107 mm fall in the margins, far enough out for the search
    // square to miss the stroke.
    EXPECT_TRUE(DarkNear(image, QPoint(static_cast<int>(6 * PxPerMm), middle)));
    EXPECT_TRUE(DarkNear(image, QPoint(static_cast<int>(104 * PxPerMm), middle)));
    EXPECT_FALSE(DarkNear(image, QPoint(static_cast<int>(3 * PxPerMm), middle)));
    EXPECT_FALSE(DarkNear(image, QPoint(static_cast<int>(107 * PxPerMm), middle)));
}

TEST_F(PictureExport, TheClipboardPictureLeavesHiddenLayersOut)
{
    doc.selection = {doc.Entities()[0].get(), doc.Entities()[1].get()};
    ASSERT_TRUE(CopyBitmapToClipboard(doc, clipboard));
    const QImage& image = clipboard.images.at(0);
    // The box spans both strokes (x −50 … 50): the picture is 110 mm wide.
    EXPECT_EQ(image.width(), 415);
    const int middle = image.height() / 2;
    EXPECT_TRUE(DarkNear(image, QPoint(static_cast<int>(105 * PxPerMm), middle)));
    // The hidden stroke at x = −50 would be 5 mm from the left: it widens the box but leaves its
    // place blank.
    EXPECT_FALSE(DarkNear(image, QPoint(static_cast<int>(5 * PxPerMm), middle)));
}

TEST_F(PictureExport, AClipboardPictureThatCannotBeMadeOrTakenIsReported)
{
    // A stroke 2e9 units long makes the box too large for a picture, so the copy fails before the
    // clipboard is asked.
    doc.AppendEntity(ThickLine(-1e9, 0, 1e9, 0));
    doc.selection = {doc.Entities().back().get()};
    EXPECT_FALSE(CopyBitmapToClipboard(doc, clipboard));
    EXPECT_TRUE(clipboard.images.empty());
    EXPECT_EQ(Prompts().Texts(), std::vector<QString>{QStringLiteral("生成失败，检查图片是否太大!")});

    Prompts().Clear();
    doc.selection = {doc.Entities()[0].get()};
    // Now the picture can be made, and the failure comes from the clipboard's refusal.
    clipboard.accept = false;
    EXPECT_FALSE(CopyBitmapToClipboard(doc, clipboard));
    ASSERT_EQ(Prompts().Records().size(), 1u);
    EXPECT_EQ(Prompts().Records()[0].caption, QStringLiteral("警告"));
}

// Uses the real desktop clipboard, so it replaces whatever was there and needs the running
// QGuiApplication.
TEST(SystemBitmapClipboard, PutsTheOpaquePictureOnTheDesktopClipboard)
{
    QImage picture = vkl::test::MakeImage(20, 10, 96, 96, Qt::red);
    vkl::SystemBitmapClipboard clipboard;
    ASSERT_TRUE(clipboard.SetBitmap(picture));
    const QImage taken = QGuiApplication::clipboard()->image();
    ASSERT_EQ(taken.size(), QSize(20, 10));
    // PixelRgb gives the colour without alpha; an opaque red QRgb would be 0xFFFF0000.
    EXPECT_EQ(PixelRgb(taken, 5, 5), 0xFF0000u);
    EXPECT_FALSE(taken.hasAlphaChannel());
}

} // namespace
