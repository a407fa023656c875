// Open strokes of the drawing layer: segments, polylines, Bézier chains and
// arcs, drawn with the record's pen (nothing is filled).
//
// Geometry is in device millimetres from the canvas's top-left corner, y
// down, except for the Px operations, which take device pixels.
#pragma once

#include "foundation/geometry/TPos2D.h"

#include <vector>

class ZCanvas;
class TCanvasProp;
struct TViewMapping;

void DrawLine(const ZCanvas* canvas, const TCanvasProp& prop, double x1, double y1, double x2, double y2);
void DrawLinePx(const ZCanvas* canvas, const TCanvasProp& prop, float x1, float y1, float x2, float y2);
// The arc of the ellipse of the w × h box centred on (cx, cy), turned by
// `angle` radians (counter-clockwise on the screen); `startDeg` and
// `sweepDeg` are polar degrees from the box's +x axis, clockwise on the
// screen.
void DrawEllipseArc(const ZCanvas* canvas, const TCanvasProp& prop, double cx, double cy, double w, double h,
                    double startDeg, double sweepDeg, double angle);
// The circular arc from start through middle to end (world points).
void DrawArc3Points(const ZCanvas* canvas, const TCanvasProp& prop, const TViewMapping& mapping, const TPos2D& start,
                    const TPos2D& end, const TPos2D& middle);
// Open polylines; nothing for fewer than two points or pen style 5.
void DrawPolyline(const ZCanvas* canvas, const TCanvasProp& prop, const std::vector<TPos2D>& points);
void DrawPolylinePx(const ZCanvas* canvas, const TCanvasProp& prop, const std::vector<TPos2D>& points);
// A chain of cubic Bézier segments: the start point, then three points per
// segment; nothing unless the count is 3k + 1 with k ≥ 1, or for pen style 5.
void DrawBeziers(const ZCanvas* canvas, const TCanvasProp& prop, const std::vector<TPos2D>& points);
