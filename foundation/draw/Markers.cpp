/*
 * Draws small fixed-size symbols at a given point: arrows, crosses, a square, an hourglass, a
 * turning arrow and a letter. Each function opens a drawing scope, builds its pen and brush
 * settings and then takes one of two routes. Outlined shapes go as millimetre polygons to
 * DrawPolygon, while simple strokes are converted to pixels first and drawn through a
 * TGdipPainter, which must report Ready before its members are used. The point is in device
 * millimetres except in DrawRotateMarker, which takes world coordinates and a mapping.
 */
#include "foundation/draw/Markers.h"

#include "foundation/draw/GdiHelpers.h"
#include "foundation/draw/GdipLines.h"
#include "foundation/draw/GdipShapes.h"
#include "foundation/draw/GdipUnits.h"
#include "foundation/draw/TCanvasProp.h"
#include "foundation/draw/TGdipPainter.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/text/GdipText.h"

#include <QPainter>

#include <vector>

namespace {

// Pen widths of the symbols: point sizes as millimetres to 4 decimals.
constexpr double kHairlineMm = 0.0882; // 0.25 pt
// Points convert as 25.4 / 72 mm, so 1 pt is 0.35278 and is kept as 0.3528.
constexpr double kBoldMm = 0.3528;     // 1 pt

constexpr std::int32_t kBlack = 0x000000;
constexpr std::int32_t kWhite = 0xFFFFFF;
// The red component sits in the low byte, the reverse of Qt's 0xAARRGGBB order.
constexpr std::int32_t kRed = 0x0000FF;

// Distance of each arm's tip from the point (mm).
constexpr double kArmLength = 2.5;

// The solid white brush makes filled symbols cover the drawing beneath them; symbols made only of
// lines ignore it. Fields not set here keep the defaults of TCanvasProp.
TCanvasProp SymbolProp(std::int32_t penColour, double penWidthMm)
{
    TCanvasProp prop;
    prop.penColor = penColour;
    prop.penWidthMm = penWidthMm;
    prop.brushColor = kWhite;
    prop.brushStyle = vkl::FillStyleSolid;
    return prop;
}

void DrawPolygons(const ZCanvas* canvas, const TCanvasProp& prop, const std::vector<std::vector<TPos2D>>& polygons)
{
    for (const auto& polygon : polygons)
        DrawPolygon(canvas, prop, polygon);
}

} // namespace

// Four separate arrows point left, right, up and down, each a seven-point polygon that starts at
// its tip. Along an arm the head runs from 2.5 mm to 2.5 − 0.8819 = 1.6181 mm from the point, and
// the shaft goes on inward to 2 × 0.2646 = 0.5292 mm, so the centre stays open and the exact point
// remains visible.
void DrawMoveMarker(const ZCanvas* canvas, const TPos2D& p)
{
    vkl::DrawOperationScope scope;
    constexpr double a = 0.8819; // head length and half-width
    constexpr double b = 0.2646; // half-thickness of the shaft
    constexpr double L = kArmLength;
    const double x = p.x;
    const double y = p.y;
    DrawPolygons(canvas, SymbolProp(kBlack, kHairlineMm),
                 {
                     {{x - L, y},
                      {x - L + a, y - a},
                      {x - L + a, y - b},
                      {x - 2 * b, y - b},
                      {x - 2 * b, y + b},
                      {x - L + a, y + b},
                      {x - L + a, y + a}},
                     {{x + L, y},
                      {x + L - a, y - a},
                      {x + L - a, y - b},
                      {x + 2 * b, y - b},
                      {x + 2 * b, y + b},
                      {x + L - a, y + b},
                      {x + L - a, y + a}},
                     {{x, y - L},
                      {x - a, y - L + a},
                      {x - b, y - L + a},
                      {x - b, y - 2 * b},
                      {x + b, y - 2 * b},
                      {x + b, y - L + a},
                      {x + a, y - L + a}},
                     {{x, y + L},
                      {x - a, y + L - a},
                      {x - b, y + L - a},
                      {x - b, y + 2 * b},
                      {x + b, y + 2 * b},
                      {x + b, y + L - a},
                      {x + a, y + L - a}},
                 });
}

// Four bars, each 2 × 0.1764 = 0.3528 mm thick, run from 2.5 mm out to 0.3528 mm from the point.
// Stopping at 2t rather than t keeps neighbouring bars from touching at their inner corners.
void DrawCrossMarker(const ZCanvas* canvas, const TPos2D& p)
{
    vkl::DrawOperationScope scope;
    constexpr double t = 0.1764; // half-thickness of a bar
    constexpr double L = kArmLength;
    const double x = p.x;
    const double y = p.y;
    DrawPolygons(canvas, SymbolProp(kBlack, kHairlineMm),
                 {
                     {{x - L, y - t}, {x - 2 * t, y - t}, {x - 2 * t, y + t}, {x - L, y + t}},
                     {{x + L, y - t}, {x + 2 * t, y - t}, {x + 2 * t, y + t}, {x + L, y + t}},
                     {{x - t, y - L}, {x - t, y - 2 * t}, {x + t, y - 2 * t}, {x + t, y - L}},
                     {{x - t, y + L}, {x - t, y + 2 * t}, {x + t, y + 2 * t}, {x + t, y + L}},
                 });
}

void DrawWhiteSquareMarker(const ZCanvas* canvas, const TPos2D& p)
{
    vkl::DrawOperationScope scope;
    // Half the side, so the square measures 2 mm across.
    const double h = CanvasMmToPixels(canvas, 1.0);
    const double X = CanvasMmToPixels(canvas, p.x);
    const double Y = CanvasMmToPixels(canvas, p.y);
    TGdipPainter painter(canvas, SymbolProp(kBlack, kHairlineMm));
    if (!painter.Ready())
        return;
    const QRectF square(vkl::PixelFloat(X - h), vkl::PixelFloat(Y - h), vkl::PixelFloat(2 * h), vkl::PixelFloat(2 * h));
    // The fill comes before the outline, which would otherwise lose the inner half of its width.
    painter.graphics->fillRect(square, *painter.brush);
    painter.graphics->drawRect(square);
}

void DrawRedXMarker(const ZCanvas* canvas, const TPos2D& p)
{
    vkl::DrawOperationScope scope;
    // Half the side of the square whose two diagonals form the X, which is therefore 3 mm wide and
    // high.
    const double h = CanvasMmToPixels(canvas, 1.5);
    const double X = CanvasMmToPixels(canvas, p.x);
    const double Y = CanvasMmToPixels(canvas, p.y);
    TGdipPainter painter(canvas, SymbolProp(kRed, kHairlineMm));
    if (!painter.Ready())
        return;
    painter.graphics->drawLine(QLineF(X - h, Y - h, X + h, Y + h));
    painter.graphics->drawLine(QLineF(X - h, Y + h, X + h, Y - h));
}

void DrawHourglassMarker(const ZCanvas* canvas, const TPos2D& p)
{
    vkl::DrawOperationScope scope;
    const double h = CanvasMmToPixels(canvas, 1.5);
    const double X = CanvasMmToPixels(canvas, p.x);
    const double Y = CanvasMmToPixels(canvas, p.y);
    TGdipPainter painter(canvas, SymbolProp(kBlack, kHairlineMm));
    if (!painter.Ready())
        return;
    const double l = X - h;
    const double r = X + h;
    const double t = Y - h;
    const double b = Y + h;
    QPainter& g = *painter.graphics;
    // The four strokes trace one closed path, top edge, diagonal, bottom edge, diagonal, whose
    // diagonals cross at the point. They are plain lines, so the two triangles are not filled.
    g.drawLine(QLineF(l, t, r, t));
    g.drawLine(QLineF(r, t, l, b));
    g.drawLine(QLineF(l, b, r, b));
    g.drawLine(QLineF(r, b, l, t));
}

void DrawRotateMarker(const ZCanvas* canvas, const TViewMapping& mapping, const TPos2D& P)
{
    vkl::DrawOperationScope scope;
    const TCanvasProp prop = SymbolProp(kBlack, kBoldMm);
    // The arc is built in world units, so its 1.2 mm device size is converted through the mapping
    // and does not change with the view's scale.
    const double r = mapping.DeviceLengthToWorld(1.2);
    const double q = r * 0.25;
    // The arc's ends lie q to either side of the vertical through P, leaving a gap of 2q = 0.6 mm
    // on the device; the third point, opposite the gap, makes it run the long way round.
    DrawArc3Points(canvas, prop, mapping, TPos2D(P.x - q, P.y + r), TPos2D(P.x + q, P.y + r), TPos2D(P.x, P.y - r));

    // The arrowhead is drawn in pixels, so the world point is mapped to device millimetres and
    // then converted. Here dx and dy are the point's pixel position, not differences.
    const TPos2D D = mapping.WorldToDevice(P);
    const double dx = CanvasMmToPixels(canvas, D.x);
    const double dy = CanvasMmToPixels(canvas, D.y);
    const double h = CanvasMmToPixels(canvas, 1.2);
    // The arrowhead's corner uses the same proportions as the arc's ends: 0.3 mm to the left and
    // 1.2 mm up.
    const double cx = dx - h * 0.25;
    const double cy = dy - h;
    // Two strokes of 0.9 mm leave that corner, one to the left and one downward, and form the open
    // head.
    DrawLinePx(canvas, prop, vkl::PixelFloat(cx), vkl::PixelFloat(cy), vkl::PixelFloat(cx - h * 0.75),
               vkl::PixelFloat(cy));
    DrawLinePx(canvas, prop, vkl::PixelFloat(cx), vkl::PixelFloat(cy), vkl::PixelFloat(cx),
               vkl::PixelFloat(cy + h * 0.75));
}

void DrawTextMarker(const ZCanvas* canvas, std::int32_t colour, const TPos2D& p)
{
    vkl::DrawOperationScope scope;
    TFontRec font;
    font.pointSize = 20.0f;
    font.color = colour;
    // The offsets are fixed device millimetres and do not follow the font size, so changing the 20
    // points would shift the letter relative to the point.
    DrawRotatedTextAt(canvas, font, p.x - 2.0, p.y - 3.0, 0.0, QStringLiteral("T"));
}
