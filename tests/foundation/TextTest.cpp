// Text operations of the drawing layer: the rotation about a corner, stacked
// lines placed by their vertical code, a wrapped text in a box, and Chinese
// text in the substituted face.
#include "foundation/draw/ZCanvas.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/text/GdipText.h"
#include "foundation/text/TFontRec.h"

#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using vkl::test::IsBlank;
using vkl::test::kMmPerPx;
using vkl::test::Mm;
using vkl::test::Paint;

// Bounding box of everything drawn.
QRect InkBox(const QImage& image)
{
    // A default QRect is null, and uniting with it yields the other rectangle, so the first dark
    // pixel starts the box. A blank image gives back the null box. The limit of 160 leaves light
    // antialiased edge pixels out, so the box can be slightly tighter than the glyph outlines.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                box |= QRect(x, y, 1, 1);
    return box;
}

TFontRec Font(float points)
{
    // The other fields keep the defaults of TFontRec, so the tests differ in point size alone.
    TFontRec font;
    font.pointSize = points;
    return font;
}

TEST(TextBlock, FirstRowByVerticalCode)
{
    // The block is 3 rows of 16 plus 2 gaps of 4, which is 56. The arguments 100 and 200 are the
    // two edges, not a top and a height: code 1 gives 100 + (200 - 56) / 2 = 122.
    int top = 0;
    ASSERT_TRUE(vkl::TextBlockTop(1, 100, 200, 3, 16, 4, top));
    EXPECT_EQ(top, 122); // block 56: rows at 122, 142 and 162
    ASSERT_TRUE(vkl::TextBlockTop(0, 100, 200, 3, 16, 4, top));
    EXPECT_EQ(top, 100);
    // Code 2 puts the block against the lower edge: 200 - 56 = 144.
    ASSERT_TRUE(vkl::TextBlockTop(2, 100, 200, 3, 16, 4, top));
    EXPECT_EQ(top, 144);
    // A vertical code outside 0 to 2 is refused through the return value.
    EXPECT_FALSE(vkl::TextBlockTop(3, 100, 200, 3, 16, 4, top));
}

TEST(SetRotationAbout, TinyAnglesSetNoTransformAndOthersTurnAboutThePoint)
{
    QImage image = vkl::test::MakeImage(50, 50);
    ZCanvas canvas(&image);
    // The return value is compared with this: SetRotationAbout hands back the transform that was
    // in force before the call, so a caller can restore it.
    const QTransform before = canvas.Painter()->worldTransform();
    EXPECT_EQ(SetRotationAbout(&canvas, 1e-10, 10, 10), before);
    EXPECT_TRUE(canvas.Painter()->worldTransform().isIdentity());
    // The point (15, 20) lies 5 to the right of the pivot (10, 20). A quarter turn takes the
    // offset (5, 0) to (0, 5), giving (10, 25), while the pivot maps to itself.
    SetRotationAbout(&canvas, Pi / 2, 10, 20);
    const QPointF turned = canvas.Painter()->worldTransform().map(QPointF(15, 20));
    EXPECT_NEAR(turned.x(), 10, 1e-9); // clockwise on the y-down device
    EXPECT_NEAR(turned.y(), 25, 1e-9);
    EXPECT_NEAR(canvas.Painter()->worldTransform().map(QPointF(10, 20)).x(), 10, 1e-9);
    // Without a canvas there is no earlier transform to return, so the identity comes back.
    EXPECT_TRUE(SetRotationAbout(nullptr, 1.0, 0, 0).isIdentity());
}

TEST(DrawRotatedTextAt, PutsTheTopLeftAtThePointAndTurnsUpwards)
{
    const QString text = QStringLiteral("施工平面图");
    // Positions go in through Mm() and the ink is read back in pixels, so Mm(100) corresponds to
    // pixel 100 in the checks below.
    const QImage flat = Paint(200, 200, [&](ZCanvas* c) { DrawRotatedTextAt(c, Font(12), Mm(100), Mm(100), 0, text); });
    const QRect flatBox = InkBox(flat);
    EXPECT_GE(flatBox.left(), 100);
    EXPECT_GE(flatBox.top(), 100);
    EXPECT_GT(flatBox.width(), 3 * flatBox.height()); // a row of five characters

    // A positive angle turns the text upwards here, the opposite sense to SetRotationAbout, where
    // Pi / 2 moves a point on the right downwards.
    const QImage up =
        Paint(200, 200, [&](ZCanvas* c) { DrawRotatedTextAt(c, Font(12), Mm(100), Mm(100), Pi / 2, text); });
    const QRect upBox = InkBox(up);
    EXPECT_LE(upBox.bottom(), 101); // runs up from the point
    EXPECT_GE(upBox.left(), 99);    // the glyph bottoms face right: the body lies right of the point
    EXPECT_GT(upBox.height(), 3 * upBox.width());
    // Turning must not change the length of the row, so the height now equals the earlier width,
    // up to a few pixels of rasterising.
    EXPECT_NEAR(upBox.height(), flatBox.width(), 3);
}

TEST(DrawRotatedText, WrapsInTheBoxAndAlignsTheBlock)
{
    const QString text = QStringLiteral("施工现场平面布置图说明");
    // A box four characters wide (16 px per character at 12 pt): three rows.
    const QImage wrapped = Paint(300, 200, [&](ZCanvas* c) {
        // After the angle come the horizontal code, the vertical code, the single-line flag and
        // the clip flag. The 11 characters break into 4 + 4 + 3 because 66 px holds four of 16 px.
        DrawRotatedText(c, Font(12), Mm(20), Mm(20), Mm(66), Mm(150), 0, 0, 0, false, false, text);
    });
    const QRect box = InkBox(wrapped);
    EXPECT_LE(box.right(), 20 + 66);
    // Three rows take about 48 px and two only about 32, so 40 tells them apart.
    EXPECT_GT(box.height(), 40);
    const QImage single = Paint(300, 200, [&](ZCanvas* c) {
        DrawRotatedText(c, Font(12), Mm(20), Mm(20), Mm(66), Mm(150), 0, 0, 0, true, false, text);
    });
    // Without wrapping, 11 characters of 16 px run from 20 to about 196, far past the box edge at
    // 86.
    EXPECT_GT(InkBox(single).right(), 20 + 150);
    const QImage clipped = Paint(300, 200, [&](ZCanvas* c) {
        DrawRotatedText(c, Font(12), Mm(20), Mm(20), Mm(66), Mm(150), 0, 0, 0, true, true, text);
    });
    // The text and box are the same as in the unclipped case; only the last flag differs, and it
    // must cut the row at the box edge.
    EXPECT_LE(InkBox(clipped).right(), 20 + 66);
    // Centred both ways in a wide box.
    const QImage centred = Paint(300, 200, [&](ZCanvas* c) {
        DrawRotatedText(c, Font(12), Mm(0), Mm(0), Mm(300), Mm(200), 0, 1, 1, true, false, QStringLiteral("图例"));
    });
    const QRect mid = InkBox(centred);
    // The middle of the 300 by 200 box is (150, 100). The vertical tolerance is wider because the
    // ink need not sit exactly in the middle of its line.
    EXPECT_NEAR(mid.center().x(), 150, 3);
    EXPECT_NEAR(mid.center().y(), 100, 4);
}

TEST(DrawTextLinesInRect, StacksLinesAndDrawsNothingForBadCodesOrNoLines)
{
    const std::vector<QString> lines{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")};
    const QImage image = Paint(200, 300, [&](ZCanvas* c) {
        DrawTextLinesInRect(c, Font(12), Mm(10), Mm(100), Mm(100), Mm(100), 0, 0, 1, false, 3.0, lines);
    });
    const QRect box = InkBox(image);
    // Line height 16 at 12 pt, spacing 3 pt = 4 px: block 56, centred at 150.
    EXPECT_NEAR(box.center().y(), 150, 4);
    // One row is only 16 px high, so more than 30 shows that the lines are stacked and not drawn
    // over each other.
    EXPECT_GT(box.height(), 30);
    // Both calls draw into one image, so ink from either would show. Code 3 is the one
    // TextBlockTop refuses above; the second call has a valid code but no lines.
    const QImage bad = Paint(200, 300, [&](ZCanvas* c) {
        DrawTextLinesInRect(c, Font(12), Mm(10), Mm(100), Mm(100), Mm(100), 0, 0, 3, false, 3.0, lines);
        DrawTextLinesInRect(c, Font(12), Mm(10), Mm(100), Mm(100), Mm(100), 0, 0, 0, false, 3.0, {});
    });
    EXPECT_TRUE(IsBlank(bad, bad.rect()));
}

TEST(DrawTextLinesInRect, RightAlignedLinesEndAtTheRightEdge)
{
    const QImage image = Paint(300, 100, [&](ZCanvas* c) {
        // Horizontal code 2 sets each line against the right edge, at 10 + 200 = 210.
        DrawTextLinesInRect(c, Font(12), Mm(10), Mm(10), Mm(200), Mm(80), 0, 2, 0, false, 0.0,
                            {QStringLiteral("图"), QStringLiteral("施工图")});
    });
    const QRect box = InkBox(image);
    EXPECT_LE(box.right(), 210);
    EXPECT_GE(box.right(), 200);
    // The longer line is three characters, about 48 px, so it starts near 162. Ink left of 150
    // would mean a line was not moved to the right.
    EXPECT_GE(box.left(), 150);
}

TEST(TextOperations, LeaveTheCanvasPainterAsTheyFoundIt)
{
    QImage image = vkl::test::MakeImage(100, 100);
    ZCanvas canvas(&image);
    QPainter* painter = canvas.Painter();
    // Font and pen are copied before drawing, so the later comparisons do not depend on the
    // painter's current state.
    const QFont font = painter->font();
    const QPen pen = painter->pen();
    // The size, the angle of 0.5 and the clip flag make the call use font, transform and clipping,
    // each of which must be put back afterwards.
    DrawRotatedText(&canvas, Font(20), 1, 1, 20, 20, 0.5, 0, 0, false, true, QStringLiteral("字"));
    DrawRotatedTextAt(&canvas, Font(20), 1, 1, 0.5, QStringLiteral("字"));
    EXPECT_TRUE(painter->worldTransform().isIdentity());
    EXPECT_EQ(painter->font(), font);
    EXPECT_EQ(painter->pen(), pen);
    EXPECT_FALSE(painter->hasClipping());
}

} // namespace

namespace {

TEST(TextOperations, HugeBoxesSpacingsAndLongTextsStayBounded)
{
    // What is drawn does not matter here; the calls have to return. Converting a double outside
    // the range of int is undefined in C++, so such values must be limited before they become
    // pixel counts.
    const QImage image = Paint(60, 60, [](ZCanvas* c) {
        DrawRotatedText(c, Font(9), -1e300, 0, 1e300, 1e300, 0, 1, 1, false, true, QStringLiteral("字字"));
        DrawTextLinesInRect(c, Font(9), 0, 0, 1e300, 1e300, 0, 1, 1, false, 1e300,
                            {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        DrawTextLinesInRect(c, Font(9), 0, 0, 10, 10, 0, 2, 2, true, -1e300, {QStringLiteral("a")});
        // Every ordered comparison with NaN is false, so a range check written as a rejection of
        // too small or too large values lets it through.
        DrawRotatedTextAt(c, Font(9), std::numeric_limits<double>::quiet_NaN(), 1e300, 1e300, QStringLiteral("a"));
        // A long paragraph wrapped into a narrow box.
        DrawRotatedText(c, Font(9), 0, 0, 10, 10, 0, 0, 0, false, true, QString(20000, QChar(u'字')));
    });
    EXPECT_EQ(image.size(), QSize(60, 60));
}

} // namespace
