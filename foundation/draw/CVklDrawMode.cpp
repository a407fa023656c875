/*
 * Maps points between the world and a canvas for one view, from a scale and a pair of origins held
 * in canvas pixels. The conversions share one scheme: take the offset from one origin, multiply or
 * divide by the scale, add the other origin and flip y, since world y grows upwards and device y
 * downwards. They differ in where pixels become millimetres: WorldToDeviceMm converts the origins
 * first, DeviceToWorld converts its result, and the Map functions convert nothing. The context
 * must have its canvas, origins and a non-zero scale set before points are mapped.
 */
#include "foundation/draw/CVklDrawMode.h"

#include "foundation/base/Numbers.h"
#include "foundation/base/Units.h"
#include "foundation/draw/GdiHelpers.h"
#include "foundation/draw/ZCanvas.h"

double ScreenDpiX = 96.0;
ZScrCanvas* DrawModeScreenCanvas = nullptr;

// Leaves the name, the screen resolution and the pick tolerance as they were, so a context can be
// bound to another view without a new SetScreen.
void CVklDrawMode::Set(ZCanvas* canvasValue, std::int32_t modeValue, double scaleValue, double paperScaleValue,
                       double deviceX, double deviceY, double worldX, double worldY)
{
    canvas = canvasValue;
    mode = modeValue;
    scale = scaleValue;
    paperScale = paperScaleValue;
    deviceOriginX = deviceX;
    deviceOriginY = deviceY;
    worldOriginX = worldX;
    worldOriginY = worldY;
}

QPaintDevice* CVklDrawMode::GetHdc() const
{
    return canvas != nullptr ? canvas->GetHdc() : nullptr;
}

void CVklDrawMode::GetClipBox(double& left, double& top, double& right, double& bottom) const
{
    // Cleared first so that a context without a canvas yields an empty box instead of the caller's
    // old values.
    left = top = right = bottom = 0.0;
    if (canvas != nullptr)
        canvas->GetClipBox(left, top, right, bottom);
}

namespace {

// The origins of a context in millimetres of its canvas: the resolution is
// looked up once for the four of them (each point of every drawing operation
// comes through here). A canvas without a device converts through the plain
// conversions, which report it.
struct OriginsMm {
    double dx = 0.0;
    double dy = 0.0;
    double wx = 0.0;
    double wy = 0.0;
};

OriginsMm ToOriginsMm(const CVklDrawMode& dm)
{
    OriginsMm o;
    double rx = 0.0;
    double ry = 0.0;
    if (!vkl::CanvasResolution(dm.canvas, rx, ry)) {
        o.dx = CanvasPixelsToMm(dm.canvas, dm.deviceOriginX);
        o.dy = CanvasPixelsToMm(dm.canvas, dm.deviceOriginY);
        o.wx = CanvasPixelsToMm(dm.canvas, dm.worldOriginX);
        o.wy = CanvasPixelsToMm(dm.canvas, dm.worldOriginY);
        return o;
    }
    // Rounded to 6 decimals, as in GetWorldClipBounds, so that both work from millimetres of the
    // same precision.
    o.dx = RoundDecimals(vkl::PixelsToMmAt(rx, ry, dm.deviceOriginX), 6);
    o.dy = RoundDecimals(vkl::PixelsToMmAt(rx, ry, dm.deviceOriginY), 6);
    o.wx = RoundDecimals(vkl::PixelsToMmAt(rx, ry, dm.worldOriginX), 6);
    o.wy = RoundDecimals(vkl::PixelsToMmAt(rx, ry, dm.worldOriginY), 6);
    return o;
}

} // namespace

void CVklDrawMode::WorldToDeviceMm(double& x, double& y) const
{
    const OriginsMm o = ToOriginsMm(*this);
    // With scale 2, x = 100 and origins of 20 mm (world) and 10 mm (device), this gives 50 - 10 +
    // 10 = 50 mm. Each term is divided on its own; dividing the difference instead could change
    // the last bit.
    x = x / scale - o.wx / scale + o.dx;
    y = o.dy - (y / scale - o.wy / scale);
}

void CVklDrawMode::WorldToDevice(double& x, double& y) const
{
    WorldToDeviceMm(x, y);
    x = CanvasMmToPixels(canvas, x);
    y = CanvasMmToPixels(canvas, y);
}

void CVklDrawMode::DeviceToWorld(double& x, double& y) const
{
    const double px = x;
    const double py = y;
    // The sum is made in pixels and converted once at the end. With scale 2, px = 110, device
    // origin 10 and world origin 40 it is 2 × 100 + 40 = 240 pixels, which is 63.5 mm at 96 dpi.
    x = CanvasPixelsToMm(canvas, scale * (px - deviceOriginX) + worldOriginX);
    y = CanvasPixelsToMm(canvas, worldOriginY - scale * (py - deviceOriginY));
}

void CVklDrawMode::MapToDevice(double& x, double& y) const
{
    x = x / scale - worldOriginX / scale + deviceOriginX;
    y = deviceOriginY - (y / scale - worldOriginY / scale);
}

void CVklDrawMode::MapFromDevice(double& x, double& y) const
{
    // The inverse of MapToDevice, up to rounding: with scale 2, world origin 20 and device origin
    // 10, x = 100 maps to 50 there and back to 100 - 20 + 20 = 100 here.
    x = scale * x - scale * deviceOriginX + worldOriginX;
    y = scale * deviceOriginY - scale * y + worldOriginY;
}

TPos2D CVklDrawMode::WorldToDeviceMm(const TPos2D& p) const
{
    TPos2D r = p;
    WorldToDeviceMm(r.x, r.y);
    return r;
}

TPos2D CVklDrawMode::WorldToDevice(const TPos2D& p) const
{
    TPos2D r = p;
    WorldToDevice(r.x, r.y);
    return r;
}

TPos2D CVklDrawMode::DeviceToWorld(const TPos2D& p) const
{
    TPos2D r = p;
    DeviceToWorld(r.x, r.y);
    return r;
}

double CVklDrawMode::MmToDevicePixels(double mm) const
{
    return CanvasMmToPixels(canvas, mm);
}

double CVklDrawMode::WorldPerPixel() const
{
    // Reads the member ScreenDpiX, which hides the global of the same name, so the result follows
    // SetScreen. At scale 2 and 96 dpi one pixel is 2 / 96 × 25.4, about 0.529 mm.
    return vkl::PixelsToMm(scale, ScreenDpiX); // the context's screen
}

TViewMapping CVklDrawMode::GetViewMapping() const
{
    TViewMapping mapping;
    mapping.deviceOriginX = CanvasPixelsToMm(canvas, deviceOriginX);
    mapping.deviceOriginY = CanvasPixelsToMm(canvas, deviceOriginY);
    mapping.worldOriginX = CanvasPixelsToMm(canvas, worldOriginX);
    mapping.worldOriginY = CanvasPixelsToMm(canvas, worldOriginY);
    mapping.scaleX = scale;
    mapping.scaleY = scale;
    return mapping;
}

void CVklDrawMode::GetWorldClipBounds(double& minX, double& minY, double& maxX, double& maxY) const
{
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    GetClipBox(left, top, right, bottom);
    const double xLeft = scale * (left - deviceOriginX) + worldOriginX;
    const double xRight = scale * (right - deviceOriginX) + worldOriginX;
    // The flip makes the top edge the larger y: with scale 1, world origin 0 and device origin
    // 500, a clip box from 0 to 800 gives yTop = 500 and yBottom = -300. The minimum and maximum
    // below rely on a positive scale.
    const double yTop = worldOriginY - scale * (top - deviceOriginY);
    const double yBottom = worldOriginY - scale * (bottom - deviceOriginY);
    double rx = 0.0;
    double ry = 0.0;
    if (!vkl::CanvasResolution(canvas, rx, ry)) {
        minX = CanvasPixelsToMm(canvas, xLeft);
        maxX = CanvasPixelsToMm(canvas, xRight);
        maxY = CanvasPixelsToMm(canvas, yTop);
        minY = CanvasPixelsToMm(canvas, yBottom);
        return;
    }
    minX = RoundDecimals(vkl::PixelsToMmAt(rx, ry, xLeft), 6);
    maxX = RoundDecimals(vkl::PixelsToMmAt(rx, ry, xRight), 6);
    maxY = RoundDecimals(vkl::PixelsToMmAt(rx, ry, yTop), 6);
    minY = RoundDecimals(vkl::PixelsToMmAt(rx, ry, yBottom), 6);
}
