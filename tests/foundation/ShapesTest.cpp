// Shapes, lines, curves and paths of the drawing layer, probed on 96 dpi
// images: integer boxes, outlines left out for pen style 5, rounded corners,
// three-point arcs and pies, curves, polygons and the caller's brushes.
#include "foundation/draw/GdipLines.h"
#include "foundation/draw/GdipShapes.h"
#include "foundation/draw/TCanvasProp.h"
#include "foundation/draw/ZCanvas.h"
#include "foundation/geometry/Geometry.h"

#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using vkl::test::CountDifferent;
using vkl::test::IsBlank;
using vkl::test::kMmPerPx;
using vkl::test::Mm;
using vkl::test::Paint;
using vkl::test::PixelRgb;

// These values have no alpha byte. They can be compared with PixelRgb, but not with QImage::pixel
// or qRgb, whose results carry 0xFF in the top byte.
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kRed = 0xFF0000;

TCanvasProp RedFill(int penStyle)
{
    TCanvasProp prop;
    // The value is in 0x00BBGGRR order, so this is red. The pen colour keeps its default, black,
    // which is what CountOutline looks for.
    prop.brushColor = 0x0000FF;
    prop.penStyle = static_cast<std::uint8_t>(penStyle);
    return prop;
}

// Pixels touched by a black outline over red or white: red falls below full.
int CountOutline(const QImage& image)
{
    // Red and white both have a full red channel, so only black ink lowers it. With the limit at
    // 200, a pixel must be more than about a fifth black to count, which leaves out the faintest
    // anti-aliased rims.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qRed(image.pixel(x, y)) < 200 ? 1 : 0;
    return n;
}

int CountColour(const QImage& image, QRect area, QRgb colour)
{
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, so both loops
    // include them. The colour must match exactly, so blended edge pixels are not counted.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += PixelRgb(image, x, y) == colour ? 1 : 0;
    return n;
}

TEST(CentredBox, TruncatesTowardZero)
{
    // The width 10.4 is cut to 10, and for 11 the half of 5.5 is cut to 5, so the box reaches from
    // -5 to 6 and is not quite centred.
    EXPECT_EQ(vkl::CentredIntegerBox(10.4, 11.0), QRect(-5, -5, 10, 11));
    // A negative size keeps its sign: -3.6 becomes -3, not -4, and the left edge is 1. A height
    // below one pixel becomes 0.
    EXPECT_EQ(vkl::CentredIntegerBox(-3.6, 0.9), QRect(1, 0, -3, 0));
}

TEST(DrawRectangle, BoxOfTruncatedPixels)
{
    // Centred on a pixel boundary, so the box edges fall between pixels.
    struct Case {
        double widthPx;
        int firstColumn;
        int lastColumn;
    };
    // The centre 50.5 lies on the edge between columns 50 and 51. Both boxes start five pixels
    // left of that edge, at column 46; a width of 10 then ends at column 55 and a width of 11 at
    // column 56. An untruncated 10.4 would leave a blended pixel in column 56.
    for (const Case c : {Case{10.4, 46, 55}, Case{11.0, 46, 56}}) {
        const QImage image = Paint(100, 40, [&](ZCanvas* canvas) {
            DrawRectangle(canvas, RedFill(5), Mm(50.5), Mm(20.5), Mm(c.widthPx), Mm(10), 0.0);
        });
        EXPECT_EQ(PixelRgb(image, c.firstColumn - 1, 20), kWhite) << c.widthPx;
        EXPECT_EQ(PixelRgb(image, c.firstColumn, 20), kRed) << c.widthPx;
        EXPECT_EQ(PixelRgb(image, c.lastColumn, 20), kRed) << c.widthPx;
        EXPECT_EQ(PixelRgb(image, c.lastColumn + 1, 20), kWhite) << c.widthPx;
    }
}

TEST(PenStyleFive, ClosedShapesLeaveTheOutlineOut)
{
    const std::vector<TPos2D> square{{Mm(10), Mm(10)}, {Mm(50), Mm(10)}, {Mm(50), Mm(50)}, {Mm(10), Mm(50)}};
    // The path is in pixels, while the points above are in millimetres. Mm() brings both to the
    // same 40-pixel square, so one probe at (30, 30) serves all the shapes.
    QPainterPath path;
    path.addRect(10, 10, 40, 40);
    const std::function<void(ZCanvas*, const TCanvasProp&)> shapes[] = {
        [](ZCanvas* c, const TCanvasProp& p) { DrawRectangle(c, p, Mm(30), Mm(30), Mm(40), Mm(40), 0.0); },
        [](ZCanvas* c, const TCanvasProp& p) { DrawEllipse(c, p, Mm(30), Mm(30), Mm(40), Mm(40), 0.0); },
        [&](ZCanvas* c, const TCanvasProp& p) { DrawPolygon(c, p, square); },
        [&](ZCanvas* c, const TCanvasProp& p) { DrawPath(c, p, path); },
        [&](ZCanvas* c, const TCanvasProp& p) { DrawCurve(c, p, square, true); },
    };
    for (const auto& shape : shapes) {
        const QImage hidden = Paint(60, 60, [&](ZCanvas* c) { shape(c, RedFill(5)); });
        EXPECT_EQ(CountOutline(hidden), 0);
        EXPECT_EQ(PixelRgb(hidden, 30, 30), kRed);
        // The same shapes with a solid pen prove that the zero above comes from the pen style and
        // not from an outline that CountOutline cannot see. The limit of 40 is far below the
        // square's outline of about 160 pixels.
        const QImage shown = Paint(60, 60, [&](ZCanvas* c) { shape(c, RedFill(0)); });
        EXPECT_GT(CountOutline(shown), 40);
    }
    // Open strokes with pen style 5 draw nothing at all.
    EXPECT_TRUE(IsBlank(Paint(60, 60, [&](ZCanvas* c) { DrawPolyline(c, RedFill(5), square); }), QRect(0, 0, 60, 60)));
    // Four points are a valid single Bezier segment, so the blank image is due to the pen style
    // and not to a refused point count.
    EXPECT_TRUE(IsBlank(Paint(60, 60, [&](ZCanvas* c) { DrawBeziers(c, RedFill(5), square); }), QRect(0, 0, 60, 60)));
}

TEST(DrawCurve, FillsTheClosedCurveAndStrokesOnlyTheOpenOne)
{
    const std::vector<TPos2D> points{{Mm(10), Mm(50)}, {Mm(50), Mm(10)}, {Mm(90), Mm(50)}};
    const QImage open = Paint(100, 70, [&](ZCanvas* c) { DrawCurve(c, RedFill(0), points, false); });
    const QImage closed = Paint(100, 70, [&](ZCanvas* c) { DrawCurve(c, RedFill(0), points, true); });
    EXPECT_EQ(PixelRgb(open, 50, 35), kRed); // filled inside either way
    EXPECT_EQ(PixelRgb(closed, 50, 35), kRed);
    // The open curve leaves the closing part of the outline unstroked.
    const int openInk = CountOutline(open);
    const int closedInk = CountOutline(closed);
    // The closing part runs from (90, 50) back to (10, 50), at least 80 pixels, so a surplus of 20
    // is a cautious lower bound.
    EXPECT_GT(closedInk, openInk + 20);
    EXPECT_GT(openInk, 60);
}

TEST(DrawRoundRect, CornerEllipsesAreHeldToTheBox)
{
    // 40 × 40 mm with 25 × 25 mm corners: the box corner stays white, the
    // middle of each edge is outlined.
    const QImage image =
        Paint(200, 200, [](ZCanvas* c) { DrawRoundRect(c, RedFill(0), 2 * Mm(50), 2 * Mm(50), 40, 40, 25, 25, 0.0); });
    // Half of 40 mm is 75.59 pixels, rounded to 76, so the top and left edges lie near 24. The
    // probe at (26, 26) is just inside the square corner but outside the rounded one.
    const int half = static_cast<int>(std::lround(20 / kMmPerPx));
    EXPECT_EQ(PixelRgb(image, 100 - half + 2, 100 - half + 2), kWhite);
    EXPECT_EQ(PixelRgb(image, 100, 100), kRed);
    EXPECT_LT(qGray(image.pixel(100, 100 - half)), 128);
    EXPECT_LT(qGray(image.pixel(100 - half, 100)), 128);

    // Corners 60 × 10 mm: the corner width becomes 40 mm and the top and
    // bottom edges shrink to nothing.
    // (Each edge is a move and a line; the vanished ones leave no element.)
    const QPainterPath wide = vkl::RoundRectPath(40, 40, 60, 10, true);
    // Corner sizes are full ellipse widths: two 25 mm corners take 12.5 mm each and leave 15 mm of
    // straight edge. At the limit of 40 mm the top and bottom edges vanish, and two edges of two
    // elements each make the difference of 4.
    EXPECT_EQ(vkl::RoundRectPath(40, 40, 25, 25, true).elementCount() - wide.elementCount(), 4);
    // Holding the corners to the box also keeps the path within it; corners of 60 mm taken as
    // given would reach past the sides.
    EXPECT_EQ(wide.boundingRect(), QRectF(-20, -20, 40, 40));
    EXPECT_EQ(vkl::RoundRectPath(40, 40, 25, 25, false).boundingRect(), QRectF(-20, -20, 40, 40));
}

TEST(ThreePointArcs, AnglesFromTheCircleThroughThePoints)
{
    QImage image = vkl::test::MakeImage(10, 10);
    ZCanvas canvas(&image);
    const TViewMapping mapping;
    // The points are passed as one end, the other end, then the middle. All lie on a circle of
    // radius 10 about the origin, and angles grow clockwise on the screen. From 360° a sweep of
    // -180° passes the top, where the world's positive y points.
    const vkl::ArcBox upper = vkl::ArcBoxFrom3Points(&canvas, mapping, {10, 0}, {-10, 0}, {0, 10});
    EXPECT_NEAR(upper.startDeg, 360.0, 1e-9);
    EXPECT_NEAR(upper.sweepDeg, -180.0, 1e-9);
    const vkl::ArcBox lower = vkl::ArcBoxFrom3Points(&canvas, mapping, {10, 0}, {-10, 0}, {0, -10});
    // The sweep is negative here too; what changes is the end the arc starts from. Starting at the
    // second point, at 180°, it runs through the bottom to the first.
    EXPECT_NEAR(lower.startDeg, 180.0, 1e-9);
    EXPECT_NEAR(lower.sweepDeg, -180.0, 1e-9);
    EXPECT_NEAR(upper.box.left(), -10 / kMmPerPx, 1e-3);
    EXPECT_NEAR(upper.box.top(), -10 / kMmPerPx, 1e-3);
    // The box is in pixels: the diameter of 20 mm is 75.59.
    EXPECT_NEAR(upper.box.width(), 20 / kMmPerPx, 1e-3);
}

TEST(ThreePointArcs, DrawTheArcThroughTheMiddlePoint)
{
    TViewMapping mapping; // world (x, y) to device (x + 30, 30 − y) mm
    mapping.deviceOriginX = 30;
    mapping.deviceOriginY = 30;
    const auto px = [](double mm) { return static_cast<int>(std::lround(mm / kMmPerPx)); };
    // The end points stay the same and only the middle point changes sides, so it alone decides
    // which half of the circle is drawn.
    for (double middleY : {10.0, -10.0}) {
        const QImage image = Paint(240, 240, [&](ZCanvas* c) {
            DrawArc3Points(c, TCanvasProp(), mapping, {10, 0}, {-10, 0}, {0, middleY});
        });
        // The mapping turns y over: the world height 10 is 20 mm from the top of the image, row
        // 76, and -10 is 40 mm, row 151. The other row of each pair is where the wrong half would
        // pass.
        const int onArc = px(30 - middleY);
        const int offArc = px(30 + middleY);
        // The arc's crest does not fall on a whole pixel, so its ink may be shared by two rows.
        // The limit is therefore lighter than the usual 128.
        EXPECT_LT(qGray(image.pixel(px(30), onArc)), 200) << middleY;
        EXPECT_TRUE(IsBlank(image, QRect(px(30) - 3, offArc - 3, 7, 7))) << middleY;
    }
}

TEST(ThreePointArcs, PieFillsTheSectorAndFillPieUsesTheCallersBrush)
{
    TViewMapping mapping;
    mapping.deviceOriginX = 30;
    mapping.deviceOriginY = 30;
    const auto px = [](double mm) { return static_cast<int>(std::lround(mm / kMmPerPx)); };
    const QImage pie = Paint(240, 240, [&](ZCanvas* c) {
        // The middle point (7.07, 7.07) is 10 / √2 in each direction, so it lies on the circle of
        // radius 10 half-way along the quarter.
        DrawPie3Points(c, RedFill(0), mapping, {10, 0}, {0, 10}, {7.07, 7.07});
    });
    // The probe is 4 mm right of and 4 mm above the centre, 5.7 mm away from it and so well inside
    // the radius.
    EXPECT_EQ(PixelRgb(pie, px(34), px(26)), kRed);   // inside the upper-right quarter
    EXPECT_EQ(PixelRgb(pie, px(26), px(34)), kWhite); // the opposite quarter
    const QBrush green(QColor(0, 200, 0));
    const QImage filled = Paint(240, 240, [&](ZCanvas* c) {
        FillPie3Points(c, &green, mapping, {10, 0}, {0, 10}, {7.07, 7.07});
        // A null brush must draw nothing. This sector lies in the lower-left quarter, apart from
        // the green one, so the blank check below tests this call alone.
        FillPie3Points(c, nullptr, mapping, {-10, 0}, {0, -10}, {-7.07, -7.07});
    });
    EXPECT_EQ(PixelRgb(filled, px(34), px(26)), 0x00C800u);
    EXPECT_EQ(CountColour(filled, filled.rect(), kBlack), 0);
    EXPECT_TRUE(IsBlank(filled, QRect(px(20), px(31), px(9), px(9))));
}

TEST(DrawEllipseArc, EndsOnTheRayOfItsPolarAngle)
{
    // 80 × 40 px ellipse, arc from 0° sweeping 45° clockwise on the screen:
    // it ends where the 45° ray meets the ellipse, not at the parametric 45°.
    const QImage image = Paint(
        120, 80, [](ZCanvas* c) { DrawEllipseArc(c, TCanvasProp(), Mm(60), Mm(40), Mm(80), Mm(40), 0.0, 45.0, 0.0); });
    // This turns the polar angle into the ellipse's parameter: atan2(40 × sin 45°, 20 × cos 45°)
    // is about 63.4°. The end is then at (78, 58), 18 pixels from the centre both ways. An arc
    // stopped at the parametric 45° would end near (88, 54) and leave this spot blank.
    const double t = std::atan2(40.0 * std::sin(Pi / 4), 20.0 * std::cos(Pi / 4));
    const int ex = static_cast<int>(std::lround(60 + 40 * std::cos(t)));
    const int ey = static_cast<int>(std::lround(40 + 20 * std::sin(t)));
    EXPECT_FALSE(IsBlank(image, QRect(ex - 1, ey - 1, 3, 3)));
    EXPECT_EQ(ex - 60, ey - 40); // on the diagonal ray
    // Beyond the end, at the parametric 75°, nothing is drawn.
    const double beyond = 75 * Pi / 180;
    // The parameter 75° lies past the end at 63.4°, at about (70, 59), far enough away for the
    // line's own end not to touch the 3 × 3 probe.
    const int bx = static_cast<int>(std::lround(60 + 40 * std::cos(beyond)));
    const int by = static_cast<int>(std::lround(40 + 20 * std::sin(beyond)));
    EXPECT_TRUE(IsBlank(image, QRect(bx - 1, by - 1, 3, 3)));
    EXPECT_TRUE(IsBlank(image, QRect(0, 0, 120, 38))); // nothing above the centre line
}

TEST(DrawPolygon, AlternateFillLeavesTheDoubleCoveredMiddleEmpty)
{
    // A five-pointed star drawn in one stroke.
    std::vector<TPos2D> star;
    for (int i = 0; i < 5; ++i) {
        // Starting at the top, each step turns 4π/5 = 144°, which skips one corner, so the five
        // strokes cross and form the inner pentagon.
        const double a = -Pi / 2 + i * 4 * Pi / 5;
        star.push_back({Mm(50 + 40 * std::cos(a)), Mm(50 + 40 * std::sin(a))});
    }
    const QImage image = Paint(100, 100, [&](ZCanvas* c) { DrawPolygon(c, RedFill(5), star); });
    // The outline winds twice around the middle, an even count, so the alternate rule leaves it
    // empty; a winding fill would paint it red. The tip probed next is enclosed once and is
    // filled.
    EXPECT_EQ(PixelRgb(image, 50, 52), kWhite);
    EXPECT_EQ(PixelRgb(image, 50, 20), kRed);
}

TEST(PointLists, RefusedCountsDrawNothing)
{
    const std::vector<TPos2D> one{{Mm(5), Mm(5)}};
    const std::vector<TPos2D> three{{Mm(5), Mm(5)}, {Mm(20), Mm(5)}, {Mm(20), Mm(20)}};
    const std::vector<TPos2D> four{{Mm(5), Mm(5)}, {Mm(20), Mm(5)}, {Mm(20), Mm(20)}, {Mm(35), Mm(20)}};
    const QRect all(0, 0, 40, 40);
    EXPECT_TRUE(IsBlank(Paint(40, 40, [&](ZCanvas* c) { DrawPolyline(c, TCanvasProp(), one); }), all));
    EXPECT_TRUE(IsBlank(Paint(40, 40, [&](ZCanvas* c) { DrawBeziers(c, TCanvasProp(), three); }), all));
    EXPECT_TRUE(IsBlank(Paint(40, 40, [&](ZCanvas* c) { DrawPolygon(c, TCanvasProp(), {}); }), all));
    EXPECT_TRUE(IsBlank(Paint(40, 40, [&](ZCanvas* c) { DrawCurve(c, TCanvasProp(), one, false); }), all));
    // One more point than the refused list completes a segment, and the three points refused for
    // Beziers are enough for a polyline. The blank images above are thus due to the counts, not to
    // where the points lie.
    EXPECT_FALSE(IsBlank(Paint(40, 40, [&](ZCanvas* c) { DrawBeziers(c, TCanvasProp(), four); }), all));
    EXPECT_FALSE(IsBlank(Paint(40, 40, [&](ZCanvas* c) { DrawPolyline(c, TCanvasProp(), three); }), all));
    std::vector<TPos2D> px;
    // Dividing by the pixel size turns the millimetres back into pixels, so DrawPolylinePx gets
    // (5, 5) to (20, 5) as its first segment, which covers the probe at (12, 5).
    for (const TPos2D& p : three)
        px.push_back({p.x / kMmPerPx, p.y / kMmPerPx});
    const QImage direct = Paint(40, 40, [&](ZCanvas* c) { DrawPolylinePx(c, TCanvasProp(), px); });
    EXPECT_EQ(PixelRgb(direct, 12, 5), kBlack);
}

TEST(FillOperations, FillWithTheCallersBrushAndOutlineNothing)
{
    const QBrush green(QColor(0, 200, 0));
    const QImage image = Paint(100, 100, [&](ZCanvas* c) {
        FillRectangle(c, &green, Mm(25), Mm(25), Mm(30), Mm(30), 0.0);
        FillEllipse(c, &green, Mm(75), Mm(25), Mm(30), Mm(30), 0.0);
        FillRoundRect(c, &green, Mm(25), Mm(75), Mm(30), Mm(30), Mm(10), Mm(10), 0.0);
        FillPolygon(c, &green, {{Mm(60), Mm(60)}, {Mm(90), Mm(60)}, {Mm(90), Mm(90)}});
    });
    EXPECT_EQ(PixelRgb(image, 25, 25), 0x00C800u);
    EXPECT_EQ(PixelRgb(image, 75, 25), 0x00C800u);
    EXPECT_EQ(PixelRgb(image, 25, 75), 0x00C800u);
    EXPECT_EQ(PixelRgb(image, 85, 70), 0x00C800u);
    // These operations take a brush but no TCanvasProp, so there is no pen; black here would mean
    // that a default outline had been stroked.
    EXPECT_EQ(CountColour(image, image.rect(), kBlack), 0);
    QPainterPath path;
    path.addRect(10, 10, 20, 20);
    const QImage none = Paint(40, 40, [&](ZCanvas* c) {
        FillRectangle(c, nullptr, Mm(20), Mm(20), Mm(10), Mm(10), 0.0);
        FillPath(c, nullptr, path);
    });
    EXPECT_TRUE(IsBlank(none, none.rect()));
}

TEST(DrawRectangle, RotatesAboutItsCentre)
{
    // A long thin box turned a quarter counter-clockwise stands upright.
    const QImage image =
        Paint(100, 100, [](ZCanvas* c) { DrawRectangle(c, RedFill(5), Mm(50), Mm(50), Mm(60), Mm(6), Pi / 2); });
    // Upright, the box spans rows 20 to 80 around column 50. Unturned, it would cover (25, 50) and
    // miss (50, 25), so the two probes would swap colours.
    EXPECT_EQ(PixelRgb(image, 50, 25), kRed);
    EXPECT_EQ(PixelRgb(image, 25, 50), kWhite);
}

} // namespace

namespace {

TEST(FillOperations, CallersTextureMeetsThePixelGridSquarely)
{
    // A 2 × 2 checker texture with its origin on the device origin.
    QImage tile(2, 2, QImage::Format_ARGB32_Premultiplied);
    // Black sits where x + y is even. Exact black or white is expected below, so a texture sampled
    // between pixels, which would blend to grey, fails.
    tile.setPixel(0, 0, qRgb(0, 0, 0));
    tile.setPixel(1, 1, qRgb(0, 0, 0));
    tile.setPixel(1, 0, qRgb(255, 255, 255));
    tile.setPixel(0, 1, qRgb(255, 255, 255));
    const QBrush texture(tile);
    QPainterPath path;
    path.addRect(0, 0, 20, 20);
    const QImage image = Paint(20, 20, [&](ZCanvas* c) { FillPath(c, &texture, path); });
    // The outer two pixels are left out, since the edge of the path may cover them only in part.
    for (int y = 2; y < 18; ++y)
        for (int x = 2; x < 18; ++x)
            EXPECT_EQ(PixelRgb(image, x, y), (x + y) % 2 == 0 ? kBlack : kWhite) << x << "," << y;

    // A 3 × 2 texture with one black texel at its origin: the texel covers
    // the device's first pixel, and every third pixel of every second row.
    QImage spot(3, 2, QImage::Format_ARGB32_Premultiplied);
    // The checker looks the same when moved by one pixel along both axes at once. This tile, with
    // a single black texel and unequal sides, shows such a shift and swapped axes as well.
    spot.fill(Qt::white);
    spot.setPixel(0, 0, qRgb(0, 0, 0));
    const QBrush spotted(spot);
    const QImage tiled = Paint(20, 20, [&](ZCanvas* c) { FillPath(c, &spotted, path); });
    for (int y = 2; y < 18; ++y)
        for (int x = 2; x < 18; ++x)
            EXPECT_EQ(PixelRgb(tiled, x, y), (x % 3 == 0 && y % 2 == 0) ? kBlack : kWhite) << x << "," << y;
}

} // namespace

namespace {

TEST(DamagedGeometry, HugeAndUndefinedValuesDrawWithoutFault)
{
    // Values a damaged drawing may hold: every operation returns normally
    // (the sanitizers of the test build catch overflowing conversions).
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    TCanvasProp prop;
    // Dashes and a hatch are chosen so that the extreme values also pass through the dash and
    // texture code, not only through plain solid drawing.
    prop.penStyle = 1;
    prop.brushStyle = 9;
    for (double v : {1e300, -1e300, 1e12, nan, inf}) {
        const QImage image = Paint(50, 50, [&](ZCanvas* c) {
            DrawLine(c, prop, 0, 10, v, 10);
            DrawRectangle(c, prop, 10, 10, v, v, 0.3);
            DrawEllipse(c, prop, v, 10, 5, v, 0.0);
            DrawRoundRect(c, prop, 10, v, v, 5, v, 1, 0.0);
            DrawEllipseArc(c, prop, 10, 10, v, v, 0, v, 0);
            DrawPolygon(c, prop, {{0, 0}, {v, 1}, {1, v}});
            DrawCurve(c, prop, {{0, 0}, {v, 1}, {1, v}}, false);
            DrawBeziers(c, prop, {{0, 0}, {v, 1}, {1, v}, {2, 2}});
            DrawArc3Points(c, prop, TViewMapping(), {0, 0}, {v, 0}, {1, v});
            DrawPie3Points(c, prop, TViewMapping(), {0, 0}, {v, 0}, {1, v});
        });
        // There is no right picture for such input, so only the size is checked; the real test is
        // that the calls above return.
        EXPECT_EQ(image.size(), QSize(50, 50));
        TCanvasProp wide;
        // Here the coordinates are ordinary and only the pen width is extreme, including negative,
        // infinite and undefined widths, which also enter the dash and gap lengths of a dash-dot
        // pen.
        wide.penWidthMm = v;
        wide.penStyle = 3;
        const QImage widePen = Paint(50, 50, [&](ZCanvas* c) {
            DrawLine(c, wide, 1, 1, 5, 5);
            DrawPolygon(c, wide, {{1, 1}, {5, 1}, {5, 5}});
        });
        EXPECT_EQ(widePen.size(), QSize(50, 50));
    }
}

} // namespace
