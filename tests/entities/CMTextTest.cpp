// The multi-line text: defaults, line layout and alignment, the two scale
// modes, hits and grips, turning by the rotation grip, mirroring, scaling,
// drawing and the class record.
#include "EntityTestContext.h"
#include "TextRecordBytes.h"
#include "support/RecordBytes.h"

#include "entities/core/EntityTypes.h"
#include "entities/shapes/CMText.h"
#include "entities/shapes/CRText.h"

#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/ZScrCanvas.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/text/GdiText.h"

#include "support/EntityContract.h"
#include "support/PosExpectations.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPos;
using vkl::test::InkBounds;
using vkl::test::RecordBytes;

// For lengths in millimetres that should agree up to rounding. Results that go through angles or
// large world coordinates use a wider tolerance.
constexpr double Tol = 1e-9;

// World y points up, so the box hangs down from topLeft and its bottom is at y - height. The
// stored box gives position and direction; the laid-out size comes from the lines and the font, so
// the default 30 by 10 rarely matters.
CMText MakeText(const std::vector<QString>& lines, const CVklPos& topLeft, double width = 30.0, double height = 10.0)
{
    TFontRec font;
    font.pointSize = 12.0f;
    const CRectangle box(topLeft, CVklPos(topLeft.x + width, topLeft.y - height));
    return CMText(box, lines, font);
}

// A text of two lines with every field of its own set, the one of the
// comparison test and of the entity contract's states.
CMText TextWithEveryField()
{
    // None of the values set here is the default, so resetting any one of them in the comparison
    // test makes a real difference.
    CMText text = MakeText({QStringLiteral("甲"), QStringLiteral("乙")}, CVklPos(1, 2));
    // The two lowest bits are the alignment, here 2. The 0x10 is one of the upper bits that
    // InitDefaults preserves.
    text.layoutFlags = 0x12;
    text.singleLine = 1;
    text.scaleMode = 1;
    text.optionValue = 1;
    text.font.color = 0xFF;
    return text;
}

// The variable exists for its initialiser, which registers the sample during static
// initialisation, before the tests run. Each call of the lambda gives a new text.
[[maybe_unused]] const bool kEveryFieldSample = vkl::test::AddContractSample(
    vkl::TypeMText, "two lines, every field set", [] { return std::make_unique<CMText>(TextWithEveryField()); });

// Expected heights are measured with the font at run time instead of being written down as
// numbers, so the layout tests do not depend on the metrics of the installed font.
double ScreenLineHeightMm(const TFontRec& font)
{
    return CanvasTextHeightMm(DrawModeScreenCanvas, font);
}

// ---- Defaults and plain members ----

TEST(CMText, DefaultsAndFactory)
{
    const CMText text;
    EXPECT_EQ(text.GetType(), 14);
    EXPECT_EQ(text.displayName, QStringLiteral("多行文本"));
    EXPECT_EQ(text.lines, std::vector<QString>{QStringLiteral("文本")});
    EXPECT_EQ(text.font.faceName, QStringLiteral("宋体"));
    EXPECT_EQ(text.font.pointSize, 12.0f);
    EXPECT_EQ(text.fillStyle, 1);
    EXPECT_EQ(text.penStyle, 5);
    EXPECT_EQ(text.layoutFlags, 0);
    EXPECT_EQ(text.scaleMode, 0);

    const auto made = CreateEntityByType(14);
    ASSERT_NE(dynamic_cast<CMText*>(made.get()), nullptr);
    // The factory must give the same state as the default constructor, down to the one default
    // line.
    EXPECT_TRUE(made->IsEqual(text));
    // Code 15 belongs to a class of its own and must not come back as a CMText.
    const auto slanted = CreateEntityByType(15);
    ASSERT_NE(dynamic_cast<CRText*>(slanted.get()), nullptr);
    EXPECT_EQ(slanted->GetType(), 15);
}

TEST(CMText, DefaultsKeepOnlyLayoutBits4To7)
{
    CMText text;
    // 0x5E is 0101 1110 in binary. The defaults clear the lower four bits, which hold the
    // alignment and the flip flag, and 0x50 remains.
    text.layoutFlags = 0x5E;
    text.InitDefaults();
    EXPECT_EQ(text.layoutFlags, 0x50);
    // The defaults append their line to what is there.
    EXPECT_EQ(text.lines.size(), 2u);
}

TEST(CMText, DegenerateBoxIsWidenedTenMillimetres)
{
    // Without width and height a box has no direction either. It grows 10 to the right and 10 down
    // while its top-left corner stays: x from 3 to 13, y from 4 to -6.
    const CRectangle point(CVklPos(3, 4), CVklPos(3, 4));
    const CMText text(point, {QStringLiteral("x")}, TFontRec());
    ExpectPos(text.GetTopLeft(), 3, 4);
    ExpectPos(text.GetTopRight(), 13, 4);
    ExpectPos(text.GetBottomLeft(), 3, -6);
    ExpectPos(text.GetBottomRight(), 13, -6);
}

TEST(CMText, AlignmentCodesAndJoinedText)
{
    CMText text = MakeText({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, CVklPos(0, 0));
    text.layoutFlags = 0xF4;
    // Pairs of the code given and the code stored: anything outside 0 to 2 is stored as 3.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 3}, {-1, 3}};
    for (const auto& [given, stored] : cases) {
        text.SetAlignment(given);
        EXPECT_EQ(text.GetAlignment(), stored) << given;
        // The alignment shares its word with other flags, so SetAlignment may replace no more than
        // the two lowest bits.
        EXPECT_EQ(text.layoutFlags & ~0x3, 0xF4) << given;
    }
    // The lines are joined without a separator, while SetText replaces all of them by a single
    // line.
    EXPECT_EQ(text.GetJoinedText(), QStringLiteral("abc"));
    text.SetText(QStringLiteral("one"));
    EXPECT_EQ(text.lines, std::vector<QString>{QStringLiteral("one")});
}

TEST(CMText, EveryFieldCountsInTheComparison)
{
    const CMText text = TextWithEveryField();
    const std::function<void(CMText&)> changes[] = {
        [](CMText& t) { t.lines.back() = QStringLiteral("丙"); },
        [](CMText& t) { t.lines.pop_back(); },
        [](CMText& t) { t.font.pointSize = 9.0f; },
        [](CMText& t) { t.layoutFlags = 0; },
        [](CMText& t) { t.optionValue = 0; },
        [](CMText& t) { t.singleLine = 0; },
        [](CMText& t) { t.scaleMode = 0; },
        [](CMText& t) { t.topLeft.x += 1; },
    };
    // Each change is made to a fresh copy, so a difference comes from that one field. The last
    // change moves the inherited box, which counts as well.
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        CMText other(text);
        changes[i](other);
        EXPECT_FALSE(other.IsEqual(text)) << i;
    }
}

// ---- Layout ----

TEST(CMTextLayout, CjkLineWidthIsOneEmAt96Dpi)
{
    EntityTestContext ctx;
    const CMText text = MakeText({QStringLiteral("工")}, CVklPos(0, 0));
    // 12 pt is 16 pixels at 96 dpi, and a CJK character is one em wide.
    EXPECT_NEAR(text.TextWidthDevice(ctx.dm, QStringLiteral("工")), 16 / 96.0 * 25.4, 1e-6);
    // The line height includes more than the em of 16 pixels, so it has to exceed 4.23 mm.
    EXPECT_GT(text.LineHeightDevice(ctx.dm), 16 / 96.0 * 25.4);
}

TEST(CMTextLayout, ThreeLinesStackAndAlignWithinTheWidest)
{
    EntityTestContext ctx;
    // One, three and two characters: the widest line is neither the first nor the last, so a
    // layout that takes its width from either of those would fail.
    const std::vector<QString> lines = {QStringLiteral("工"), QStringLiteral("工工工"), QStringLiteral("工工")};
    CMText text = MakeText(lines, CVklPos(10, 50));
    const double h = ScreenLineHeightMm(text.font);
    double w[3];
    for (int i = 0; i < 3; ++i)
        w[i] = TextWidthMm(lines[i], ctx.canvas.get(), text.font);
    const double widest = w[1];

    for (int alignment : {0, 1, 2, 3}) {
        SCOPED_TRACE(alignment);
        text.SetAlignment(alignment);
        std::vector<CRectangle> boxes;
        text.LayoutLines(boxes, ctx.dm);
        ASSERT_EQ(boxes.size(), 3u);
        // The share of the free width that goes to the left of a line: half when centred, all when
        // right-aligned, none for 0 and 3. If a character is c wide, the first line has 2c to
        // spare and starts at 10 + c or 10 + 2c.
        const double factor = alignment == 1 ? 0.5 : (alignment == 2 ? 1.0 : 0.0);
        for (int i = 0; i < 3; ++i) {
            const double left = 10 + (widest - w[i]) * factor;
            ExpectPos(boxes[i].GetTopLeft(), left, 50 - h * i);
            ExpectPos(boxes[i].GetBottomLeft(), left, 50 - h * (i + 1));
            ExpectPos(boxes[i].GetTopRight(), left + w[i], 50 - h * i);
            ExpectPos(boxes[i].GetBottomRight(), left + w[i], 50 - h * (i + 1));
        }
        // The layout box spans the widest line and all three heights, whatever the alignment. Its
        // top-left corner is the anchor of the text.
        const CRectangle layout = text.GetLayoutBox(ctx.dm);
        ExpectPos(layout.GetTopLeft(), 10, 50);
        ExpectPos(layout.GetBottomRight(), 10 + widest, 50 - 3 * h);
        EXPECT_NEAR(text.GetLayoutWidth(ctx.dm), widest, 1e-9);
        EXPECT_NEAR(text.GetLayoutHeight(ctx.dm), 3 * h, 1e-9);
    }
}

TEST(CMTextLayout, SingleLineLooksTheSameInEveryAlignment)
{
    EntityTestContext ctx;
    CMText text = MakeText({QStringLiteral("工工")}, CVklPos(0, 0));
    std::vector<CRectangle> first;
    text.LayoutLines(first, ctx.dm);
    // A single line is also the widest one, so there is no free width to distribute and its box
    // stays put.
    for (int alignment : {1, 2}) {
        text.SetAlignment(alignment);
        std::vector<CRectangle> boxes;
        text.LayoutLines(boxes, ctx.dm);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].IsEqual(first[0])) << alignment;
    }
}

TEST(CMTextLayout, LinesTurnWithTheTopSide)
{
    EntityTestContext ctx;
    CMText text = MakeText({QStringLiteral("工"), QStringLiteral("工工")}, CVklPos(0, 0));
    // Turned by 90° about its own top-left corner, so the anchor stays at the origin.
    text.Rotate(CVklPos(0, 0), Pi / 2);
    const double h = ScreenLineHeightMm(text.font);
    const double w = TextWidthMm(QStringLiteral("工工"), ctx.canvas.get(), text.font);
    std::vector<CRectangle> boxes;
    text.LayoutLines(boxes, ctx.dm);
    ASSERT_EQ(boxes.size(), 2u);
    // Along the text is up, down the lines is to the right.
    ExpectPos(boxes[1].GetTopLeft(), h, 0);
    // The second line is the widest, so it starts at the anchor's y. It takes up x from h to 2h
    // and y from 0 to w.
    ExpectPos(boxes[1].GetTopRight(), h, w);
    ExpectPos(boxes[1].GetBottomRight(), 2 * h, w);
}

TEST(CMTextLayout, SingleLineModeJoinsTheLines)
{
    EntityTestContext ctx;
    CMText text = MakeText({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, CVklPos(-20, 20));
    text.singleLine = 1;
    std::vector<CRectangle> boxes;
    text.LayoutLines(boxes, ctx.dm);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NEAR(boxes[0].GetWidth(), TextWidthMm(QStringLiteral("abc"), ctx.canvas.get(), text.font), 1e-9);

    CMText joined = MakeText({QStringLiteral("abc")}, CVklPos(-20, 20));
    joined.Draw(ctx.dm);
    // The copy has its own pixels, so the expected image does not depend on what happens to the
    // first context later.
    const QImage expected = ctx.Finish().copy();
    // A second context of the same size gives the other text a clean image, as both are drawn at
    // the same place.
    EntityTestContext other;
    text.Draw(other.dm);
    const QImage& drawn = other.Finish();
    // Two blank images would also be equal, so there must be something drawn before the comparison
    // means anything.
    EXPECT_GT(vkl::test::CountDifferent(drawn, drawn.rect()), 0);
    EXPECT_EQ(drawn, expected);
}

TEST(CMTextLayout, ScaleModeChoosesPaperScaleOrDrawingScale)
{
    EntityTestContext ctx(200, 200, 100.0); // drawing at 1:100, paper scale 1
    CMText text = MakeText({QStringLiteral("工工")}, CVklPos(0, 0));
    const double sheetWidth = TextWidthMm(QStringLiteral("工工"), ctx.canvas.get(), text.font);
    const double sheetHeight = ScreenLineHeightMm(text.font);

    // Mode 0 fixes the size on the sheet. At 1:100 the two characters, about 8.47 mm on paper,
    // therefore cover about 847 mm of the drawing.
    EXPECT_NEAR(text.TextWidthDevice(ctx.dm, QStringLiteral("工工")), sheetWidth, Tol);
    EXPECT_NEAR(text.GetLayoutWidth(ctx.dm), sheetWidth * 100, 1e-6); // world mm
    EXPECT_NEAR(text.GetLayoutHeight(ctx.dm), sheetHeight * 100, 1e-6);

    // Mode 1 fixes the size in the drawing instead: the world width is the nominal one, and on the
    // sheet it shrinks to a hundredth.
    text.scaleMode = 1;
    EXPECT_NEAR(text.TextWidthDevice(ctx.dm, QStringLiteral("工工")), sheetWidth / 100, Tol);
    EXPECT_NEAR(text.LineHeightDevice(ctx.dm), sheetHeight / 100, Tol);
    EXPECT_NEAR(text.GetLayoutWidth(ctx.dm), sheetWidth, 1e-9);
}

TEST(CMTextLayout, BoundRectUsesTheScreenAtScaleOne)
{
    // The 1:50 view is there to show that it has no influence: GetBoundRect is not given a draw
    // mode.
    EntityTestContext ctx(200, 200, 50.0);
    CMText text = MakeText({QStringLiteral("工工"), QStringLiteral("工")}, CVklPos(5, 5));
    text.scaleMode = 1;
    CBoundRect box;
    text.GetBoundRect(box);
    // A screen canvas of its own for the expected width, independent of the scaled context above.
    ZScrCanvas screen;
    const double w = TextWidthMm(QStringLiteral("工工"), &screen, text.font);
    const double h = ScreenLineHeightMm(text.font);
    EXPECT_NEAR(box.minX, 5, Tol);
    EXPECT_NEAR(box.maxX, 5 + w, Tol);
    EXPECT_NEAR(box.maxY, 5, Tol);
    EXPECT_NEAR(box.minY, 5 - 2 * h, Tol);

    EXPECT_TRUE(text.IsInsideRect(4, 5 - 2 * h - 1, 6 + w, 6));
    // The window ends 0.1 mm short of the text's right side, so the text no longer fits in it.
    EXPECT_FALSE(text.IsInsideRect(4, 5 - 2 * h - 1, 5 + w - 0.1, 6));
}

// ---- Hits and grips ----

TEST(CMTextHit, LineBoxesAreHitButNotTheGapsBesideShortLines)
{
    EntityTestContext ctx;
    const CMText text = MakeText({QStringLiteral("工工工"), QStringLiteral("工")}, CVklPos(0, 0));
    const double h = ScreenLineHeightMm(text.font);
    const double w1 = TextWidthMm(QStringLiteral("工"), ctx.canvas.get(), text.font);
    // In the first line, which covers three characters. At the same x the second line, one
    // character wide, has already ended.
    EXPECT_TRUE(text.HitTest(ctx.dm, CVklPos(2 * w1, -0.5 * h), 0));
    EXPECT_TRUE(text.HitTest(ctx.dm, CVklPos(0.5 * w1, -1.5 * h), 0));
    EXPECT_FALSE(text.HitTest(ctx.dm, CVklPos(2 * w1, -1.5 * h), 0)); // beside the short line
    // 3 mm above the text, while a tolerance of 2 pixels is about half a millimetre at scale 1.
    EXPECT_FALSE(text.HitTest(ctx.dm, CVklPos(w1, 3), 2));
}

TEST(CMTextHit, EmptyTextIsHitThroughThePlaceholderAndDrawsNothing)
{
    EntityTestContext ctx;
    CMText text = MakeText({}, CVklPos(-10, 10));
    // A text without lines is laid out as if it held this one character. It therefore keeps a size
    // and can still be picked, though nothing of the placeholder is drawn.
    const double w = TextWidthMm(QStringLiteral("工"), ctx.canvas.get(), text.font);
    const double h = ScreenLineHeightMm(text.font);
    EXPECT_TRUE(text.HitTest(ctx.dm, CVklPos(-10 + 0.5 * w, 10 - 0.5 * h), 0));
    EXPECT_FALSE(text.HitTest(ctx.dm, CVklPos(-10 + 1.5 * w, 10 - 0.5 * h), 0));
    EXPECT_NEAR(text.GetLayoutWidth(ctx.dm), w, Tol);
    text.Draw(ctx.dm);
    EXPECT_TRUE(vkl::test::IsBlank(ctx.Finish(), ctx.image.rect()));
}

TEST(CMTextHit, OnlyGripIsTheRotationGripOfTheLayoutBox)
{
    EntityTestContext ctx;
    const CMText text = MakeText({QStringLiteral("工工")}, CVklPos(0, 0), 40, 30);
    // The grip belongs to the laid-out box and not to the stored one of 40 by 30, so it moves when
    // lines or font change the layout.
    const CVklPos grip = text.GetLayoutBox(ctx.dm).GetRotateGripPoint(ctx.dm);
    CVklPos out;
    EXPECT_EQ(text.GetGripAt(ctx.dm, grip + CVklPos(0.1, 0), out, vkl::kReferencePickTolerancePx), GripRotate);
    ExpectPos(out, grip.x, grip.y);
    // The grip counts as part of the text in the hit test too, otherwise it could not be reached
    // by picking.
    EXPECT_TRUE(text.HitTest(ctx.dm, grip, 1));
    // The corners of the stored box are no grips.
    EXPECT_EQ(text.GetGripAt(ctx.dm, text.GetBottomRight(), out, vkl::kReferencePickTolerancePx), GripNone);
}

// ---- Editing ----

TEST(CMTextEdit, DragAnywhereButTheRotationGripMoves)
{
    EntityTestContext ctx;
    CMText text = MakeText({QStringLiteral("工")}, CVklPos(0, 0), 40, 30);
    const CVklPos corner = text.GetBottomRight();
    // A corner drag that would stretch a rectangle moves the text here: both corners shift by (5,
    // -2) and the width stays 40.
    text.MoveOrStretch(ctx.dm, corner, corner + CVklPos(5, -2), 0);
    ExpectPos(text.GetTopLeft(), 5, -2);
    ExpectPos(text.GetBottomRight(), 45, -32);
    EXPECT_NEAR(text.GetWidth(), 40, Tol);
}

TEST(CMTextEdit, RotationGripSnapsNearTheAxes)
{
    struct Case {
        double targetDegrees;
        double textDegrees;
    };
    // At rest the grip points straight up, so the text's angle is the target's minus 90°, with a
    // full turn added when negative: 45° gives 315°. Directions close to an axis are replaced by
    // the axis first, as 175° by 180°, which gives 90°.
    const Case cases[] = {
        {90, 0},    // straight above: the grip already points there
        {80, 0},    // snapped to 90°
        {350, 260}, // not snapped
        {175, 90},  // snapped to 180°
        {45, 315},  // followed exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targetDegrees);
        EntityTestContext ctx;
        CMText text = MakeText({QStringLiteral("工工工")}, CVklPos(0, 10));
        const CRectangle layout = text.GetLayoutBox(ctx.dm);
        const CVklPos centre = layout.GetCentre();
        const CVklPos grip = layout.GetRotateGripPoint(ctx.dm);
        // Only the direction from the centre matters for the turn, so the 20 mm is an arbitrary
        // distance.
        const CVklPos target = PolarPos(centre, 20, c.targetDegrees * Pi / 180);
        text.MoveOrStretch(ctx.dm, grip, target, 0);
        double angle = text.GetAngle() * 180 / Pi;
        // Rounding may leave an unturned text a hair below 360°, which is the same as 0.
        if (angle > 359.999)
            angle -= 360;
        EXPECT_NEAR(angle, c.textDegrees, 1e-6);
        // Turned about the centre of the laid-out box.
        ExpectPos(text.GetLayoutBox(ctx.dm).GetCentre(), centre.x, centre.y, 1e-6);
    }
}

TEST(CMTextEdit, MirrorAboutAVerticalAxisChangesOnlyTheFlipFlag)
{
    CMText text = MakeText({QStringLiteral("工")}, CVklPos(10, 10), 10, 10);
    text.SetAlignment(0);
    // The box spans x from 10 to 20 and is mirrored to -20 to -10. Its corners are renamed so that
    // the top side still runs from left to right, and the flip flag records that it was mirrored.
    text.Mirror(CVklPos(0, 0), CVklPos(0, 1));
    ExpectPos(text.GetTopLeft(), -20, 10);
    ExpectPos(text.GetTopRight(), -10, 10);
    ExpectPos(text.GetBottomLeft(), -20, 0);
    EXPECT_EQ(text.GetFlipFlag(), 1);
    EXPECT_EQ(text.GetAlignment(), 0);
    // Mirroring twice gives back the first state, because the flag is toggled and not merely set.
    text.Mirror(CVklPos(0, 0), CVklPos(0, 1));
    EXPECT_EQ(text.GetFlipFlag(), 0);
    ExpectPos(text.GetTopLeft(), 10, 10);
}

TEST(CMTextEdit, MirrorAboutAHorizontalAxisSwapsLeftAndRight)
{
    const std::pair<int, int> alignments[] = {{0, 2}, {2, 0}, {1, 1}, {3, 3}};
    for (const auto& [before, after] : alignments) {
        CMText text = MakeText({QStringLiteral("工")}, CVklPos(10, 10), 10, 10);
        text.SetAlignment(before);
        // Starts with the flag set, to show that this direction of mirroring leaves it alone.
        text.layoutFlags |= 0x4; // flip flag 1 stays
        text.Mirror(CVklPos(0, 0), CVklPos(1, 0));
        // The top side is now the lower one, at y = -10, with the bottom side above it at y = 0.
        // It still runs from left to right; to make up for the turned box, alignments 0 and 2
        // change places.
        ExpectPos(text.GetTopLeft(), 10, -10);
        ExpectPos(text.GetTopRight(), 20, -10);
        ExpectPos(text.GetBottomLeft(), 10, 0);
        ExpectPos(text.GetBottomRight(), 20, 0);
        EXPECT_EQ(text.GetAlignment(), after) << before;
        EXPECT_EQ(text.GetFlipFlag(), 1) << before;
    }
}

TEST(CMTextEdit, ScaleTakesTheSmallerFactorAndKeepsOnePoint)
{
    CMText text = MakeText({QStringLiteral("工")}, CVklPos(2, 2), 10, 10);
    // The box takes both factors: (2, 2) goes to (1, 4), and (12, -8) to (6, -16). A font has a
    // single size, so it takes the smaller factor, 12 * 0.5 = 6.
    text.Scale(CVklPos(0, 0), 0.5, 2.0);
    EXPECT_EQ(text.font.pointSize, 6.0f);
    ExpectPos(text.GetTopLeft(), 1, 4);
    ExpectPos(text.GetBottomRight(), 6, -16);

    // 1.5 * 0.1 would be 0.15 points. The size is held at 1, so a text cannot shrink to nothing
    // however often it is scaled down.
    text.font.pointSize = 1.5f;
    text.Scale(CVklPos(0, 0), 0.1, 0.1);
    EXPECT_EQ(text.font.pointSize, 1.0f);
}

// ---- Drawing ----

TEST(CMTextDraw, RotatedTextLandsInsideItsBox)
{
    EntityTestContext ctx(240, 240);
    CMText text = MakeText({QStringLiteral("工工工")}, CVklPos(-10, -25));
    text.font.pointSize = 24.0f;
    // Turning about the text's own corner keeps the anchor in place, so the line climbs from y =
    // -25 and stays within the image.
    text.Rotate(text.GetTopLeft(), Pi / 2); // reads upwards
    const CRectangle box = text.GetLayoutBox(ctx.dm);
    text.Draw(ctx.dm);
    const QImage& image = ctx.Finish();
    const QRect ink = InkBounds(image);
    ASSERT_FALSE(ink.isEmpty());
    CBoundRect world;
    box.GetBoundRect(world);
    // Image rows count downwards, so the top of the rectangle comes from the largest world y.
    const QPoint topLeft = ctx.Pixel(world.minX, world.maxY);
    const QPoint bottomRight = ctx.Pixel(world.maxX, world.minY);
    const QRect expected(topLeft, bottomRight);
    // Two pixels of margin on each side take up rounding and antialiasing at the edges.
    EXPECT_TRUE(expected.adjusted(-2, -2, 2, 2).contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    // Rotated: the ink runs up the sheet, much taller than wide, and fills
    // most of the box's length.
    EXPECT_GT(ink.height(), 2 * ink.width());
    EXPECT_GT(ink.height(), expected.height() * 8 / 10);
}

TEST(CMTextDraw, FlippedLinesDrawFromTheBottomOfTheirBoxes)
{
    EntityTestContext ctx(240, 240);
    CMText text = MakeText({QStringLiteral("工工")}, CVklPos(-20, 20));
    // 0x4 is the flip flag with alignment 0.
    text.layoutFlags = 0x4;
    text.Draw(ctx.dm);
    const QImage& image = ctx.Finish();
    const QRect ink = InkBounds(image);
    ASSERT_FALSE(ink.isEmpty());
    // The string's top-left sits on the line box's bottom-left corner.
    const double h = ScreenLineHeightMm(text.font);
    // The line box reaches from y = 20 down to 20 - h. Unflipped ink would lie inside it, while
    // flipped ink has to begin at its lower side; one pixel is allowed for rounding.
    EXPECT_GE(ink.top(), ctx.Pixel(-20, 20 - h).y() - 1);
}

TEST(CMTextDraw, ScaleModeOneAtOneToHundredIsHundredTimesSmaller)
{
    // A 1200 pt text: drawn at 12 pt in mode 1 (drawing scale 100), at its
    // full size on the sheet in mode 0.
    const std::vector<QString> lines = {QStringLiteral("工工")};
    // At 1200 pt an em is 1600 pixels, so the two characters need about 3200 of the 3400. The
    // anchor at x = -42000 falls about 113 pixels from the left edge, which leaves just enough
    // room.
    EntityTestContext large(3400, 2600, 100.0);
    CMText text = MakeText(lines, CVklPos(-42000, 31500));
    text.font.pointSize = 1200.0f;
    text.Draw(large.dm);
    const QRect big = InkBounds(large.Finish());

    // Same image size and scale as the first context, so one anchor pixel serves for both
    // drawings.
    EntityTestContext small(3400, 2600, 100.0);
    text.scaleMode = 1;
    text.Draw(small.dm);
    const QRect tiny = InkBounds(small.Finish());
    ASSERT_FALSE(big.isEmpty());
    ASSERT_FALSE(tiny.isEmpty());
    // Within the antialiased fringe of the small glyphs.
    EXPECT_NEAR(big.width() / 100.0, tiny.width(), 2.0);
    EXPECT_NEAR(big.height() / 100.0, tiny.height(), 2.0);
    // Makes sure the large text is really there in full size, since a clipped one could distort
    // the ratio.
    EXPECT_GT(big.width(), 3000);
    // Both start at the anchor.
    const QPoint anchor = large.Pixel(-42000, 31500);
    EXPECT_NEAR(tiny.left(), anchor.x(), 3);
    // Ink starts a little to the right of the anchor, and that gap grows with the font. A
    // hundredfold size therefore needs a far wider tolerance than the small text's 3 pixels.
    EXPECT_NEAR(big.left(), anchor.x(), 150);
}

// ---- Record ----

RecordBytes& FontRecordBytes(RecordBytes& r, const TFontRec& f)
{
    // The font block starts with a 7 and ends with the angle as a double. Charset, pitch and
    // quality take one byte each, while bold and the other switches are full 4-byte integers.
    // Returning r lets the caller append the fields that follow the font.
    return r.Int(7)
        .WideString(f.faceName)
        .Float(f.pointSize)
        .Int(f.color)
        .Raw(QByteArray(1, static_cast<char>(f.charset)))
        .Int(f.orientation)
        .Raw(QByteArray(1, static_cast<char>(f.pitch)))
        .Raw(QByteArray(1, static_cast<char>(f.quality)))
        .Int(f.bold)
        .Int(f.italic)
        .Int(f.underline)
        .Int(f.strikeOut)
        .Double(f.angle);
}

class CMTextRecord : public vkl::test::RecordReadTest {
protected:
    // Saves any entity to a temporary file and returns the bytes, so that records can be compared
    // directly.
    QByteArray Write(const CEntity& e)
    {
        return vkl::test::WriteThroughStream(TempPath("w.bin"), [&](vkl::FileStream* s) { e.SaveToStream(s); });
    }
};

TEST_F(CMTextRecord, CurrentRecordByteForByte)
{
    // The empty line in the middle must keep its place in the record as an empty string, and still
    // count among the 3 lines.
    CMText text = MakeText({QStringLiteral("第一行"), QString(), QStringLiteral("x")}, CVklPos(5, 20), 30, 10);
    // 0x26 combines alignment 2, the flip flag and the upper bit 0x20; the record stores the word
    // unchanged.
    text.layoutFlags = 0x26;
    text.singleLine = 1;
    text.scaleMode = 1;
    text.optionValue = 0x1FF;
    text.font.bold = 1;
    text.font.color = 0x0000FF;
    text.font.charset = 134; // as every font record read from a file has it

    RecordBytes expected;
    expected.Int(-5);
    vkl::test::TextBox(expected, 14, QStringLiteral("多行文本"), 5, 20, 30, 10);
    expected.Int(3).WideString(QStringLiteral("第一行")).WideString(QString()).WideString(QStringLiteral("x"));
    // After the flags come three single bytes. The last one is optionValue, cut from 0x1FF to
    // 0xFF.
    FontRecordBytes(expected, text.font).Int(0x26).Raw(QByteArray("\x01\x01\xFF", 3));
    const QByteArray written = Write(text);
    EXPECT_EQ(written.toHex(' '), expected.Bytes().toHex(' '));

    CMText back;
    EXPECT_TRUE(ReadAll(written, [&](vkl::FileStream* s) { back.LoadFromStream(s); }));
    EXPECT_EQ(back.optionValue, 0xFF); // only the low byte is stored
    // Writing the loaded text again must give the same bytes, so nothing the record holds is
    // changed by a round trip.
    EXPECT_EQ(Write(back), written);
    // Puts back the bit that the single byte could not hold. Without it the comparison would fail,
    // because optionValue counts in IsEqual.
    back.optionValue = 0x1FF;
    EXPECT_TRUE(back.IsEqual(text));
}

TEST_F(CMTextRecord, OptionValueOneReloadsAsOne)
{
    CMText text = MakeText({QStringLiteral("框")}, CVklPos(0, 0));
    text.optionValue = 1;
    CMText back;
    EXPECT_TRUE(ReadAll(Write(text), [&](vkl::FileStream* s) { back.LoadFromStream(s); }));
    EXPECT_EQ(back.optionValue, 1);
    EXPECT_EQ(back.lines, text.lines);
}

TEST_F(CMTextRecord, DamagedLineCountFailsCleanly)
{
    RecordBytes r;
    r.Int(-5);
    // Announces about a billion lines with just four bytes behind the count, so the count must be
    // rejected before memory is set aside for it.
    vkl::test::TextBox(r, 14, QStringLiteral("多行文本"), 0, 0, 10, 10).Int(0x40000000).Raw("abcd");
    CMText back;
    EXPECT_TRUE(ReadFails(r, [&](vkl::FileStream* s) { back.LoadFromStream(s); }));
    // The line from the constructor is still there: the old lines may not be cleared before the
    // new count has been accepted.
    EXPECT_EQ(back.lines, std::vector<QString>{QStringLiteral("文本")});
}

} // namespace
