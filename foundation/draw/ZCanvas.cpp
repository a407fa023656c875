/*
 * Ties a paint device to the painter and resolution used on it. The painter is either begun here
 * and owned, or borrowed from the caller; Attach replaces any of these, and destruction detaches.
 */
#include "foundation/draw/ZCanvas.h"

#include <QPaintDevice>

ZCanvas::ZCanvas() = default;

ZCanvas::ZCanvas(QPaintDevice* device)
{
    Attach(device);
}

ZCanvas::ZCanvas(QPaintDevice* device, double dpiX, double dpiY)
{
    Attach(device, dpiX, dpiY);
}

ZCanvas::ZCanvas(QPainter* activePainter, double dpiX, double dpiY)
    : device_(activePainter != nullptr ? activePainter->device() : nullptr), painter_(activePainter), dpiX_(dpiX),
      dpiY_(dpiY)
{
    // A painter that is not active has no device, so it is dropped too.
    if (device_ == nullptr)
        painter_ = nullptr;
}

ZCanvas::~ZCanvas()
{
    Detach();
}

QPaintDevice* ZCanvas::GetHdc() const
{
    return device_;
}

void ZCanvas::GetClipBox(double& left, double& top, double& right, double& bottom) const
{
    left = top = right = bottom = 0.0;
    if (device_ == nullptr)
        return;
    QRectF box(0.0, 0.0, device_->width(), device_->height());
    if (painter_ != nullptr && painter_->hasClipping())
        box = painter_->clipBoundingRect().intersected(box);
    left = box.x();
    top = box.y();
    right = box.x() + box.width();
    bottom = box.y() + box.height();
}

void ZCanvas::Attach(QPaintDevice* device, double dpiX, double dpiY)
{
    // Ends the old painter first, since a device accepts only one at a time; a borrowed painter is
    // merely forgotten.
    ownPainter_.reset();
    painter_ = nullptr;
    device_ = device;
    dpiX_ = dpiY_ = 0.0;
    if (device_ == nullptr)
        return;
    dpiX_ = dpiX > 0.0 ? dpiX : device_->logicalDpiX();
    dpiY_ = dpiY > 0.0 ? dpiY : device_->logicalDpiY();
    ownPainter_ = std::make_unique<QPainter>();
    // If begin fails, the device and resolution stay set but Painter() is null.
    if (ownPainter_->begin(device_))
        painter_ = ownPainter_.get();
    else
        ownPainter_.reset();
}
