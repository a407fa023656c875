// Closed shapes of the drawing layer: rectangles, ellipses, rounded
// rectangles, polygons, pies, caller's paths and cardinal-spline curves.
//
// Geometry is in device millimetres from the canvas's top-left corner, y
// down; angles are radians, positive counter-clockwise on the screen about
// the shape's centre. The record's brush fills (nothing for fill style 1)
// and its pen outlines; where noted the outline is left out for pen style 5.
// The Fill operations fill with the caller's brush (which the caller keeps)
// and outline nothing; a null brush draws nothing.
#pragma once

#include "foundation/geometry/TPos2D.h"

#include <QBrush>
#include <QPainterPath>

#include <vector>

class ZCanvas;
class TCanvasProp;
struct TViewMapping;

// w × h centred on (cx, cy), turned by angle; outline unless style 5.
void DrawRectangle(const ZCanvas* canvas, const TCanvasProp& prop, double cx, double cy, double w, double h,
                   double angle);
// The ellipse inscribed in that box; outline unless style 5.
void DrawEllipse(const ZCanvas* canvas, const TCanvasProp& prop, double cx, double cy, double w, double h,
                 double angle);
// Corner ellipses rx × ry (held to the box); always outlined.
void DrawRoundRect(const ZCanvas* canvas, const TCanvasProp& prop, double cx, double cy, double w, double h, double rx,
                   double ry, double angle);
// Closed polygon, alternate fill; outline unless style 5.
void DrawPolygon(const ZCanvas* canvas, const TCanvasProp& prop, const std::vector<TPos2D>& points);
// Pie of the circle through three world points, from start through middle
// to end; always outlined.
void DrawPie3Points(const ZCanvas* canvas, const TCanvasProp& prop, const TViewMapping& mapping, const TPos2D& start,
                    const TPos2D& end, const TPos2D& middle);
// The caller's path in device pixels, with its own fill rule; outline unless
// style 5.
void DrawPath(const ZCanvas* canvas, const TCanvasProp& prop, const QPainterPath& path);
// Cardinal spline (tension 0.5) through the points: the closed curve is
// filled whatever `closed` says; the outline (unless style 5) is the closed
// or the open curve.
void DrawCurve(const ZCanvas* canvas, const TCanvasProp& prop, const std::vector<TPos2D>& points, bool closed);

void FillRectangle(const ZCanvas* canvas, const QBrush* brush, double cx, double cy, double w, double h, double angle);
void FillEllipse(const ZCanvas* canvas, const QBrush* brush, double cx, double cy, double w, double h, double angle);
void FillRoundRect(const ZCanvas* canvas, const QBrush* brush, double cx, double cy, double w, double h, double rx,
                   double ry, double angle);
void FillPolygon(const ZCanvas* canvas, const QBrush* brush, const std::vector<TPos2D>& points);
void FillPie3Points(const ZCanvas* canvas, const QBrush* brush, const TViewMapping& mapping, const TPos2D& start,
                    const TPos2D& end, const TPos2D& middle);
void FillPath(const ZCanvas* canvas, const QBrush* brush, const QPainterPath& path);

namespace vkl {

// The box of a centred rectangle or ellipse in its own frame: corner
// (trunc(−W/2), trunc(−H/2)), size (trunc(W), trunc(H)).
QRect CentredIntegerBox(double widthPx, double heightPx);

// The outline of a rounded rectangle centred on the origin, corner ellipses
// held to the box; `pieces` gives the eight separate strokes (edges, then
// arcs) instead of one closed figure.
QPainterPath RoundRectPath(double w, double h, double rx, double ry, bool pieces);

// The circle through three world points as a box in device pixels and the
// clockwise polar start and sweep angles in degrees.
struct ArcBox {
    QRectF box;
    double startDeg = 0.0;
    double sweepDeg = 0.0;
};
ArcBox ArcBoxFrom3Points(const ZCanvas* canvas, const TViewMapping& mapping, const TPos2D& start, const TPos2D& end,
                         const TPos2D& middle);

// The elliptic arc of `box` from the clockwise polar angle `startDeg`
// sweeping `sweepDeg` (degrees), as a path; `pie` joins it to the centre.
QPainterPath PolarArcPath(const QRectF& box, double startDeg, double sweepDeg, bool pie);

} // namespace vkl
