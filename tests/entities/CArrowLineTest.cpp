// The dimension line: defaults, the three placements, the placement of the
// measured points from the line, copies and comparison, grips, picks, box,
// the grip drags, the transforms, the label text and the drawing of the
// line, its gap for a middle label, heads, extension lines, ticks and dots.
#include "EntityTestContext.h"
#include "PixelProbes.h"
#include "ShapeTestSupport.h"

#include "entities/annotation/CArrowLine.h"
#include "entities/core/EntityTypes.h"

#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::ExpectPos;
using vkl::test::InkAt;
using vkl::test::RedAt;
using vkl::test::Reddish;
using vkl::test::RedNear;

// 400 pixels across at a quarter world millimetre per device millimetre:
// one world millimetre is some 15 pixels, the image about ±13 world units.
constexpr int ImageSize = 400;
constexpr double Scale = 0.25;

// The share of the pixel columns between world x1 and x2 that hold a red
// pixel within 2 pixels of the horizontal line at y.
double RedColumnShare(const EntityTestContext& ctx, double x1, double x2, double y)
{
    const QPoint a = ctx.Pixel(x1, y);
    const QPoint b = ctx.Pixel(x2, y);
    int red = 0;
    int columns = 0;
    for (int x = std::min(a.x(), b.x()); x <= std::max(a.x(), b.x()); ++x, ++columns) {
        for (int row = a.y() - 2; row <= a.y() + 2; ++row) {
            if (Reddish(vkl::test::PixelRgb(ctx.image, x, row))) {
                ++red;
                break;
            }
        }
    }
    return columns == 0 ? 0.0 : static_cast<double>(red) / columns;
}

// A horizontal dimension line from (x1, 0) to (x2, 0) measuring points 5
// below it, drawn in a red pen of 2 points.
CArrowLine HorizontalDimension(double x1, double x2)
{
    CArrowLine line(CVklPos(x1, -5), CVklPos(x2, -5), CVklPos(0, 0), CArrowLine::PlaceAligned);
    line.SetPenColor(0x0000FF);
    line.SetPenWidth(2.0f);
    return line;
}

TEST(CArrowLine, DefaultsFromTheFactoryAndTheCraneVariant)
{
    const auto made = CreateEntityByType(vkl::TypeArrowLine);
    const auto* line = dynamic_cast<const CArrowLine*>(made.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetType(), 16);
    EXPECT_EQ(line->displayName, QStringLiteral("标称线"));
    ExpectPos(line->measurePoint1, 0, 0);
    ExpectPos(line->measurePoint2, 0, 0);
    EXPECT_EQ(line->arrowPosition, CArrowLine::ArrowNone);
    EXPECT_EQ(line->arrowAngle, 16.0);
    EXPECT_EQ(line->arrowLength, 4.0);
    EXPECT_TRUE(line->arrowFilled && line->arrowClosed && line->extensionLines && line->autoLabel);
    EXPECT_FALSE(line->obliqueTicks || line->endDots);
    EXPECT_EQ(line->extensionOvershoot1, 3.0);
    EXPECT_EQ(line->extensionOvershoot2, 3.0);
    EXPECT_EQ(line->obliqueLength1, 3.0);
    EXPECT_EQ(line->obliqueLength2, 3.0);
    EXPECT_EQ(line->obliqueAngle, 135.0);
    EXPECT_EQ(line->dotRadius, 1.5);
    EXPECT_EQ(line->labelMode, 0);
    EXPECT_EQ(line->label.GetJoinedText(), QStringLiteral("标注"));

    // The defaults clear the label position and keep the placement mode.
    CArrowLine crane(CVklPos(0, 0), CVklPos(10, 0), CVklPos(0, 3), CArrowLine::PlaceHorizontal);
    crane.SetLabelPosition(CArrowLine::LabelBelow);
    crane.InitCraneDefaults();
    EXPECT_EQ(crane.labelMode, CArrowLine::PlaceHorizontal << 4);
    EXPECT_EQ(crane.arrowPosition, CArrowLine::ArrowAtEnd);
    EXPECT_FALSE(crane.extensionLines);
    EXPECT_EQ(crane.extensionOvershoot1, 2.64);
    EXPECT_EQ(crane.extensionOvershoot2, 2.64);
    EXPECT_EQ(crane.obliqueAngle, 45.0);
    EXPECT_EQ(crane.arrowLength, 4.0);
}

TEST(CArrowLine, ThePlacementsOfTheLineThroughThePickedPoint)
{
    const CVklPos p1(0, 0);
    const CVklPos p2(10, 5);
    const CVklPos through(3, 12);

    const CArrowLine horizontal(p1, p2, through, CArrowLine::PlaceHorizontal);
    ExpectPos(horizontal.startPoint, 0, 12);
    ExpectPos(horizontal.endPoint, 10, 12);
    EXPECT_EQ(horizontal.GetPlacementMode(), CArrowLine::PlaceHorizontal);

    const CArrowLine vertical(p1, p2, through, CArrowLine::PlaceVertical);
    ExpectPos(vertical.startPoint, 3, 0);
    ExpectPos(vertical.endPoint, 3, 5);

    // Aligned: parallel to p1 → p2 through the point.
    const CArrowLine aligned(p1, p2, through, CArrowLine::PlaceAligned);
    const CVklPos dir = (p2 - p1) * (1.0 / PosDistance(p1, p2));
    const CVklPos side = aligned.startPoint - p1;
    EXPECT_NEAR(side.x * dir.x + side.y * dir.y, 0.0, 1e-9);
    EXPECT_NEAR((aligned.endPoint - aligned.startPoint).x, 10, 1e-9);
    EXPECT_NEAR((aligned.endPoint - aligned.startPoint).y, 5, 1e-9);
    const CVklPos toThrough = through - aligned.startPoint;
    EXPECT_NEAR(toThrough.x * dir.y - toThrough.y * dir.x, 0.0, 1e-9);

    // A mode that names no placement leaves the line; the stored mode keeps
    // four bits and the label position.
    CArrowLine other(p1, p2, through, 0x35);
    ExpectPos(other.startPoint, 0, 0);
    ExpectPos(other.endPoint, 0, 0);
    EXPECT_EQ(other.labelMode, 0x50);
}

TEST(CArrowLine, NewLineEndsPlaceTheMeasuredPointsOnAParallel)
{
    // Measured points 4 below a horizontal line.
    CArrowLine line(CVklPos(0, -4), CVklPos(10, -4), CVklPos(0, 0), CArrowLine::PlaceHorizontal);
    line.SetLinePoints(CVklPos(2, 0), CVklPos(2, 20));
    // The first measured point lies 2 to the left of the new vertical line.
    ExpectPos(line.measurePoint1, 0, 0);
    ExpectPos(line.measurePoint2, 0, 20);

    line.SetLineEnd(CVklPos(2, 7));
    ExpectPos(line.startPoint, 2, 0);
    ExpectPos(line.measurePoint1, 0, 0);
    ExpectPos(line.measurePoint2, 0, 7);
}

TEST(CArrowLine, CloneIsEqualAndEveryFieldCounts)
{
    CArrowLine line(CVklPos(0, 0), CVklPos(10, 0), CVklPos(0, 5), CArrowLine::PlaceAligned);
    line.arrowPosition = CArrowLine::ArrowAtBothEnds;
    line.label.SetText(QStringLiteral("长度"));
    const auto copy = line.Clone();
    ASSERT_NE(dynamic_cast<CArrowLine*>(copy.get()), nullptr);
    EXPECT_EQ(copy->GetType(), 16);
    EXPECT_TRUE(copy->IsEqual(line));
    EXPECT_TRUE(line.IsEqual(*copy));

    const std::function<void(CArrowLine&)> changes[] = {
        [](CArrowLine& l) { l.measurePoint1.x += 0.001; },
        [](CArrowLine& l) { l.measurePoint2.y += 0.001; },
        [](CArrowLine& l) { l.arrowPosition = 1; },
        [](CArrowLine& l) { l.arrowAngle += 1e-7; },
        [](CArrowLine& l) { l.arrowLength = 5; },
        [](CArrowLine& l) { l.arrowFilled = false; },
        [](CArrowLine& l) { l.arrowClosed = false; },
        [](CArrowLine& l) { l.extensionLines = false; },
        [](CArrowLine& l) { l.extensionOvershoot1 = 1; },
        [](CArrowLine& l) { l.extensionOvershoot2 = 1; },
        [](CArrowLine& l) { l.obliqueTicks = true; },
        [](CArrowLine& l) { l.obliqueLength1 = 1; },
        [](CArrowLine& l) { l.obliqueLength2 = 1; },
        [](CArrowLine& l) { l.obliqueAngle = 45; },
        [](CArrowLine& l) { l.endDots = true; },
        [](CArrowLine& l) { l.dotRadius = 2; },
        [](CArrowLine& l) { l.autoLabel = false; },
        [](CArrowLine& l) { l.SetLabelPosition(2); },
        [](CArrowLine& l) { l.labelMode |= 0x100; },
        [](CArrowLine& l) { l.label.SetText(QStringLiteral("宽度")); },
        [](CArrowLine& l) { l.endPoint.x += 1; },
        [](CArrowLine& l) { l.SetPenColor(7); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        CArrowLine changed(line);
        changes[i](changed);
        EXPECT_FALSE(changed.IsEqual(line)) << i;
    }
    // Doubles agree to 8 decimals.
    CArrowLine close(line);
    close.arrowLength += 1e-9;
    EXPECT_TRUE(close.IsEqual(line));

    // Assignment copies geometry, fields and style; the type code stays.
    CArrowLine target;
    target.typeCode = 99;
    target = line;
    EXPECT_EQ(target.typeCode, 99);
    target.typeCode = 16;
    EXPECT_TRUE(target.IsEqual(line));
    // A plain line with the same ends is not a dimension line.
    EXPECT_FALSE(CLine(line.startPoint, line.endPoint).IsEqual(line));
}

TEST(CArrowLine, FontIsTheLabels)
{
    CArrowLine line;
    TFontRec font(QStringLiteral("黑体"), 20, 0xFF);
    line.SetFont(font);
    EXPECT_TRUE(line.label.font == font);
    EXPECT_TRUE(line.GetFont() == font);
}

TEST(CArrowLine, GripsPicksAndTheBox)
{
    EntityTestContext ctx(ImageSize, ImageSize, 1.0);
    // Line from (0, 0) to (20, 0); measured points 10 below.
    CArrowLine line(CVklPos(0, -10), CVklPos(20, -10), CVklPos(0, 0), CArrowLine::PlaceHorizontal);
    const double tol = vkl::kReferencePickTolerancePx;
    CVklPos grip;
    struct GripCase {
        CVklPos at;
        bool found;
        CVklPos grip;
    };
    const GripCase grips[] = {
        {{0.3, 0}, true, {0, 0}},     {{20, 0.2}, true, {20, 0}},    {{10.2, 0}, true, {10, 0}},
        {{0, -10.3}, true, {0, -10}}, {{20, -9.8}, true, {20, -10}}, {{5, 0}, false, {}},
    };
    for (const GripCase& c : grips) {
        const int kind = line.GetGripAt(ctx.dm, c.at, grip, tol);
        EXPECT_EQ(kind != GripNone, c.found) << c.at.x << "," << c.at.y;
        if (c.found)
            ExpectPos(grip, c.grip.x, c.grip.y);
    }
    // The extension lines are hit up to 4 beyond the line.
    EXPECT_TRUE(line.HitTest(ctx.dm, CVklPos(5, 0.1), tol));
    EXPECT_TRUE(line.HitTest(ctx.dm, CVklPos(0, -5), tol));
    EXPECT_TRUE(line.HitTest(ctx.dm, CVklPos(20, 3.5), tol));
    EXPECT_FALSE(line.HitTest(ctx.dm, CVklPos(20, 5.5), tol));
    EXPECT_FALSE(line.HitTest(ctx.dm, CVklPos(10, -5), tol));

    CBoundRect box;
    line.GetBoundRect(box);
    EXPECT_DOUBLE_EQ(box.minY, -10);
    EXPECT_DOUBLE_EQ(box.maxX, 20);
    EXPECT_TRUE(line.IsInsideRect(-1, -11, 21, 1));
    EXPECT_FALSE(line.IsInsideRect(-1, -9, 21, 1));

    // Without extension lines only the dimension line counts.
    line.extensionLines = false;
    EXPECT_FALSE(line.HitTest(ctx.dm, CVklPos(0, -5), tol));
    EXPECT_EQ(line.GetGripAt(ctx.dm, CVklPos(0, -10), grip, tol), GripNone);
    line.GetBoundRect(box);
    EXPECT_DOUBLE_EQ(box.minY, 0);
    EXPECT_TRUE(line.IsInsideRect(-1, -1, 21, 1));
}

TEST(CArrowLine, DraggingAMeasuredPointPlacesTheLineThroughItsMidpoint)
{
    EntityTestContext ctx(ImageSize, ImageSize, 1.0);
    CArrowLine line(CVklPos(0, 0), CVklPos(10, 0), CVklPos(0, 6), CArrowLine::PlaceHorizontal);
    // The second measured point moves up and right: the line stays
    // horizontal at the old midpoint's y and takes the new x.
    line.MoveOrStretch(ctx.dm, CVklPos(10, 0), CVklPos(14, 3), MoveGrip);
    ExpectPos(line.measurePoint2, 14, 3);
    ExpectPos(line.startPoint, 0, 6);
    ExpectPos(line.endPoint, 14, 6);

    // An end of the line moves the line parallel through the target.
    line.MoveOrStretch(ctx.dm, CVklPos(0, 6), CVklPos(3, 9), MoveGrip);
    ExpectPos(line.startPoint, 0, 9);
    ExpectPos(line.endPoint, 14, 9);
    ExpectPos(line.measurePoint1, 0, 0);

    // Away from every grip nothing moves.
    const CArrowLine before(line);
    line.MoveOrStretch(ctx.dm, CVklPos(5, 20), CVklPos(8, 25), MoveGrip);
    EXPECT_TRUE(line.IsEqual(before));

    // The whole entity moves with everything on it.
    line.MoveOrStretch(ctx.dm, CVklPos(5, 20), CVklPos(6, 18), MoveWhole);
    ExpectPos(line.startPoint, 1, 7);
    ExpectPos(line.measurePoint1, 1, -2);
    ExpectPos(line.measurePoint2, 15, 1);
}

TEST(CArrowLine, TransformsTakeTheMeasuredPointsAndScaleTheSizes)
{
    CArrowLine line(CVklPos(1, 0), CVklPos(3, 0), CVklPos(0, 2), CArrowLine::PlaceHorizontal);
    line.label.font.pointSize = 10.0f;
    line.Scale(CVklPos(0, 0), 2, 4);
    ExpectPos(line.startPoint, 2, 8);
    ExpectPos(line.endPoint, 6, 8);
    ExpectPos(line.measurePoint1, 2, 0);
    ExpectPos(line.measurePoint2, 6, 0);
    EXPECT_DOUBLE_EQ(line.arrowLength, 12.0);
    EXPECT_DOUBLE_EQ(line.extensionOvershoot1, 9.0);
    EXPECT_DOUBLE_EQ(line.extensionOvershoot2, 9.0);
    EXPECT_DOUBLE_EQ(line.obliqueLength1, 9.0);
    EXPECT_DOUBLE_EQ(line.obliqueLength2, 9.0);
    EXPECT_DOUBLE_EQ(line.dotRadius, 4.5);
    EXPECT_DOUBLE_EQ(line.arrowAngle, 16.0);
    EXPECT_DOUBLE_EQ(line.obliqueAngle, 135.0);
    EXPECT_FLOAT_EQ(line.label.font.pointSize, 20.0f);

    line.Rotate(CVklPos(0, 0), Pi / 2);
    ExpectPos(line.measurePoint1, 0, 2);
    ExpectPos(line.startPoint, -8, 2);
    line.Mirror(CVklPos(0, 0), CVklPos(0, 1));
    ExpectPos(line.measurePoint2, 0, 6);
    ExpectPos(line.endPoint, 8, 6);
}

TEST(CArrowLine, TheAutomaticLabelIsTheLengthAndTheUnit)
{
    EntityTestContext ctx(ImageSize, ImageSize, Scale);
    ctx.dm.name = QStringLiteral("m");
    // Rounded to two decimals, with no trailing zeros.
    const struct {
        double length;
        const char* text;
    } lengths[] = {{12.5, "12.5m"},        {10.0, "10m"}, {3.14159, "3.14m"},
                   {1234.567, "1234.57m"}, {0.999, "1m"}, {2.10, "2.1m"}};
    for (const auto& c : lengths) {
        const CArrowLine measured(CVklPos(0, 0), CVklPos(c.length, 0), CVklPos(0, 1), CArrowLine::PlaceHorizontal);
        EXPECT_EQ(measured.GetLabelText(ctx.dm), QString::fromUtf8(c.text)) << c.length;
    }
    CArrowLine line(CVklPos(0, 0), CVklPos(12.5, 0), CVklPos(0, 1), CArrowLine::PlaceHorizontal);
    line.autoLabel = false;
    line.label.lines = {QStringLiteral("甲"), QStringLiteral("乙")};
    EXPECT_EQ(line.GetLabelText(ctx.dm), QStringLiteral("甲乙"));
}

TEST(CArrowLine, AMiddleLabelWiderThanTheLineTurnsTheStrokesOutward)
{
    EntityTestContext ctx(ImageSize, ImageSize, Scale);
    CArrowLine line = HorizontalDimension(-1, 1);
    line.extensionLines = false;
    line.autoLabel = false;
    line.label.SetText(QStringLiteral("很长的标注"));
    line.SetLabelPosition(CArrowLine::LabelMiddle);
    const double width = line.GetLabelWidth(ctx.dm);
    ASSERT_GT(width, 3.0);
    const double excess = width - 2.0;
    line.Draw(ctx.dm);
    ctx.Finish();
    // Each stroke runs from its end outward by half the excess (the text,
    // centred on the line, covers a few of its pixels); nothing lies beyond
    // or between the ends.
    const double reach = excess * 0.5;
    EXPECT_GT(RedColumnShare(ctx, -1 - reach + 0.1, -1.1, 0), 0.7);
    EXPECT_GT(RedColumnShare(ctx, 1.1, 1 + reach - 0.1, 0), 0.7);
    EXPECT_EQ(RedColumnShare(ctx, -1 - reach - 3, -1 - reach - 0.2, 0), 0.0);
    EXPECT_EQ(RedColumnShare(ctx, 1 + reach + 0.2, 1 + reach + 3, 0), 0.0);
    EXPECT_EQ(RedColumnShare(ctx, -0.8, 0.8, 0), 0.0);
}

TEST(CArrowLine, AMiddleLabelLeavesAGapInALongLine)
{
    EntityTestContext ctx(ImageSize, ImageSize, Scale);
    CArrowLine line = HorizontalDimension(-10, 10);
    line.extensionLines = false;
    line.SetLabelPosition(CArrowLine::LabelMiddle);
    const double half = line.GetLabelWidth(ctx.dm) * 0.5;
    ASSERT_LT(half, 8.0);
    line.Draw(ctx.dm);
    ctx.Finish();
    EXPECT_EQ(RedColumnShare(ctx, -9.5, -half - 0.2, 0), 1.0);
    EXPECT_EQ(RedColumnShare(ctx, half + 0.2, 9.5, 0), 1.0);
    EXPECT_EQ(RedColumnShare(ctx, -half + 0.2, half - 0.2, 0), 0.0);
}

TEST(CArrowLine, LabelPositionsDrawTheTextAboveBelowOrNotAtAll)
{
    // The ink of the label in bands above and below the line's middle.
    const auto inkAboveAndBelow = [](std::int32_t position) {
        EntityTestContext ctx(ImageSize, ImageSize, Scale);
        CArrowLine line = HorizontalDimension(-10, 10);
        line.extensionLines = false;
        line.SetLabelPosition(position);
        line.Draw(ctx.dm);
        ctx.Finish();
        const QPoint mid = ctx.Pixel(0, 0);
        const int above = vkl::test::CountDifferent(ctx.image, QRect(mid.x() - 20, mid.y() - 30, 40, 24));
        const int below = vkl::test::CountDifferent(ctx.image, QRect(mid.x() - 20, mid.y() + 6, 40, 24));
        // The line itself stays whole at the middle unless the label sits there.
        return std::make_tuple(above > 0, below > 0, RedAt(ctx, 0, 0));
    };
    EXPECT_EQ(inkAboveAndBelow(CArrowLine::LabelAbove), std::make_tuple(true, false, true));
    EXPECT_EQ(inkAboveAndBelow(CArrowLine::LabelBelow), std::make_tuple(false, true, true));
    EXPECT_EQ(inkAboveAndBelow(CArrowLine::LabelNone), std::make_tuple(false, false, true));
}

TEST(CArrowLine, ArrowPositionsChooseTheHeads)
{
    struct Case {
        std::int32_t position;
        bool atStart;
        bool atEnd;
    };
    const Case cases[] = {
        {CArrowLine::ArrowAtStart, true, false},
        {CArrowLine::ArrowAtEnd, false, true},
        {CArrowLine::ArrowAtBothEnds, true, true},
        {CArrowLine::ArrowNone, false, false},
        {7, false, false},
    };
    for (const Case& c : cases) {
        EntityTestContext ctx(ImageSize, ImageSize, Scale);
        CArrowLine line = HorizontalDimension(-10, 10);
        line.extensionLines = false;
        line.SetLabelPosition(CArrowLine::LabelNone);
        line.arrowPosition = c.position;
        line.Draw(ctx.dm);
        ctx.Finish();
        // Inside a head of length 4 and opening 16°, off the stroke.
        EXPECT_EQ(RedAt(ctx, -7.5, 0.2), c.atStart) << c.position;
        EXPECT_EQ(RedAt(ctx, 7.5, 0.2), c.atEnd) << c.position;
    }
}

TEST(CArrowLine, OpenHeadsAreTwoStrokes)
{
    EntityTestContext ctx(ImageSize, ImageSize, Scale);
    CArrowLine line = HorizontalDimension(-10, 10);
    line.extensionLines = false;
    line.SetLabelPosition(CArrowLine::LabelNone);
    line.arrowPosition = CArrowLine::ArrowAtEnd;
    line.arrowAngle = 60.0;
    line.arrowClosed = false;
    line.Draw(ctx.dm);
    ctx.Finish();
    // A wing 3 back from the tip lies 3 × tan 30° off the line; between the
    // wing and the line there is no fill.
    const double off = 3.0 * std::tan(Pi / 6);
    EXPECT_TRUE(RedAt(ctx, 7, off));
    EXPECT_TRUE(RedAt(ctx, 7, -off));
    EXPECT_FALSE(RedAt(ctx, 7, off * 0.5));
}

TEST(CArrowLine, ExtensionLinesTicksAndDots)
{
    EntityTestContext ctx(ImageSize, ImageSize, Scale);
    CArrowLine line = HorizontalDimension(-8, 8);
    line.SetLabelPosition(CArrowLine::LabelNone);
    line.obliqueTicks = true;
    line.endDots = true;
    line.Draw(ctx.dm);
    ctx.Finish();
    // The extension lines run from the measured points 5 below the ends
    // past the ends by 3.
    EXPECT_TRUE(RedAt(ctx, -8, -2.5));
    EXPECT_TRUE(RedAt(ctx, 8, 2.5));
    EXPECT_FALSE(RedAt(ctx, 8, 3.6));
    // The default ticks lie at 45° through each end.
    EXPECT_TRUE(RedAt(ctx, 8 + 2 * std::cos(Pi / 4), 2 * std::sin(Pi / 4)));
    EXPECT_TRUE(RedAt(ctx, -8 - 2 * std::cos(Pi / 4), -2 * std::sin(Pi / 4)));
    EXPECT_FALSE(RedAt(ctx, -8 - 2 * std::cos(Pi / 4), 2 * std::sin(Pi / 4)));
    // The dots are rings of radius 1.5 about the ends, not filled.
    EXPECT_TRUE(RedAt(ctx, 9.5, 0));
    EXPECT_TRUE(RedNear(ctx, 8 + 1.5 * std::cos(3 * Pi / 4), 1.5 * std::sin(3 * Pi / 4)));
    EXPECT_FALSE(InkAt(ctx, 8 - 0.6, 0.6));
}

} // namespace
