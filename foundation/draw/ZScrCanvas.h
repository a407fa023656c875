// The canvas of the screen. There is no paint device for the screen itself,
// so the canvas measures on a one-pixel image that carries the screen's
// resolution (`ScreenDpiX` on both axes); its clip box is the screen's size.
// Used for measuring text and converting millimetres as the screen would.
#pragma once

#include "foundation/draw/ZCanvas.h"

#include <QImage>
#include <QSize>

class ZScrCanvas : public ZCanvas {
public:
    ZScrCanvas();
    ~ZScrCanvas() override;

    void GetClipBox(double& left, double& top, double& right, double& bottom) const override;

private:
    QImage surface_;
};

namespace vkl {

// The primary screen's size in pixels; 0 × 0 without a screen.
QSize ScreenPixelSize();

// Dots per metre for a resolution in dots per inch, as images store it.
int DotsPerMeter(double dpi);

} // namespace vkl
