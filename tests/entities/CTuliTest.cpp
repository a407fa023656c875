// The legend: its defaults, its grid of cells, the entries it shows with
// their names, and its record with the current and the older font.
#include "EntityTestContext.h"
#include "support/PictureFiles.h"
#include "support/RecordBytes.h"

#include "entities/annotation/CGraphic.h"
#include "entities/annotation/CTuli.h"
#include "entities/annotation/CZuhe.h"
#include "entities/core/CLine.h"
#include "entities/core/EntityTypes.h"

#include "foundation/base/TextCodec.h"
#include "foundation/geometry/Geometry.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::RecordBytes;
using vkl::test::WriteThroughStream;

// The picture's own box, (100, 100)-(120, 80), lies outside the images drawn here, so its colour
// can reach them only through a legend cell. One solid colour lets a single pixel tell which entry
// fills a cell. The keys 0, 1 and 2 show an entry, -1 hides it. The caller keeps the unique_ptr
// while a legend is given the raw pointer.
std::unique_ptr<CGraphic> Entry(const char* name, QColor colour, std::int32_t key)
{
    auto picture = std::make_unique<CGraphic>(CVklPos(100, 100), CVklPos(120, 80));
    picture->displayName = QString::fromUtf8(name);
    picture->imageData = vkl::test::SolidPng(colour, 8);
    picture->legendIndex = key;
    return picture;
}

// Reads c.image itself, so it is called after c.Finish(). The result compares as 0xRRGGBB without
// alpha.
QRgb At(const EntityTestContext& c, double x, double y)
{
    const QPoint p = c.Pixel(x, y);
    return vkl::test::PixelRgb(c.image, p.x(), p.y());
}

// The pixels of a world rectangle (left, top, right, bottom).
QRect Area(const EntityTestContext& c, double left, double top, double right, double bottom)
{
    // World y grows upwards and pixel rows grow downwards, so top must be the larger y; swapped
    // values would give QRect a negative height.
    return QRect(c.Pixel(left, top), c.Pixel(right, bottom));
}

TEST(CTuli, DefaultsOfTheLegend)
{
    const auto made = CreateEntityByType(19);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(typeid(*made), typeid(CTuli));
    const auto& legend = dynamic_cast<const CTuli&>(*made);
    EXPECT_EQ(legend.GetType(), 19);
    EXPECT_EQ(legend.displayName, QStringLiteral("图例"));
    EXPECT_EQ(legend.pictureWidth, 4.0);
    EXPECT_EQ(legend.pictureHeight, 4.0);
    EXPECT_EQ(legend.rowSpacing, 5.0);
    EXPECT_EQ(legend.nameGap, 1.5);
    EXPECT_EQ(legend.columns, 2);
    EXPECT_EQ(legend.GetFont().faceName, QStringLiteral("宋体"));
    EXPECT_EQ(legend.GetFont().pointSize, 10.0f);
    EXPECT_TRUE(legend.entries.empty());
    const CTuli corners(CVklPos(-5, 7), CVklPos(45, -3));
    EXPECT_TRUE(SamePos(corners.topLeft, CVklPos(-5, 7)));
    EXPECT_TRUE(SamePos(corners.bottomLeft, CVklPos(-5, -3)));
    EXPECT_TRUE(SamePos(corners.topRight, CVklPos(45, 7)));
}

TEST(CTuli, AFiftyWideLegendWithTwoColumnsHasCellsOf24)
{
    // The cells start 1 inside the box: (60 - 10 - 2) / 2 columns = 24. The first origin is
    // therefore (10 + 1, 40 - 1), the second column starts at 11 + 24 = 35 and the second row at
    // 39 - (4 + 5) = 30 with the default height and spacing.
    CTuli legend(CVklPos(10, 40), CVklPos(60, 0));
    EXPECT_DOUBLE_EQ(legend.CellWidth(), 24.0);
    EXPECT_TRUE(SamePos(legend.CellOrigin(0, 0), CVklPos(11, 39)));
    EXPECT_TRUE(SamePos(legend.CellOrigin(1, 0), CVklPos(35, 39)));
    // The row pitch is the picture's height and the row spacing.
    EXPECT_TRUE(SamePos(legend.CellOrigin(0, 1), CVklPos(11, 30)));
}

TEST(CTuli, ShownEntriesFillTheCellsInOrderAndHiddenOnesLeaveNoGap)
{
    EntityTestContext c(400, 300);
    CTuli legend(CVklPos(-40, 30), CVklPos(10, -30));
    legend.pictureWidth = 6;
    legend.pictureHeight = 6;
    legend.rowSpacing = 4;
    const auto first = Entry("甲", QColor(255, 0, 0), 0);
    const auto hidden = Entry("乙", QColor(0, 0, 255), -1);
    const auto second = Entry("丙", QColor(0, 160, 0), 1);
    CLine other(CVklPos(0, 0), CVklPos(1, 1));
    const auto third = Entry("丁", QColor(255, 0, 255), 2);
    // Neither the picture with key -1 nor the line takes a cell, so the three shown pictures land
    // in cells (0, 0), (1, 0) and (0, 1).
    legend.SetEntries({first.get(), hidden.get(), &other, second.get(), third.get()});
    legend.Draw(c.dm);
    c.Finish();
    // Cells of 24 from (−39, 29); rows 10 apart.
    EXPECT_EQ(At(c, -36, 26), 0xFF0000u);
    EXPECT_EQ(At(c, -12, 26), 0x00A000u);
    EXPECT_EQ(At(c, -36, 16), 0xFF00FFu);
    EXPECT_EQ(At(c, -12, 16), 0xFFFFFFu);
    // The hidden entry is nowhere.
    EXPECT_EQ(vkl::test::CountDifferent(c.image, c.image.rect(), QColor(0, 0, 255)),
              c.image.width() * c.image.height());
    // Each name stands beside its picture: after the gap, within the
    // picture's height; nothing in the gap itself.
    EXPECT_GT(vkl::test::CountDifferent(c.image, Area(c, -31.5, 29, -25, 23)), 10);
    // A name starts at cell x + picture width + gap: -15 + 6 + 1.5 = -7.5 here, and -39 + 6 + 1.5
    // = -31.5 in the first column.
    EXPECT_GT(vkl::test::CountDifferent(c.image, Area(c, -7.5, 29, -1, 23)), 10);
    EXPECT_GT(vkl::test::CountDifferent(c.image, Area(c, -31.5, 19, -25, 13)), 10);
    // The gap runs from x = -33 to -31.5; the checked strip keeps 0.2 away from either end so that
    // smoothed edges don't count.
    EXPECT_TRUE(vkl::test::IsBlank(c.image, Area(c, -32.8, 28.5, -31.7, 23.5)));
    EXPECT_TRUE(vkl::test::IsBlank(c.image, Area(c, -31.5, 22.5, -25, 20)));
}

// A group is drawn as a copy fitted into its cell with its proportions kept:
// a 10 × 5 block in a 6 × 6 cell fills its upper half.
TEST(CTuli, GroupsAreFittedIntoTheirCells)
{
    EntityTestContext c(400, 300);
    CTuli legend(CVklPos(-40, 30), CVklPos(10, -30));
    legend.pictureWidth = 6;
    legend.pictureHeight = 6;
    // The width limits the fit: the factor is 6 / 10 = 0.6 and the copy becomes 6 × 3, from y = 29
    // down to 26.
    CRectangle block(CVklPos(100, 50), CVklPos(110, 45));
    block.SetFillStyle(vkl::FillStyleSolid);
    // Entity colours hold red in the low byte, so 0x0000FF reads back from the image as 0xFF0000.
    block.SetFillColor(0x0000FF);
    block.SetPenStyle(vkl::PenStyleNone);
    CZuhe group(vkl::EntityPtrList{&block});
    group.displayName = QStringLiteral("大门");
    group.legendIndex = 0;
    CZuhe hiddenGroup(vkl::EntityPtrList{&block});
    hiddenGroup.legendIndex = -1;
    const auto picture = Entry("甲", QColor(0, 160, 0), 1);
    // With the hidden group first, a cell used up by it would push the shown group into the second
    // column and the picture into the next row.
    legend.SetEntries({&hiddenGroup, &group, picture.get()});
    legend.Draw(c.dm);
    c.Finish();
    EXPECT_EQ(At(c, -36, 28), 0xFF0000u);
    EXPECT_EQ(At(c, -34, 27), 0xFF0000u);
    // y = 24 is still inside the 6 × 6 cell but below the copy's lower edge at 26; a copy
    // stretched to the whole cell would be red here.
    EXPECT_EQ(At(c, -36, 24), 0xFFFFFFu);
    EXPECT_EQ(At(c, -12, 26), 0x00A000u);
    EXPECT_GT(vkl::test::CountDifferent(c.image, Area(c, -31.5, 29, -25, 23)), 10);
    // The group itself stays where it was.
    EXPECT_TRUE(SamePos(group.members.front()->GetStartPoint(), block.GetStartPoint()));
}

TEST(CTuli, GuideModeDrawsTheBareBox)
{
    EntityTestContext c(400, 300);
    CTuli legend(CVklPos(-40, 30), CVklPos(10, -30));
    const auto entry = Entry("甲", QColor(255, 0, 0), 0);
    legend.SetEntries({entry.get()});
    c.dm.mode = DrawModeGuide;
    legend.Draw(c.dm);
    c.Finish();
    // This area covers the place where the entry's cell starts, so a drawn picture or name would
    // show up. The next one is a strip of 1 to either side of the left edge at x = -40.
    EXPECT_TRUE(vkl::test::IsBlank(c.image, Area(c, -39, 29, 9, -29)));
    EXPECT_FALSE(vkl::test::IsBlank(c.image, Area(c, -41, 31, -39, -29)));
}

TEST(CTuli, StaysAxisParallel)
{
    EntityTestContext c;
    CTuli legend(CVklPos(-20, 10), CVklPos(20, -10));
    legend.Rotate(CVklPos(0, 0), 0.7);
    EXPECT_TRUE(SamePos(legend.topLeft, CVklPos(-20, 10)));
    EXPECT_TRUE(SamePos(legend.bottomRight, CVklPos(20, -10)));
    // No rotation grip: a drag from where a box has one moves the legend.
    const CVklPos where = legend.GetRotateGripPoint(c.dm);
    CVklPos grip;
    EXPECT_EQ(legend.GetGripAt(c.dm, where, grip, vkl::kReferencePickTolerancePx), GripNone);
    EXPECT_EQ(legend.GetGripAt(c.dm, CVklPos(20, -10), grip, vkl::kReferencePickTolerancePx), GripShape);
    // With no grip under the start point, MoveGrip shifts the whole box by the drag (5, 1): left
    // -20 becomes -15, top 10 becomes 11, right 20 becomes 25.
    legend.MoveOrStretch(c.dm, where, where + CVklPos(5, 1), MoveGrip);
    EXPECT_TRUE(SamePos(legend.topLeft, CVklPos(-15, 11)));
    EXPECT_TRUE(SamePos(legend.topRight, CVklPos(25, 11)));
    // Mirroring and scaling act on the box.
    legend.Scale(CVklPos(-15, 11), 2, 1);
    // x is doubled about the fixed corner: -15 + (25 + 15) × 2 = 65; the factor 1 keeps y at 11.
    EXPECT_TRUE(SamePos(legend.topRight, CVklPos(65, 11)));
}

TEST(CTuli, CopiesKeepLayoutFontAndEntries)
{
    CTuli legend(CVklPos(0, 10), CVklPos(30, 0));
    legend.columns = 3;
    legend.nameGap = 2.5;
    legend.font.faceName = QStringLiteral("黑体");
    const auto entry = Entry("甲", QColor(255, 0, 0), 0);
    legend.SetEntries({entry.get()});
    const auto clone = legend.Clone();
    const auto& copy = dynamic_cast<const CTuli&>(*clone);
    EXPECT_EQ(copy.GetType(), 19);
    EXPECT_EQ(copy.columns, 3);
    EXPECT_EQ(copy.nameGap, 2.5);
    EXPECT_EQ(copy.font.faceName, QStringLiteral("黑体"));
    EXPECT_EQ(copy.GetEntries(), legend.GetEntries());
    // Only the box and the style count for equality.
    CTuli other(CVklPos(0, 10), CVklPos(30, 0));
    // The two differ in columns (2 and 3), name gap, font face and entries and still compare
    // equal.
    EXPECT_TRUE(other.IsEqual(legend));
    other.SetPenColor(0xFF);
    EXPECT_FALSE(other.IsEqual(legend));
}

class LegendRecord : public vkl::test::RecordReadTest {};

// The box (0, 10)-(50, 0) in its default style and the layout values.
RecordBytes& LegendStart(RecordBytes& r, std::int32_t marker, std::int32_t columns)
{
    // The marker picks the layout of the font at the end: -2 for a font record, -1 for the older
    // colour, name and size. The font is therefore left to the caller.
    r.Int(marker).Int(-1).DefaultStyle(19, QStringLiteral("图例"));
    // The corners follow in the order top left, bottom right, bottom left, top right.
    r.Double(0).Double(10).Double(50).Double(0).Double(0).Double(0).Double(50).Double(10);
    // After the columns come picture width, picture height, row spacing and name gap. The four
    // values differ, so fields read in the wrong order would show.
    return r.Int(columns).Double(6).Double(5).Double(3).Double(2);
}

TEST_F(LegendRecord, TheRecordIsWrittenAndReadBackByteForByte)
{
    CTuli legend(CVklPos(0, 10), CVklPos(50, 0));
    legend.columns = 3;
    legend.pictureWidth = 6;
    legend.pictureHeight = 5;
    legend.rowSpacing = 3;
    legend.nameGap = 2;
    legend.font = TFontRec(QStringLiteral("黑体"), 12, 0x0000FF);
    legend.font.charset = 134; // what every read font carries
    // The expected font bytes come from WriteFontRec itself, so the comparison settles where the
    // font stands in the record, not how it is encoded. The font needs its final values, charset
    // included, before this line.
    const QByteArray font = WriteThroughStream(TempPath(QStringLiteral("font.bin")),
                                               [&](vkl::FileStream* s) { WriteFontRec(legend.font, s); });
    RecordBytes expected;
    LegendStart(expected, -2, 3).Raw(font);
    const QByteArray bytes =
        WriteThroughStream(TempPath(QStringLiteral("legend.bin")), [&](vkl::FileStream* s) { legend.SaveToStream(s); });
    EXPECT_EQ(bytes.toHex(' '), expected.Bytes().toHex(' '));
    CTuli back;
    ASSERT_TRUE(ReadAll(bytes, [&](vkl::FileStream* s) { back.LoadFromStream(s); }));
    EXPECT_EQ(back.columns, 3);
    EXPECT_EQ(back.pictureWidth, 6.0);
    EXPECT_EQ(back.pictureHeight, 5.0);
    EXPECT_EQ(back.rowSpacing, 3.0);
    EXPECT_EQ(back.nameGap, 2.0);
    EXPECT_EQ(back.font.faceName, QStringLiteral("黑体"));
    EXPECT_EQ(back.font.pointSize, 12.0f);
    EXPECT_EQ(back.font.color, 0x0000FF);
    // Saving what was read must give the same bytes again, which also covers the style and the
    // corners that the checks above don't look at.
    EXPECT_EQ(
        WriteThroughStream(TempPath(QStringLiteral("again.bin")), [&](vkl::FileStream* s) { back.SaveToStream(s); }),
        bytes);
}

TEST_F(LegendRecord, TheOlderRecordConvertsTheOldFont)
{
    RecordBytes record;
    // The older font is three values: the colour, the face name as narrow text and a whole-number
    // size, which becomes the point size 14.0.
    LegendStart(record, -1, 2).Int(0x00FF00).NarrowString(WStrToStr(QStringLiteral("楷体"))).Int(14);
    CTuli legend;
    ASSERT_TRUE(ReadAll(record, [&](vkl::FileStream* s) { legend.LoadFromStream(s); }));
    EXPECT_EQ(legend.columns, 2);
    EXPECT_EQ(legend.pictureWidth, 6.0);
    EXPECT_EQ(legend.nameGap, 2.0);
    EXPECT_EQ(legend.font.faceName, QStringLiteral("楷体"));
    EXPECT_EQ(legend.font.pointSize, 14.0f);
    EXPECT_EQ(legend.font.color, 0x00FF00);
    EXPECT_TRUE(SamePos(legend.bottomRight, CVklPos(50, 0)));
}

TEST_F(LegendRecord, NoColumnsFromAFileBecomeOne)
{
    // A count of 0 would make the cell width a division by zero and -4 would make it negative, so
    // loading turns both into 1. The single cell is then 50 - 2 = 48 wide.
    for (const std::int32_t columns : {0, -4}) {
        RecordBytes record;
        LegendStart(record, -1, columns).Int(0).NarrowString("SimSun").Int(9);
        CTuli legend;
        ASSERT_TRUE(ReadAll(record, [&](vkl::FileStream* s) { legend.LoadFromStream(s); }));
        EXPECT_EQ(legend.columns, 1);
        EXPECT_DOUBLE_EQ(legend.CellWidth(), 48.0);
    }
}

} // namespace
