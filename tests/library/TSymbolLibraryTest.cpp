// The blocks of one library: the block file byte for byte, missing and
// damaged files, picking, and the thumbnails drawn into their cells.
#include "LibraryFixtures.h"

#include "library/TSymbolLibrary.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/ZCanvas.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::ReadFileBytes;
using vkl::test::RecordBytes;

// Tests one library of blocks from its file to its picture. AddBlocks fills a library in memory,
// which is then saved and reloaded, picked from by coordinates, or drawn onto an image whose
// pixels are examined. The index in chosen links picking to the highlight, and loading resets it
// when the file could be read. Expected positions come from the library's own layout, so the
// drawing and picking tests depend on the grid being right.
class SymbolLibraryTest : public vkl::test::TempDirTest {
protected:
    // Even indexes become boxes and odd ones circles, so neighbours differ in shape and name and a
    // mixed-up order shows.
    void AddBlocks(TSymbolLibrary& library, int count) const
    {
        for (int i = 0; i < count; ++i)
            library.blocks.push_back(i % 2 ? vkl::test::CircleBlock(QStringLiteral("井%1").arg(i))
                                           : vkl::test::BoxBlock(QStringLiteral("门%1").arg(i)));
    }
};

TEST_F(SymbolLibraryTest, TheBlockFileIsTheCountAndTheBareGroupRecords)
{
    TSymbolLibrary library;
    AddBlocks(library, 2);
    const QString path = TempPath(QStringLiteral("Tuku0.ztk"));
    ASSERT_TRUE(library.SaveTukuFile(path));
    // The records are produced separately through scratch files, so this comparison tests the
    // framing: a four-byte count and then the records, with nothing between them.
    const QByteArray expected =
        RecordBytes()
            .Int(2)
            .Raw(vkl::test::GroupRecordBytes(TempPath(QStringLiteral("a.bin")), *library.blocks[0]))
            .Raw(vkl::test::GroupRecordBytes(TempPath(QStringLiteral("b.bin")), *library.blocks[1]));
    EXPECT_EQ(ReadFileBytes(path), expected);

    TSymbolLibrary read;
    // A stale choice set on purpose: after loading, the index would point into other blocks, so it
    // has to fall back to -1.
    read.chosen = 1;
    ASSERT_EQ(read.LoadTukuFile(path), TukuFileLoad::Loaded);
    EXPECT_EQ(read.chosen, -1);
    ASSERT_EQ(read.blocks.size(), 2u);
    EXPECT_TRUE(read.blocks[1]->IsEqual(*library.blocks[1]));
}

TEST_F(SymbolLibraryTest, AMissingFileKeepsTheBlocksAndADamagedOneGivesWhatIsComplete)
{
    TSymbolLibrary library;
    AddBlocks(library, 3);
    library.chosen = 2;
    // A missing file changes neither the blocks nor the choice; a caller that wants an empty
    // library has to clear it.
    EXPECT_EQ(library.LoadTukuFile(TempPath(QStringLiteral("none.ztk"))), TukuFileLoad::Missing);
    EXPECT_EQ(library.blocks.size(), 3u);
    EXPECT_EQ(library.chosen, 2);

    const QString path = TempPath(QStringLiteral("Tuku1.ztk"));
    ASSERT_TRUE(library.SaveTukuFile(path));
    // The count claims a thousand blocks; three are there.
    QByteArray bytes = ReadFileBytes(path);
    // The count fills the first four bytes, so the three records behind it stay intact.
    bytes.replace(0, 4, RecordBytes().Int(1000).Bytes());
    ASSERT_TRUE(vkl::test::WriteFileBytes(path, bytes));
    TSymbolLibrary read;
    QString reason;
    EXPECT_EQ(read.LoadTukuFile(path, &reason), TukuFileLoad::Damaged);
    EXPECT_EQ(read.blocks.size(), 3u);
    EXPECT_FALSE(reason.isEmpty());

    // A hostile count on a short file allocates nothing.
    ASSERT_TRUE(vkl::test::WriteFileBytes(path, RecordBytes().Int(0x7FFFFFFF).Int(-2)));
    // The object still holds three blocks from the load before, so an empty result also shows that
    // a damaged file replaces the old content.
    EXPECT_EQ(read.LoadTukuFile(path), TukuFileLoad::Damaged);
    EXPECT_TRUE(read.blocks.empty());
}

TEST_F(SymbolLibraryTest, APickChoosesTheBlockUnderThePointOrNone)
{
    TSymbolLibrary library;
    AddBlocks(library, 4);
    const TShowPlace& place = library.layout;
    const double width = 234.0;
    // At this width there are three columns, so the point lies in the second cell of the first
    // row.
    EXPECT_EQ(library.PickAt(width, place.leftMargin + place.cellWidth + place.columnGap + 5, place.topMargin + 5), 1);
    EXPECT_EQ(library.GetSelectedBlock(), library.blocks[1].get());
    // One pixel past the right edge of cell 0 is still within the gap of 3.78 pixels; the miss
    // also clears the earlier choice.
    EXPECT_EQ(library.PickAt(width, place.leftMargin + place.cellWidth + 1.0, place.topMargin + 5), -1);
    EXPECT_EQ(library.GetSelectedBlock(), nullptr);
    // The field can be set from outside, so an index beyond the four blocks must give null and not
    // read past the end.
    library.chosen = 9;
    EXPECT_EQ(library.GetSelectedBlock(), nullptr);
}

TEST_F(SymbolLibraryTest, ThumbnailsFillTheirCellsAboveTheirNames)
{
    TSymbolLibrary library;
    AddBlocks(library, 4);
    QImage image = vkl::test::MakeImage(240, 200, 96, 96, Qt::white);
    {
        // The inner scope ends this canvas before another one is opened on the same image and
        // before its pixels are read.
        ZCanvas canvas(&image);
        library.RenderSymbolThumbnails(&canvas, 240, 200, 0x00F0E0D0);
    }
    const TShowPlace& place = library.layout;
    int band = 0;
    {
        ZCanvas canvas(&image);
        band = TSymbolLibrary::CaptionBand(&canvas);
    }
    EXPECT_GT(band, 0);
    // The colour number keeps red in its lowest byte: 0x00F0E0D0 is red D0, green E0, blue F0.
    const QColor back(0xD0, 0xE0, 0xF0);
    // Cell 0: the box block's outline spans the thumbnail's width.
    const int left = static_cast<int>(place.leftMargin + place.columnGap) + 1;
    const int right = static_cast<int>(place.leftMargin + place.cellWidth - place.columnGap) - 1;
    const int top = static_cast<int>(place.topMargin);
    const int thumbBottom = static_cast<int>(place.topMargin + place.cellHeight) - band;
    const QRect ink = vkl::test::InkBounds(image.copy(left - 2, top, right - left + 4, thumbBottom - top), back);
    EXPECT_FALSE(ink.isEmpty());
    // The block is twice as wide as it is high, so its width limits the scale and its outline
    // should reach nearly from side to side. Four pixels are allowed for rounding.
    EXPECT_GE(ink.width(), right - left - 4);
    // Its name below the thumbnail.
    EXPECT_GT(vkl::test::CountDifferent(image, QRect(left, thumbBottom + 1, right - left, band - 2), back), 10);
    // The gap between the columns and the margin stay in the background.
    const QRect margin(2, 2, static_cast<int>(place.leftMargin) - 3, 190);
    EXPECT_TRUE(vkl::test::IsBlank(image, margin, back));
    // Cell 3 starts the second row at three columns.
    const int row2 = static_cast<int>(place.topMargin + place.cellHeight + place.rowGap) + 2;
    EXPECT_GT(vkl::test::CountDifferent(image, QRect(left, row2, right - left, 20), back), 10);
}

TEST_F(SymbolLibraryTest, TheChosenCellIsHighlightedUnderItsThumbnail)
{
    TSymbolLibrary library;
    AddBlocks(library, 3);
    library.chosen = 1;
    QImage image = vkl::test::MakeImage(240, 100, 96, 96, Qt::white);
    {
        ZCanvas canvas(&image);
        CVklDrawMode dm;
        dm.Set(&canvas, DrawModeOrdinary, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0);
        library.DrawChosenSymbolCell(dm, 240);
    }
    const TShowPlace& place = library.layout;
    const int x = static_cast<int>(place.leftMargin + place.cellWidth + place.columnGap + 2);
    // Two pixels above the cell's bottom and two inside its left side, which is clear of the
    // differently coloured edge.
    const int y = static_cast<int>(place.topMargin + place.cellHeight) - 2;
    // The scroll-bar colour inside the cell, the workspace colour on its edge.
    EXPECT_EQ(vkl::test::PixelRgb(image, x, y), (qRgb(200, 200, 200) & 0xFFFFFFu));
    // Cell 0 is not highlighted.
    EXPECT_EQ(vkl::test::PixelRgb(image, static_cast<int>(place.leftMargin) + 2, y), (qRgb(255, 255, 255) & 0xFFFFFFu));
    // Without a choice the same call has to leave the image as it was.
    library.chosen = -1;
    QImage untouched = vkl::test::MakeImage(240, 100, 96, 96, Qt::white);
    {
        ZCanvas canvas(&untouched);
        CVklDrawMode dm;
        dm.Set(&canvas, DrawModeOrdinary, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0);
        library.DrawChosenSymbolCell(dm, 240);
    }
    EXPECT_TRUE(vkl::test::IsBlank(untouched, untouched.rect()));
}

TEST_F(SymbolLibraryTest, OnlyTheCellsOfTheBandAreDrawn)
{
    TSymbolLibrary library;
    AddBlocks(library, 30);
    const TShowPlace& place = library.layout;
    const double pitch = place.cellHeight + place.rowGap;
    QImage image = vkl::test::MakeImage(240, 700, 96, 96, Qt::white);
    {
        ZCanvas canvas(&image);
        CVklDrawMode dm;
        dm.Set(&canvas, DrawModeOrdinary, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0);
        // Thirty blocks in three columns fill ten rows; this band falls into row 4.
        library.DrawSymbolThumbnails(dm, 240, 4 * pitch + 5, 5 * pitch);
    }
    // The blank areas stop about one row short of the band on both sides, because a neighbouring
    // row may be drawn as well.
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(0, 0, 240, static_cast<int>(3 * pitch))));
    EXPECT_GT(vkl::test::CountDifferent(image, QRect(0, static_cast<int>(4 * pitch + 5), 240, 30)), 20);
    EXPECT_TRUE(vkl::test::IsBlank(
        image, QRect(0, static_cast<int>(6 * pitch + 10), 240, 700 - static_cast<int>(6 * pitch + 10))));
}

TEST_F(SymbolLibraryTest, DrawingNeverMovesTheStoredBlock)
{
    TSymbolLibrary library;
    AddBlocks(library, 2);
    // Copied before drawing, since fitting a block into its cell needs scaling and shifting that
    // must not reach the stored one.
    auto copy = std::make_unique<CZuhe>(*library.blocks[0]);
    QImage image = vkl::test::MakeImage(240, 100);
    ZCanvas canvas(&image);
    library.RenderSymbolThumbnails(&canvas, 240, 100, 0xFFFFFF);
    EXPECT_TRUE(library.blocks[0]->IsEqual(*copy));
}

} // namespace
