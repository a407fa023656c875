// Line layout of the text operations: wrapping, alignment, vertical placement
// and clipping, probed on an image.
#include "foundation/text/GdiTextLayout.h"

#include "support/TestCanvas.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

using vkl::GdiTextLines;

QFont TestFont(int pixels)
{
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(pixels);
    return font;
}

TEST(GdiTextLines, SingleLineKeepsTheWholeTextAndShowsBreaksAsSpaces)
{
    QImage image = vkl::test::MakeImage(10, 10);
    const QFontMetrics metrics(TestFont(16), &image);
    const auto lines = GdiTextLines(QStringLiteral("ab\r\ncd"), metrics, 5, true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], QStringLiteral("ab  cd"));
}

TEST(GdiTextLines, WrapsAtSpacesAndLineBreaksAndKeepsLongWordsWhole)
{
    QImage image = vkl::test::MakeImage(10, 10);
    const QFontMetrics metrics(TestFont(16), &image);
    const int wordWidth = metrics.horizontalAdvance(QStringLiteral("alpha beta"));
    const auto lines = GdiTextLines(QStringLiteral("alpha beta gamma\nextraordinarily"), metrics, wordWidth, false);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], QStringLiteral("alpha beta"));
    EXPECT_EQ(lines[1], QStringLiteral("gamma"));
    EXPECT_EQ(lines[2], QStringLiteral("extraordinarily"));
    EXPECT_EQ(GdiTextLines(QStringLiteral("a\r\n\r\nb"), metrics, 1000, false).size(), 3u);
}

TEST(GdiTextLines, BreaksBetweenChineseCharacters)
{
    QImage image = vkl::test::MakeImage(10, 10);
    const QFontMetrics metrics(TestFont(16), &image);
    const QString text = QStringLiteral("施工现场平面布置图");
    const int fourChars = metrics.horizontalAdvance(text.left(4));
    const auto lines = GdiTextLines(text, metrics, fourChars, false);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], text.left(4));
    EXPECT_EQ(lines[2], text.mid(8));
}

struct PlacementCase {
    int hAlign;
    int vAlign;
    QRect expectInk;  // where the ink must lie
    QRect expectNone; // where none may be
};

TEST(DrawGdiText, PlacesTheBlockByItsAlignment)
{
    const QRect box(20, 20, 200, 120);
    const PlacementCase cases[] = {
        {0, 0, QRect(20, 20, 60, 30), QRect(20, 100, 200, 40)},
        {2, 2, QRect(160, 110, 60, 30), QRect(20, 20, 200, 60)},
        {1, 1, QRect(80, 60, 80, 40), QRect(20, 20, 200, 30)},
    };
    for (const auto& c : cases) {
        QImage image = vkl::test::MakeImage(240, 160);
        QPainter painter(&image);
        painter.setFont(TestFont(24));
        painter.setPen(Qt::black);
        const vkl::GdiTextFormat format{c.hAlign, c.vAlign, true, false};
        const int height = vkl::DrawGdiText(painter, QStringLiteral("图例"), box, format);
        painter.end();
        EXPECT_EQ(height, QFontMetrics(TestFont(24), &image).height());
        EXPECT_GT(vkl::test::CountDifferent(image, c.expectInk), 20) << c.hAlign << c.vAlign;
        EXPECT_TRUE(vkl::test::IsBlank(image, c.expectNone)) << c.hAlign << c.vAlign;
    }
}

TEST(DrawGdiText, ClipsOnlyWhenAsked)
{
    for (bool clip : {false, true}) {
        QImage image = vkl::test::MakeImage(200, 60);
        QPainter painter(&image);
        painter.setFont(TestFont(24));
        painter.setPen(Qt::black);
        vkl::DrawGdiText(painter, QStringLiteral("施工现场平面布置图"), QRect(10, 10, 40, 40), {0, 0, true, clip});
        painter.end();
        EXPECT_EQ(vkl::test::IsBlank(image, QRect(60, 0, 140, 60)), clip);
    }
}

TEST(DrawGdiText, ManyLinesOfAHugeFontDoNotOverflow)
{
    QImage image = vkl::test::MakeImage(40, 40);
    QPainter painter(&image);
    QFont font = TestFont(24);
    font.setPixelSize(30000);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // 100000 lines of 30000 pixels reach far beyond the int range; only the
    // last holds text, and it lies far below the image.
    const QString text = QString(100000, QLatin1Char('\n')) + QStringLiteral("x");
    const int64_t block = 100001LL * QFontMetrics(font, &image).height();
    const auto expected =
        static_cast<int>(std::clamp<int64_t>(block, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    ASSERT_NE(block, expected);
    for (int vAlign : {0, 1, 2}) {
        const int height = vkl::DrawGdiText(painter, text, QRect(0, 0, 40, 40), {0, vAlign, false, false});
        EXPECT_EQ(height, expected) << vAlign;
    }
    painter.end();
    EXPECT_TRUE(vkl::test::IsBlank(image, image.rect()));
}

QImage DrawnAt(int escapement, int pixels = 20)
{
    QImage image = vkl::test::MakeImage(120, 120);
    QPainter painter(&image);
    painter.setFont(TestFont(pixels));
    painter.setPen(Qt::black);
    vkl::DrawGdiTextAt(painter, 60, 60, QStringLiteral("文字A"), escapement);
    return image;
}

// An escapement read from a damaged record may be the smallest int (a font
// angle of -8e298 saturates there): the turn is taken in whole turns'
// remainder, without negating it, and equals that remainder's turn.
TEST(DrawGdiTextAt, TheSmallestEscapementTurnsByItsRemainder)
{
    const int smallest = std::numeric_limits<int>::min();
    EXPECT_EQ(DrawnAt(smallest), DrawnAt(smallest % 3600));
    EXPECT_EQ(DrawnAt(3600 + 450), DrawnAt(450));
    EXPECT_GT(vkl::test::CountDifferent(DrawnAt(smallest), QRect(0, 0, 120, 120)), 20);
}

// Glyphs larger than a screen never reach the font engine's rasteriser (a
// table cell of 32767 pixels once made it take gigabytes): they are filled
// from outlines, in the same place as the rasteriser would put them.
// Ordinary sizes are drawn by the font engine as before.
TEST(DrawBoundedText, HugeGlyphsAreFilledFromOutlines)
{
    // The image shows the middle of the character 田, where its strokes cross.
    const auto draw = [](int pixels, bool bounded) {
        QFont outline = TestFont(256);
        QPainterPath path;
        path.addText(QPointF(0, 0), outline, QStringLiteral("田"));
        const QPointF middle = path.boundingRect().center() * (pixels / 256.0);
        QImage image = vkl::test::MakeImage(200, 200);
        QPainter painter(&image);
        painter.setFont(TestFont(pixels));
        painter.setPen(Qt::black);
        painter.translate(QPointF(100, 100) - middle);
        if (bounded)
            vkl::DrawBoundedText(painter, QPointF(0, 0), QStringLiteral("田"));
        else
            painter.drawText(QPointF(0, 0), QStringLiteral("田"));
        return image;
    };
    EXPECT_EQ(draw(40, true), draw(40, false));
    // 32767 pixels: the crossing strokes cover the middle of the image.
    const QImage huge = draw(32767, true);
    EXPECT_NE(vkl::test::PixelRgb(huge, 100, 100), 0xFFFFFFu);
    // 5000 pixels: the outlines fill what the rasteriser fills, but for a
    // band of a pixel or two along the edges (the outlines are taken at a
    // smaller size, where the font's hinting places them a little apart):
    // under 5 % of the image.
    const QImage outlined = draw(5000, true);
    const QImage rasterised = draw(5000, false);
    EXPECT_NE(vkl::test::PixelRgb(outlined, 100, 100), 0xFFFFFFu);
    int differ = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            differ += (outlined.pixel(x, y) != rasterised.pixel(x, y)) ? 1 : 0;
    EXPECT_LT(differ, 2000);
}

} // namespace
