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

namespace vkl {

// The resolution a screen is taken to have when no screen says otherwise (the
// tests and tools draw at it).
inline constexpr double kReferenceScreenDpi = 96.0;
// One millimetre of that screen in its pixels, rounded to 6 decimals as the
// canvases round it: the pick tolerance there.
inline constexpr double kReferencePickTolerancePx = 3.779528;

// The screen the program's views are shown on, as the application measures it
// at start-up and hands it to its document windows: its resolution and the pick
// and snap tolerance in its pixels (one screen millimetre).
struct ScreenMetrics {
    double dpiX = kReferenceScreenDpi;
    double pickTolerancePx = kReferencePickTolerancePx;
};

} // namespace vkl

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
    // The screen the view is shown on (the reference screen until set).
    void SetScreen(const vkl::ScreenMetrics& screen)
    {
        ScreenDpiX = screen.dpiX;
        PickTolerancePx = screen.pickTolerancePx;
    }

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
    // The screen's horizontal pixels per inch: what a screen pixel is in the
    // world (`WorldPerPixel`), whatever the canvas.
    double ScreenDpiX = vkl::kReferenceScreenDpi;
    // The pick and snap tolerance of hit tests, grip searches and object snap,
    // in screen pixels.
    double PickTolerancePx = vkl::kReferencePickTolerancePx;
};
