/*
 * Draws and fills closed shapes: boxes, ellipses, rounded rectangles, polygons, pies, paths and
 * smooth curves. An operation opens its scope, converts its geometry to device pixels, builds a
 * TGdipPainter and then fills before it strokes, so that the outline lies on top. The Draw
 * operations take brush and pen from the record; the Fill operations use the caller's brush and
 * draw nothing when it is null. Shapes given by centre and size are built around the origin and
 * placed by the painter's centre and angle, while those given by points are built in canvas
 * coordinates.
 */
#include "foundation/draw/GdipShapes.h"

#include "foundation/base/Units.h"
#include "foundation/draw/GdipUnits.h"
#include "foundation/draw/TCanvasProp.h"
#include "foundation/draw/TGdipPainter.h"
#include "foundation/geometry/ArcAngles.h"
#include "foundation/geometry/CardinalSpline.h"
#include "foundation/geometry/Geometry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vkl {

// Position and size are truncated separately to whole pixels, so a box of odd width cannot lie
// exactly centred on the origin. The rectangles and ellipses of the Draw and Fill operations share
// this box and so cover the same area.
QRect CentredIntegerBox(double widthPx, double heightPx)
{
    return QRect(TruncPixels(-widthPx / 2), TruncPixels(-heightPx / 2), TruncPixels(widthPx), TruncPixels(heightPx));
}

QPainterPath PolarArcPath(const QRectF& box, double startDeg, double sweepDeg, bool pie)
{
    // Qt counts arc angles counter-clockwise and measures them on the circle before it is
    // stretched to the box. The conversion therefore needs the width and height as well as the
    // angles.
    const QtArcAngles qt = ClockwisePolarArcToQt(box.width(), box.height(), startDeg, sweepDeg);
    QPainterPath path;
    // Starting at the centre makes arcTo add the first radius, and closeSubpath adds the second.
    // For a bare arc the path has to move to the arc's start first, or arcTo would draw a line to
    // it from (0, 0).
    if (pie)
        path.moveTo(box.center());
    else
        path.arcMoveTo(box, qt.start);
    path.arcTo(box, qt.start, qt.sweep);
    if (pie)
        path.closeSubpath();
    return path;
}

QPainterPath RoundRectPath(double w, double h, double rx, double ry, bool pieces)
{
    // rx and ry are the full width and height of the corner ellipses, so a corner curves over half
    // of each. With w = 100 and rx = 20 the top edge runs from -40 to 40. Limiting them to w and h
    // keeps opposite corners from overlapping; at the limit the straight edges shrink to nothing.
    rx = std::min(rx, w);
    ry = std::min(ry, h);
    const double x = -w / 2;
    const double y = -h / 2;
    const double r = x + w;
    const double b = y + h;
    const QRectF topLeft(x, y, rx, ry);
    const QRectF topRight(r - rx, y, rx, ry);
    const QRectF bottomRight(r - rx, b - ry, rx, ry);
    const QRectF bottomLeft(x, b - ry, rx, ry);
    QPainterPath path;
    if (!pieces) {
        // One figure: arc, top edge, arc, right edge, arc, bottom edge, arc,
        // left edge, each joined to the next.
        path.arcMoveTo(topLeft, 180);
        // Qt's 180 degrees is the left end of the corner ellipse, and -90 sweeps clockwise to its
        // top. Each line below ends exactly where the next arc begins, so arcTo adds no connecting
        // line of its own.
        path.arcTo(topLeft, 180, -90);
        path.lineTo(r - rx / 2, y);
        path.arcTo(topRight, 90, -90);
        path.lineTo(r, b - ry / 2);
        path.arcTo(bottomRight, 0, -90);
        path.lineTo(x + rx / 2, b);
        path.arcTo(bottomLeft, 270, -90);
        path.closeSubpath();
        return path;
    }
    // Every edge and arc starts with a move and is a subpath of its own. The eight pieces are
    // stroked separately: no joins form between them and a dash pattern starts afresh on each.
    const auto edge = [&path](double x1, double y1, double x2, double y2) {
        path.moveTo(x1, y1);
        path.lineTo(x2, y2);
    };
    const auto arc = [&path](const QRectF& box, double qtStart) {
        path.arcMoveTo(box, qtStart);
        path.arcTo(box, qtStart, -90);
    };
    edge(x + rx / 2, y, r - rx / 2, y);
    edge(x + rx / 2, b, r - rx / 2, b);
    edge(x, y + ry / 2, x, b - ry / 2);
    edge(r, y + ry / 2, r, b - ry / 2);
    arc(topLeft, 180);
    arc(bottomRight, 0);
    arc(topRight, 90);
    arc(bottomLeft, 270);
    return path;
}

ArcBox ArcBoxFrom3Points(const ZCanvas* canvas, const TViewMapping& mapping, const TPos2D& start, const TPos2D& end,
                         const TPos2D& middle)
{
    TPos2D first = start;
    TPos2D second = end;
    TPos2D centre;
    // The angles and the radius below are taken from the copies that went through this call, not
    // from start and end.
    CircleFrom3Points(centre, first, second, middle);
    ArcBox arc;
    // World angles run counter-clockwise with y up, the box's angles clockwise on the screen. A
    // start straight above the centre is 90 degrees in the world and becomes 270 here; an angle of
    // 0 becomes 360, the same direction.
    arc.startDeg = 360.0 - vkl::RadiansToDegrees(VectorAngle(centre, first));
    arc.sweepDeg = vkl::RadiansToDegrees(ArcSweepAngle(centre, first, second, middle));
    const double radius = PointDistance(centre, first);
    // Opposite corners of the circle's bounding square, upper left first: centre (10, 10) and
    // radius 5 give (5, 15) and (15, 5). The first becomes the origin of the box; the sizes are
    // absolute differences, because the y axis turns over between world and device.
    const TPos2D p1 = mapping.WorldToDevice(TPos2D(centre.x - radius, centre.y + radius));
    const TPos2D p2 = mapping.WorldToDevice(TPos2D(centre.x + radius, centre.y - radius));
    arc.box = QRectF(vkl::PixelFloat(GdipPixels(canvas, p1.x)), vkl::PixelFloat(GdipPixels(canvas, p1.y)),
                     vkl::PixelFloat(GdipPixels(canvas, std::abs(p2.x - p1.x))),
                     vkl::PixelFloat(GdipPixels(canvas, std::abs(p2.y - p1.y))));
    return arc;
}

} // namespace vkl

namespace {

// Unrounded device pixels; x and y are the centre of the shape, not a corner.
struct PixelBox {
    double x = 0, y = 0, w = 0, h = 0;
};

PixelBox ToPixels(const ZCanvas* canvas, double cx, double cy, double w, double h)
{
    return {vkl::GdipPixels(canvas, cx), vkl::GdipPixels(canvas, cy), vkl::GdipPixels(canvas, w),
            vkl::GdipPixels(canvas, h)};
}

QPainterPath BoxShape(const QRect& box, bool ellipse)
{
    QPainterPath path;
    if (ellipse)
        path.addEllipse(QRectF(box));
    else
        path.addRect(QRectF(box));
    return path;
}

void DrawCentredShape(const ZCanvas* canvas, const TCanvasProp& prop, double cx, double cy, double w, double h,
                      double angle, bool ellipse)
{
    vkl::DrawOperationScope scope;
    const PixelBox px = ToPixels(canvas, cx, cy, w, h);
    TGdipPainter painter(canvas, prop, px.x, px.y, angle);
    if (!painter.Ready())
        return;
    const QPainterPath shape = BoxShape(vkl::CentredIntegerBox(px.w, px.h), ellipse);
    painter.Fill(shape);
    if (!painter.OutlineHidden())
        painter.Stroke(shape);
}

void FillCentredShape(const ZCanvas* canvas, const QBrush* brush, double cx, double cy, double w, double h,
                      double angle, bool ellipse)
{
    vkl::DrawOperationScope scope;
    const PixelBox px = ToPixels(canvas, cx, cy, w, h);
    // The record is only a default one here, since the brush to fill with is handed to Fill
    // directly.
    TGdipPainter painter(canvas, TCanvasProp(), px.x, px.y, angle);
    if (painter.Ready() && brush)
        painter.Fill(BoxShape(vkl::CentredIntegerBox(px.w, px.h), ellipse), *brush);
}

QPainterPath PolygonPath(const QPolygonF& polygon)
{
    QPainterPath path;
    // Areas enclosed twice stay empty, such as the middle of a five-pointed star drawn in one
    // stroke.
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

QPainterPath BezierPath(const std::vector<QPointF>& points, bool close, Qt::FillRule rule)
{
    QPainterPath path;
    path.setFillRule(rule);
    if (points.empty())
        return path;
    path.moveTo(points[0]);
    // Expects a start point followed by three points per segment. Points left over at the end are
    // ignored: six points give one segment and the last two are not used.
    for (std::size_t i = 1; i + 2 < points.size(); i += 3)
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    if (close)
        path.closeSubpath();
    return path;
}

} // namespace

void DrawRectangle(const ZCanvas* canvas, const TCanvasProp& prop, double cx, double cy, double w, double h,
                   double angle)
{
    DrawCentredShape(canvas, prop, cx, cy, w, h, angle, false);
}

void DrawEllipse(const ZCanvas* canvas, const TCanvasProp& prop, double cx, double cy, double w, double h, double angle)
{
    DrawCentredShape(canvas, prop, cx, cy, w, h, angle, true);
}

void FillRectangle(const ZCanvas* canvas, const QBrush* brush, double cx, double cy, double w, double h, double angle)
{
    FillCentredShape(canvas, brush, cx, cy, w, h, angle, false);
}

void FillEllipse(const ZCanvas* canvas, const QBrush* brush, double cx, double cy, double w, double h, double angle)
{
    FillCentredShape(canvas, brush, cx, cy, w, h, angle, true);
}

void DrawRoundRect(const ZCanvas* canvas, const TCanvasProp& prop, double cx, double cy, double w, double h, double rx,
                   double ry, double angle)
{
    vkl::DrawOperationScope scope;
    const PixelBox px = ToPixels(canvas, cx, cy, w, h);
    const double rxPx = vkl::GdipPixels(canvas, rx);
    const double ryPx = vkl::GdipPixels(canvas, ry);
    TGdipPainter painter(canvas, prop, px.x, px.y, angle);
    if (!painter.Ready())
        return;
    // The fill needs the single closed figure: filling the pieces would close each one on itself
    // and paint only slivers at the four corners.
    painter.Fill(vkl::RoundRectPath(px.w, px.h, rxPx, ryPx, false));
    painter.Stroke(vkl::RoundRectPath(px.w, px.h, rxPx, ryPx, true));
}

void FillRoundRect(const ZCanvas* canvas, const QBrush* brush, double cx, double cy, double w, double h, double rx,
                   double ry, double angle)
{
    vkl::DrawOperationScope scope;
    const PixelBox px = ToPixels(canvas, cx, cy, w, h);
    const double rxPx = vkl::GdipPixels(canvas, rx);
    const double ryPx = vkl::GdipPixels(canvas, ry);
    TGdipPainter painter(canvas, TCanvasProp(), px.x, px.y, angle);
    if (painter.Ready() && brush)
        painter.Fill(vkl::RoundRectPath(px.w, px.h, rxPx, ryPx, false), *brush);
}

void DrawPolygon(const ZCanvas* canvas, const TCanvasProp& prop, const std::vector<TPos2D>& points)
{
    vkl::DrawOperationScope scope;
    const QPolygonF polygon = vkl::GdipPointsFromMm(canvas, points);
    TGdipPainter painter(canvas, prop);
    // Two points are enough here, as they still give an outline; FillPolygon asks for three.
    if (!painter.Ready() || polygon.size() < 2)
        return;
    if (painter.FarOffDevice(polygon.boundingRect())) {
        // Cut to the device first, filled and then outlined as the one call
        // below does.
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        path.addPolygon(polygon);
        path.closeSubpath();
        painter.Fill(path);
        if (!painter.OutlineHidden())
            painter.Stroke(path);
        return;
    }
    // One call fills and outlines: the fill first, then the outline on top.
    QPainter& g = *painter.graphics;
    // drawPolygon fills with whatever brush the QPainter holds, so a record without a fill has to
    // set NoBrush explicitly.
    g.setBrush(painter.brush ? *painter.brush : QBrush(Qt::NoBrush));
    if (painter.OutlineHidden())
        g.setPen(Qt::NoPen);
    g.drawPolygon(polygon, Qt::OddEvenFill);
}

void FillPolygon(const ZCanvas* canvas, const QBrush* brush, const std::vector<TPos2D>& points)
{
    vkl::DrawOperationScope scope;
    const QPolygonF polygon = vkl::GdipPointsFromMm(canvas, points);
    TGdipPainter painter(canvas, TCanvasProp());
    if (!painter.Ready() || !brush || polygon.size() < 3)
        return;
    painter.Fill(PolygonPath(polygon), *brush);
}

void DrawPie3Points(const ZCanvas* canvas, const TCanvasProp& prop, const TViewMapping& mapping, const TPos2D& start,
                    const TPos2D& end, const TPos2D& middle)
{
    vkl::DrawOperationScope scope;
    const vkl::ArcBox arc = vkl::ArcBoxFrom3Points(canvas, mapping, start, end, middle);
    TGdipPainter painter(canvas, prop);
    if (!painter.Ready() || arc.box.isEmpty())
        return;
    // The closed path takes in both radii, so the outline runs along them as well as along the
    // arc.
    const QPainterPath pie = vkl::PolarArcPath(arc.box, arc.startDeg, arc.sweepDeg, true);
    painter.Fill(pie);
    painter.Stroke(pie);
}

void FillPie3Points(const ZCanvas* canvas, const QBrush* brush, const TViewMapping& mapping, const TPos2D& start,
                    const TPos2D& end, const TPos2D& middle)
{
    vkl::DrawOperationScope scope;
    const vkl::ArcBox arc = vkl::ArcBoxFrom3Points(canvas, mapping, start, end, middle);
    TGdipPainter painter(canvas, TCanvasProp());
    if (painter.Ready() && brush && !arc.box.isEmpty())
        painter.Fill(vkl::PolarArcPath(arc.box, arc.startDeg, arc.sweepDeg, true), *brush);
}

void DrawPath(const ZCanvas* canvas, const TCanvasProp& prop, const QPainterPath& path)
{
    vkl::DrawOperationScope scope;
    TGdipPainter painter(canvas, prop);
    if (!painter.Ready())
        return;
    // The path's coordinates are passed on as they are, without the millimetre conversion of the
    // other shapes.
    painter.Fill(path);
    if (!painter.OutlineHidden())
        painter.Stroke(path);
}

void FillPath(const ZCanvas* canvas, const QBrush* brush, const QPainterPath& path)
{
    vkl::DrawOperationScope scope;
    TGdipPainter painter(canvas, TCanvasProp());
    if (painter.Ready() && brush)
        painter.Fill(path, *brush);
}

void DrawCurve(const ZCanvas* canvas, const TCanvasProp& prop, const std::vector<TPos2D>& points, bool closed)
{
    vkl::DrawOperationScope scope;
    const QPolygonF polygon = vkl::GdipPointsFromMm(canvas, points);
    TGdipPainter painter(canvas, prop);
    if (!painter.Ready() || polygon.size() < 2)
        return;
    const std::vector<QPointF> through(polygon.begin(), polygon.end());
    // The fill follows the closed spline even when the curve is open, so its boundary can differ
    // from the stroked curve near the two ends. Two points enclose nothing and are not filled.
    if (painter.brush && through.size() >= 3)
        painter.Fill(BezierPath(vkl::CardinalSplineToBeziers(through, true), true, Qt::OddEvenFill));
    // A closed curve needs three points, while an open one through two is still stroked.
    if (painter.OutlineHidden() || (closed && through.size() < 3))
        return;
    // Built anew rather than taken from the fill, because an open curve must not be joined from
    // its last point to its first.
    painter.Stroke(BezierPath(vkl::CardinalSplineToBeziers(through, closed), closed, Qt::OddEvenFill));
}
