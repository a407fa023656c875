// A device canvas: the paint device that everything is drawn on (a window's
// back buffer, a bitmap, a printer page, a metafile recorder), the one
// QPainter active on it for the canvas's lifetime, and the device's
// resolution in dots per inch.
//
// A canvas never owns its device. A canvas without a device is legal (a
// bitmap that could not be made); the millimetre conversions report it.
#pragma once

#include <QPainter>

#include <memory>

class QPaintDevice;

class ZCanvas {
public:
    // No device.
    ZCanvas();
    // Paints on `device` with the device's own logical resolution.
    explicit ZCanvas(QPaintDevice* device);
    // Paints on `device` and measures with the given resolution (metafile
    // recorders and other devices whose own resolution is not the one meant).
    ZCanvas(QPaintDevice* device, double dpiX, double dpiY);
    // Draws through a painter that the caller has begun on its device and
    // keeps owning (a widget's paint event, a printer being printed).
    ZCanvas(QPainter* activePainter, double dpiX, double dpiY);
    virtual ~ZCanvas();

    ZCanvas(const ZCanvas&) = delete;
    ZCanvas& operator=(const ZCanvas&) = delete;

    // The device drawn on, or null.
    virtual QPaintDevice* GetHdc() const;
    // The clip box of the device in device pixels: the painter's clip when
    // one is set, else the whole device; zeros without a device.
    virtual void GetClipBox(double& left, double& top, double& right, double& bottom) const;

    // The painter active on the device, or null without a device.
    QPainter* Painter() const { return painter_; }
    double DpiX() const { return dpiX_; }
    double DpiY() const { return dpiY_; }

    // Ends painting on the current device and starts on another (null: no
    // device). A resolution of 0 takes the device's own.
    void Attach(QPaintDevice* device, double dpiX = 0.0, double dpiY = 0.0);
    void Detach() { Attach(nullptr); }

private:
    QPaintDevice* device_ = nullptr;
    std::unique_ptr<QPainter> ownPainter_;
    QPainter* painter_ = nullptr;
    double dpiX_ = 0.0;
    double dpiY_ = 0.0;
};
