// The text box: defaults, copies and comparison, scaling of its font, its
// record (the rectangle's), and drawing: placement of the block of lines, the
// border flags, the clip to the box (also turned) and the painter's clip
// afterwards.
#include "EntityTestContext.h"
#include "ShapeTestSupport.h"
#include "support/RecordBytes.h"

#include "entities/annotation/CTextCell.h"
#include "entities/core/EntityTypes.h"

#include "foundation/geometry/Geometry.h"

#include "support/EntityContract.h"
#include "support/TempDir.h"
#include "support/TestCanvas.h"

#include <QPainter>
#include <QPolygonF>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vkl::test::EntityTestContext;
using vkl::test::InkBounds;
using vkl::test::ReadThroughStream;
using vkl::test::WriteThroughStream;

constexpr int ImageSize = 400;

// A text box with its top-left corner at (x, y) in world millimetres, black
// text of 12 points, borders in the default pen.
CTextCell MakeCell(double x, double y, double width, double height, const std::vector<QString>& lines)
{
    TFontRec font;
    font.pointSize = 12.0f;
    return CTextCell(CRectangle(CVklPos(x, y), CVklPos(x + width, y - height)), lines, font);
}

// A box of two lines with every field of its own set, the one of the
// comparison test and of the entity contract's states.
CTextCell PlacedCell()
{
    CTextCell cell = MakeCell(0, 10, 30, 10, {QStringLiteral("一"), QStringLiteral("二")});
    cell.hAlign = 1;
    cell.vAlign = 2;
    cell.lineSpacing = 1.5;
    cell.borderTop = 0;
    return cell;
}

[[maybe_unused]] const bool kPlacedCellSample =
    vkl::test::AddContractSample(vkl::TypeTextCell, "two lines, placed, spaced, open at the top",
                                 [] { return std::make_unique<CTextCell>(PlacedCell()); });

// The ink of a borderless box of two lines drawn with the placement codes.
QRect DrawnTextInk(int hAlign, int vAlign, double spacing)
{
    EntityTestContext ctx(ImageSize, ImageSize);
    CTextCell cell = MakeCell(-40, 30, 80, 60, {QStringLiteral("工工"), QStringLiteral("工工")});
    cell.SetBorders(false, false, false, false);
    cell.hAlign = hAlign;
    cell.vAlign = vAlign;
    cell.lineSpacing = spacing;
    cell.Draw(ctx.dm);
    return InkBounds(ctx.Finish());
}

// Pixels in a small window around a world point that differ from white.
int InkNear(const EntityTestContext& ctx, double x, double y, int radius = 2)
{
    const QPoint p = ctx.Pixel(x, y);
    return vkl::test::CountDifferent(ctx.image, QRect(p.x() - radius, p.y() - radius, 2 * radius + 1, 2 * radius + 1));
}

TEST(CTextCell, DefaultsAndTheBoxConstructor)
{
    const auto made = CreateEntityByType(vkl::TypeTextCell);
    const auto* cell = dynamic_cast<const CTextCell*>(made.get());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetType(), 26);
    EXPECT_EQ(cell->displayName, QStringLiteral("文本框"));
    EXPECT_TRUE(cell->lines.empty());
    EXPECT_EQ(cell->font.faceName, QStringLiteral("宋体"));
    EXPECT_EQ(cell->font.pointSize, 10.0f);
    EXPECT_EQ(cell->hAlign, 0);
    EXPECT_EQ(cell->vAlign, 0);
    EXPECT_EQ(cell->lineSpacing, 0.0);
    EXPECT_EQ(cell->borderLeft + cell->borderTop + cell->borderRight + cell->borderBottom, 4);

    CRectangle box(CVklPos(0, 10), CVklPos(20, 0));
    box.SetPenColor(0x0000FF);
    TFontRec font(QStringLiteral("黑体"), 14, 0xFF0000);
    const CTextCell built(box, {QStringLiteral("a"), QStringLiteral("b")}, font);
    EXPECT_EQ(built.GetType(), 26);
    EXPECT_EQ(built.displayName, QStringLiteral("文本框"));
    EXPECT_EQ(built.penColor, 0x0000FF);
    EXPECT_TRUE(SamePos(built.topLeft, CVklPos(0, 10)));
    EXPECT_TRUE(SamePos(built.bottomRight, CVklPos(20, 0)));
    EXPECT_EQ(built.lines.size(), 2u);
    EXPECT_TRUE(built.font == font);
}

TEST(CTextCell, EveryOwnFieldCountsInTheComparison)
{
    const CTextCell cell = PlacedCell();
    const std::function<void(CTextCell&)> changes[] = {
        [](CTextCell& c) { c.lines.back() = QStringLiteral("三"); },
        [](CTextCell& c) { c.lines.pop_back(); },
        [](CTextCell& c) { c.font.bold = 1; },
        [](CTextCell& c) { c.hAlign = 2; },
        [](CTextCell& c) { c.vAlign = 0; },
        [](CTextCell& c) { c.lineSpacing = 1.5000001; },
        [](CTextCell& c) { c.lineSpacing = std::nan(""); },
        [](CTextCell& c) { c.borderLeft = 0; },
        [](CTextCell& c) { c.borderTop = 1; },
        [](CTextCell& c) { c.borderRight = 0; },
        [](CTextCell& c) { c.borderBottom = 0; },
        [](CTextCell& c) { c.topLeft.x += 1; },
        [](CTextCell& c) { c.penColor = 7; },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        CTextCell changed(cell);
        changes[i](changed);
        EXPECT_FALSE(changed.IsEqual(cell)) << i;
    }
    // A plain rectangle with the same corners is not a text box.
    EXPECT_FALSE(cell.IsEqual(CRectangle(cell)));
}

TEST(CTextCell, ScalingTakesTheSmallerFactorForTheFontAndKeepsOnePoint)
{
    CTextCell cell = MakeCell(0, 10, 20, 10, {QStringLiteral("x")});
    cell.Scale(CVklPos(0, 0), 0.5, 2.0);
    EXPECT_FLOAT_EQ(cell.font.pointSize, 6.0f);
    vkl::test::ExpectPos(cell.topRight, 10.0, 20.0);

    cell.font.pointSize = 1.0f;
    cell.Scale(CVklPos(0, 0), 0.5, 0.5);
    EXPECT_FLOAT_EQ(cell.font.pointSize, 1.0f);
}

class CTextCellRecord : public vkl::test::TempDirTest {};

TEST_F(CTextCellRecord, StoresOnlyTheBoxAndStyle)
{
    CTextCell cell = MakeCell(1, 9, 30, 6, {QStringLiteral("文字")});
    cell.SetPenColor(0x00FF00);
    cell.SetLayer(3);
    cell.hAlign = 2;
    cell.borderLeft = 0;
    CRectangle asBox(cell);
    asBox.typeCode = 26;
    asBox.displayName = QStringLiteral("文本框");
    const QByteArray bytes = WriteThroughStream(TempPath("c.bin"), [&](vkl::FileStream* s) { cell.SaveToStream(s); });
    const QByteArray boxBytes =
        WriteThroughStream(TempPath("b.bin"), [&](vkl::FileStream* s) { asBox.SaveToStream(s); });
    EXPECT_EQ(bytes.toHex(' '), boxBytes.toHex(' '));

    const auto back = CreateEntityByType(26);
    ReadThroughStream(TempPath("r.bin"), bytes, [&](vkl::FileStream* s) { back->LoadFromStream(s); });
    const auto* read = dynamic_cast<const CTextCell*>(back.get());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->CRectangle::IsEqual(asBox));
    EXPECT_TRUE(read->lines.empty());
    EXPECT_EQ(read->hAlign, 0);
    EXPECT_EQ(read->borderLeft, 1);
    EXPECT_EQ(read->penColor, 0x00FF00);
    EXPECT_EQ(read->layer, 3);
}

TEST(CTextCellDrawing, MiddlePlacementCentresTheBlockOfLines)
{
    const QRect top = DrawnTextInk(0, 0, 0.0);
    const QRect middle = DrawnTextInk(0, 1, 0.0);
    const QRect bottom = DrawnTextInk(0, 2, 0.0);
    ASSERT_FALSE(top.isNull());
    ASSERT_EQ(middle.height(), top.height());
    // The block moves down by (box − block) / 2 in the middle and by the
    // whole difference at the bottom.
    const int toBottom = bottom.top() - top.top();
    const int toMiddle = middle.top() - top.top();
    EXPECT_GT(toBottom, 100);
    EXPECT_NEAR(toMiddle, toBottom / 2.0, 1.0);

    // Spacing between the lines makes the block taller by the same amount:
    // 3 points are 4 pixels at 96 dpi, so the middle block starts 2 higher.
    const QRect spaced = DrawnTextInk(0, 1, 3.0);
    EXPECT_NEAR(spaced.top(), middle.top() - 2, 1);
    EXPECT_NEAR(spaced.height(), middle.height() + 4, 1);
}

TEST(CTextCellDrawing, HorizontalPlacementBetweenTheSides)
{
    const QRect left = DrawnTextInk(0, 0, 0.0);
    const QRect centred = DrawnTextInk(1, 0, 0.0);
    const QRect right = DrawnTextInk(2, 0, 0.0);
    EntityTestContext ctx(ImageSize, ImageSize);
    const int boxLeft = ctx.Pixel(-40, 0).x();
    const int boxRight = ctx.Pixel(40, 0).x();
    EXPECT_LE(std::abs(left.left() - boxLeft), 3);
    EXPECT_LE(std::abs(right.right() - boxRight), 3);
    EXPECT_LE(std::abs(centred.center().x() - (boxLeft + boxRight) / 2), 2);
}

TEST(CTextCellDrawing, OnlyTheFlaggedBordersAreDrawn)
{
    EntityTestContext ctx(ImageSize, ImageSize);
    CTextCell cell = MakeCell(-30, 20, 60, 40, {});
    cell.borderLeft = 0;
    cell.borderTop = 0;
    cell.Draw(ctx.dm);
    ctx.Finish();
    EXPECT_EQ(InkNear(ctx, -30, 0), 0);  // left
    EXPECT_EQ(InkNear(ctx, 0, 20), 0);   // top
    EXPECT_GT(InkNear(ctx, 30, 0), 0);   // right
    EXPECT_GT(InkNear(ctx, 0, -20), 0);  // bottom
    EXPECT_GT(InkNear(ctx, 30, -20), 0); // their shared corner

    // All four with the defaults; pen style 5 draws none of them.
    EntityTestContext all(ImageSize, ImageSize);
    CTextCell framed = MakeCell(-30, 20, 60, 40, {});
    framed.Draw(all.dm);
    CTextCell hidden = MakeCell(-30, 20, 60, 40, {});
    hidden.SetPenStyle(5);
    EntityTestContext none(ImageSize, ImageSize);
    hidden.Draw(none.dm);
    all.Finish();
    none.Finish();
    for (const auto& [x, y] : {std::pair{-30.0, 0.0}, {0.0, 20.0}, {30.0, 0.0}, {0.0, -20.0}}) {
        EXPECT_GT(InkNear(all, x, y), 0) << x << " " << y;
        EXPECT_EQ(InkNear(none, x, y), 0) << x << " " << y;
    }
}

TEST(CTextCellDrawing, TextIsCutAtTheBoxAlsoWhenTurned)
{
    const QString longLine(40, QChar(0x5DE5)); // "工" forty times, far wider than the box
    for (const double angle : {0.0, Pi / 6}) {
        EntityTestContext ctx(ImageSize, ImageSize);
        CTextCell cell = MakeCell(-20, 5, 40, 10, {longLine});
        cell.SetBorders(false, false, false, false);
        cell.Rotate(CVklPos(0, 0), angle);
        cell.Draw(ctx.dm);
        const QImage& image = ctx.Finish();

        QPolygonF box;
        for (const CVklPos& corner : cell.OutlineCorners()) {
            const QPoint p = ctx.Pixel(corner.x, corner.y);
            box << QPointF(p);
        }
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if ((vkl::test::PixelRgb(image, x, y) & 0xFFFFFF) == 0xFFFFFF)
                    continue;
                // Pixels on the box's edge count as inside.
                bool in = false;
                for (int dy = -1; dy <= 1 && !in; ++dy)
                    for (int dx = -1; dx <= 1 && !in; ++dx)
                        in = box.containsPoint(QPointF(x + dx, y + dy), Qt::OddEvenFill);
                (in ? inside : outside) += 1;
            }
        }
        EXPECT_GT(inside, 100) << angle;
        EXPECT_EQ(outside, 0) << angle;
    }
}

TEST(CTextCellDrawing, ThePaintersClipIsRestoredAfterATurnedDraw)
{
    CTextCell cell = MakeCell(-20, 5, 40, 10, {QStringLiteral("工工工")});
    cell.Rotate(CVklPos(0, 0), 0.5);

    // No clip before: none after.
    {
        EntityTestContext ctx(ImageSize, ImageSize);
        QPainter* painter = ctx.canvas->Painter();
        cell.Draw(ctx.dm);
        EXPECT_FALSE(painter->hasClipping());
        EXPECT_TRUE(painter->worldTransform().isIdentity());
    }
    // A clip before: the same clip after, and later drawing obeys it alone.
    {
        EntityTestContext ctx(ImageSize, ImageSize);
        QPainter* painter = ctx.canvas->Painter();
        const QRect left(0, 0, ImageSize / 2, ImageSize);
        painter->setClipRect(left);
        const QRegion before = painter->clipRegion();
        cell.Draw(ctx.dm);
        EXPECT_TRUE(painter->hasClipping());
        EXPECT_EQ(painter->clipRegion(), before);
        painter->fillRect(QRect(0, 0, ImageSize, ImageSize), Qt::black);
        const QImage& image = ctx.Finish();
        EXPECT_EQ(vkl::test::PixelRgb(image, 10, 10) & 0xFFFFFF, 0u);
        EXPECT_EQ(vkl::test::PixelRgb(image, 10, ImageSize - 10) & 0xFFFFFF, 0u);
        EXPECT_TRUE(vkl::test::IsBlank(image, QRect(ImageSize / 2 + 1, 0, ImageSize / 2 - 1, ImageSize)));
    }
}

TEST(CTextCellDrawing, ABoxOutsideTheViewDrawsNothing)
{
    EntityTestContext ctx(ImageSize, ImageSize);
    CTextCell cell = MakeCell(500, 500, 40, 10, {QStringLiteral("工")});
    cell.Draw(ctx.dm);
    EXPECT_TRUE(vkl::test::IsBlank(ctx.Finish(), QRect(0, 0, ImageSize, ImageSize)));
}

} // namespace
