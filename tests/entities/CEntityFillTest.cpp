// Drawing attributes of the style and the fill and stroke of an entity's
// outline path, with plain fills and with a pattern brush.
#include "EntityTestContext.h"
#include "TestEntity.h"

#include "entities/core/CLine.h"
#include "entities/core/CZqCusBrush.h"
#include "entities/shapes/CRectangle.h"

#include <gtest/gtest.h>

namespace {

using vkl::test::EntityTestContext;

// A 20 mm square centred on the world origin as the outline path.
class SquareEntity : public vkl::test::TestEntity {
public:
    void AddOutlineToPath(const CVklDrawMode& dm, QPainterPath& path) const override
    {
        const CVklPos corners[] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
        for (int i = 0; i < 4; ++i) {
            const CVklPos p = WorldToScreenPoint(dm, corners[i]);
            if (i == 0)
                path.moveTo(std::trunc(p.x), std::trunc(p.y));
            else
                path.lineTo(std::trunc(p.x), std::trunc(p.y));
        }
        path.closeSubpath();
    }
};

// Vertical tile lines 1 mm apart across a 4 × 4 mm tile.
std::unique_ptr<CZqCusBrush> StripeBrush()
{
    auto brush = std::make_unique<CZqCusBrush>();
    brush->tiles.push_back(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(0, 4)));
    brush->tiles.push_back(std::make_unique<CLine>(CVklPos(4, 0), CVklPos(4, 4)));
    brush->tiles.push_back(std::make_unique<CLine>(CVklPos(2, 0), CVklPos(2, 4)));
    return brush;
}

class OutlineFill : public ::testing::Test {
protected:
    EntityTestContext ctx;
    SquareEntity square;
    // An inner area of the square away from its outline, and the outline's left edge.
    QRect Inside() const { return QRect(ctx.Pixel(-8, 8), ctx.Pixel(8, -8)); }
    QPoint LeftEdge() const { return ctx.Pixel(-10, 0); }
};

TEST_F(OutlineFill, DefaultStyleFillsNothingAndStrokesTheOutline)
{
    square.FillOutlinePath(ctx.dm);
    EXPECT_TRUE(vkl::test::IsBlank(ctx.image, QRect(0, 0, 200, 200)));
    square.DrawOutlinePath(ctx.dm);
    const QRect inside = Inside();
    const QPoint edge = LeftEdge();
    QImage& image = ctx.Finish();
    EXPECT_TRUE(vkl::test::IsBlank(image, inside));
    EXPECT_EQ(vkl::test::PixelRgb(image, edge.x(), edge.y()), 0x000000u);
}

TEST_F(OutlineFill, PenStyleFiveFillsWithoutStroking)
{
    square.fillStyle = 0;
    square.fillColor = 0x0000FF;
    square.penStyle = 5;
    square.DrawOutlinePath(ctx.dm);
    const QPoint edge = LeftEdge();
    QImage& image = ctx.Finish();
    // The edge pixel is half covered by the fill, and not darkened by a pen.
    EXPECT_EQ(vkl::test::PixelRgb(image, 100, 100), 0xFF0000u);
    EXPECT_EQ(vkl::test::PixelRgb(image, edge.x() + 1, edge.y()), 0xFF0000u);
    EXPECT_EQ(qRed(vkl::test::PixelRgb(image, edge.x(), edge.y())), 255);
}

TEST_F(OutlineFill, FillOutlinePathFillsWithoutStroking)
{
    square.fillStyle = 0;
    square.fillColor = 0x00FF00;
    square.FillOutlinePath(ctx.dm);
    const QPoint edge = LeftEdge();
    const QRect outside(ctx.Pixel(-14, 0), QSize(3, 3));
    QImage& image = ctx.Finish();
    EXPECT_EQ(vkl::test::PixelRgb(image, 100, 100), 0x00FF00u);
    EXPECT_EQ(qGreen(vkl::test::PixelRgb(image, edge.x(), edge.y())), 255);
    EXPECT_TRUE(vkl::test::IsBlank(image, outside));
}

TEST_F(OutlineFill, HatchFillsOnWhite)
{
    square.fillStyle = 6; // cross hatch
    square.fillColor = 0xFF0000;
    square.FillOutlinePath(ctx.dm);
    const QRect inside = Inside();
    QImage& image = ctx.Finish();
    const int area = inside.width() * inside.height();
    const int white = area - vkl::test::CountDifferent(image, inside);
    const int blue = area - vkl::test::CountDifferent(image, inside, QColor(0, 0, 255));
    EXPECT_GT(white, area / 4);
    EXPECT_GT(blue, area / 10);
    EXPECT_EQ(white + blue, area);
}

TEST_F(OutlineFill, WithoutAPatternBrushFillWithCusBrushRefuses)
{
    QPainterPath path;
    path.addRect(10, 10, 50, 50);
    EXPECT_FALSE(square.FillWithCusBrush(ctx.dm, 0, path));
    EXPECT_TRUE(vkl::test::IsBlank(ctx.Finish(), QRect(0, 0, 200, 200)));
}

TEST_F(OutlineFill, PatternBrushPaintsItsTilesInTheFillColour)
{
    square.SetCusBrush(StripeBrush().get());
    square.fillColor = 0x0000FF; // red
    square.FillOutlinePath(ctx.dm);
    const QRect inside = Inside();
    QImage& image = ctx.Finish();
    int red = 0;
    int white = 0;
    for (int x = inside.left(); x <= inside.right(); ++x) {
        const QRgb rgb = vkl::test::PixelRgb(image, x, 100);
        red += (qRed(rgb) > 200 && qGreen(rgb) < 200 && qBlue(rgb) < 200) ? 1 : 0;
        white += rgb == 0xFFFFFFu ? 1 : 0;
    }
    // Tile lines every 2 mm (7.6 pixels) across 16 mm, white between them.
    EXPECT_GE(red, 7);
    EXPECT_GT(white, 30);
    // The brush keeps the colour it was last drawn in.
    EXPECT_EQ(square.GetCusBrushPtr()->foreColor, 0x0000FF);
    // Nothing outside the square.
    EXPECT_TRUE(vkl::test::IsBlank(image, QRect(0, 0, 200, 40)));
}

TEST_F(OutlineFill, PlainFillIsPaintedOverThePattern)
{
    square.SetCusBrush(StripeBrush().get());
    square.fillStyle = 0;
    square.fillColor = 0x00FF00;
    square.penStyle = 5;
    square.DrawOutlinePath(ctx.dm);
    const QRect inside = Inside();
    QImage& image = ctx.Finish();
    EXPECT_EQ(vkl::test::CountDifferent(image, inside, QColor(0, 255, 0)), 0);
}

TEST(CusBrushTexture, TileSizeFollowsTheCanvasResolution)
{
    CZqCusBrush brush;
    brush.tiles.push_back(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(10, 5)));
    double w = 0;
    double h = 0;
    GetCusBrushTileExtent(brush, w, h);
    EXPECT_DOUBLE_EQ(w, 10.0);
    EXPECT_DOUBLE_EQ(h, 5.0);

    QImage screen = vkl::test::MakeImage(10, 10, 96.0, 96.0);
    ZCanvas canvas(&screen);
    const QBrush texture = BuildCusBrushTexture(brush, &canvas);
    EXPECT_EQ(texture.style(), Qt::TexturePattern);
    EXPECT_EQ(texture.textureImage().width(), 37);
    EXPECT_EQ(texture.textureImage().height(), 18);

    CZqCusBrush empty;
    EXPECT_EQ(BuildCusBrushTexture(empty, &canvas).style(), Qt::NoBrush);
}

// A 10 × 5 mm tile of a filled square and a diagonal on a 96 dpi canvas:
// a 37 × 18 pixel texture, repeated from the canvas's top-left pixel, the
// diagonal in the entity's fill colour, the square in its own fill.
TEST(CusBrushTexture, TheTileRepeatsFromTheCanvasOriginInTheFillColour)
{
    auto brush = std::make_unique<CZqCusBrush>();
    brush->tiles.push_back(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(10, 5)));
    auto square = std::make_unique<CRectangle>(CVklPos(0, 5), CVklPos(3, 2));
    square->SetFillStyle(0);
    square->SetFillColor(0x00FF00);
    square->SetPenStyle(5);
    brush->tiles.push_back(std::move(square));

    EntityTestContext ctx(200, 200);
    SquareEntity filled;
    filled.SetCusBrush(brush.get());
    filled.fillColor = 0xFF0000; // blue
    filled.FillOutlinePath(ctx.dm);
    const QImage tile = BuildCusBrushTexture(*filled.GetCusBrushPtr(), ctx.canvas.get()).textureImage();
    const QRect inside(ctx.Pixel(-9, 9), ctx.Pixel(9, -9));
    const QImage& image = ctx.Finish();
    ASSERT_EQ(tile.width(), 37);
    ASSERT_EQ(tile.height(), 18);

    int blue = 0;
    int green = 0;
    int mismatches = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb rgb = vkl::test::PixelRgb(image, x, y);
            mismatches += rgb == (tile.pixel(x % 37, y % 18) & 0xFFFFFF) ? 0 : 1;
            blue += (qBlue(rgb) > 200 && qRed(rgb) < 150 && qGreen(rgb) < 150) ? 1 : 0;
            green += rgb == 0x00FF00u ? 1 : 0;
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(blue, 20);
    EXPECT_GT(green, 20);
    // The brush keeps the colour it drew in.
    EXPECT_EQ(filled.GetCusBrushPtr()->foreColor, 0xFF0000);

    // The tile's drawing starts at its texture's top-left corner: the filled
    // square's corner is there.
    EXPECT_EQ(tile.pixel(1, 1) & 0xFFFFFF, 0x00FF00u);
}

// Tile sizes come from stored records: a tile drawing far larger than any
// pattern gives no texture instead of an image of unbounded size.
TEST(CusBrushTexture, OversizedTileGivesNoTexture)
{
    QImage screen = vkl::test::MakeImage(10, 10, 96.0, 96.0);
    ZCanvas canvas(&screen);
    for (const double width : {1e7, 1e30, 1100.0}) {
        CZqCusBrush brush;
        brush.tiles.push_back(std::make_unique<CLine>(CVklPos(0, 0), CVklPos(width, 0.5)));
        EXPECT_EQ(BuildCusBrushTexture(brush, &canvas).style(), Qt::NoBrush) << width;
    }
}

} // namespace
