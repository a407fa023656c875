// Fonts from font records, text measured in millimetres, and the line layout
// of DrawTextInRect, checked on image canvases of known resolution with the
// substituted CJK face.
#include "foundation/text/GdiText.h"
#include "foundation/draw/GdiHelpers.h"
#include "foundation/draw/ZCanvas.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/text/TFontRec.h"
#include "support/TestCanvas.h"
#include "support/TestPrompts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using vkl::test::CountDifferent;
using vkl::test::IsBlank;

// The other fields keep whatever a default TFontRec holds, so a test that needs a style, angle or
// colour sets it on its own copy.
TFontRec Font(float points)
{
    TFontRec font;
    font.pointSize = points;
    return font;
}

TEST(GdiText, MulDivRoundsHalfAwayFromZero)
{
    // This and the next line are the exact divisions behind the font height test: 10.5 points is
    // 105 tenths, and 105 * 96 / 720 = 14.
    EXPECT_EQ(vkl::MulDiv(105, 96, 720), 14);
    EXPECT_EQ(vkl::MulDiv(90, 600, 720), 75);
    // Exactly one half moves away from zero on both sides: 0.5 gives 1 and -0.5 gives -1, while
    // 1/3 falls to 0.
    EXPECT_EQ(vkl::MulDiv(1, 1, 2), 1);
    EXPECT_EQ(vkl::MulDiv(-1, 1, 2), -1);
    EXPECT_EQ(vkl::MulDiv(1, 1, 3), 0);
    // The sign of the divisor counts too: 7 / -2 is -3.5, which becomes -4.
    EXPECT_EQ(vkl::MulDiv(7, 1, -2), -4);
    // A zero divisor and a result too large for an int both answer -1. That is also an ordinary
    // result, as for -1/2 above, so a caller cannot tell failure from the value alone.
    EXPECT_EQ(vkl::MulDiv(5, 1, 0), -1);
    EXPECT_EQ(vkl::MulDiv(2000000000, 2, 1), -1); // does not fit
}

TEST(GdiText, FontHeightFollowsTheVerticalResolution)
{
    QImage screen = vkl::test::MakeImage(4, 4, 96, 96);
    QImage printer = vkl::test::MakeImage(4, 4, 600, 600);
    // The two resolutions differ so that a mix-up of axes shows: 90 * 300 / 720 is 37.5, rounded
    // to 38, where the horizontal 600 would give 75.
    QImage wide = vkl::test::MakeImage(4, 4, 600, 300);
    ZCanvas screenCanvas(&screen), printerCanvas(&printer), wideCanvas(&wide);
    // The height is negative, the GDI way of asking for a character height rather than a cell
    // height.
    EXPECT_EQ(vkl::FontHeightFromRecord(&screenCanvas, Font(10.5f)), -14);
    EXPECT_EQ(vkl::FontHeightFromRecord(&printerCanvas, Font(9.0f)), -75);
    EXPECT_EQ(vkl::FontHeightFromRecord(&wideCanvas, Font(9.0f)), -vkl::MulDiv(90, 300, 720));
    // 10.3 has no exact float, so the size has to reach whole tenths before scaling: 103 * 96 /
    // 720 is 13.73, rounded to 14.
    EXPECT_EQ(vkl::FontHeightFromRecord(&screenCanvas, Font(10.3f)), -vkl::MulDiv(103, 96, 720));
    // QFont accepts only positive pixel sizes, so the font carries the height without its sign.
    EXPECT_EQ(vkl::FontFromRecord(&screenCanvas, Font(10.5f)).pixelSize(), 14);
    EXPECT_EQ(vkl::FontFromRecord(&printerCanvas, Font(9.0f)).pixelSize(), 75);
}

TEST(GdiText, FontTakesTheRecordStyle)
{
    QImage image = vkl::test::MakeImage(4, 4);
    ZCanvas canvas(&image);
    TFontRec record = Font(12.0f);
    record.faceName = QStringLiteral("黑体");
    record.bold = 1;
    record.italic = 1;
    record.underline = 2; // only 1 counts as set
    record.strikeOut = 1;
    record.quality = 3;
    const QFont font = vkl::FontFromRecord(&canvas, record);
    EXPECT_EQ(font.family(), QStringLiteral("黑体"));
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic());
    EXPECT_FALSE(font.underline());
    EXPECT_TRUE(font.strikeOut());
    // The style strategy is a set of flags; masking it leaves the test indifferent to other bits
    // that may be set.
    EXPECT_EQ(font.styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
    // 120 tenths * 96 / 720 = 16, which also shows that MakeImage without a resolution gives 96
    // dpi.
    EXPECT_EQ(font.pixelSize(), 16);

    // A face name is cut to 31 characters, the room a GDI LOGFONT has beside its terminator.
    record.faceName = QString(40, QLatin1Char('A'));
    EXPECT_EQ(vkl::FontFromRecord(&canvas, record).family().size(), 31);
}

TEST(GdiText, EscapementInTenthsOfADegree)
{
    TFontRec record;
    // The record holds radians: a quarter turn is 90 degrees, hence 900, and a negative angle
    // keeps its sign.
    record.angle = Pi / 2;
    EXPECT_EQ(vkl::FontEscapement(record), 900);
    record.angle = -Pi / 4;
    EXPECT_EQ(vkl::FontEscapement(record), -450);
    record.angle = 0;
    EXPECT_EQ(vkl::FontEscapement(record), 0);
}

TEST(GdiText, CreateFontFromRecordSelectsAndReturnsThePrevious)
{
    QImage image = vkl::test::MakeImage(4, 4);
    ZCanvas canvas(&image);
    QFont before(QStringLiteral("宋体"));
    before.setPixelSize(33);
    canvas.Painter()->setFont(before);
    // The call changes the painter's font and hands back the old one, so the caller must select
    // that again to leave the canvas as it was.
    const QFont previous = CreateFontFromRecord(&canvas, Font(8.0f));
    EXPECT_EQ(previous.pixelSize(), 33);
    // 80 tenths * 96 / 720 is 10.67, rounded to 11 pixels.
    EXPECT_EQ(canvas.Painter()->font().pixelSize(), 11);
    // The line height belongs to the font now selected and is larger than its 11 pixel size,
    // because it spans ascent and descent.
    EXPECT_EQ(TextLineHeight(&canvas), 16);
    canvas.Painter()->setFont(previous);
    EXPECT_EQ(canvas.Painter()->font().pixelSize(), 33);

    ZCanvas empty;
    EXPECT_EQ(TextLineHeight(&empty), 0);
    CreateFontFromRecord(&empty, Font(8.0f)); // nothing to select into
}

TEST(GdiText, TextMeasuresInMillimetresOfTheCanvas)
{
    QImage screen = vkl::test::MakeImage(4, 4, 96, 96);
    QImage printer = vkl::test::MakeImage(4, 4, 600, 600);
    ZCanvas screenCanvas(&screen), printerCanvas(&printer);
    // At 8 points the size rounds to 11 pixels on the screen and 67 on the printer, about 2.91 and
    // 2.84 mm. That rounding keeps the two widths from being equal, so they are compared with a
    // tolerance.
    const TFontRec font = Font(8.0f);
    const QString text = QStringLiteral("施工平面图");

    // The metrics are built for the same image the canvas paints on; metrics for another device
    // could answer in another resolution.
    const QFontMetrics metrics(vkl::FontFromRecord(&screenCanvas, font), &screen);
    EXPECT_NEAR(TextWidthMm(text, &screenCanvas, font), metrics.horizontalAdvance(text) * 25.4 / 96, 1e-9);
    EXPECT_NEAR(TextHeightMm(&screenCanvas, font), 16 * 25.4 / 96, 1e-9);
    // These two take the same inputs in another order and must give the identical double, so no
    // tolerance is allowed.
    EXPECT_EQ(CanvasTextWidthMm(&screenCanvas, font, text), TextWidthMm(text, &screenCanvas, font));
    EXPECT_EQ(CanvasTextHeightMm(&screenCanvas, font), TextHeightMm(&screenCanvas, font));
    // The same text is about as long on paper, in many more pixels.
    EXPECT_NEAR(TextWidthMm(text, &printerCanvas, font), TextWidthMm(text, &screenCanvas, font), 1.0);
    EXPECT_GT(TextWidthMm(text, &screenCanvas, font), 5 * 2.0);
    EXPECT_EQ(TextWidthMm(QString(), &screenCanvas, font), 0.0);
    // Empty text has zero width without being an error, so nothing may have been reported.
    EXPECT_TRUE(vkl::test::Prompts().Records().empty());
}

// Each measurement differs from the plain one in a single respect: weight, size, text or device.
// If what is remembered were looked up without one of these, the plain answer would come back and
// a comparison would fail.
TEST(GdiText, RememberedMeasuresFollowFontDeviceAndText)
{
    QImage screen = vkl::test::MakeImage(4, 4, 96, 96);
    QImage printer = vkl::test::MakeImage(4, 4, 600, 600);
    ZCanvas screenCanvas(&screen), printerCanvas(&printer);
    const QString text = QStringLiteral("Site plan W-12");
    TFontRec bold = Font(10.0f);
    bold.bold = 1;
    // Each measured twice: the second answer comes from what was remembered.
    for (int round = 0; round < 2; ++round) {
        const double plain = TextWidthMm(text, &screenCanvas, Font(10.0f));
        EXPECT_GT(TextWidthMm(text, &screenCanvas, bold), plain) << round;
        // 10 and 20 points round to 13 and 27 pixels, so the ratio is not exactly 2; 1.8 leaves
        // room for that and for rounded advances.
        EXPECT_GT(TextWidthMm(text, &screenCanvas, Font(20.0f)), 1.8 * plain) << round;
        EXPECT_LT(TextWidthMm(QStringLiteral("Site"), &screenCanvas, Font(10.0f)), plain) << round;
        // Millimetres are turned back into pixels, since in millimetres the two devices nearly
        // agree and a mixed-up answer would go unnoticed.
        const double screenPx = plain / 25.4 * 96;
        const double printerPx = TextWidthMm(text, &printerCanvas, Font(10.0f)) / 25.4 * 600;
        EXPECT_NEAR(printerPx / screenPx, 600.0 / 96.0, 0.5) << round;
        EXPECT_GT(TextHeightMm(&screenCanvas, Font(20.0f)), 1.8 * TextHeightMm(&screenCanvas, Font(10.0f))) << round;
    }
}

TEST(GdiText, MeasuringWithoutADeviceReports)
{
    ZCanvas empty;
    EXPECT_EQ(TextWidthMm(QStringLiteral("字"), &empty, Font(10)), 0.0);
    EXPECT_EQ(TextHeightMm(&empty, Font(10)), 0.0);
    // Each failed measurement reports once and returns zero. The count relies on the recorder
    // being emptied between tests.
    EXPECT_EQ(vkl::test::Prompts().Records().size(), 2u);
}

TEST(GdiText, DamagedRecordsStayWithinBounds)
{
    QImage image = vkl::test::MakeImage(40, 40);
    ZCanvas canvas(&image);
    const double nan = std::nan("");
    // Huge, undefined, zero and negative sizes must all end as a pixel size from 1 to 32767. The
    // same value serves as the angle below.
    for (const double size : {1e30, -1e30, nan, 0.0, -10.5}) {
        TFontRec record = Font(static_cast<float>(size));
        record.angle = size;
        const QFont font = vkl::FontFromRecord(&canvas, record);
        EXPECT_GE(font.pixelSize(), 1) << size;
        EXPECT_LE(font.pixelSize(), 32767) << size;
        // The results are ignored: converting NaN or an oversized double to an int is undefined in
        // C++, so what matters is that the calls return normally.
        vkl::FontEscapement(record);
        TextWidthMm(QStringLiteral("字"), &canvas, record);
    }
    TFontRec record = Font(9.0f);
    // With these corners even right minus left does not fit an int, so the layout arithmetic meets
    // its extremes.
    const int big = std::numeric_limits<int>::max();
    const int small = std::numeric_limits<int>::min();
    for (const double gap : {0.0, 1e300, -1e300, nan})
        for (int v = 0; v < 3; ++v)
            DrawTextInRect(&canvas, record, {QStringLiteral("甲乙"), QString(), QStringLiteral("丙")},
                           {small, small, big, big}, gap, v, v, false, true);
}

TEST(GdiText, VeryLongTextWrapsIntoNarrowRows)
{
    QImage image = vkl::test::MakeImage(4, 4);
    ZCanvas canvas(&image);
    const QFontMetrics metrics(vkl::FontFromRecord(&canvas, Font(9.0f)), &image);
    // A word without spaces offers no place to wrap, so it has to be broken between letters.
    const QString word = QString(3000, QLatin1Char('x'));
    const QString cjk = QString(3000, QChar(0x5B57));
    // The rectangle is only 10 pixels high, yet no row is dropped for falling below it; height
    // does not limit the layout.
    const auto wordRows = vkl::LayoutTextInRect(metrics, {word}, {0, 0, 30, 10}, 0, 0, 0, false);
    const auto cjkRows = vkl::LayoutTextInRect(metrics, {cjk}, {0, 0, 30, 10}, 0, 0, 0, false);
    qsizetype wordChars = 0, cjkChars = 0;
    for (const auto& row : wordRows)
        wordChars += row.text.size();
    for (const auto& row : cjkRows)
        cjkChars += row.text.size();
    // Adding up the row lengths shows that wrapping neither loses nor repeats a character.
    EXPECT_EQ(wordChars, 3000);
    EXPECT_EQ(cjkChars, 3000);
    // 9 points is 12 pixels at 96 dpi, so 30 pixels hold two characters and the text needs about
    // 1500 rows.
    EXPECT_GT(cjkRows.size(), 1000u); // two characters a row
}

class TextInRect : public ::testing::Test {
protected:
    // The image must stay declared before the canvas: members are destroyed in reverse order, and
    // a painter has to end before its image goes.
    QImage image = vkl::test::MakeImage(300, 260);
    ZCanvas canvas{&image};
    TFontRec font = Font(8.0f); // a 16 pixel line at 96 dpi

    // Built anew on each call from the current font, so a test may change the font first and still
    // get matching metrics.
    QFontMetrics Metrics() const { return QFontMetrics(vkl::FontFromRecord(&canvas, font), &image); }

    // The tops come in the order the layout emits its rows, which for bottom alignment is not the
    // reading order.
    std::vector<int> Tops(const std::vector<QString>& lines, vkl::TextRect rect, double gap, int h, int v,
                          bool single = false) const
    {
        std::vector<int> tops;
        for (const vkl::TextRow& row : vkl::LayoutTextInRect(Metrics(), lines, rect, gap, h, v, single))
            tops.push_back(row.top);
        return tops;
    }
};

TEST_F(TextInRect, MiddleAlignmentCentresWithoutTheGaps)
{
    // The pixel positions in these tests assume this line height; another face would fail here
    // first, with a clear cause.
    ASSERT_EQ(Metrics().ascent() + Metrics().descent(), 16);
    const std::vector<QString> lines = {QStringLiteral("第一行"), QStringLiteral("第二行"), QStringLiteral("第三行")};
    // Three lines take 48 pixels, centred on 150, so the first starts at 126 and the others follow
    // in steps of 16 + 4. Counting the gaps would make the block 56 high and start it at 122.
    EXPECT_EQ(Tops(lines, {10, 100, 290, 200}, 4.0, vkl::kAlignLeft, vkl::kAlignMiddle),
              (std::vector<int>{126, 146, 166}));

    DrawTextInRect(&canvas, font, lines, {10, 100, 290, 200}, 4.0, vkl::kAlignLeft, vkl::kAlignMiddle, false, false);
    EXPECT_TRUE(IsBlank(image, QRect(0, 0, 300, 126)));
    EXPECT_TRUE(IsBlank(image, QRect(0, 182, 300, 78)));
    for (int top : {126, 146, 166}) {
        EXPECT_GT(CountDifferent(image, QRect(10, top, 100, 16)), 20) << top;
        EXPECT_TRUE(IsBlank(image, QRect(0, top + 16, 300, 4))) << top; // the gaps stay empty
    }
}

TEST_F(TextInRect, EmptyTopLineStillAdvances)
{
    // The empty line yields no row but uses its height and gap: 10, then 30, then 50. With a gap
    // of 2.5 the position goes 10, 28.5 cut to 28, then 46.5 cut to 46; cutting only at the end
    // would give 47.
    const std::vector<QString> lines = {QStringLiteral("甲"), QString(), QStringLiteral("乙")};
    EXPECT_EQ(Tops(lines, {0, 10, 300, 250}, 4.0, vkl::kAlignLeft, vkl::kAlignTop), (std::vector<int>{10, 50}));
    // A fractional gap is truncated after each step.
    EXPECT_EQ(Tops(lines, {0, 10, 300, 250}, 2.5, vkl::kAlignLeft, vkl::kAlignTop), (std::vector<int>{10, 46}));
}

TEST_F(TextInRect, BottomAlignmentStacksUpwards)
{
    const std::vector<QString> lines = {QStringLiteral("上"), QStringLiteral("下")};
    const auto rows =
        vkl::LayoutTextInRect(Metrics(), lines, {0, 0, 300, 200}, 4.0, vkl::kAlignLeft, vkl::kAlignBottom, false);
    ASSERT_EQ(rows.size(), 2u);
    // Rows are emitted from the bottom up, so the last line comes first: 200 - 16 = 184, then 184
    // - 4 - 16 = 164.
    EXPECT_EQ(rows[0].text, QStringLiteral("下"));
    EXPECT_EQ(rows[0].top, 184);
    EXPECT_EQ(rows[1].text, QStringLiteral("上"));
    EXPECT_EQ(rows[1].top, 164);

    DrawTextInRect(&canvas, font, lines, {0, 0, 300, 200}, 4.0, vkl::kAlignLeft, vkl::kAlignBottom, true, false);
    EXPECT_TRUE(IsBlank(image, QRect(0, 0, 300, 164)));
    EXPECT_GT(CountDifferent(image, QRect(0, 164, 40, 16)), 10);
    EXPECT_GT(CountDifferent(image, QRect(0, 184, 40, 16)), 10);
    EXPECT_TRUE(IsBlank(image, QRect(0, 200, 300, 60)));
}

TEST_F(TextInRect, HorizontalAlignment)
{
    const QString text = QStringLiteral("图");
    const int w = Metrics().horizontalAdvance(text);
    const vkl::TextRect rect{20, 0, 220, 100};
    auto left = [&](int h) { return vkl::LayoutTextInRect(Metrics(), {text}, rect, 0, h, 0, false).at(0).x; };
    EXPECT_EQ(left(vkl::kAlignLeft), 20);
    EXPECT_EQ(left(vkl::kAlignCentre), (20 + 220 - w) / 2);
    EXPECT_EQ(left(vkl::kAlignRight), 220 - w);

    DrawTextInRect(&canvas, font, {text}, rect, 0, vkl::kAlignRight, vkl::kAlignTop, false, false);
    // One pixel is left unchecked on either side of the text, as smoothed glyph edges may reach
    // slightly beyond the advance width.
    EXPECT_TRUE(IsBlank(image, QRect(0, 0, 220 - w - 1, 100)));
    EXPECT_GT(CountDifferent(image, QRect(220 - w, 0, w, 16)), 10);
    EXPECT_TRUE(IsBlank(image, QRect(221, 0, 79, 100)));
}

TEST_F(TextInRect, LongLinesWrapUnlessSingleLine)
{
    const QString text = QStringLiteral("施工现场平面布置图施工现场平面布置图");
    const int w = Metrics().horizontalAdvance(QStringLiteral("施"));
    // Five full-width characters fit exactly, so a row that just fills the width must not wrap
    // early.
    const vkl::TextRect rect{0, 0, 5 * w, 250};
    const auto rows = vkl::LayoutTextInRect(Metrics(), {text, QStringLiteral("下")}, rect, 2.0, 0, 0, false);
    ASSERT_EQ(rows.size(), 5u); // 18 characters, 5 to a row, and the next line
    EXPECT_EQ(rows[0].text, QStringLiteral("施工现场平"));
    EXPECT_EQ(rows[1].top, 16);
    EXPECT_EQ(rows[3].text, QStringLiteral("布置图"));
    EXPECT_EQ(rows[4].top, 4 * 16 + 2); // the gap follows the whole wrapped line

    // Bottom-aligned, a wrapped line keeps its rows together above the bottom.
    const auto bottom =
        vkl::LayoutTextInRect(Metrics(), {QStringLiteral("上"), text}, rect, 2.0, 0, vkl::kAlignBottom, false);
    ASSERT_EQ(bottom.size(), 5u);
    // Lines stack upwards, but the rows inside a wrapped line still read downwards: 186, 202, 218,
    // 234. The line above then ends one gap higher and starts at 168.
    EXPECT_EQ(bottom[0].top, 250 - 4 * 16);
    EXPECT_EQ(bottom[3].top, 250 - 16);
    EXPECT_EQ(bottom[4].text, QStringLiteral("上"));
    EXPECT_EQ(bottom[4].top, 250 - 4 * 16 - 2 - 16);

    // In single line mode the text stays whole although it is far wider than the rectangle.
    const auto single = vkl::LayoutTextInRect(Metrics(), {text}, rect, 2.0, 0, 0, true);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].text, text);
}

TEST_F(TextInRect, WrapsLatinTextAtSpacesAndHardBreaks)
{
    const QString word = QStringLiteral("layout");
    const int w = Metrics().horizontalAdvance(word + QStringLiteral(" ") + word);
    // The width has room for two words and 2 pixels more. The space at the wrap is dropped, and
    // "plan" would fit beside the third word, so only the line break moves it down.
    const auto rows = vkl::LayoutTextInRect(Metrics(), {QStringLiteral("layout layout layout\nplan")},
                                            {0, 0, w + 2, 200}, 0, 0, 0, false);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, QStringLiteral("layout layout"));
    EXPECT_EQ(rows[1].text, QStringLiteral("layout"));
    EXPECT_EQ(rows[2].text, QStringLiteral("plan"));
    EXPECT_EQ(rows[2].top, 32);
}

TEST_F(TextInRect, ClipKeepsTextInsideTheRectangle)
{
    const QString text = QStringLiteral("施工现场平面布置图");
    const vkl::TextRect rect{10, 10, 40, 40};
    DrawTextInRect(&canvas, font, {text}, rect, 0, vkl::kAlignLeft, vkl::kAlignTop, true, true);
    EXPECT_GT(CountDifferent(image, QRect(10, 10, 30, 16)), 10);
    EXPECT_TRUE(IsBlank(image, QRect(40, 0, 260, 260)));

    // The same text without clipping is the control: it must run past x = 40, or the blank area
    // above would prove nothing.
    QImage spill = vkl::test::MakeImage(300, 60);
    {
        ZCanvas spillCanvas(&spill);
        DrawTextInRect(&spillCanvas, font, {text}, rect, 0, vkl::kAlignLeft, vkl::kAlignTop, true, false);
    }
    EXPECT_GT(CountDifferent(spill, QRect(40, 10, 100, 16)), 10);
}

TEST_F(TextInRect, DrawsInTheRecordColour)
{
    // The record keeps red in the lowest byte, as a GDI COLORREF does, while PixelRgb has it in
    // the highest of three, hence 0xFF0000 below.
    font.color = 0x000000FF; // red
    // A large solid glyph, 27 pixels in size, has an inside of pure colour; only exact matches are
    // counted, so blended edge pixels do not help.
    font.pointSize = 20.0f;
    DrawTextInRect(&canvas, font, {QStringLiteral("■")}, {0, 0, 300, 260}, 0, 0, 0, true, false);
    int red = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (vkl::test::PixelRgb(image, x, y) == 0xFF0000u)
                ++red;
    EXPECT_GT(red, 20);
}

TEST_F(TextInRect, NoLinesDrawNothing)
{
    DrawTextInRect(&canvas, font, {}, {0, 0, 300, 260}, 0, 0, 1, false, false);
    ZCanvas empty;
    // A canvas without a device must be accepted quietly even when there is text to draw.
    DrawTextInRect(&empty, font, {QStringLiteral("字")}, {0, 0, 10, 10}, 0, 0, 0, false, false);
    EXPECT_TRUE(IsBlank(image, image.rect()));
}

} // namespace
