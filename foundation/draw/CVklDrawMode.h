// The drawing context handed to every draw routine, hit test and tool
// operation: a canvas bound to one view of the drawing.
//
// Three spaces: world millimetres (y up), device millimetres (y down, from
// the canvas's top-left corner) and device pixels (y down). The origins are
// held in canvas pixels; `scale` is world millimetres per device millimetre.
#pragma once

#include "foundation/geometry/Geometry.h"
#include "foundation/geometry/TPos2D.h"

#include <QString>

#include <cstdint>

class QPaintDevice;
class ZCanvas;
class ZScrCanvas;

// The screen's horizontal pixels per inch, set once at start-up.
extern double ScreenDpiX;
// A canvas over the screen, kept from start-up to the end of the program;
// null before start-up.
extern ZScrCanvas* DrawModeScreenCanvas;

inline constexpr std::int32_t DrawModeOrdinary = 0;
inline constexpr std::int32_t DrawModeRotatePreview = 1;
inline constexpr std::int32_t DrawModeGuide = 3;

class CVklDrawMode {
public:
    CVklDrawMode() = default;

    void Set(ZCanvas* canvas, std::int32_t mode, double scale, double paperScale, double deviceOriginX,
             double deviceOriginY, double worldOriginX, double worldOriginY);
    void SetScale(double value) { scale = value; }
    void SetCanvas(ZCanvas* value) { canvas = value; }

    double GetDeviceOriginX() const { return deviceOriginX; }
    double GetDeviceOriginY() const { return deviceOriginY; }
    double GetWorldOriginX() const { return worldOriginX; }
    double GetWorldOriginY() const { return worldOriginY; }

    // The canvas's device, or null.
    QPaintDevice* GetHdc() const;
    // The canvas's clip box in device pixels (zeros without a canvas).
    void GetClipBox(double& left, double& top, double& right, double& bottom) const;

    // Points converted in place.
    void WorldToDeviceMm(double& x, double& y) const;
    void WorldToDevice(double& x, double& y) const;
    void DeviceToWorld(double& x, double& y) const;
    // The same maps without unit conversion (device in the units of the origins).
    void MapToDevice(double& x, double& y) const;
    void MapFromDevice(double& x, double& y) const;

    TPos2D WorldToDeviceMm(const TPos2D& p) const;
    TPos2D WorldToDevice(const TPos2D& p) const;
    TPos2D DeviceToWorld(const TPos2D& p) const;

    double MmToDevicePixels(double mm) const;
    double WidthToDevice(double width) const { return width / scale; }
    double HeightToDevice(double height) const { return height / scale; }
    // World length of one screen pixel, whatever the canvas.
    double WorldPerPixel() const;

    TViewMapping GetViewMapping() const;

    // The visible drawing area: the clip box mapped to the world.
    void GetWorldClipBounds(double& minX, double& minY, double& maxX, double& maxY) const;
    // The same into any box with fields minX, minY, maxX, maxY (the entities' box).
    template <class Box> void GetWorldClipRect(Box& box) const
    {
        GetWorldClipBounds(box.minX, box.minY, box.maxX, box.maxY);
    }

    double DivX(double a, double b) const { return a / b; }
    double DivY(double a, double b) const { return a / b; }
    double MulX(double a, double b) const { return a * b; }
    double MulY(double a, double b) const { return a * b; }

    double scale = 1.0;
    double paperScale = 1.0;
    double deviceOriginX = 0.0;
    double deviceOriginY = 0.0;
    double worldOriginX = 0.0;
    double worldOriginY = 0.0;
    QString name;
    std::int32_t mode = DrawModeOrdinary;
    ZCanvas* canvas = nullptr; // not owned
};
