// The full redraw in bands gives the very pixels of the single pass: on the
// sample drawings and on a mixed drawing that crosses every band seam, at
// several band counts, zoomed out and in.
#include "bench/MixedDrawing.h"

#include "document/BandedRedraw.h"
#include "document/DocumentEntityClasses.h"
#include "document/TVklBitmap.h"
#include "document/TVklGra.h"

#include "entities/annotation/CTuli.h"
#include "entities/annotation/CZuhe.h"
#include "entities/core/CPolygon.h"
#include "entities/core/CZqCusBrush.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>

namespace {

// Draws the same document twice, once in a single pass and once in bands, and demands that no
// pixel differs. Redraw makes one image per call, SamePixels compares two of them, and the single
// pass is the reference. Two tests first ask InkCount whether that reference holds enough drawing,
// since two blank images would also match. Three of the tests share the one document that
// MixedDocument builds, so a test that changes it has to put it back before it ends.
constexpr int ViewWidth = 1000;
constexpr int ViewHeight = 700;
constexpr double PxPerMm = 96.0 / 25.4;

// Draws the document as the window does, the entities either in one pass
// (bands 1) or in bands.
QImage Redraw(const TVklGra& doc, double zoom, double centreX, double centreY, int bands, bool framePick = false)
{
    TVklBitmap bitmap(ViewWidth, ViewHeight);
    bitmap.Clear(0xF0F0F0);
    // A larger zoom value shows more of the sheet: one millimetre takes PxPerMm / zoom pixels,
    // about 15.1 at zoom 0.25 and 1.26 at zoom 3. The origin is moved so that the wanted centre
    // falls on pixel (500, 350). With zoom 0.25 and centre (12, -7) it comes to about (318.6,
    // 244.2). The signs differ because y grows upwards in the document and downwards in the image.
    const double originX = ViewWidth / 2.0 - centreX * PxPerMm / zoom;
    const double originY = ViewHeight / 2.0 + centreY * PxPerMm / zoom;
    bitmap.SetMapping(zoom, zoom, originX, originY, 0.0, 0.0);
    const CVklDrawMode sheet = bitmap.GetDrawMode(DrawModeOrdinary);
    doc.DrawSheet(sheet);
    doc.DrawFrame(sheet);
    // The sheet and its frame are measured in paper millimetres, the entities in drawing units, so
    // the scale enters the mapping only after the first two are drawn.
    bitmap.SetMapping(zoom * doc.settings.scale, zoom, originX, originY, 0.0, 0.0);
    vkl::BandedRedraw redraw;
    redraw.DrawEntities(doc, bitmap.GetDrawMode(DrawModeOrdinary), framePick, bands);
    // A deep copy, because the bitmap is destroyed on return and the image must outlive it.
    return bitmap.Image()->copy();
}

// The number of pixels that differ, and the first of them.
::testing::AssertionResult SamePixels(const QImage& single, const QImage& banded)
{
    // Checked first, because the loops take their bounds from one image and read the same
    // positions in the other.
    if (single.size() != banded.size())
        return ::testing::AssertionFailure() << "sizes differ";
    int differing = 0;
    QPoint first;
    for (int y = 0; y < single.height(); ++y) {
        for (int x = 0; x < single.width(); ++x) {
            if (single.pixel(x, y) != banded.pixel(x, y)) {
                // The count is still 0 at the first difference only, so later ones raise it
                // without moving the reported point.
                if (differing++ == 0)
                    first = QPoint(x, y);
            }
        }
    }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ, the first at (" << first.x() << ", "
                                         << first.y() << ")";
}

// Takes the top left pixel as the background and counts the pixels of another colour. A drawing
// that covers that corner would turn the meaning round.
int InkCount(const QImage& image)
{
    int ink = 0;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixel(x, y) != first ? 1 : 0;
    }
    return ink;
}

// A pattern brush of two crossing lines in a 4 × 4 mm tile.
std::unique_ptr<CZqCusBrush> CrossBrush()
{
    auto brush = std::make_unique<CZqCusBrush>();
    brush->tiles.push_back(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(4, 4)));
    brush->tiles.push_back(std::make_unique<CLine>(CVklPos(0, 4), CVklPos(4, 0)));
    return brush;
}

// The bench's mixed entities over a 1 : 1 sheet of about the view's size,
// with what draws beyond its box or changes state as it draws: thick pens
// and dashes, hatched and pattern-filled polygons, a group, a legend.
TVklGra& MixedDocument()
{
    // Built on the first call and kept for the whole run. The reference returned is not const, so
    // a change made by one test is seen by the next.
    static TVklGra doc;
    if (!doc.Entities().empty())
        return doc;
    doc.paperWidth = ViewWidth / PxPerMm;
    doc.paperHeight = ViewHeight / PxPerMm;
    const double halfW = doc.paperWidth / 2.0;
    const double halfH = doc.paperHeight / 2.0;
    int i = 0;
    // The sheet is about 264.6 × 185.2 mm, which gives 58 rows of 36 entities, 2088 in all. The
    // index i runs on from row to row, so the thick and the dashed pens do not line up in columns.
    for (double y = -halfH + 2; y < halfH - 4; y += 3.1) {
        for (double x = -halfW + 2; x < halfW - 4; x += 7.3, ++i) {
            std::unique_ptr<CEntity> entity = vkl::bench::MakeMixedEntity(i, x, y);
            // Multiplied as unsigned, because the product passes the range of a signed int from i
            // = 696 on. The mask keeps 24 bits, so the colour is never negative.
            entity->SetPenColor(static_cast<std::int32_t>((static_cast<std::uint32_t>(i) * 0x2F1D37u) & 0xFFFFFFu));
            if (i % 11 == 0)
                entity->SetPenWidth(4.0f + static_cast<float>(i % 5));
            if (i % 13 == 0)
                entity->SetPenStyle(vkl::PenStyleDash);
            doc.AppendEntity(std::move(entity));
        }
    }
    // Long thick lines and sharp zigzags lying along and across the rows.
    for (int k = 0; k < 20; ++k) {
        // Each line tilts by 0.05 * k mm over the whole width, from level at k = 0 to 0.95 mm at k
        // = 19, so the later ones cross pixel rows very slowly. Widths run from 0.5 to 6.5.
        const double y = -halfH + k * doc.paperHeight / 20.0 + 0.13 * k;
        auto line = std::make_unique<CLine>(CVklPos(-halfW, y), CVklPos(halfW, y + 0.05 * k));
        line->SetPenWidth(static_cast<float>(k % 7) + 0.5f);
        doc.AppendEntity(std::move(line));
        // Each stroke climbs or falls 30 mm within 1 mm of width. At zoom 1 that is about 113
        // pixels, more than the average height of a band when there are 7, 16 or 101 of them.
        auto zigzag = std::make_unique<CBreakLine>(
            std::vector<CVklPos>{CVklPos(-halfW + 10 * k, y), CVklPos(-halfW + 10 * k + 1, y + 30),
                                 CVklPos(-halfW + 10 * k + 2, y), CVklPos(-halfW + 10 * k + 3, y + 30)});
        zigzag->SetPenWidth(6.0f);
        doc.AppendEntity(std::move(zigzag));
    }
    for (int k = 0; k < 12; ++k) {
        // The polygons step diagonally over the sheet and the last ones run past its right and
        // upper edges. The patterned polygon overlaps the hatched one of the same step, so the
        // drawing order shows in the pixels too.
        const double x = -halfW + 20 + 22 * k;
        const double y = -halfH + 15 + 14 * k;
        auto hatched = std::make_unique<CPolygon>(std::vector<CVklPos>{
            CVklPos(x, y), CVklPos(x + 18, y + 4), CVklPos(x + 12, y + 25), CVklPos(x - 3, y + 16)});
        hatched->SetFillStyle(vkl::FillStyleFirstHatch + 3 * k);
        hatched->SetFillColor(0x0080FF);
        doc.AppendEntity(std::move(hatched));
        auto patterned = std::make_unique<CPolygon>(std::vector<CVklPos>{
            CVklPos(x + 5, y - 10), CVklPos(x + 25, y - 8), CVklPos(x + 20, y + 12), CVklPos(x + 3, y + 9)});
        // The temporary brush is destroyed at the end of this statement, so the pointer is valid
        // during the call only.
        patterned->SetCusBrush(CrossBrush().get());
        patterned->SetFillColor(0x008000);
        doc.AppendEntity(std::move(patterned));
    }
    vkl::EntityPtrList grouped;
    auto first = std::make_unique<CCircle>(CVklPos(40, 20), 30.0);
    auto second = std::make_unique<CRectangle>(CVklPos(30, 40), CVklPos(90, -35));
    second->SetCusBrush(CrossBrush().get());
    grouped.push_back(first.get());
    grouped.push_back(second.get());
    // The list holds plain pointers. The two shapes still belong to first and second, which delete
    // them when this function returns, while the document lives on.
    std::unique_ptr<CEntity> group = TVklGra::MakeGroup(grouped);
    group->displayName = QStringLiteral("围挡");
    doc.AppendEntity(std::move(group));
    // Added last on purpose of order: the pick frame test selects the legend as the last entity.
    doc.AppendEntity(std::make_unique<CTuli>(CVklPos(-halfW + 30, halfH - 20), CVklPos(-halfW + 110, halfH - 90)));
    return doc;
}

// Two bands, odd counts, and bands of a few rows.
const int kBandCounts[] = {2, 3, 7, 16, 101};

// One single pass per view serves as the reference for the five band counts and for the count 0,
// which leaves the number of bands to the drawing code.
TEST(BandedRedraw, MixedDrawingIsDrawnPixelForPixelAsInOnePass)
{
    vkl::RegisterDocumentEntityClasses();
    const TVklGra& doc = MixedDocument();
    struct ViewCase {
        const char* name;
        double zoom;
        double x;
        double y;
    };
    const ViewCase views[] = {
        {"whole sheet", 1.0, 0.0, 0.0}, {"zoomed in", 0.25, 12.0, -7.0}, {"zoomed out", 3.0, 0.0, 0.0}};
    for (const ViewCase& view : views) {
        const QImage single = Redraw(doc, view.zoom, view.x, view.y, 1);
        // Stops the test if the view shows next to nothing, as the comparisons below would then
        // prove little.
        ASSERT_GT(InkCount(single), 1000) << view.name;
        for (int bands : kBandCounts)
            EXPECT_TRUE(SamePixels(single, Redraw(doc, view.zoom, view.x, view.y, bands)))
                << view.name << ", " << bands << " bands";
        EXPECT_TRUE(SamePixels(single, Redraw(doc, view.zoom, view.x, view.y, 0)))
            << view.name << ", one band per thread";
    }
}

TEST(BandedRedraw, PickFramesAndGripsAreDrawnAsInOnePass)
{
    vkl::RegisterDocumentEntityClasses();
    TVklGra& doc = MixedDocument();
    // Entity 3 lies in the first row and entity 40 in the second, both at the lower edge of the
    // sheet; the legend is near the upper edge. The selection holds plain pointers into the
    // document.
    doc.selection = {doc.Entities()[3].get(), doc.Entities()[40].get(), doc.Entities().back().get()};
    const QImage single = Redraw(doc, 1.0, 0.0, 0.0, 1, true);
    EXPECT_TRUE(SamePixels(single, Redraw(doc, 1.0, 0.0, 0.0, 7, true)));
    EXPECT_TRUE(SamePixels(single, Redraw(doc, 1.0, 0.0, 0.0, 0, true)));
    // The document outlives the test, so the selection must not stay behind. The checks above are
    // EXPECT and not ASSERT, which lets a failing run reach this line as well.
    doc.selection.clear();
}

TEST(BandedRedraw, SampleDrawingsAreDrawnPixelForPixelAsInOnePass)
{
    vkl::RegisterDocumentEntityClasses();
    const QDir samples(QStringLiteral(VKL_TEST_DATA_DIR "/../../resources/平面图示例"));
    const QStringList names = samples.entryList({QStringLiteral("*.vkl")}, QDir::Files, QDir::Name);
    // Without this check an empty or wrong folder would pass, since the loop would compare
    // nothing.
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        TVklGra doc;
        ASSERT_TRUE(doc.LoadFromFile(samples.filePath(name))) << name.toStdString();
        // The whole sheet in view, then a part of it at four times that size.
        const double fit = std::max(doc.paperWidth * PxPerMm / ViewWidth, doc.paperHeight * PxPerMm / ViewHeight);
        // The larger of the two ratios decides the fit: a 297 × 210 mm sheet needs about 1.12 for
        // the width and 1.13 for the height, so 1.13 is taken. A quarter of it enlarges four
        // times.
        for (const double zoom : {fit, fit / 4.0}) {
            const QImage single = Redraw(doc, zoom, doc.paperWidth / 9.0, doc.paperHeight / 11.0, 1);
            ASSERT_GT(InkCount(single), 100) << name.toStdString();
            for (int bands : kBandCounts)
                EXPECT_TRUE(SamePixels(single, Redraw(doc, zoom, doc.paperWidth / 9.0, doc.paperHeight / 11.0, bands)))
                    << name.toStdString() << " at zoom " << zoom << ", " << bands << " bands";
        }
    }
}

TEST(BandedRedraw, ACanvasWithAClipIsDrawnInOnePass)
{
    vkl::RegisterDocumentEntityClasses();
    const TVklGra& doc = MixedDocument();
    TVklBitmap clipped(ViewWidth, ViewHeight);
    TVklBitmap single(ViewWidth, ViewHeight);
    for (TVklBitmap* bitmap : {&clipped, &single}) {
        bitmap->SetMapping(1.0, 1.0, ViewWidth / 2.0, ViewHeight / 2.0, 0.0, 0.0);
        // Both bitmaps get the same clip before anything is drawn; the first is then drawn with
        // five bands asked for, the second directly by the document.
        bitmap->canvas.Painter()->setClipRect(QRect(100, 50, 400, 300));
    }
    vkl::BandedRedraw redraw;
    redraw.DrawEntities(doc, clipped.GetDrawMode(DrawModeOrdinary), false, 5);
    doc.DrawEntities(single.GetDrawMode(DrawModeOrdinary), false);
    EXPECT_TRUE(SamePixels(*single.Image(), *clipped.Image()));
    // Pixel (20, 20) lies outside the clip and must keep the white of a new bitmap, which is never
    // cleared here. Comparing the images alone would not notice a clip ignored by both drawings.
    EXPECT_EQ(clipped.Image()->pixel(20, 20), qRgb(255, 255, 255));
}

} // namespace
