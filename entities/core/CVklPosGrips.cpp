// Grips and markers drawn at a world point: the square and round selection
// handles, the circled crosses, and the markers of the drawing layer placed
// at the point's device position.
#include "entities/core/CVklPos.h"

#include "foundation/base/Numbers.h"
#include "foundation/base/Units.h"
#include "foundation/draw/CVklDrawMode.h"
#include "foundation/draw/GdiHelpers.h"
#include "foundation/draw/Markers.h"
#include "foundation/draw/TCanvasProp.h"
#include "foundation/draw/TGdipPainter.h"
#include "foundation/geometry/Geometry.h"

#include <QPainterPath>

#include <cmath>

namespace {

constexpr std::int32_t GripFillColor = 0x00FF00;
constexpr std::int32_t RoundGripFillColor = 0xFFFFFF;
constexpr std::int32_t RoundGripPenColor = 0xFF0000;
// Half size of the circled crosses, in multiples of the pick tolerance.
constexpr double CircleMarkerFactor = 1.5;

// Fields not set here keep the defaults of TCanvasProp.
TCanvasProp FilledProp(std::int32_t fill, std::int32_t pen, double penWidthMm)
{
    TCanvasProp prop;
    prop.brushStyle = vkl::FillStyleSolid;
    prop.brushColor = fill;
    prop.penColor = pen;
    prop.penWidthMm = penWidthMm;
    return prop;
}

// The fill comes first because the pen is centred on the outline; filling afterwards would cover
// the inner half of the stroke.
void FillThenStroke(const ZCanvas* canvas, const TCanvasProp& prop, const QPainterPath& path)
{
    const TGdipPainter painter(canvas, prop);
    if (!painter.Ready())
        return;
    painter.Fill(path);
    painter.Stroke(path);
}

// The circled markers: `cross` draws the two strokes inside the circle.
template <typename Strokes> void DrawCircledMarker(const CVklPos& point, const CVklDrawMode& dm, Strokes cross)
{
    double x = point.x;
    double y = point.y;
    dm.WorldToDevice(x, y);
    // Whole-pixel centre, truncated towards zero: 10.7 becomes 10. The strokes and the circle both
    // use it, so they stay aligned.
    x = std::trunc(x);
    y = std::trunc(y);
    // A pick tolerance of 4 px gives a radius of 6 and a circle 12 px across.
    const double r = CircleMarkerFactor * dm.PickTolerancePx;
    TCanvasProp prop;
    prop.brushStyle = vkl::FillStyleNone;
    prop.penColor = 0;
    prop.penWidthMm = vkl::RoundedPointsToMm(0.5);
    QPainterPath path;
    // The strokes and the circle share one path, so a single Stroke call draws both with the same
    // pen. Nothing is filled, and the drawing underneath stays visible.
    cross(path, x, y, r);
    path.addEllipse(QRectF(x - r, y - r, 2 * r, 2 * r));
    const TGdipPainter painter(dm.canvas, prop);
    if (painter.Ready())
        painter.Stroke(path);
}

TPos2D DeviceMm(const CVklPos& point, const CVklDrawMode& dm)
{
    return dm.WorldToDeviceMm(TPos2D(point.x, point.y));
}

} // namespace

void DrawGripSquare(const CVklPos& point, const CVklDrawMode& dm)
{
    // Unlike the round grip, the square keeps its fractional device position. Its side is twice
    // the pick tolerance.
    double x = point.x;
    double y = point.y;
    dm.WorldToDevice(x, y);
    const double t = dm.PickTolerancePx;
    QPainterPath path;
    path.addRect(QRectF(x - t, y - t, 2 * t, 2 * t));
    FillThenStroke(dm.canvas, FilledProp(GripFillColor, 0, vkl::RoundedPointsToMm(0.25)), path);
}

void DrawGripCircle(const CVklPos& point, const CVklDrawMode& dm)
{
    // The radius equals the pick tolerance, so the handle shows the reach of a pick around the
    // point.
    DrawGripCircleSized(point, dm, dm.PickTolerancePx);
}

void DrawGripCircleSized(const CVklPos& point, const CVklDrawMode& dm, double radiusPx)
{
    const TPos2D mm = DeviceMm(point, dm);
    const double x = CanvasMmToPixels(dm.canvas, mm.x);
    const double y = CanvasMmToPixels(dm.canvas, mm.y);
    // The side is truncated apart from the position, so the circle has the same size wherever it
    // stands. At x = 100.6 with radius 4.5, the left edge is trunc(96.1) = 96 and the side is 9.
    const double side = std::trunc(2 * radiusPx);
    QPainterPath path;
    path.addEllipse(QRectF(std::trunc(x - radiusPx), std::trunc(y - radiusPx), side, side));
    // A temporary TCanvasProp supplies the default pen width, so this outline follows that default
    // while the square grip sets its own width.
    FillThenStroke(dm.canvas, FilledProp(RoundGripFillColor, RoundGripPenColor, TCanvasProp().penWidthMm), path);
}

// The diagonals end at the corners of the circle's bounding box, at about 1.41 r from the centre,
// so their tips stand outside the circle.
void DrawCircleXMarker(const CVklPos& point, const CVklDrawMode& dm)
{
    DrawCircledMarker(point, dm, [](QPainterPath& path, double x, double y, double r) {
        path.moveTo(x - r, y - r);
        path.lineTo(x + r, y + r);
        path.moveTo(x - r, y + r);
        path.lineTo(x + r, y - r);
    });
}

// These strokes have half length r and end exactly on the circle.
void DrawCirclePlusMarker(const CVklPos& point, const CVklDrawMode& dm)
{
    DrawCircledMarker(point, dm, [](QPainterPath& path, double x, double y, double r) {
        path.moveTo(x - r, y);
        path.lineTo(x + r, y);
        path.moveTo(x, y - r);
        path.lineTo(x, y + r);
    });
}

// The drawing layer's markers take device millimetres, so the world point is converted before the
// call. The markers below follow the same rule, apart from the rotate marker.
void DrawCrossMarkerAt(const CVklPos& point, const CVklDrawMode& dm)
{
    DrawCrossMarker(dm.canvas, DeviceMm(point, dm));
}

void DrawMoveMarkerAt(const CVklPos& point, const CVklDrawMode& dm)
{
    DrawMoveMarker(dm.canvas, DeviceMm(point, dm));
}

void DrawWhiteSquareMarkerAt(const CVklPos& point, const CVklDrawMode& dm)
{
    DrawWhiteSquareMarker(dm.canvas, DeviceMm(point, dm));
}

void DrawRedXMarkerAt(const CVklPos& point, const CVklDrawMode& dm)
{
    DrawRedXMarker(dm.canvas, DeviceMm(point, dm));
}

void DrawHourglassMarkerAt(const CVklPos& point, const CVklDrawMode& dm)
{
    DrawHourglassMarker(dm.canvas, DeviceMm(point, dm));
}

void DrawTextMarkerAt(const CVklPos& point, const CVklDrawMode& dm)
{
    DrawTextMarker(dm.canvas, 0, DeviceMm(point, dm));
}

void DrawRotateMarkerAt(const CVklPos& point, const CVklDrawMode& dm)
{
    // This marker receives the view mapping together with the untransformed world point;
    // converting the point here as well would apply the view twice.
    DrawRotateMarker(dm.canvas, dm.GetViewMapping(), TPos2D(point.x, point.y));
}
