// The slanted text: its own never-empty string, the text box it is drawn in,
// the hit area of the inherited lines, drawing and the class record.
#include "EntityTestContext.h"
#include "TextRecordBytes.h"
#include "support/RecordBytes.h"

#include "entities/core/EntityTypes.h"
#include "entities/shapes/CRText.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/ZScrCanvas.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/text/GdiText.h"

#include "support/EntityContract.h"
#include "support/PosExpectations.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPos;
using vkl::test::RecordBytes;

// A slanted text from (x, y) along the angle.
CRText MakeSlanted(const QString& text, const CVklPos& at, double angle)
{
    TFontRec font;
    font.pointSize = 12.0f;
    // The box is 40 along the angle and 10 deep. For (1, 1) and angle 0, the top right is (41, 1),
    // the bottom left (1, -9) and the bottom right (41, -9).
    const CVklPos tr = PolarPos(at, 40, angle);
    const CVklPos bl = PolarPos(at, -10, angle + Pi / 2);
    // The constructor takes the two diagonal corners first, top left and bottom right, then bottom
    // left and top right. Swapping two of them still compiles but turns or flips the text.
    return CRText(at, PolarPos(bl, 40, angle), bl, tr, text, font);
}

// The slanted text of the copy test among the entity contract's states.
CRText SlantedWithALine()
{
    CRText text = MakeSlanted(QStringLiteral("斜的"), CVklPos(3, 4), 0.5);
    // The mode and the line differ from what a new text holds, so a copy or a record that drops
    // either of them no longer compares equal.
    text.scaleMode = 1;
    text.lines = {QStringLiteral("行")};
    return text;
}

// The bool is never read; it exists so that the registration runs during static initialisation,
// before main starts the tests.
[[maybe_unused]] const bool kSlantedSample = vkl::test::AddContractSample(
    vkl::TypeRText, "text slanted by 0.5 with a line", [] { return std::make_unique<CRText>(SlantedWithALine()); });

TEST(CRText, Defaults)
{
    const CRText text;
    EXPECT_EQ(text.GetType(), 15);
    EXPECT_EQ(text.displayName, QStringLiteral("斜文本"));
    // GetText answers from the slanted text's own string. The inherited lines are separate data
    // with their own default, checked next.
    EXPECT_EQ(text.GetText(), QStringLiteral("斜文本"));
    // The multi-line defaults ran twice.
    EXPECT_EQ(text.lines, (std::vector<QString>{QStringLiteral("文本"), QStringLiteral("文本")}));
    ExpectPos(text.GetTopLeft(), CVklPos(0, 0));
    ExpectPos(text.GetTopRight(), CVklPos(0, 0));
    EXPECT_EQ(text.penStyle, 5);
}

TEST(CRText, OwnTextIsNeverEmpty)
{
    CRText text;
    // An empty string is replaced by one space on three ways in, tested in turn: the setter, the
    // constructor and Assign. Loading a record is the exception and keeps the field empty.
    text.SetText(QString());
    EXPECT_EQ(text.ownText, QStringLiteral(" "));
    EXPECT_EQ(text.GetText(), QStringLiteral(" "));
    const CRText made{CVklPos(), CVklPos(), CVklPos(), CVklPos(), QString(), TFontRec()};
    EXPECT_EQ(made.ownText, QStringLiteral(" "));
    CRText target;
    CRText empty;
    // Clearing the field directly gets past the setter, which is the way to hand Assign a source
    // that is really empty.
    empty.ownText.clear();
    target.Assign(empty);
    EXPECT_EQ(target.ownText, QStringLiteral(" "));
}

TEST(CRText, CopiesKeepTheClassAndCompareEqual)
{
    const CRText text = SlantedWithALine();
    const CRText copy(text);
    EXPECT_EQ(copy.GetType(), 15);
    EXPECT_TRUE(copy.IsEqual(text));
    CRText other(text);
    // The own string alone is enough to make two texts unequal; corners, font and lines are still
    // the same here.
    other.SetText(QStringLiteral("别的"));
    EXPECT_FALSE(other.IsEqual(text));
    // A multi-line text with the same fields is not a slanted text.
    CMText plain;
    plain.CMText::Assign(text);
    EXPECT_FALSE(text.IsEqual(plain));
}

TEST(CRText, CopyToMTextTakesTheOwnTextAsItsLine)
{
    CRText text = MakeSlanted(QStringLiteral("标签"), CVklPos(1, 1), 0);
    text.layoutFlags = 2;
    CMText target;
    text.CopyToMText(target);
    // The own string replaces the lines the target was built with, and the slanted text's
    // inherited lines are not carried over. The target keeps its own type, 14.
    EXPECT_EQ(target.lines, std::vector<QString>{QStringLiteral("标签")});
    EXPECT_EQ(target.layoutFlags, 2);
    EXPECT_EQ(target.GetType(), 14);
    ExpectPos(target.GetTopRight(), text.GetTopRight());
}

TEST(CRText, TextBoxRunsAlongTheTopSide)
{
    EntityTestContext ctx(200, 200, 2.0);
    const double a = Pi / 6;
    const CRText text = MakeSlanted(QStringLiteral("工工"), CVklPos(5, 5), a);
    // The context was built with 2.0, and that factor separates the font's own size from the size
    // of the box. The width and height getters return the size without it, hence the
    // multiplication in the checks below.
    const double w = TextWidthMm(QStringLiteral("工工"), ctx.canvas.get(), text.font) * 2.0;
    const double h = CanvasTextHeightMm(DrawModeScreenCanvas, text.font) * 2.0;
    EXPECT_NEAR(text.GetTextWidthDevice(ctx.dm) * 2.0, w, 1e-9);
    EXPECT_NEAR(text.GetTextHeightDevice(ctx.dm) * 2.0, h, 1e-9);
    const CRectangle box = text.GetTextBox(ctx.dm, text.GetText());
    ExpectPos(box.GetTopLeft(), CVklPos(5, 5));
    ExpectPos(box.GetTopRight(), CVklPos(5 + w * std::cos(a), 5 + w * std::sin(a)));
    // The bottom-left corner is h away from the top left at a right angle to the top side. At 30
    // degrees that is 0.5 h to the right and about 0.866 h down.
    ExpectPos(box.GetBottomLeft(), CVklPos(5 + h * std::sin(a), 5 - h * std::cos(a)));
    EXPECT_NEAR(box.GetWidth(), w, 1e-9);
    EXPECT_NEAR(box.GetHeight(), h, 1e-9);
}

TEST(CRText, BoundRectIsTheTextBoxOnTheScreen)
{
    CRText text = MakeSlanted(QStringLiteral("工工工"), CVklPos(0, 0), 0);
    text.scaleMode = 1;
    CBoundRect box;
    // No draw mode is passed in, so the text is measured on a screen canvas; the expected width
    // has to be taken from one as well.
    text.GetBoundRect(box);
    ZScrCanvas screen;
    const double w = TextWidthMm(QStringLiteral("工工工"), &screen, text.font);
    EXPECT_NEAR(box.minX, 0, 1e-9);
    // The box is as wide as the measured text, not the 40 units of the top side given at
    // construction.
    EXPECT_NEAR(box.maxX, w, 1e-9);
    EXPECT_NEAR(box.maxY, 0, 1e-9);
    EXPECT_TRUE(text.IsInsideRect(-1, box.minY - 1, w + 1, 1));
    // The right side is now 1 short of the text's end, so the box sticks out and the text no
    // longer counts as inside.
    EXPECT_FALSE(text.IsInsideRect(-1, box.minY - 1, w - 1, 1));
}

TEST(CRText, HitAreaIsThatOfTheInheritedLines)
{
    EntityTestContext ctx;
    CRText text;
    // The own string is made much longer than the two default lines, so that the two possible hit
    // areas can be told apart.
    text.SetText(QStringLiteral("很长很长很长很长的斜文本"));
    text.SetTopRight(CVklPos(1, 0));
    const double w = TextWidthMm(QStringLiteral("文本"), ctx.canvas.get(), text.font);
    const double h = CanvasTextHeightMm(DrawModeScreenCanvas, text.font);
    // The middle of the second row: half a line width in, one and a half line heights down. The
    // own string has a single row and would not reach there.
    EXPECT_TRUE(text.HitTest(ctx.dm, CVklPos(0.5 * w, -1.5 * h), 0)); // second line "文本"
    const double own = text.GetTextWidthDevice(ctx.dm);
    // A condition for the next check: the pick near the own string's end has to lie well beyond
    // the inherited lines, or a miss would prove nothing.
    ASSERT_GT(own, 3 * w);
    EXPECT_FALSE(text.HitTest(ctx.dm, CVklPos(own - 1, -0.5 * h), 0)); // far end of the own string
}

TEST(CRText, ScaleByThreeAndTwoDoublesTheFont)
{
    CRText text = MakeSlanted(QStringLiteral("x"), CVklPos(1, 1), 0);
    text.Scale(CVklPos(0, 0), 3, 2);
    // The font goes from 12 to 24, a factor of 2; the mean of 3 and 2 would give 30. Positions use
    // each factor on its own axis, so (1, 1) goes to (3, 2).
    EXPECT_EQ(text.font.pointSize, 24.0f);
    ExpectPos(text.GetTopLeft(), CVklPos(3, 2));
}

TEST(CRText, MirroredTextFollowsTheNewTopSide)
{
    EntityTestContext ctx;
    CRText text = MakeSlanted(QStringLiteral("工"), CVklPos(10, 10), Pi / 4);
    text.Mirror(CVklPos(0, 0), CVklPos(1, 0));
    const CRectangle box = text.GetTextBox(ctx.dm, text.GetText());
    EXPECT_NEAR(PosAngle(box.GetTopLeft(), box.GetTopRight()), text.GetAngle(), 1e-9);
    // Mirroring in the x axis turns 45 degrees into -45, which is reported as the positive angle
    // 315 degrees, or 7 Pi / 4. The text box has to turn along with it.
    EXPECT_NEAR(text.GetAngle(), 7 * Pi / 4, 1e-9);
}

TEST(CRText, DrawnTextLandsInItsBox)
{
    EntityTestContext ctx(240, 240);
    CRText text = MakeSlanted(QStringLiteral("工工工"), CVklPos(-20, -20), Pi / 4);
    // Set before the box is measured, since the box depends on the font; changing it afterwards
    // would make the expected area too small.
    text.font.pointSize = 20.0f;
    const CRectangle box = text.GetTextBox(ctx.dm, text.GetText());
    text.Draw(ctx.dm);
    const QImage& image = ctx.Finish();
    CBoundRect world;
    box.GetBoundRect(world);
    const QRect expected(ctx.Pixel(world.minX, world.maxY), ctx.Pixel(world.maxX, world.minY));
    // Two pixels are added on each side for rounding and soft glyph edges. The next two checks
    // then ask for real ink inside and for none anywhere else.
    const int inside = vkl::test::CountDifferent(image, expected.adjusted(-2, -2, 2, 2));
    EXPECT_GT(inside, 100);
    EXPECT_EQ(vkl::test::CountDifferent(image, image.rect()), inside);
    // Turned by 45°: ink near the box's far end, up and to the right.
    const CVklPos end = PolarPos(box.GetTopLeft(), box.GetWidth() * 0.85, Pi / 4) +
                        PolarPos(CVklPos(), -box.GetHeight() * 0.5, 3 * Pi / 4);
    // The point is 85 percent along the text and half its height below the top side. Text drawn
    // level from the same corner would leave no ink there.
    const QPoint p = ctx.Pixel(end.x, end.y);
    EXPECT_GT(vkl::test::CountDifferent(image, QRect(p.x() - 6, p.y() - 6, 12, 12)), 0);
}

class CRTextRecord : public vkl::test::RecordReadTest {
protected:
    QByteArray Write(const CEntity& e)
    {
        // SaveToStream is called through the base reference, so the entity's own class decides
        // which record is written.
        return vkl::test::WriteThroughStream(TempPath("w.bin"), [&](vkl::FileStream* s) { e.SaveToStream(s); });
    }
};

TEST_F(CRTextRecord, CurrentRecordIsTheMultiLineRecordAndTheOwnText)
{
    CRText text = MakeSlanted(QStringLiteral("斜"), CVklPos(0, 0), 0);
    const QByteArray written = Write(text);
    CMText asMText;
    asMText.CMText::Assign(text);
    asMText.typeCode = 15; // the style record carries the slanted text's own type
    // The qualified name switches off virtual dispatch and writes exactly the multi-line part,
    // which the expected bytes below then wrap.
    const QByteArray mtext =
        vkl::test::WriteThroughStream(TempPath("m.bin"), [&](vkl::FileStream* s) { asMText.CMText::SaveToStream(s); });
    // The record is the marker -2, the complete multi-line record, then the own string at the end.
    // Reading must follow the same order.
    const QByteArray expected = RecordBytes().Int(-2).Raw(mtext).WideString(QStringLiteral("斜"));
    EXPECT_EQ(written.toHex(' '), expected.toHex(' '));
    // The type code sits after both markers, the style marker and the name.
    EXPECT_EQ(written.mid(4 + 4 + 4 + 4 + 4 + 8, 4), RecordBytes().Int(15).Bytes());

    CRText back;
    // Emptied so that the lines compared below can't be the defaults left by the constructor; they
    // have to come from the record.
    back.lines.clear();
    EXPECT_TRUE(ReadAll(written, [&](vkl::FileStream* s) { back.LoadFromStream(s); }));
    // The charset is set by hand before comparing, so this test doesn't claim that it survives the
    // round trip.
    back.font.charset = text.font.charset;
    EXPECT_TRUE(back.IsEqual(text));
}

TEST_F(CRTextRecord, EmptyStoredTextLoadsEmptyAndReadsAsOneSpace)
{
    CRText text = MakeSlanted(QStringLiteral("x"), CVklPos(0, 0), 0);
    text.SetText(QString());
    QByteArray written = Write(text);
    // SetText stored one space; make the record's own text empty by hand.
    const QByteArray space = RecordBytes().WideString(QStringLiteral(" "));
    // Checks that the record really ends with the stored space before those bytes are cut off.
    // Otherwise the edit would damage another field.
    ASSERT_TRUE(written.endsWith(space));
    written.chop(space.size());
    written += RecordBytes().Int(0).Bytes();

    CRText back;
    EXPECT_TRUE(ReadAll(written, [&](vkl::FileStream* s) { back.LoadFromStream(s); }));
    // The loaded field stays empty and GetText supplies the space on reading. That difference is
    // what lets the record be written back unchanged.
    EXPECT_TRUE(back.ownText.isEmpty());
    EXPECT_EQ(back.GetText(), QStringLiteral(" "));
    back.font.charset = text.font.charset;
    // One side holds an empty string and the other a single space, and they still compare equal.
    EXPECT_TRUE(back.IsEqual(text));
    // Written back unchanged: still empty.
    EXPECT_TRUE(Write(back).endsWith(RecordBytes().Int(0).Bytes()));

    EntityTestContext ctx;
    back.Draw(ctx.dm);
    EXPECT_TRUE(vkl::test::IsBlank(ctx.Finish(), ctx.image.rect()));
}

TEST_F(CRTextRecord, DamagedOwnTextFailsCleanly)
{
    const CRText text = MakeSlanted(QStringLiteral("x"), CVklPos(0, 0), 0);
    QByteArray written = Write(text);
    written.chop(RecordBytes().WideString(QStringLiteral("x")).Bytes().size());
    // The length claims 0x7FFFFFFF characters while two bytes follow. The load has to fail on that
    // rather than rely on the length.
    written += RecordBytes().Int(0x7FFFFFFF).Raw("ab").Bytes();
    CRText back;
    EXPECT_TRUE(ReadFails(written, [&](vkl::FileStream* s) { back.LoadFromStream(s); }));
    // The failed read leaves the constructor's default string in place, with no partial text.
    EXPECT_EQ(back.GetText(), QStringLiteral("斜文本"));
}

} // namespace
