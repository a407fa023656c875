// The seven tool cursors: loaded into the screen cursor table with their hot
// spots, and what an index without a cursor gives.
#include "app/AppCursors.h"
#include "foundation/base/ScreenCursors.h"
#include "support/TempDir.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using vkl::test::WriteFileBytes;

TEST(ToolCursors, AllSevenLoadInIndexOrderWithHotSpotsInside)
{
    // Loading fills the table that the checks below read, so a wrong count ends the test here.
    ASSERT_EQ(vkl::LoadToolCursors(), 7);
    const struct {
        int index;
        const char* name;
        QPoint hotSpot;
    } cursors[] = {
        {1, "Rotate", {16, 16}}, {2, "addpoint", {1, 1}}, {3, "movepoint", {16, 16}}, {4, "delpoint", {1, 1}},
        {5, "LINKCUR", {1, 1}},  {6, "FILLET", {1, 1}},   {7, "Text", {16, 16}},
    };
    for (const auto& c : cursors) {
        EXPECT_EQ(vkl::CursorResourceName(c.index), QString::fromLatin1(c.name));
        ASSERT_TRUE(vkl::HasScreenCursor(c.index)) << c.name;
        const QImage picture = vkl::ScreenCursorPicture(c.index);
        EXPECT_EQ(picture.size(), QSize(32, 32)) << c.name;
        EXPECT_EQ(vkl::ScreenCursorHotSpot(c.index), c.hotSpot) << c.name;
        const QCursor cursor = vkl::ScreenCursor(c.index);
        // An index without a picture would give the arrow shape, so the bitmap shape proves that
        // the loaded picture is used.
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << c.name;
        EXPECT_EQ(cursor.hotSpot(), c.hotSpot) << c.name;
        // The hot spot lies on the drawn shape or its rim, not in the void.
        EXPECT_GT(qAlpha(picture.pixel(c.hotSpot)), 0) << c.name;
    }
    // Valid indexes run from 1 to 7; the neighbours 0 and 8 give an empty name.
    EXPECT_TRUE(vkl::CursorResourceName(0).isEmpty());
    EXPECT_TRUE(vkl::CursorResourceName(8).isEmpty());
}

TEST(ToolCursors, IndexWithoutPictureGivesTheArrow)
{
    EXPECT_FALSE(vkl::HasScreenCursor(9));
    EXPECT_EQ(vkl::ScreenCursor(9).shape(), Qt::ArrowCursor);
    // A null image takes the cursor away again, whether or not index 3 was loaded before. The
    // table outlives the test, so the index stays empty until it is set anew.
    vkl::SetScreenCursor(3, QImage(), QPoint());
    EXPECT_EQ(vkl::ScreenCursor(3).shape(), Qt::ArrowCursor);
}

class CursorFileTest : public vkl::test::TempDirTest {};

TEST_F(CursorFileTest, HotSpotComesFromThePictureOrItsCentre)
{
    QImage picture(24, 20, QImage::Format_ARGB32);
    picture.fill(Qt::black);
    // The hot spot travels as text inside the PNG, and each coordinate is judged alone: 3 lies
    // within the width of 24 and is kept, while 99 exceeds the height of 20 and becomes 20 / 2 =
    // 10.
    picture.setText(QStringLiteral("HotSpotX"), QStringLiteral("3"));
    picture.setText(QStringLiteral("HotSpotY"), QStringLiteral("99"));
    ASSERT_TRUE(picture.save(TempPath(QStringLiteral("c.png"))));
    QImage read;
    QPoint hotSpot;
    ASSERT_TRUE(vkl::ReadCursorPicture(TempPath(QStringLiteral("c.png")), read, hotSpot));
    // A coordinate outside the picture falls back to its middle.
    EXPECT_EQ(hotSpot, QPoint(3, 10));

    ASSERT_TRUE(WriteFileBytes(TempPath(QStringLiteral("bad.png")), "no picture"));
    EXPECT_FALSE(vkl::ReadCursorPicture(TempPath(QStringLiteral("bad.png")), read, hotSpot));
    // This is a valid PNG only 8 pixels high, so its width of 1024 is what gets it refused; the
    // exact limit is not pinned down here.
    QImage huge(1024, 8, QImage::Format_ARGB32);
    huge.fill(Qt::black);
    ASSERT_TRUE(huge.save(TempPath(QStringLiteral("huge.png"))));
    EXPECT_FALSE(vkl::ReadCursorPicture(TempPath(QStringLiteral("huge.png")), read, hotSpot));
}

} // namespace
