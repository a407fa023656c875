// Painting a document: the view bitmap, the sheet and its grid, the frame
// with the title and countersign blocks, the entities by layer and the grips
// of the selection.
#include "support/TestCanvas.h"

#include "document/TLayerItem.h"
#include "document/TVklBitmap.h"
#include "document/TVklGra.h"

#include "entities/annotation/CGraphic.h"
#include "entities/annotation/CTuli.h"
#include "entities/annotation/CZuhe.h"
#include "entities/core/CLine.h"
#include "entities/shapes/CRectangle.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>
#include <limits>

namespace {

using vkl::test::CountDifferent;
using vkl::test::PixelRgb;

// About 3.78 pixels per millimetre. A sheet 297 mm wide and 210 mm high then takes about 1122 ×
// 794 pixels and fits into the view with a white border on every side.
constexpr double PxPerMm = 96.0 / 25.4;
constexpr int ViewWidth = 1200;
constexpr int ViewHeight = 900;
// Written as PixelRgb gives it, with red in the high byte. The document's colours have red in the
// low byte, so the same red is 0x0000FF in the settings.
constexpr QRgb Red = 0xFF0000;

// A window-like view of the sheet: 1:1 at 96 dpi, the sheet's centre in the
// middle of a 1200 × 900 bitmap.
struct View {
    TVklBitmap bitmap{ViewWidth, ViewHeight};
    double zoom = 1.0;

    // Both scales are the zoom alone, so lengths drawn with this mode are paper millimetres
    // whatever the drawing scale is.
    CVklDrawMode Sheet()
    {
        bitmap.SetMapping(zoom, zoom, ViewWidth / 2.0, ViewHeight / 2.0, 0.0, 0.0);
        return bitmap.GetDrawMode(DrawModeOrdinary);
    }
    CVklDrawMode Entities(const TVklGra& doc)
    {
        // The drawing scale goes into the entity scale only. At zoom 1 and scale 100, 5000 drawing
        // units come out as 50 mm, while paper sizes still use scale 1.
        bitmap.SetMapping(zoom * doc.settings.scale, zoom, ViewWidth / 2.0, ViewHeight / 2.0, 0.0, 0.0);
        return bitmap.GetDrawMode(DrawModeOrdinary);
    }
    // As the document window redraws its back buffer.
    void Paint(const TVklGra& doc, bool framePick = false)
    {
        bitmap.Clear(0xFFFFFF);
        // The sheet fills the paper area, so it has to come first; drawn later it would cover the
        // frame and the entities.
        const CVklDrawMode sheet = Sheet();
        doc.DrawSheet(sheet);
        doc.DrawFrame(sheet);
        doc.DrawEntities(Entities(doc), framePick);
    }
    // Dereferences the image unchecked, which holds because the fixed view size gives the bitmap
    // one.
    const QImage& Image() const { return *bitmap.Image(); }
};

// Device pixel of a sheet point in the view.
QPoint ToPixel(double x, double y)
{
    // Sheet y runs upwards and image y downwards, hence the minus below. The sheet's top-left
    // corner (−148.5, 105) gives 600 − 561.26 and 450 − 396.85, so pixel (38, 53).
    return {static_cast<int>(std::floor(ViewWidth / 2.0 + x * PxPerMm)),
            static_cast<int>(std::floor(ViewHeight / 2.0 - y * PxPerMm))};
}

// Searches a square of 2 × radius + 1 pixels a side. With the default radius that is 3 × 3, so a
// thin line may fall one pixel beside its computed place and still be found.
bool InkNear(const QImage& image, double x, double y, int radius = 1)
{
    const QPoint p = ToPixel(x, y);
    return CountDifferent(image, QRect(p.x() - radius, p.y() - radius, 2 * radius + 1, 2 * radius + 1)) > 0;
}

// The centres of the runs of pixels of `colour` along one row (or column).
std::vector<double> RunCentres(const QImage& image, int fixed, bool alongRow, QRgb colour)
{
    std::vector<double> centres;
    const int length = alongRow ? image.width() : image.height();
    int start = -1;
    // The loop goes one step past the last pixel to close a run that reaches the image's edge; the
    // test of i against length keeps that step from reading a pixel.
    for (int i = 0; i <= length; ++i) {
        const bool on =
            i < length && (alongRow ? PixelRgb(image, i, fixed) : PixelRgb(image, fixed, i)) == (colour & 0xFFFFFF);
        if (on && start < 0)
            start = i;
        if (!on && start >= 0) {
            // Here i is the first pixel after the run: a run over pixels 38 and 39 ends with i =
            // 40 and gives 38.5.
            centres.push_back((start + i - 1) / 2.0);
            start = -1;
        }
    }
    return centres;
}

// Keeps the default spacing and paper size, on which the line counts and positions in the grid
// test rest.
TVklGra GridOnlyDocument()
{
    TVklGra doc;
    doc.settings.showFrame = 0;
    doc.settings.gridPenStyle = 0; // solid, so that every line is one run
    doc.settings.gridColor = 0x0000FF;
    return doc;
}

std::unique_ptr<CLine> MakeLine(double x1, double y1, double x2, double y2, std::int32_t layer = 0)
{
    auto line = std::make_unique<CLine>(CVklPos(x1, y1), CVklPos(x2, y2));
    line->SetLayer(layer);
    line->SetPenWidth(2.0f);
    return line;
}

TEST(TVklBitmap, TakesItsSizeTruncatedAndGivesContextsWithItsMapping)
{
    // Rounding would make 101 of 100.9; the height 50.2 alone could not tell cutting from
    // rounding.
    TVklBitmap bitmap(100.9, 50.2);
    ASSERT_NE(bitmap.Image(), nullptr);
    EXPECT_EQ(bitmap.GetWidth(), 100);
    EXPECT_EQ(bitmap.GetHeight(), 50);
    EXPECT_EQ(PixelRgb(*bitmap.Image(), 10, 10), 0xFFFFFFu);
    // All six values differ, so two of them exchanged on the way into the draw mode would show.
    bitmap.SetMapping(2.5, 0.5, 40.0, 30.0, 7.0, -3.0);
    const CVklDrawMode dm = bitmap.GetDrawMode(4);
    EXPECT_EQ(dm.canvas, &bitmap.canvas);
    EXPECT_EQ(dm.mode, 4);
    EXPECT_EQ(dm.scale, 2.5);
    EXPECT_EQ(dm.paperScale, 0.5);
    EXPECT_EQ(dm.deviceOriginX, 40.0);
    EXPECT_EQ(dm.deviceOriginY, 30.0);
    EXPECT_EQ(dm.worldOriginX, 7.0);
    EXPECT_EQ(dm.worldOriginY, -3.0);
}

TEST(TVklBitmap, SizesThatCannotBeMadeLeaveAnEmptyBitmap)
{
    // Neither 1e12 nor a NaN has an int value, and converting such a double to int is undefined in
    // C++, so sizes have to be checked before they are converted.
    for (const double side : {0.0, -5.0, 1e12, std::numeric_limits<double>::quiet_NaN()}) {
        TVklBitmap bitmap(side, 10.0);
        EXPECT_EQ(bitmap.Image(), nullptr) << side;
        EXPECT_EQ(bitmap.canvas.GetHdc(), nullptr) << side;
    }
}

TEST(TVklBitmap, CopyToGivesTheTargetTheMappingAndThePixels)
{
    TVklBitmap source(40, 30);
    source.SetMapping(3.0, 1.5, 20.0, 15.0, 1.0, 2.0);
    source.Clear(0x0000FF);
    // The target is narrower and taller than the source. The copy is therefore cut at 20 columns
    // and ends after 30 rows: pixel (19, 29) is the last one copied and row 30 the first left
    // alone.
    TVklBitmap target(20, 60);
    source.CopyTo(target);
    EXPECT_EQ(target.scale, 3.0);
    EXPECT_EQ(target.paperScale, 1.5);
    EXPECT_EQ(target.deviceOriginX, 20.0);
    EXPECT_EQ(target.worldOriginY, 2.0);
    target.canvas.Detach();
    EXPECT_EQ(PixelRgb(*target.Image(), 19, 29), Red);
    EXPECT_EQ(PixelRgb(*target.Image(), 10, 30), 0xFFFFFFu) << "below the source stays as it was";
}

TEST(DocumentPaint, TheDefaultGridHas30VerticalAnd21HorizontalLines)
{
    const TVklGra doc = GridOnlyDocument();
    View view;
    doc.DrawGrid(view.Sheet());
    view.bitmap.canvas.Detach();
    const QImage& image = view.Image();
    // A row and a column between grid lines.
    const std::vector<double> columns = RunCentres(image, ToPixel(0, 2.5).y(), true, Red);
    const std::vector<double> rows = RunCentres(image, ToPixel(2.5, 0).x(), false, Red);
    // Columns start on the left edge at −148.5 and go in steps of 10 to 141.5, which makes 30.
    // Rows go from 105 down to −95, which makes 21: a 22nd would fall on the bottom edge, −105,
    // and is not drawn.
    ASSERT_EQ(columns.size(), 30u);
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_NEAR(columns.front(), ToPixel(-148.5, 0).x(), 1.0);
    EXPECT_NEAR(columns.back(), ToPixel(141.5, 0).x(), 1.0);
    EXPECT_NEAR(rows.front(), ToPixel(0, 105).y(), 1.0);
    EXPECT_NEAR(rows.back(), ToPixel(0, -95).y(), 1.0);
    // The lines end at the sheet's edges.
    EXPECT_EQ(CountDifferent(image, QRect(0, 0, ViewWidth, ToPixel(0, 105).y() - 1)), 0);
    EXPECT_EQ(CountDifferent(image, QRect(ToPixel(148.5, 0).x() + 2, 0, ViewWidth, ViewHeight)), 0);
}

// On a sheet so large that the numbers of the lines in view pass 2^53,
// adding one to a line number no longer changes it: the lines are counted
// from the first in view, so drawing ends, with lines in view. (A damaged
// drawing's sheet of 1e20 mm once hung the program here.)
TEST(DocumentPaint, TheGridOfAHugeSheetIsDrawnInBoundedTime)
{
    TVklGra doc = GridOnlyDocument();
    // Half the sheet is 5e19 mm. At 10 mm spacing the lines round the centre have numbers near
    // 5e18, while 2^53 is only about 9e15.
    doc.paperWidth = 1e20;
    doc.paperHeight = 1e20;
    doc.settings.gridSpacingX = 10.0;
    doc.settings.gridSpacingY = 10.0;
    View view;
    doc.DrawGrid(view.Sheet());
    view.bitmap.canvas.Detach();
    EXPECT_GT(CountDifferent(view.Image(), QRect(0, 0, ViewWidth, ViewHeight)), 0);
}

TEST(DocumentPaint, GridLinesAreDrawnWithoutAntiAliasing)
{
    const TVklGra doc = GridOnlyDocument();
    View view;
    doc.DrawGrid(view.Sheet());
    view.bitmap.canvas.Detach();
    // Along a line's run every pixel has the grid colour or is white.
    const QImage& image = view.Image();
    // The row at 2.5 mm lies between the horizontal lines at 5 and −5, so it meets the vertical
    // lines only and shows the pixels on both sides of each.
    const int y = ToPixel(0, 2.5).y();
    for (int x = 0; x < ViewWidth; ++x) {
        // A smoothed line would leave blends of red and white at its sides, and the first of them
        // would stop the loop.
        const QRgb rgb = PixelRgb(image, x, y);
        ASSERT_TRUE(rgb == Red || rgb == 0xFFFFFFu) << x;
    }
}

TEST(DocumentPaint, NoGridIsDrawnWhenItIsOffOrCannotBeDrawn)
{
    // A plain function pointer is enough for the change, as none of the lambdas captures anything.
    struct Case {
        const char* what;
        void (*change)(TDocSettings&);
    };
    const Case cases[] = {
        {"spacing x 0", [](TDocSettings& s) { s.gridSpacingX = 0.0; }},
        {"spacing y 0", [](TDocSettings& s) { s.gridSpacingY = 0.0; }},
        {"grid hidden", [](TDocSettings& s) { s.showGrid = 0; }},
        {"pen style 5", [](TDocSettings& s) { s.gridPenStyle = 5; }},
        {"negative spacing", [](TDocSettings& s) { s.gridSpacingX = -10.0; }},
        {"spacing not a number", [](TDocSettings& s) { s.gridSpacingY = std::numeric_limits<double>::quiet_NaN(); }},
        {"infinite spacing", [](TDocSettings& s) { s.gridSpacingX = std::numeric_limits<double>::infinity(); }},
        {"finer than a pixel", [](TDocSettings& s) { s.gridSpacingX = 1e-6; }},
    };
    // Each round starts from a document whose grid would be drawn, so the one change is what stops
    // it. A bad spacing in one direction must stop the lines of both. Not a number is a case of
    // its own because it fails every ordered comparison, and a spacing of 1e-6 mm would mean 297
    // million columns.
    for (const Case& c : cases) {
        TVklGra doc = GridOnlyDocument();
        c.change(doc.settings);
        View view;
        doc.DrawGrid(view.Sheet());
        view.bitmap.canvas.Detach();
        EXPECT_EQ(CountDifferent(view.Image(), view.Image().rect()), 0) << c.what;
    }
}

TEST(DocumentPaint, AGridZoomedFarInDrawsOnlyTheLinesInView)
{
    TVklGra doc = GridOnlyDocument();
    // At this spacing the sheet has about 297,000 columns, so the drawing has to pick out those in
    // view and not walk through them all.
    doc.settings.gridSpacingX = doc.settings.gridSpacingY = 1e-3;
    View view;
    // 1e-6 paper mm per device mm: a micrometre grid is 1000 device mm apart,
    // so at most one line of each kind is in view.
    view.zoom = 1e-6;
    doc.DrawGrid(view.Sheet());
    view.bitmap.canvas.Detach();
    const QImage& image = view.Image();
    // The view is 1200 / 3.78 = 317.5 mm wide, less than the 1000 mm between two lines, so a
    // second line cannot fit in.
    EXPECT_LE(RunCentres(image, ViewHeight / 2 + 7, true, Red).size(), 1u);
    EXPECT_LE(RunCentres(image, ViewWidth / 2 + 7, false, Red).size(), 1u);
}

TEST(DocumentPaint, TheSheetIsThePaperInItsColourWithAThinOutline)
{
    TVklGra doc;
    doc.settings.showGrid = 0;
    doc.backgroundColor = 0x00FFFF; // yellow
    View view;
    doc.DrawSheet(view.Sheet());
    view.bitmap.canvas.Detach();
    const QImage& image = view.Image();
    EXPECT_EQ(PixelRgb(image, ViewWidth / 2, ViewHeight / 2), 0xFFFF00u);
    EXPECT_EQ(PixelRgb(image, ToPixel(-140, 100).x(), ToPixel(-140, 100).y()), 0xFFFF00u);
    // This point is 1.5 mm to the left of the paper's edge, where the bitmap must still be white.
    EXPECT_EQ(PixelRgb(image, ToPixel(-150, 0).x(), ToPixel(-150, 0).y()), 0xFFFFFFu);
    const QPoint edge = ToPixel(148.5, 0);
    // Red is 255 in both the yellow of the paper and the white beside it, so only a dark outline
    // can bring it below 128.
    EXPECT_LT(qRed(PixelRgb(image, edge.x(), edge.y())), 128) << "the right edge is outlined in black";
}

TEST(DocumentPaint, TheFrameLiesInsideTheMarginsWithBothBlocks)
{
    TVklGra doc;
    doc.settings.showGrid = 0;
    View view;
    // The expected frame leaves 20 mm free on the left of the 297 × 210 sheet and 10 mm on the
    // other three sides.
    doc.DrawFrame(view.Sheet());
    view.bitmap.canvas.Detach();
    const QImage& image = view.Image();
    // The frame (−128.5, 95)-(138.5, −95).
    EXPECT_TRUE(InkNear(image, -128.5, -50));
    EXPECT_TRUE(InkNear(image, 138.5, 50));
    EXPECT_TRUE(InkNear(image, 0, 95));
    EXPECT_TRUE(InkNear(image, 0, -95));
    // This point and the next lie 2.5 mm outside the frame, in the top and right margins.
    EXPECT_FALSE(InkNear(image, 0, 97.5));
    EXPECT_FALSE(InkNear(image, 141.0, 0));

    // The title block's bottom-right corner is the frame's.
    const double tw = doc.titleBlock.GetTotalWidth();
    const double th = doc.titleBlock.GetTotalHeight();
    // The total is 80.7056 mm, which puts the block's left edge at 138.5 − 80.7056, about 57.79.
    EXPECT_NEAR(tw, 4 * (20 + 0.1764), 1e-9);
    EXPECT_TRUE(InkNear(image, 138.5 - tw, -95 + th / 2));
    EXPECT_FALSE(InkNear(image, 138.5 - tw - 2.0, -95 + th / 2));
    // Half the width is a boundary between columns. Five millimetres beside it, the ink found
    // belongs to the block's top edge and not to a column line ending there.
    EXPECT_TRUE(InkNear(image, 138.5 - tw / 2 - 5.0, -95 + th));
    EXPECT_FALSE(InkNear(image, 138.5 - tw / 2 - 5.0, -95 + th + 2.0));

    // The countersign block turned by −90° about the frame's top-left
    // corner: its columns run down the left margin, its row lies outside.
    const double cw = doc.countersignBlock.GetTotalWidth();
    const double ch = doc.countersignBlock.GetTotalHeight();
    // A turn by −90° takes (x, y) to (y, −x). The block's width cw therefore runs down from 95,
    // and its height ch, measured downwards from the corner, runs left from −128.5.
    EXPECT_TRUE(InkNear(image, -128.5 - ch, 95 - cw / 2 - 5.0));
    EXPECT_FALSE(InkNear(image, -128.5 - ch - 2.0, 95 - cw / 2 - 5.0));
    EXPECT_TRUE(InkNear(image, -128.5 - ch / 2, 95 - cw));
    EXPECT_FALSE(InkNear(image, -128.5 - ch / 2, 95 - cw - 2.0));
    EXPECT_FALSE(InkNear(image, -128.5 - ch / 2, 97.0));

    // The grab is for looking at and goes below the working directory; whether saving it worked is
    // not checked.
    QDir().mkpath(QStringLiteral("document-grabs"));
    image.save(QStringLiteral("document-grabs/frame.png"));
}

TEST(DocumentPaint, AFrameSwitchedOffHidesBothBlocks)
{
    TVklGra doc;
    doc.settings.showFrame = 0;
    View view;
    doc.DrawFrame(view.Sheet());
    view.bitmap.canvas.Detach();
    // The whole image is compared, so a title or countersign block drawn without its frame would
    // be noticed too.
    EXPECT_EQ(CountDifferent(view.Image(), view.Image().rect()), 0);
}

TEST(DocumentPaint, TheSheetAndFrameKeepToPaperMillimetresAtEveryDrawingScale)
{
    TVklGra doc;
    doc.settings.showGrid = 0;
    doc.settings.scale = 100.0;
    // An entity 5000 drawing units right of the centre: 50 paper mm.
    doc.AddEntity(MakeLine(5000, -2000, 5000, 2000));
    View view;
    view.Paint(doc);
    view.bitmap.canvas.Detach();
    const QImage& image = view.Image();
    // At drawing scale 100 the frame's left side is still at −128.5 paper mm, since the frame is
    // drawn with the sheet's mode.
    EXPECT_TRUE(InkNear(image, -128.5, 0));
    EXPECT_TRUE(InkNear(image, 50, 0));
    // The line runs from −2000 to 2000 drawing units, so it ends at 20 paper mm and leaves nothing
    // at 25.
    EXPECT_FALSE(InkNear(image, 50, 25));
}

TEST(DocumentPaint, LayersDecideWhatIsDrawnAndWhichGripsShow)
{
    TVklGra doc;
    doc.settings.showGrid = 0;
    doc.settings.showFrame = 0;
    // Layer 0 has no entry here. The plain line on it is expected to be drawn and to show grips
    // like one on an ordinary layer.
    doc.layers = {TLayerItem{LayerStateText(LayerHidden), 1}, TLayerItem{LayerStateText(LayerDisplayOnly), 2}};
    CLine* plain = static_cast<CLine*>(doc.AppendEntity(MakeLine(-60, -30, -60, 30, 0)));
    CLine* hidden = static_cast<CLine*>(doc.AppendEntity(MakeLine(0, -30, 0, 30, 1)));
    CLine* shown = static_cast<CLine*>(doc.AppendEntity(MakeLine(60, -30, 60, 30, 2)));
    // All three are selected, so only the layer can decide whether grips appear.
    doc.selection = {plain, hidden, shown};
    View view;
    view.Paint(doc);
    view.bitmap.canvas.Detach();
    const QImage& image = view.Image();
    EXPECT_TRUE(InkNear(image, -60, 0));
    EXPECT_FALSE(InkNear(image, 0, 0, 3)) << "a hidden layer is not drawn";
    EXPECT_FALSE(InkNear(image, 0, 30, 6)) << "nor does it show grips";
    EXPECT_TRUE(InkNear(image, 60, 0)) << "a display-only layer is drawn";
    // Grips are green squares at the ends.
    const QPoint gripOfShown = ToPixel(60, 30);
    const QPoint gripOfPlain = ToPixel(-60, 30);
    // Two pixels right of and below the end still lie inside the grip's square. Green is the same
    // number in either byte order.
    EXPECT_EQ(PixelRgb(image, gripOfShown.x() + 2, gripOfShown.y() + 2), 0x00FF00u);
    EXPECT_EQ(PixelRgb(image, gripOfPlain.x() + 2, gripOfPlain.y() + 2), 0x00FF00u);
}

TEST(DocumentPaint, TheFramePickFlagOutlinesEachDrawnEntity)
{
    TVklGra doc;
    doc.settings.showGrid = 0;
    doc.settings.showFrame = 0;
    // An unoutlined, unfilled box: only its pick frame can show.
    auto box = std::make_unique<CRectangle>(-20.0, 10.0, 20.0, -10.0);
    box->SetPenStyle(5);
    doc.AddEntity(std::move(box));
    for (const bool framePick : {false, true}) {
        View view;
        doc.DrawEntities(view.Entities(doc), framePick);
        view.bitmap.canvas.Detach();
        // One comparison covers both rounds: without the flag the image must stay empty, with it
        // there must be ink.
        EXPECT_EQ(CountDifferent(view.Image(), view.Image().rect()) > 0, framePick) << framePick;
    }
}

// Two groups named "塔吊", one "大门" and a picture, each with its legend index.
struct LegendDocument {
    // The document owns the entities; the pointers below only name them, and one dangles once its
    // entity is deleted.
    TVklGra doc;
    CZuhe* crane = nullptr;
    CZuhe* craneAgain = nullptr;
    CZuhe* gate = nullptr;
    CGraphic* photo = nullptr;
    CTuli* legend = nullptr;

    LegendDocument()
    {
        doc.settings.showGrid = 0;
        doc.settings.showFrame = 0;
        // All three groups are made from this one line, which is gone when the constructor
        // returns. That works only because a group keeps copies of its members.
        CLine mark(CVklPos(0, 0), CVklPos(10, 10));
        crane = AddGroup("塔吊", 1, mark);
        gate = AddGroup("大门", 0, mark);
        craneAgain = AddGroup("塔吊", 0, mark);
        auto picture = std::make_unique<CGraphic>(CVklPos(-100, 80), CVklPos(-90, 70));
        picture->displayName = QStringLiteral("照片");
        // The same index as the gate's, so that the order of a tie is tested.
        picture->legendIndex = 0;
        photo = picture.get();
        doc.AddEntity(std::move(picture));
        auto box = std::make_unique<CTuli>(CVklPos(-60, 40), CVklPos(40, -40));
        legend = box.get();
        doc.AddEntity(std::move(box));
    }
    CZuhe* AddGroup(const char* name, std::int32_t index, CLine& member)
    {
        auto group = std::make_unique<CZuhe>(vkl::EntityPtrList{&member});
        group->displayName = QString::fromUtf8(name);
        group->legendIndex = index;
        // Taken before the move empties the smart pointer; the group itself stays where it is, so
        // the address remains good.
        CZuhe* raw = group.get();
        doc.AddEntity(std::move(group));
        return raw;
    }
};

TEST(DocumentPaint, ALegendListsOneGroupPerNameAndThePicturesByIndex)
{
    LegendDocument d;
    // The first "塔吊" counts (index 1); the picture ties with "大门" at 0
    // and comes after the groups.
    EXPECT_EQ(d.doc.GetLegendEntries(), (vkl::EntityPtrList{d.gate, d.photo, d.crane}));
    // Asking the document for the entries does not fill the legend; only drawing does.
    EXPECT_TRUE(d.legend->entries.empty());

    View view;
    view.Paint(d.doc);
    EXPECT_EQ(d.legend->entries, (vkl::EntityPtrList{d.gate, d.photo, d.crane})) << "handed over before the draw";

    // After a change the next draw hands over the new list.
    d.doc.DeleteEntity(d.crane);
    // The legend's entries are bare pointers, so they have to be renewed before it is drawn, or it
    // could reach for the deleted group.
    view.Paint(d.doc);
    // The second "塔吊" now stands for the name, with its own index 0. All three entries tie: the
    // groups come first in drawing order, then the picture.
    EXPECT_EQ(d.legend->entries, (vkl::EntityPtrList{d.gate, d.craneAgain, d.photo}));
    view.bitmap.canvas.Detach();
    EXPECT_GT(CountDifferent(view.Image(), QRect(ToPixel(-60, 40), ToPixel(40, -40))), 0);
    QDir().mkpath(QStringLiteral("document-grabs"));
    view.Image().save(QStringLiteral("document-grabs/legend.png"));
}

TEST(DocumentPaint, ThePreviewDrawsEveryVisibleEntityWithoutGrips)
{
    TVklGra doc;
    doc.layers = {TLayerItem{LayerStateText(LayerHidden), 1}};
    CLine* line = static_cast<CLine*>(doc.AppendEntity(MakeLine(-40, -30, -40, 30)));
    doc.AppendEntity(MakeLine(40, -30, 40, 30, 1));
    // The line is selected so that missing grips come from the preview and not from an empty
    // selection.
    doc.selection = {line};
    View view;
    const CVklDrawMode dm = view.Entities(doc);
    // The page reaches from −105 to 105 and from −75 to 75, so both lines lie on it. It is drawn
    // first because it would cover them.
    doc.DrawPreviewPaper(dm, 210, 150);
    doc.DrawEntitiesForPreview(dm);
    view.bitmap.canvas.Detach();
    const QImage& image = view.Image();
    EXPECT_TRUE(InkNear(image, -40, 0));
    EXPECT_FALSE(InkNear(image, 40, 0, 3));
    const QPoint grip = ToPixel(-40, 30);
    EXPECT_NE(PixelRgb(image, grip.x() + 2, grip.y() + 2), 0x00FF00u);
}

TEST(DocumentPaint, ThePreviewPaperIsAWhitePageWithoutOutline)
{
    TVklGra doc;
    View view;
    // The ground is grey because a white page could not be told from a white bitmap.
    view.bitmap.Clear(0x808080);
    doc.DrawPreviewPaper(view.Sheet(), 100, 50);
    view.bitmap.canvas.Detach();
    const QImage& image = view.Image();
    EXPECT_EQ(PixelRgb(image, ToPixel(-49, 24).x(), ToPixel(-49, 24).y()), 0xFFFFFFu);
    // The page ends at x = 50. This point is half a millimetre, about two pixels, inside that edge
    // and must be white; the next, 2 mm outside it, must still be grey.
    EXPECT_EQ(PixelRgb(image, ToPixel(49.5, 0).x(), ToPixel(49.5, 0).y()), 0xFFFFFFu);
    EXPECT_EQ(PixelRgb(image, ToPixel(52, 0).x(), ToPixel(52, 0).y()), 0x808080u);
}

} // namespace
