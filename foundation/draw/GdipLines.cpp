/*
 * Strokes open figures with the pen of a drawing record. Each operation opens a
 * DrawOperationScope, brings its geometry to device pixels, and only then builds the TGdipPainter
 * that holds the pen. Lines and polylines go straight to QPainter unless they reach far off the
 * device; arcs and Bézier chains are built as paths and go through TGdipPainter::Stroke.
 */
#include "foundation/draw/GdipLines.h"

#include "foundation/draw/GdipShapes.h"
#include "foundation/draw/GdipUnits.h"
#include "foundation/draw/TCanvasProp.h"
#include "foundation/draw/TGdipPainter.h"

#include <QPainter>
#include <QPainterPath>

namespace {

void StrokeLine(const ZCanvas* canvas, const TCanvasProp& prop, const QLineF& line)
{
    TGdipPainter painter(canvas, prop);
    if (!painter.Ready() || painter.pen.style() == Qt::NoPen)
        return;
    // The rectangle of a line running left or up has a negative width or height; normalized()
    // turns it round, so (10, 0) to (2, 5) is tested as x 2, width 8.
    if (painter.FarOffDevice(QRectF(line.p1(), line.p2()).normalized())) {
        QPainterPath path(line.p1());
        path.lineTo(line.p2());
        painter.Stroke(path);
        return;
    }
    painter.graphics->drawLine(line);
}

void StrokePolyline(const ZCanvas* canvas, const TCanvasProp& prop, const QPolygonF& polyline)
{
    TGdipPainter painter(canvas, prop);
    if (!painter.Ready() || polyline.size() < 2 || painter.OutlineHidden())
        return;
    // Only a far-reaching polyline takes the route through a path and Stroke; the path stays open,
    // since addPolygon does not join the last point to the first.
    if (painter.FarOffDevice(polyline.boundingRect())) {
        QPainterPath path;
        path.addPolygon(polyline);
        painter.Stroke(path);
        return;
    }
    painter.graphics->drawPolyline(polyline);
}

} // namespace

void DrawLine(const ZCanvas* canvas, const TCanvasProp& prop, double x1, double y1, double x2, double y2)
{
    // Opened before the four conversions, so that reports of a missing device from them and from
    // the painter collapse into one.
    vkl::DrawOperationScope scope;
    const QLineF line(vkl::PixelFloat(vkl::GdipPixels(canvas, x1)), vkl::PixelFloat(vkl::GdipPixels(canvas, y1)),
                      vkl::PixelFloat(vkl::GdipPixels(canvas, x2)), vkl::PixelFloat(vkl::GdipPixels(canvas, y2)));
    StrokeLine(canvas, prop, line);
}

void DrawLinePx(const ZCanvas* canvas, const TCanvasProp& prop, float x1, float y1, float x2, float y2)
{
    vkl::DrawOperationScope scope;
    StrokeLine(canvas, prop, QLineF(x1, y1, x2, y2));
}

void DrawEllipseArc(const ZCanvas* canvas, const TCanvasProp& prop, double cx, double cy, double w, double h,
                    double startDeg, double sweepDeg, double angle)
{
    vkl::DrawOperationScope scope;
    const double x = vkl::GdipPixels(canvas, cx);
    const double y = vkl::GdipPixels(canvas, cy);
    const auto wPx = vkl::PixelFloat(vkl::GdipPixels(canvas, w));
    const auto hPx = vkl::PixelFloat(vkl::GdipPixels(canvas, h));
    TGdipPainter painter(canvas, prop, x, y, angle);
    // Written as a negated comparison so that a NaN size is turned away along with zero and
    // negative ones.
    if (!painter.Ready() || !(wPx > 0) || !(hPx > 0))
        return;
    // Centred on the origin, because the painter was given the centre and the angle and places the
    // box itself.
    const QRectF box(-wPx / 2, -hPx / 2, wPx, hPx);
    painter.Stroke(vkl::PolarArcPath(box, vkl::PixelFloat(startDeg), vkl::PixelFloat(sweepDeg), false));
}

void DrawArc3Points(const ZCanvas* canvas, const TCanvasProp& prop, const TViewMapping& mapping, const TPos2D& start,
                    const TPos2D& end, const TPos2D& middle)
{
    vkl::DrawOperationScope scope;
    const vkl::ArcBox arc = vkl::ArcBoxFrom3Points(canvas, mapping, start, end, middle);
    TGdipPainter painter(canvas, prop);
    // The box is already in canvas pixels, so the painter gets no centre or angle. A box without
    // positive width and height draws nothing.
    if (painter.Ready() && !arc.box.isEmpty())
        painter.Stroke(vkl::PolarArcPath(arc.box, arc.startDeg, arc.sweepDeg, false));
}

void DrawPolyline(const ZCanvas* canvas, const TCanvasProp& prop, const std::vector<TPos2D>& points)
{
    vkl::DrawOperationScope scope;
    StrokePolyline(canvas, prop, vkl::GdipPointsFromMm(canvas, points));
}

void DrawPolylinePx(const ZCanvas* canvas, const TCanvasProp& prop, const std::vector<TPos2D>& points)
{
    vkl::DrawOperationScope scope;
    StrokePolyline(canvas, prop, vkl::GdipPointsFromPx(points));
}

void DrawBeziers(const ZCanvas* canvas, const TCanvasProp& prop, const std::vector<TPos2D>& points)
{
    vkl::DrawOperationScope scope;
    const QPolygonF p = vkl::GdipPointsFromMm(canvas, points);
    TGdipPainter painter(canvas, prop);
    // Seven points make two segments; six are refused, because (6 - 1) % 3 is 2 and the last
    // segment would be incomplete.
    if (!painter.Ready() || p.size() < 4 || (p.size() - 1) % 3 != 0 || painter.OutlineHidden())
        return;
    QPainterPath path;
    path.moveTo(p[0]);
    // The end point of one segment is the start of the next, so i steps over 1, 4, 7 and so on.
    for (qsizetype i = 1; i + 2 < p.size(); i += 3)
        path.cubicTo(p[i], p[i + 1], p[i + 2]);
    painter.Stroke(path);
}
