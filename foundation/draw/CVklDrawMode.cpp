#include "foundation/draw/CVklDrawMode.h"

#include "foundation/draw/GdiHelpers.h"
#include "foundation/draw/ZCanvas.h"

double ScreenDpiX = 96.0;
ZScrCanvas* DrawModeScreenCanvas = nullptr;

namespace {

constexpr double kMmPerInch = 25.4;

} // namespace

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
    left = top = right = bottom = 0.0;
    if (canvas != nullptr)
        canvas->GetClipBox(left, top, right, bottom);
}

void CVklDrawMode::WorldToDeviceMm(double& x, double& y) const
{
    const double dx = CanvasPixelsToMm(canvas, deviceOriginX);
    const double dy = CanvasPixelsToMm(canvas, deviceOriginY);
    const double wx = CanvasPixelsToMm(canvas, worldOriginX);
    const double wy = CanvasPixelsToMm(canvas, worldOriginY);
    x = x / scale - wx / scale + dx;
    y = dy - (y / scale - wy / scale);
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
    return scale / ScreenDpiX * kMmPerInch;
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
    minX = CanvasPixelsToMm(canvas, scale * (left - deviceOriginX) + worldOriginX);
    maxX = CanvasPixelsToMm(canvas, scale * (right - deviceOriginX) + worldOriginX);
    maxY = CanvasPixelsToMm(canvas, worldOriginY - scale * (top - deviceOriginY));
    minY = CanvasPixelsToMm(canvas, worldOriginY - scale * (bottom - deviceOriginY));
}
